#pragma once

#include <string>

// Lo que el modelo pide a quien lo usa (las ventanas, un guion o una prueba)
// sin conocer ventanas: avance y detención de un cálculo largo, avisos y la
// pregunta de la bomba.

// Avance del cálculo de los submódulos.
class TProgresoRiego
{
public:
    virtual ~TProgresoRiego() = default;

    // Número del submódulo (desde 1) y de la iteración de su búsqueda (0 antes
    // de la primera).
    virtual void Avance(int submodulo, int iteracion) = 0;

    // true si el usuario pidió detener el cálculo.
    virtual bool Detener() = 0;
};

// Cifras de la ventana de la bomba.
struct TFigurasBomba
{
    double presionActual = 0.0;  // m.c.a., LGH1 - Z1
    double potenciaActual = 0.0; // kW
    double presionOptima = 0.0;  // m.c.a., c_max
    double potenciaOptima = 0.0; // kW
    double caudalTotal = 0.0;    // m³/s
    bool porGravedad = false;    // la potencia óptima no es positiva
    std::string texto;           // la pregunta o el aviso de gravedad
};

// Los avisos y la pregunta de "Calcular Cabeza Bomba".
class TInterlocutorBomba
{
public:
    virtual ~TInterlocutorBomba() = default;

    virtual void Mensaje(const std::string& texto) = 0;

    // Muestra las cifras; true si el usuario elige "Sí" (nunca con porGravedad).
    virtual bool OptimizarBomba(const TFigurasBomba& figuras) = 0;
};
