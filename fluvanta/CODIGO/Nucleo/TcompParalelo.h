#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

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

private:
    TDatosCompParalelo datos_;
};
