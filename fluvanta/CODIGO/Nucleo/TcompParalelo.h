#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"
#include "Nucleo/UntHydraulicUtils.h"

#include <vector>

// Una tubería de un sistema en paralelo (SI).
struct TTuboParalelo
{
    double longitud = 0.0;    // m
    double diametro = 0.0;    // m
    double rugosidad = 0.0;   // m
    double coefMenores = 0.0; // adimensional
};

// Programa 11: caudal de cada tubería entre los dos nodos comunes.
struct TDatosCompParalelo
{
    TMedida cabezaTotal;   // H
    TMedida cabezaLlegada; // z2
    TMedida densidad;
    TMedida viscosidad;
    std::vector<TTuboParalelo> tubos;
};

struct TResultadoCompParalelo : TResultadoPrograma
{
    std::vector<double> caudales; // m³/s
    double caudalTotal = 0.0;     // m³/s
};

// Cada tubería se comprueba por separado con la misma diferencia de cabezas.
class TcompParalelo
{
public:
    explicit TcompParalelo(TDatosCompParalelo datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    TResultadoCompParalelo Calcular() const;

    // Pruebas comunes de una tubería de los programas 11 y 12; k desde 1.
    static void ValidarTubo(const TTuboParalelo& t, std::size_t k);

    // Comprobación de una tubería con la cabeza H (m) de los programas 11 a
    // 13: un caudal que no es positivo (rugosidad del orden del diámetro)
    // también es un fallo, con su mensaje.
    static UntHydraulicUtils::TComprobacionTuberia
    Comprobar(double km, double ks, double L, double D, double rho, double mu, double H);

private:
    TDatosCompParalelo datos_;
};
