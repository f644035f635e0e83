#pragma once

#include <vector>

// Coeficientes de aproximación de la búsqueda de fugas: su número y sus valores.
struct TCoeficienteAproximer
{
    int numero = 2;
    std::vector<double> coeficientes{0.0, 1.0};
};

// Controlador de la búsqueda de fugas por algoritmo genético: guarda los
// coeficientes de aproximación. Ningún procedimiento del programa los lee todavía.
class TControl_AG_Fugas
{
public:
    // Instancia del proceso, creada al primer uso.
    static TControl_AG_Fugas& GetInstance();

    TControl_AG_Fugas() = default;
    TControl_AG_Fugas(const TControl_AG_Fugas&) = delete;
    TControl_AG_Fugas& operator=(const TControl_AG_Fugas&) = delete;

    TCoeficienteAproximer& GetAproximer() { return aproximer; }

    const TCoeficienteAproximer& GetAproximer() const { return aproximer; }

    // Vuelve a los valores por omisión.
    void Reset() { aproximer = TCoeficienteAproximer{}; }

private:
    TCoeficienteAproximer aproximer;
};
