#pragma once

#include "Mapa/TGenericEcuacion.h"

// Interpolación por el inverso de la distancia: Σ zᵢ/dᵢᵖ / Σ 1/dᵢᵖ. En un
// punto de datos (el primero a distancia 0) da exactamente su valor.
class TEcuacion3D_Gravitacional : public TGenericEcuacion
{
public:
    // Lanza TExcepcion con un exponente no finito o no positivo.
    explicit TEcuacion3D_Gravitacional(std::vector<TPuntoDato> puntos, double exponente = 2.0);

    double GetExponente() const { return exponente; }

    double Evaluar(double y, double x) const override;

private:
    double exponente;
};
