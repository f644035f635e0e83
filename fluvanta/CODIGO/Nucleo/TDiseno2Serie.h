#pragma once

#include "Nucleo/TDisenoSimples.h"
#include "Nucleo/TResultadoPrograma.h"

// Programa 10 con dos diámetros: una tubería simple se cambia por dos tramos
// en serie de dos diámetros consecutivos de la lista, cuyas longitudes gastan
// exactamente la cabeza disponible. Usa los datos del programa 4.
struct TResultadoDiseno2Serie : TResultadoPrograma
{
    double diametro1 = 0.0;    // m, diámetro comercial del programa 4
    double diametro2 = 0.0;    // m, el de la lista justo debajo
    double longitud1 = 0.0;    // m
    double longitud2 = 0.0;    // m
    double coefMenores1 = 0.0; // km·L1/L
    double coefMenores2 = 0.0; // km·L2/L
    int iteraciones = 0;       // pasadas de la bisección de longitudes
};

class TDiseno2Serie
{
public:
    explicit TDiseno2Serie(TDatosDisenoSimples datos);

    // Las mismas pruebas de plausibilidad del programa 4.
    void Validar() const;

    TResultadoDiseno2Serie Calcular() const;

    static constexpr double TOLERANCIA = 0.0001;   // m
    static constexpr int MAXIMO_BISECCIONES = 200; // mitades del paso de longitud

private:
    TDatosDisenoSimples datos_;
};
