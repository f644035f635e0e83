/*
 * Back-calculates absolute pipe roughness from a measured flow. The chain is velocity from Q and
 * the pipe area, then minor losses km·V²/2g, then friction loss as the remaining head H − hm. From
 * there it gets the Darcy friction factor from hf, Reynolds as ρVD/μ, and finally ks by solving
 * the Colebrook equation for roughness. Each step recomputes the steps it needs outside its own
 * try, so an error is tagged only by the step where it arose. Calcular then adds its own label.
 */
#include "Nucleo/TCalibracionSimples.h"

#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <numbers>

using namespace Aritmetica;

TCalibracionSimples::TCalibracionSimples(const TDatosCalibracionSimples& d)
    : Q_(d.caudal.SI())
    , D_(d.diametro.SI())
    , L_(d.longitud.SI())
    , H_(d.cabeza.MetrosDeAgua())
    , rho_(d.densidad.SI())
    , mu_(d.viscosidad.SI())
    , km_(d.coefMenores)
{
}

void TCalibracionSimples::Validar(const TDatosCalibracionSimples& d)
{
    // Each test is a negated comparison, so NaN inputs are rejected along with out-of-range
    // values.
    if (!(d.caudal.SI() > 0))
    {
        throw TErrorFluvanta("Error: El caudal debe ser mayor a 0");
    }
    // Zero is accepted, so a pipe with no minor losses passes.
    if (!(d.coefMenores >= 0))
    {
        throw TErrorFluvanta("Error: El coeficiente de pérdidas menores debe ser mayor a 0");
    }
    if (!(d.diametro.SI() > 0))
    {
        throw TErrorFluvanta("Error: El diámetro debe ser mayor a 0");
    }
    if (!(d.longitud.SI() > 0))
    {
        throw TErrorFluvanta("Error: La longitud debe ser mayor a 0");
    }
    if (!(d.cabeza.SI() > 0))
    {
        throw TErrorFluvanta("Error: La cabeza total debe ser mayor a 0");
    }
    if (!(d.densidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La viscosidad debe ser mayora a 0");
    }
}

double TCalibracionSimples::CalcularVel() const
{
    try
    {
        return Dividir(Q_, 0.25 * std::numbers::pi * D_ * D_);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularVel] ");
    }
}

double TCalibracionSimples::CalcularHm() const
{
    const double V = CalcularVel();
    try
    {
        return Finito(km_ * V * V / DOS_G);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularHm] ");
    }
}

double TCalibracionSimples::CalcularHf() const
{
    const double hm = CalcularHm();
    try
    {
        // hf can come out negative when minor losses exceed H. This is not stopped here; it shows
        // up as a negative friction factor in CalcularKs.
        return Finito(H_ - hm);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularHf] ");
    }
}

double TCalibracionSimples::CalcularFfriccion() const
{
    const double V = CalcularVel();
    const double hf = CalcularHf();
    try
    {
        // Darcy–Weisbach solved for f: f = D·2g·hf / (V²·L).
        return Dividir(D_ * DOS_G * hf, V * V * L_);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularFfriccion] ");
    }
}

double TCalibracionSimples::CalcularReynolds() const
{
    const double V = CalcularVel();
    try
    {
        return Dividir(V * D_ * rho_, mu_);
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularReynolds] ");
    }
}

double TCalibracionSimples::CalcularKs() const
{
    const double f = CalcularFfriccion();
    const double Re = CalcularReynolds();
    try
    {
        if (f < 0)
        {
            throw TErrorFluvanta("Revise los datos de entrada. Factor de fricción negativo");
        }
        const double raiz = Raiz(f);
        // Colebrook solved for ks. With f = 0.02, Re = 1e5 and D = 0.1 m: 10^(−1/0.283) ≈ 2.91e-4
        // and 2.51/(1e5·0.1414) ≈ 1.78e-4, giving ks ≈ 0.37 · 1.13e-4 ≈ 4.2e-5 m.
        const double ks =
            3.7 * D_ * (Potencia(10.0, Dividir(-1.0, 2.0 * raiz)) - Dividir(2.51, Re * raiz));
        // A negative result means the Reynolds term outweighs the first, that is, f lies below
        // what a smooth pipe would give.
        if (ks < 0)
        {
            throw TErrorFluvanta("Revise los datos de entrada, la rugosidad da negativa");
        }
        return ks;
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CalcularKs] ");
    }
}

double TCalibracionSimples::Calcular() const
{
    try
    {
        return CalcularKs();
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta("Error calculando la rugosidad .\n");
    }
}
