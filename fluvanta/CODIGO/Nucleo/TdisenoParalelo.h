#pragma once

#include "Nucleo/EstructuraVector.h"
#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

// Programa 13: diámetro de una tubería nueva, tendida junto a una existente,
// para que entre las dos lleven el caudal demandado.
struct TDatosDisenoParalelo
{
    TMedida cabezaTotal;   // H1, como presión
    TMedida cabezaLlegada; // H2, como presión
    TMedida densidad;
    TMedida viscosidad;
    TMedida caudalDemandado; // Q_T
    TMedida caudalActual;    // el que lleva hoy la tubería existente
    TMedida longitudNueva;
    TMedida longitudExistente;
    TMedida rugosidadNueva;
    TMedida rugosidadExistente;
    TMedida diametroExistente;
    double coefMenoresNueva = 0.0;
    double coefMenoresExistente = 0.0;
    EstructuraVector diametros; // m, ordenados de menor a mayor
};

struct TResultadoDisenoParalelo : TResultadoPrograma
{
    double diametroNueva = 0.0;   // m
    double caudalNueva = 0.0;     // m³/s
    double caudalExistente = 0.0; // m³/s
    double cabezaAbajo = 0.0;     // H2 final, m del fluido
    int iteraciones = 0;
};

class TdisenoParalelo
{
public:
    explicit TdisenoParalelo(TDatosDisenoParalelo datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    TResultadoDisenoParalelo Calcular() const;

    static constexpr double TOLERANCIA = 1e-5; // m³/s, para caudales grandes
    static constexpr int MAXIMO_PASADAS = 1000;

private:
    TDatosDisenoParalelo datos_;
};
