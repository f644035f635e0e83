#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"
#include "Nucleo/TcompSerie.h"

#include <vector>

// Programa 9: cabeza y potencia de la bomba que alimenta una serie.
struct TDatosPotSerie
{
    double eficiencia = 0.0; // %
    TMedida densidad;
    TMedida viscosidad;
    TMedida cabeza; // elevación estática, como presión
    // El caudal lateral del último tubo es el caudal que entrega.
    std::vector<TTuboSerie> tubos;
};

struct TResultadoPotSerie : TResultadoPrograma
{
    std::vector<double> caudales; // m³/s, uno por tubería
    double cabeza = 0.0;          // m, cabeza de la bomba
    double potencia = 0.0;        // kW
};

// Suma las pérdidas de cada tubería con su caudal (acumulado desde el final)
// a la elevación estática.
class TpotSerie
{
public:
    explicit TpotSerie(TDatosPotSerie datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    TResultadoPotSerie Calcular() const;

private:
    TDatosPotSerie datos_;
};
