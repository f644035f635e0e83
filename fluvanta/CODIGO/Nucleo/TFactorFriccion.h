#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

#include <string>

// Programas 2a y 2b: factor de fricción por Newton o Newton-Raphson.
enum class TMetodoFactor
{
    Newton,
    NewtonRaphson
};

struct TDatosFactorFriccion
{
    TMedida diametro;
    TMedida rugosidad;
    TMedida caudal;
    double semilla = 0.0;    // f0, adimensional
    long long decimales = 0; // precisión 10^-decimales
    TMedida densidad;
    TMedida viscosidad;
};

struct TResultadoFactorFriccion : TResultadoPrograma
{
    double rugosidadRelativa = 0.0; // ks/D
    double factor = 0.0;
    int iteraciones = 0;
    double reynolds = 0.0;
    // Mensaje de la iteración (factor negativo, más de 1000 iteraciones): no
    // se muestra, solo hace que los resultados sean "??????".
    std::string mensajeIteracion;

    bool HayResultados() const { return Exito() && mensajeIteracion.empty(); }
};

class TFactorFriccion
{
public:
    explicit TFactorFriccion(TDatosFactorFriccion datos);

    // Lanza TErrorFluvanta con el mensaje de la primera prueba que falla.
    void Validar() const;

    TResultadoFactorFriccion Calcular(TMetodoFactor metodo) const;

private:
    TDatosFactorFriccion datos_;
};
