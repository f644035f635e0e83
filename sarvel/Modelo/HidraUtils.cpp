/*
 * Implements the stateless pipe-hydraulics helpers declared in the header. factorDeFriccion solves
 * Colebrook-White by fixed-point substitution and feeds both loss functions. velocidadColebrook
 * inverts the same law to give velocity from an available friction head, and disenarDiametro walks
 * the nominal table with it. factorDeFriccion throws TErrorAritmetico on non-positive or NaN input
 * and on a non-finite result.
 */
#include "Modelo/HidraUtils.h"

#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"
#include "base/ViscosidadAgua.h"

#include <cmath>

namespace HidraUtils
{
namespace
{
constexpr int SUSTITUCIONES_COLEBROOK = 31;
} // namespace

double factorDeFriccion(double D, double ks, double Re)
{
    // Negated comparisons also reject NaN, because every comparison with NaN is false.
    if (!(Re > 0.0) || !(D > 0.0))
    {
        throw TErrorAritmetico("[factorDeFriccion]:\nOperación de punto flotante no válida");
    }
    if (Re < 2000.0)
    {
        // Laminar branch, with no transition zone. For example, Re = 1000 gives 0.064.
        return 64.0 / Re;
    }
    // Constant across iterations, so it is computed once outside the loop.
    const double relativa = ks / (3.7 * D);
    double f = 0.012;
    for (int i = 0; i < SUSTITUCIONES_COLEBROOK; ++i)
    {
        const double a = -2.0 * std::log10(2.51 / (Re * std::sqrt(f)) + relativa);
        const double nuevo = 1.0 / (a * a);
        if (nuevo == f)
        {
            break; // punto fijo: las sustituciones que faltan darían lo mismo
        }
        f = nuevo;
    }
    // A non-positive log10 argument, such as a negative ks large enough to outweigh 2.51/(Re·√f),
    // leaves f as NaN, and this check turns that into an exception.
    if (!std::isfinite(f) || f <= 0.0)
    {
        throw TErrorAritmetico("[factorDeFriccion]:\nOperación de punto flotante no válida");
    }
    return f;
}

double perdidaFriccion(double D, double ks, double L, double Q, double nu)
{
    if (Q == 0.0)
    {
        return 0.0;
    }
    const double V = 4.0 * Q / (PI * D * D);
    // Reynolds uses |V|, so reverse flow still gets a positive Re and a valid factor.
    const double f = factorDeFriccion(D, ks, D * std::fabs(V) / nu);
    // |V|·V keeps the sign of Q, so a negative flow returns a negative loss.
    return Aritmetica::Finito(std::fabs(V) * V * f * L / D / DOS_G);
}

double perdidaTotal(double L, double nu, double ks, double km, double Q, double D)
{
    if (Q == 0.0)
    {
        return 0.0;
    }
    const double V = Q / (PI * D * D / 4.0);
    const double f = factorDeFriccion(D, ks, D * std::fabs(V) / nu);
    // Both terms keep the sign of Q through |V|·V.
    return Aritmetica::Finito(std::fabs(V) * V * km / DOS_G
                              + std::fabs(V) * V * (f * L / D) / DOS_G);
}

double velocidadColebrook(double nu, double ks, double L, double D, double hf)
{
    // s is √(2g·D·hf/L). The return value is Colebrook solved for V, −2·s·log10(ks/3.7D +
    // 2.51ν/(D·s)), so no iteration is needed.
    const double s = Aritmetica::Raiz(Aritmetica::Dividir(DOS_G * D * hf, L));
    return Aritmetica::Finito(
        -2.0 * s * Aritmetica::Log10(ks / (3.7 * D) + Aritmetica::Dividir(2.51 * nu, D * s)));
}

double disenarDiametro(double H, double L, double nu, double ks, double km, double Qd)
{
    double Qc = 0.0;
    for (const double pulgadas : DIAMETROS_NOMINALES)
    {
        if (!(Qc < Qd))
        {
            break;
        }
        const double D = pulgadas * PULGADA;
        const double area = PI * D * D / 4.0;
        const double V = Qd / area;
        // Minor losses are charged at the design flow, and only the remaining head H − hm drives
        // friction.
        const double hm = V * V * km / DOS_G;
        // When minor losses use up all of H, Qc keeps the smaller diameter's value and the search
        // moves to the next size.
        if (hm < H)
        {
            Qc = velocidadColebrook(nu, ks, L, D, H - hm) * area;
        }
        if (Qc >= Qd)
        {
            return pulgadas;
        }
    }
    // This is reached with Qc ≥ Qd only when the guard breaks on the first pass, which happens for
    // Qd ≤ 0. That case returns 2 inches. Otherwise the result is 0.
    return Qc >= Qd ? DIAMETROS_NOMINALES.front() : 0.0;
}

double diametroMenor(double pulgadas)
{
    // Starting at 1 leaves the smallest entry, and any value not exactly equal to a table entry,
    // to fall through unchanged.
    for (std::size_t i = 1; i < DIAMETROS_NOMINALES.size(); ++i)
    {
        if (DIAMETROS_NOMINALES[i] == pulgadas)
        {
            return DIAMETROS_NOMINALES[i - 1];
        }
    }
    return pulgadas;
}

double viscosidad(double temperatura)
{
    return ViscosidadAgua(temperatura);
}

double distancia(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

double redondear(int n, double x)
{
    const double escala = std::pow(10.0, n);
    // nearbyint follows the current rounding mode, which by default breaks ties to even. For
    // example, redondear(1, 0.25) scales to 2.5, rounds to 2 and returns 0.2.
    return std::nearbyint(x * escala) / escala;
}
} // namespace HidraUtils
