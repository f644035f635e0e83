#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

// Programa 3: cabeza y potencia de la bomba de una tubería simple.
struct TDatosPotenciaSimples
{
    TMedida H1, Z1, H2, Z2;  // presión y cota en los puntos 1 y 2
    double eficiencia = 0.0; // %
    TMedida diametro;
    TMedida rugosidad;
    TMedida longitud;
    double coefMenores = 0.0;
    TMedida densidad;
    TMedida viscosidad;
    TMedida caudal;
};

struct TResultadoPotenciaSimples : TResultadoPrograma
{
    double cabeza = 0.0;   // m, cabeza de la bomba
    double potencia = 0.0; // W
    double reynolds = 0.0;
    double perdidasFriccion = 0.0; // m
    double perdidasMenores = 0.0;  // m
    double factor = 0.0;
};

class TPotenciaSimples
{
public:
    explicit TPotenciaSimples(TDatosPotenciaSimples datos);

    void Validar() const;

    TResultadoPotenciaSimples Calcular() const;

private:
    TDatosPotenciaSimples datos_;
};
