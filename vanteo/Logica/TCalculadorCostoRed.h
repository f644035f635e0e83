#pragma once

class TRed;

// Lo que el control de la red necesita del cálculo de costos del diseño: el
// costo de una red con sus longitudes y diámetros (en SI). El diseño lo
// implementa; el control de la red sólo lo guarda y lo pasa.
class TCalculadorCostoRed
{
public:
    virtual ~TCalculadorCostoRed() = default;

    virtual double CostoRed(const TRed& red) = 0;
};
