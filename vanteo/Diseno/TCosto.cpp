/*
 * Computes the cost of a pipe as K·L·D^x and adds it up over a network. The setters reject
 * non-finite values before storing them, so the coefficient and exponent stay finite.
 */
#include "Diseno/TCosto.h"

#include "Comun/Excepciones.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <cmath>

void TCosto::SetCoeficiente(double k)
{
    if (!std::isfinite(k))
    {
        throw TExcepcion("[TCosto.SetCoeficiente]:\nEl coeficiente del costo debe ser un número");
    }
    coeficiente = k;
}

void TCosto::SetExponente(double x)
{
    if (!std::isfinite(x))
    {
        throw TExcepcion("[TCosto.SetExponente]:\nEl exponente del costo debe ser un número");
    }
    exponente = x;
}

double TCosto::Costo(double longitud, double diametroMm) const
{
    return coeficiente * longitud * std::pow(diametroMm, exponente);
}

double TCostoCalculator::CostoRed(const TRed& red)
{
    double total = 0.0;
    // Pipes are indexed from 1 to the count. Every pipe is summed, not only the designable ones.
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        const TTubo* t = red.GetTubo(i);
        // The diameter is stored in meters and the formula takes millimeters. For example, 0.2032
        // m enters as 203.2.
        total += costo.Costo(t->GetLongitud(), t->GetDiametro() * 1000.0);
    }
    return total;
}
