#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

#include <vector>

// Una tubería de un sistema en serie (SI). El caudal lateral sale al final de
// la tubería; en la última es el caudal que entrega (programas 9 y 10).
struct TTuboSerie
{
    double diametro = 0.0;      // m
    double longitud = 0.0;      // m
    double rugosidad = 0.0;     // m
    double coefMenores = 0.0;   // adimensional
    double caudalLateral = 0.0; // m³/s
};

// Programa 8: caudal de cada tubería de una serie entre dos cabezas.
struct TDatosCompSerie
{
    TMedida cabezaTotal;   // H
    TMedida cabezaLlegada; // z2
    TMedida densidad;
    TMedida viscosidad;
    std::vector<TTuboSerie> tubos; // el caudal lateral del último no se usa
};

struct TResultadoCompSerie : TResultadoPrograma
{
    std::vector<double> caudales; // m³/s, uno por tubería
    int iteraciones = 0;
};

// Reparte la cabeza disponible corrigiendo la pérdida por fricción de la
// primera tubería hasta que la suma de pérdidas de la serie iguale H - z2.
class TcompSerie
{
public:
    explicit TcompSerie(TDatosCompSerie datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo
    // que muestra la ventana.
    void Validar() const;

    // Caudales de cada tubería; un fallo deja el texto en error.
    TResultadoCompSerie Calcular() const;

    static constexpr double TOLERANCIA = 0.005; // m
    static constexpr int MAXIMO_PASADAS = 10'000;

private:
    TDatosCompSerie datos_;
};
