/*
 * Measures elapsed time since construction or the last reset on the steady clock. It converts the
 * result from a fraction of a day into the unit chosen by its integer code.
 */
#include "Logica/TManageTime.h"

#include "Comun/Excepciones.h"

TManageTime::TManageTime(int unidad_)
    : unidad(unidad_)
    , inicio(std::chrono::steady_clock::now())
{
}

double TManageTime::Convertir(double diasFraccion) const
{
    switch (unidad)
    {
        case Milisegundos:
            return diasFraccion * 86'400'000.0;
        case Segundos:
            return diasFraccion * 86'400.0;
        case Minutos:
            return diasFraccion * 1440.0;
        case Horas:
            return diasFraccion * 24.0;
        case Dias:
            return diasFraccion;
        default:
            // Any code outside the five enumerated units ends up here. So a bad unit given to the
            // constructor is only detected on the first conversion.
            throw TExcepcion("[TManageTime.Convert]");
    }
}

double TManageTime::Transcurrido() const
{
    const double dias =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() / 86'400.0;
    return Convertir(dias);
}
