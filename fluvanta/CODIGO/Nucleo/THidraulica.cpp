/*
 * Holds water properties for the Moody diagram and picks the Darcy friction factor by flow regime.
 * It uses 64/Re below Re = 2000, factorDeFriccionEdunlop from 2000 to 4000, and a Newton-Raphson
 * solution of Colebrook above that. Errors are thrown again with labels that name the step and its
 * inputs.
 */
#include "Nucleo/THidraulica.h"

#include "Nucleo/HidraUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"
#include "base/TextoNumerico.h"
#include "base/ViscosidadAgua.h"

#include <cmath>
#include <numbers>

using namespace Aritmetica;

namespace
{
constexpr int MAXIMO_PASOS_NEWTON = 100;

// Solves Colebrook in x = 1/√f, written as x = F(x), with Newton steps on F(x) - x. It starts from
// f = 0.012 (x ≈ 9.13), and anterior = 100 forces the first step. If no step falls below 1e-6
// within 100 steps it throws; otherwise it returns f = 1/x².
double FactorColebrookNewtonRaphson(double D, double ks, double Re)
{
    const double ln10 = std::numbers::ln10;
    double x = 1.0 / std::sqrt(0.012);
    double anterior = 100.0;
    for (int paso = 0; paso < MAXIMO_PASOS_NEWTON && std::fabs(x - anterior) > 1e-6; ++paso)
    {
        const double A = Dividir(ks, 3.7 * D) + Dividir(2.51 * x, Re);
        const double F = -2.0 * Ln(A) / ln10;
        const double Fp = (-2.0 / ln10) * Dividir(Dividir(2.51, Re), A);
        anterior = x;
        x = Finito(x - Dividir(F - x, Fp - 1.0));
    }
    if (std::fabs(x - anterior) > 1e-6)
    {
        throw TErrorAritmetico("[factorDeFriccionColebrook]:\nNo converge");
    }
    return Dividir(1.0, x * x);
}
} // namespace

THidraulica::THidraulica()
{
    // Fills the viscosity for 15 °C, since the field starts at 0.
    SetTemperatura(15.0);
}

void THidraulica::SetTemperatura(double temperatura)
{
    // Written as !(range) so NaN is rejected too; neither field changes unless the check passes.
    if (!(temperatura >= 0.0 && temperatura <= 100.0))
    {
        throw TErrorFluvanta("La temperatura debe estar entre 0 y 100 Grados Cº");
    }
    temperatura_ = temperatura;
    viscosidad_ = ViscosidadAgua(temperatura);
}

double THidraulica::FactorDeFriccion(double D, double ks, double Re) const
{
    try
    {
        if (!(Re > 0.0))
        {
            throw TErrorFluvanta("El Numero de Reynolds debe ser mayor a cero (Re = "
                                 + TextoNumerico::RealATexto(Re, '.') + ")");
        }
        if (Re < 2000.0)
        {
            // Example: Re = 1000 gives f = 0.064.
            return 64.0 / Re;
        }
        if (Re <= 4000.0)
        {
            try
            {
                return HidraUtils::factorDeFriccionEdunlop(D, ks, Re);
            }
            catch (const TErrorFluvanta&)
            {
                RelanzarConTexto("[factorDeFriccionEdunlop]:\nReynolds = "
                                 + TextoNumerico::RealATexto(Re, '.')
                                 + "\nRugosidad = " + TextoNumerico::RealATexto(ks, '.')
                                 + "\nDiametro = " + TextoNumerico::RealATexto(D, '.'));
            }
        }
        return FactorColebrookNewtonRaphson(D, ks, Re);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta("[FactorDeFriccion]:\n");
    }
}
