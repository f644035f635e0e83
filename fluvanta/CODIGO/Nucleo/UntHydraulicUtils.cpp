/*
 * Single-pipe hydraulics in SI: velocity from the friction loss (equation 2.3) or from the energy
 * balance (2.6), the Colebrook-White factor by substitution or by Newton-Raphson, the Reynolds
 * number, and the flow a pipe carries under a given head. The Aritmetica helpers signal domain
 * failures as TErrorAritmetico. The velocity functions turn that into false, while the factor
 * solvers and numeroReynolds let it escape. comprobarTuberia calls velocidadEc23 once per search
 * pass, and no state is kept between calls.
 */
#include "Nucleo/UntHydraulicUtils.h"

#include "Nucleo/HidraUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <numbers>

using namespace Aritmetica;
using HidraUtils::DOS_G;

namespace
{
// The cap is checked before the counter is incremented, so a solve that never converges stops on
// its 1002nd pass and reports 1002 iterations.
constexpr int MAXIMO_ITERACIONES_FACTOR = 1000;
// The counter is incremented before this check, so at most 100 000 passes are evaluated.
constexpr int MAXIMO_PASADAS_COMPROBACION = 100'000;

bool EsLaminar(double Re)
{
    return Re > 0.0 && Re <= 2100.0;
}
} // namespace

