/*
 * Every formula routes its arithmetic through Aritmetica, so a bad input surfaces as
 * TErrorAritmetico instead of inf or NaN. The friction functions catch it to add context to the
 * text. velocidadColebrook solves friction alone, and caudalConMenores and disenarDiametro wrap
 * it, subtracting minor losses km·V²/2g from the available head.
 */
#include "Nucleo/HidraUtils.h"

#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"
#include "base/TextoNumerico.h"

#include <cmath>
#include <numbers>

using namespace Aritmetica;

namespace
{
constexpr int PASOS_COLEBROOK = 31;
constexpr int MAXIMO_PASOS_PUNTO_FIJO = 1000;
constexpr int MAXIMO_PASOS_BISECCION = 200;
constexpr long MAXIMO_CANDIDATOS = 1'000'000; // 100 m en pasos de 0.1 mm
const char* const SIN_DIAMETRO = "No hay un diámetro que pueda transportar ese caudal.";

double Area(double D)
{
    return std::numbers::pi * D * D / 4.0;
}
} // namespace

namespace HidraUtils
{
double factorDeFriccionEdunlop(double D, double ks, double Re)
{
    try
    {
        const double E = Dividir(Dividir(ks, D), 3.7);
        const double Y2a = E + Dividir(5.74, std::pow(4000.0, 0.9));
        const double Y3 = -0.86859 * Ln(Y2a);
        const double FA = Potencia(Y3, -2.0);
        const double Y2b = E + Dividir(5.74, Potencia(Re, 0.9));
        const double FB = FA * (2.0 - Dividir(0.00514215, Y2b * Y3));
        // At Re = 2000 (R = 1) the coefficients sum to 0.032, which is 64/2000. At Re = 4000 (R =
        // 2) the cubic gives FA, which uses 4000^0.9, so it meets both neighbouring regimes.
        const double R = Re / 2000.0;
        return Finito(
            (7.0 * FA - FB)
            + R
                  * ((0.128 - 17.0 * FA + 2.5 * FB)
                     + R * ((-0.128 + 13.0 * FA - 2.0 * FB) + R * (0.032 - 3.0 * FA + 0.5 * FB))));
    }
    catch (const TErrorFluvanta&)
    {
        // The arithmetic text is replaced by the inputs, written with "."; the exception class is
        // kept.
        RelanzarConTexto("[factorDeFriccionEdunlop]:\nRe = " + TextoNumerico::RealATexto(Re, '.')
                         + "\nKs = " + TextoNumerico::RealATexto(ks, '.')
                         + "\nd = " + TextoNumerico::RealATexto(D, '.'));
    }
}

double factorDeFriccion(double D, double ks, double Re)
{
    try
    {
        if (Re < 2000.0)
        {
            return Dividir(64.0, Re);
        }
        if (Re <= 4000.0)
        {
            return factorDeFriccionEdunlop(D, ks, Re);
        }
        double f = 0.012;
        // A fixed 31 substitutions are made with no convergence test, and a step outside a domain
        // throws.
        for (int i = 0; i < PASOS_COLEBROOK; ++i)
        {
            f = Potencia(-2.0 * Log10(Dividir(2.51, Re * Raiz(f)) + Dividir(ks, 3.7 * D)), -2.0);
        }
        return f;
    }
    catch (const TErrorFluvanta&)
    {
        // The tag goes in front, so a transition-zone error reads "[factorDeFriccion]:" followed
        // by "[factorDeFriccionEdunlop]:".
        RelanzarConEtiqueta("[factorDeFriccion]:\n");
    }
}

double perdidaTotal(double L, double nu, double ks, double km, double Q, double D)
{
    const double V = Dividir(Q, Area(D));
    if (V == 0.0)
    {
        return 0.0; // sin caudal no hay pérdida
    }
    const double f = factorDeFriccion(D, ks, Dividir(D * std::fabs(V), nu));
    // |V|·V keeps the sign of Q, so reverse flow gives a negative loss, while the Reynolds number
    // uses |V|.
    return Finito(std::fabs(V) * V * km / DOS_G + std::fabs(V) * V * (f * L / D) / DOS_G);
}

double velocidadColebrook(double nu, double ks, double L, double D, double hf)
{
    // For positive nu, hf = 0 makes s = 0 and the last Dividir throws; a negative hf makes Raiz
    // throw.
    const double s = Raiz(Dividir(DOS_G * D * hf, L));
    return Finito(-2.0 * s * Log10(Dividir(ks, 3.7 * D) + Dividir(2.51 * nu, D * s)));
}

double caudalConMenores(double H, double L, double nu, double ks, double km, double D)
{
    if (H == 0.0)
    {
        return 0.0;
    }
    // Punto fijo hf <- H - hm(hf): converge mientras las pérdidas menores sean
    // menores que las de fricción.
    double hf = H;
    bool convergio = false;
    bool saturado = false;
    double V = 0.0;
    for (int paso = 0; paso < MAXIMO_PASOS_PUNTO_FIJO; ++paso)
    {
        V = velocidadColebrook(nu, ks, L, D, hf);
        const double hm = km * V * V / DOS_G;
        const double anterior = hf;
        // Once minor losses alone reach H no positive hf remains, so bisection takes over.
        if (hm >= H)
        {
            saturado = true;
            break;
        }
        hf = H - hm;
        // Settles when hf changes by at most 1e-4 m between steps.
        if (std::fabs(hf - anterior) <= 1e-4)
        {
            convergio = true;
            break;
        }
    }
    if (!convergio || saturado)
    {
        // Bisección de hf + km·V(hf)²/2g = H en (0, H].
        double bajo = 0.0;
        double alto = H;
        for (int paso = 0; paso < MAXIMO_PASOS_BISECCION; ++paso)
        {
            const double medio = 0.5 * (bajo + alto);
            // Stops once the midpoint can no longer differ from a bound in double precision, which
            // can happen before 200 steps.
            if (medio <= bajo || medio >= alto)
            {
                break; // intervalo agotado
            }
            V = velocidadColebrook(nu, ks, L, D, medio);
            if (medio + km * V * V / DOS_G > H)
            {
                alto = medio;
            }
            else
            {
                bajo = medio;
            }
        }
        // Recomputes V at the final midpoint rather than keeping the last trial's value.
        V = velocidadColebrook(nu, ks, L, D, 0.5 * (bajo + alto));
    }
    return Finito(V * Area(D));
}

double disenarDiametro(bool desdeLista,
                       const EstructuraVector& diametros,
                       double H,
                       double D0,
                       double L,
                       double nu,
                       double ks,
                       double km,
                       double Qd)
{
    if (H <= 0.0 || (desdeLista && diametros.empty()))
    {
        throw TErrorFluvanta(SIN_DIAMETRO);
    }
    std::size_t indice = 0;
    double D = desdeLista ? diametros.front() : D0;
    double Qc = 0.0;
    // Without a list, the cap lets D grow at most 100 m past D0.
    for (long candidato = 0; candidato < MAXIMO_CANDIDATOS; ++candidato)
    {
        const double hm = std::pow(Dividir(Qd, Area(D)), 2.0) * km / DOS_G;
        // If minor losses at Qd already use all of H, Qc keeps the previous candidate's value.
        // That value was below Qd (0 at first), so this diameter fails.
        if (hm < H)
        {
            Qc = velocidadColebrook(nu, ks, L, D, H - hm) * Area(D);
        }
        if (Qc >= Qd)
        {
            return D;
        }
        if (desdeLista)
        {
            // The list is walked in order, so the first fit is the smallest only if the list is
            // ascending.
            if (++indice >= diametros.size())
            {
                break;
            }
            D = diametros[indice];
        }
        else
        {
            D += 0.0001;
        }
    }
    throw TErrorFluvanta(SIN_DIAMETRO);
}

double redondearDecimales(int n, double x)
{
    // For n = 2 and x = 0.125, y = 12.5 rounds to 12 under the default mode, giving 0.12.
    const double xp = std::fabs(x) < 1e-6 ? 0.0 : x;
    const double escala = std::pow(10.0, n);
    const double y = xp * escala;
    // Scaled values at or beyond 1e10, or at most 1e-10, are returned unrounded; adding 0.0 clears
    // a negative zero.
    if (std::fabs(y) >= 1e10 || std::fabs(y) <= 1e-10)
    {
        return y / escala + 0.0;
    }
    return std::nearbyint(y) / escala + 0.0;
}

double sumarRango(const EstructuraVector& valores, int primero, int ultimo)
{
    double suma = 0.0;
    for (int i = primero; i <= ultimo; ++i)
    {
        // at() throws std::out_of_range for an index outside the vector.
        suma += valores.at(static_cast<std::size_t>(i));
    }
    return suma;
}
} // namespace HidraUtils
