#pragma once

#include "CalculoHidraulico/TGenericCalculoGradiente.h"
#include "CalculoHidraulico/TMatriz.h"

// Calculador "GAUSS": matriz de alturas densa NN × NN e inversa explícita por
// Gauss–Jordan, H = −A⁻¹·F. Para redes pequeñas y comparación: rechaza, antes de
// reservar nada, las redes de más de kMaximoNudos nudos.
class TCalculoGauss : public TGenericCalculoGradiente
{
public:
    static constexpr int kMaximoNudos = 3000;

    TCalculoGauss()
        : TGenericCalculoGradiente("GAUSS")
    {
    }

protected:
    void ComprobarTamano(int nn) const override;
    void Dimensionar() override;
    void Reiniciar() override;
    void Ensamblar() override;
    void CalcularNextH() override;
    bool ResolverOtraVez() override;

private:
    void Resolver();

    TMatriz A;
    TMatriz B;
};