namespace UntHydraulicUtils
{
bool velocidadEc23(double& V, double rho, double mu, double ks, double L, double hf, double D)
{
    try
    {
        // s = √(2g·D·hf/L), so V = -2s·log10(...) is Colebrook-White solved for V once hf fixes
        // f·V². With hf = 0 the next term divides by zero, and the function returns false.
        const double s = Raiz(Dividir(DOS_G * D * hf, L));
        const double argumento =
            Dividir(2.51 * Dividir(mu, rho) * Raiz(L), D * Raiz(DOS_G * D * hf))
            + Dividir(ks, 3.7 * D);
        V = Finito(-2.0 * s * Log10(argumento));
        return true;
    }
    catch (const TErrorAritmetico&)
    {
        // V keeps the caller's value here, because it is assigned only after the whole expression
        // succeeds.
        return false;
    }
}

bool velocidadEc26(double& V, double km, double hf, double z2, double H)
{
    try
    {
        V = Raiz(Dividir((H - z2 - hf) * DOS_G, km));
        return true;
    }
    catch (const TErrorAritmetico&)
    {
        return false;
    }
}

TFactorIterado factorFriccionNewton(int decimales, double f0, double Re, double ks, double D)
{
    TFactorIterado r;
    if (EsLaminar(Re))
    {
        r.f = 64.0 / Re;
        return r;
    }
    const double tolerancia = std::pow(10.0, -decimales);
    double f = f0;
    // La pasada termina entera (cuenta y nuevo valor) aun cuando decide parar.
    for (bool parar = false; !parar;)
    {
        const double fNuevo =
            Potencia(-2.0 * Log10(Dividir(2.51, Re * Raiz(f)) + Dividir(ks, 3.7 * D)), -2.0);
        if (fNuevo > 0.0)
        {
            parar = std::fabs(fNuevo - f) < tolerancia;
        }
        else
        {
            // On this exit too, the non-positive fNuevo is still stored in f and returned as r.f.
            r.mensaje = "Datos inconsistentes, el factor se hizo menor a cero";
            parar = true;
        }
        if (r.iteraciones > MAXIMO_ITERACIONES_FACTOR)
        {
            r.mensaje = "Datos inconsistentes, se superaron 1000 iteraciones";
            parar = true;
        }
        ++r.iteraciones;
        f = fNuevo;
    }
    r.f = f;
    return r;
}

TFactorIterado factorFriccionNewtonRaphson(int decimales, double f0, double Re, double ks, double D)
{
    TFactorIterado r;
    if (EsLaminar(Re))
    {
        r.f = 64.0 / Re;
        return r;
    }
    const double tolerancia = std::pow(10.0, -decimales);
    const double ln10 = std::numbers::ln10;
    double x = Dividir(1.0, Raiz(f0));
    for (bool parar = false; !parar;)
    {
        // This solves the fixed point x = F(x) with F(x) = -2·log10(A). Newton on g(x) = F(x) - x
        // divides by g' = F'(x) - 1, and Fp is dF/dx = -2/ln10·(2.51/Re)/A.
        const double A = Dividir(ks, 3.7 * D) + Dividir(2.51 * x, Re);
        const double F = -2.0 * Ln(A) / ln10;
        const double Fp = (-2.0 / ln10) * Dividir(Dividir(2.51, Re), A);
        const double xNuevo = Finito(x - Dividir(F - x, Fp - 1.0));
        parar = std::fabs(xNuevo - x) < tolerancia;
        if (x < 0.0)
        {
            r.mensaje =
                "Inconsistencia en los datos, parámetros de iteración se hizo menor que cero";
            parar = true;
        }
        if (r.iteraciones > MAXIMO_ITERACIONES_FACTOR)
        {
            r.mensaje = "Inconsistencia en los datos, superadas 1000 iteraciones";
            parar = true;
        }
        ++r.iteraciones;
        x = xNuevo;
    }
    r.f = Dividir(1.0, x * x);
    return r;
}

double numeroReynolds(double D, double Q, double nu)
{
    // Re is the velocity Q/A times D over ν. For D = 0.15 m, Q = 0.042 m³/s and ν = 0.00114/999.1
    // m²/s, V ≈ 2.3767 m/s and Re ≈ 312 444.
    return Finito(Dividir(D * Dividir(Q, std::numbers::pi * D * D / 4.0), nu));
}

TComprobacionTuberia comprobarTuberia(
    double z2, double km, double ks, double L, double D, double rho, double mu, double H)
{
    TComprobacionTuberia r;
    const double dH = H - z2;
    double hf = dH;
    r.A = std::numbers::pi * D * D / 4.0;
    if (hf < 0.0)
    {
        r.mensaje = "Error en el dato:  Cabeza Total";
        return r;
    }
    // The 1 m step is used only while the first residual is not positive. With km > 0 the first
    // pass sees u = hm > 0 and switches at once to dH/10.
    double paso = 1.0; // m
    int k = 0;
    int direccion = 1;
    for (;;)
    {
        if (++r.iteraciones > MAXIMO_PASADAS_COMPROBACION)
        {
            r.mensaje = "Demasiadas iteraciones";
            return r;
        }
        double V = 0.0;
        if (!velocidadEc23(V, rho, mu, ks, L, hf, D))
        {
            r.mensaje = "Error resolviendo la ecuacion 2.3";
            return r;
        }
        const double hm = V * V * km / DOS_G;
        const double u = hf - (dH - hm);
        if (std::fabs(u) < PRECISION_COMPROBACION)
        {
            r.Q = V * r.A;
            r.V = V;
            r.hf = hf;
            r.hm = hm;
            return r;
        }
        if (u * direccion > 0.0)
        {
            // Se pasó la raíz: se invierte y se achica el paso.
            direccion = -direccion;
            ++k;
            // Each reversal divides the step by ten: for dH = 43.5 m the steps are 4.35, then
            // 0.435, then 0.0435 m. The pass after a reversal evaluates the same hf again.
            paso = dH * std::pow(10.0, -k);
            if (hf + paso == hf)
            {
                r.mensaje = "No se alcanzó la precisión de 1E-7 en la ecuacion 2.3";
                return r;
            }
        }
        else if (hf + direccion * paso > 0.0)
        {
            hf += direccion * paso;
        }
        else
        {
            // The next pass then sees u·direccion > 0 and reverses again with a step ten times
            // smaller, so near zero the search refines instead of crossing it.
            direccion = -direccion; // nunca se pisa hf = 0
        }
    }
}
} // namespace UntHydraulicUtils
