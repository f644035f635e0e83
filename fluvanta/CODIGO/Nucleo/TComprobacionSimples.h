#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

// Programa 1: caudal de una tubería simple entre dos cabezas.
struct TDatosComprobacionSimples
{
    TMedida diametro;
    TMedida rugosidad;
    TMedida longitud;
    double coefMenores = 0.0;
    TMedida cabezaTotal;   // H, como presión
    TMedida cabezaLlegada; // z2, como presión
    TMedida densidad;
    TMedida viscosidad;
};

struct TResultadoComprobacionSimples : TResultadoPrograma
{
    double caudal = 0.0;    // m³/s
    double velocidad = 0.0; // m/s
    double reynolds = 0.0;
    double perdidasFriccion = 0.0; // m
    double perdidasMenores = 0.0;  // m
    int iteraciones = 0;
};

class TComprobacionSimples
{
public:
    explicit TComprobacionSimples(TDatosComprobacionSimples datos);

    // Pruebas de plausibilidad sobre los valores ya en el SI; lanza
    // TErrorFluvanta con el mensaje de la primera que falla.
    void Validar() const;

    TResultadoComprobacionSimples Calcular() const;

private:
    TDatosComprobacionSimples datos_;
};
