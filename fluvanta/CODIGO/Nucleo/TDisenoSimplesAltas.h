#pragma once

#include "Nucleo/TDisenoSimples.h"

// Programa 5: diseño de una tubería simple con pérdidas menores altas. Busca
// a la vez el diámetro y el reparto de la cabeza entre fricción y pérdidas
// menores, hasta que la velocidad de la ecuación 2.3 y la de la 2.6 difieran
// menos de 0.02 m/s.
class TDisenoSimplesAltas
{
public:
    explicit TDisenoSimplesAltas(TDatosDisenoSimples datos);

    void Validar() const { TDisenoSimples::Validar(datos_); }

    TResultadoDisenoSimples Calcular() const;

    static constexpr long MAXIMO_PASADAS = 500'000;

private:
    TDatosDisenoSimples datos_;
};
