#pragma once

#include "Logica/TCalculadorCostoRed.h"

// Función de costo de un tubo: K·L·D^x con L en m y D en mm.
class TCosto
{
public:
    static constexpr double kCoeficientePorDefecto = 0.015;
    static constexpr double kExponentePorDefecto = 1.46;

    double GetCoeficiente() const { return coeficiente; }

    // Un valor no finito lanza sin cambiar nada.
    void SetCoeficiente(double k);

    double GetExponente() const { return exponente; }

    void SetExponente(double x);

    double Costo(double longitud, double diametroMm) const;

private:
    double coeficiente = kCoeficientePorDefecto;
    double exponente = kExponentePorDefecto;
};

// Costo de una red: la suma del costo de cada tubo de la lista con su longitud
// y su diámetro (en SI).
class TCostoCalculator : public TCalculadorCostoRed
{
public:
    explicit TCostoCalculator(TCosto& costo_)
        : costo(costo_)
    {
    }

    double CostoRed(const TRed& red) override;

    TCosto& GetCosto() const { return costo; }

private:
    TCosto& costo;
};
