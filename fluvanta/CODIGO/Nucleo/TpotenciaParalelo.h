#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"
#include "Nucleo/TcompParalelo.h"

#include <vector>

// Programa 12: reparto de un caudal total entre tuberías en paralelo y
// cabeza aguas abajo.
struct TDatosPotenciaParalelo
{
    TMedida cabezaArriba; // H1, como presión
    TMedida densidad;
    TMedida viscosidad;
    TMedida caudalTotal;
    std::vector<TTuboParalelo> tubos;
};

struct TResultadoPotenciaParalelo : TResultadoPrograma
{
    std::vector<double> caudales; // m³/s
    double cabezaAbajo = 0.0;     // H2, m del fluido
    double presionAbajo = 0.0;    // kPa, H2·ρ·9.806/1000
    int iteraciones = 0;
};

// Se corrige el caudal de la primera tubería hasta que la suma de caudales
// (las demás comprobadas con la pérdida de la primera) iguale el total.
class TpotenciaParalelo
{
public:
    explicit TpotenciaParalelo(TDatosPotenciaParalelo datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    TResultadoPotenciaParalelo Calcular() const;

    static constexpr double TOLERANCIA = 0.0001; // m³/s, para caudales grandes
    static constexpr int MAXIMO_PASADAS = 1000;

private:
    TDatosPotenciaParalelo datos_;
};
