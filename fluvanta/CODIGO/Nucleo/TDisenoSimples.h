#pragma once

#include "Nucleo/EstructuraVector.h"
#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

// Programas 4 y 5: menor diámetro de una tubería simple para un caudal.
struct TDatosDisenoSimples
{
    TMedida rugosidad;
    TMedida longitud;
    double coefMenores = 0.0;
    TMedida cabezaTotal;   // H
    TMedida cabezaLlegada; // z2
    TMedida caudal;        // Qd
    TMedida densidad;
    TMedida viscosidad;
    EstructuraVector diametros; // m, ordenados de menor a mayor
};

// Resultados de un diámetro (real o comercial).
struct TResultadoDiametro
{
    double diametro = 0.0;         // m
    double caudal = 0.0;           // m³/s
    double velocidad = 0.0;        // m/s
    double perdidasFriccion = 0.0; // m
    double perdidasMenores = 0.0;  // m
    double reynolds = 0.0;
};

struct TResultadoDisenoSimples : TResultadoPrograma
{
    TResultadoDiametro real;
    TResultadoDiametro comercial;
    long iteraciones = 0;
};

// Programa 4: el diámetro crece de 0.01 mm en 0.01 mm hasta transportar el
// caudal con la cabeza repartida entre fricción y pérdidas menores.
class TDisenoSimples
{
public:
    explicit TDisenoSimples(TDatosDisenoSimples datos);

    // Pruebas de plausibilidad de los programas 4 y 5.
    static void Validar(const TDatosDisenoSimples& datos);

    void Validar() const { Validar(datos_); }

    TResultadoDisenoSimples Calcular() const;

    // Tope de pasadas del diseño.
    static constexpr long MAXIMO_PASADAS = 500'000;

private:
    TDatosDisenoSimples datos_;
};
