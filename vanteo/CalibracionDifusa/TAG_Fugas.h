#pragma once

#include <array>

// Parámetros de la búsqueda de fugas por algoritmo genético, con sus valores
// por omisión. Ningún procedimiento del programa los lee todavía.
struct TParamCalibracionGenetica
{
    int tamanoPoblacion = 10;
    int numeroGeneraciones = 15;
    double probabilidadMutacion = 0.08;
    std::array<bool, 5> opciones{true, true, true, true, false};
    double coeficienteReproduccion = 6.0;
    int numeroMejores = 5;
};

// Búsqueda de fugas por algoritmo genético: guarda sus parámetros.
class TAG_Fugas
{
public:
    // Instancia del proceso, creada al primer uso.
    static TAG_Fugas& GetInstance();

    TAG_Fugas() = default;
    TAG_Fugas(const TAG_Fugas&) = delete;
    TAG_Fugas& operator=(const TAG_Fugas&) = delete;

    TParamCalibracionGenetica& GetParametros() { return parametros; }

    const TParamCalibracionGenetica& GetParametros() const { return parametros; }

    // Vuelve a los valores por omisión.
    void Reset() { parametros = TParamCalibracionGenetica{}; }

private:
    TParamCalibracionGenetica parametros;
};
