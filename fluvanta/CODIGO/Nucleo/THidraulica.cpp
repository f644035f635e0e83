#include "Nucleo/THidraulica.h"

#include "Nucleo/Aritmetica.h"
#include "Nucleo/HidraUtils.h"
#include "Nucleo/TErrorFluvanta.h"
#include "Nucleo/TextoNumerico.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace Aritmetica;

namespace
{
// Viscosidad cinemática del agua (1e-6 m²/s) cada 5 °C de 0 a 100.
constexpr std::array<double, 21> VISCOSIDAD_TABLA{1.792, 1.519, 1.308, 1.141, 1.007, 0.897, 0.804,
                                                  0.727, 0.661, 0.605, 0.556, 0.513, 0.477, 0.444,
                                                  0.415, 0.390, 0.367, 0.347, 0.328, 0.311, 0.292};

constexpr int MAXIMO_PASOS_NEWTON = 100;

double CalcularViscosidad(double T)
{
    const double r = std::nearbyint(T);
    if (static_cast<long>(r) % 5 == 0 && r >= 0.0 && r <= 100.0)
    {
        return VISCOSIDAD_TABLA[static_cast<std::size_t>(r) / 5] * 1e-6;
    }
    return 3.244e-14 * std::pow(T, 4) - 9.02e-12 * std::pow(T, 3) + 9.785e-10 * T * T - 5.485e-8 * T
           + 1.779e-6;
}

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
    SetTemperatura(15.0);
}

void THidraulica::SetTemperatura(double temperatura)
{
    if (!(temperatura >= 0.0 && temperatura <= 100.0))
    {
        throw TErrorFluvanta("La temperatura debe estar entre 0 y 100 Grados Cº");
    }
    temperatura_ = temperatura;
    viscosidad_ = CalcularViscosidad(temperatura);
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
