#pragma once

#include "CalculoHidraulico/TMatriz.h"
#include "Mapa/TGenericEcuacion.h"

// Interpolación por la matriz de distancias: con D la matriz de distancias
// entre los n puntos de datos (diagonal nula) y d las distancias del punto
// pedido a ellos, los pesos son w = D⁻¹·d y el valor Σ wᵢ·zᵢ. En un punto de
// datos da su valor. D se invierte una vez (Preparar); para pocos puntos (el
// mapa la usa con menos de 100), pues cada evaluación cuesta n².
class TEcuacion3D_Kriging : public TGenericEcuacion
{
public:
    explicit TEcuacion3D_Kriging(std::vector<TPuntoDato> puntos);

    // Construye D y la invierte con TMatriz::CreateInversa. Dos puntos en la
    // misma posición (D singular) o un pivote casi nulo lanzan TExcepcion
    // "[TEcuacion3D_Kriging.Preparar]" con la causa.
    void Preparar() override;

    // Sin preparar es un contrato roto.
    double Evaluar(double y, double x) const override;

private:
    TMatriz inversa;
};
