/*
 * Finds the pump head and power that move a given flow through a simple pipe from point 1 to point
 * 2. Calcular gets V from Q and the area, then the Reynolds number and the Darcy factor from
 * factorFriccionNewtonRaphson. Friction and minor losses are added to the rise in pressure plus
 * elevation between the two points. Errors come back in the result's error text.
 */
#include "Nucleo/TPotenciaSimples.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <numbers>
#include <utility>

using HidraUtils::DOS_G;

TPotenciaSimples::TPotenciaSimples(TDatosPotenciaSimples datos)
    : datos_(std::move(datos))
{
}

void TPotenciaSimples::Validar() const
{
    const auto& d = datos_;
    // Point 2 must have the larger H + Z; each term is converted to SI with its own unit before
    // the comparison.
    if ((d.H1.SI() + d.Z1.SI()) - (d.H2.SI() + d.Z2.SI()) >= 0)
    {
        throw TErrorFluvanta("Error: La cabeza total en el punto dos  (Z2+H2) debe ser mayor a la "
                             "cabeza total del punto 1(H1+Z1)");
    }
    if (!(d.diametro.SI() > 0))
    {
        throw TErrorFluvanta("Error: El diàmetro debe ser mayor a 0");
    }
    if (!(d.rugosidad.SI() >= 0))
    {
        throw TErrorFluvanta("Error: La rugosidad debe ser mayor a 0");
    }
    if (!(d.longitud.SI() > 0))
    {
        throw TErrorFluvanta("Error: La longitud debe ser mayor a 0");
    }
    if (!(d.coefMenores >= 0))
    {
        throw TErrorFluvanta("Error: El coeficiente de perdidas menores debe ser mayor a 0");
    }
    if (!(d.caudal.SI() > 0))
    {
        throw TErrorFluvanta("Error: El caudal debe ser mayor a 0");
    }
    if (!(d.eficiencia > 0 && d.eficiencia <= 100))
    {
        throw TErrorFluvanta("Error: La eficiencia debe estar entre 0 y 100 %");
    }
    if (!(d.densidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La viscosidad debe ser mayor a 0");
    }
}

TResultadoPotenciaSimples TPotenciaSimples::Calcular() const
{
    TResultadoPotenciaSimples r;
    try
    {
        using namespace Aritmetica;
        const auto& d = datos_;
        const double D = d.diametro.SI();
        const double L = d.longitud.SI();
        const double Q = d.caudal.SI();
        const double rho = d.densidad.SI();
        const double nu = Dividir(d.viscosidad.SI(), rho);
        const double V = Dividir(Q, std::numbers::pi * D * D / 4.0);
        r.reynolds = Dividir(V * D, nu);
        if (r.reynolds < 2000)
        {
            r.avisos.emplace_back("El número de reynolds en menor de 2000");
        }
        // Runs with 10 decimals and seed 1e-7; a message or a non-positive f stops the calculation
        // and reports that message.
        const auto iterado = UntHydraulicUtils::factorFriccionNewtonRaphson(10, 1e-7, r.reynolds,
                                                                            d.rugosidad.SI(), D);
        if (!iterado.mensaje.empty() || iterado.f <= 0)
        {
            r.error = "Error en factor friccion; " + iterado.mensaje;
            return r;
        }
        r.factor = iterado.f;
        r.perdidasFriccion = Finito(iterado.f * (L / D) * V * V / DOS_G);
        r.perdidasMenores = Finito(d.coefMenores * V * V / DOS_G);
        // Pressures and elevations are both converted from pascals to metres of water. Example:
        // point 2 gives 30 m and point 1 gives 10 m; with hf = 4 m and hm = 1 m the head is 25 m.
        r.cabeza = (d.H2.SI() + d.Z2.SI()) * Unidades::METROS_AGUA_POR_PASCAL + r.perdidasFriccion
                   + r.perdidasMenores - (d.Z1.SI() + d.H1.SI()) * Unidades::METROS_AGUA_POR_PASCAL;
        if (r.cabeza < 0)
        {
            r.error = "Inconsistencia en los datos, potencia se hizo menor a cero";
            return r;
        }
        // Efficiency is a percentage. Example: Q = 0.01 m³/s, ρ = 1000 kg/m³, a 25 m head and 80 %
        // give 0.01·9806·25/0.8 = 3064.375 W.
        r.potencia = Finito(Q * (rho * 9.806) * r.cabeza / (d.eficiencia / 100.0));
    }
    catch (const TErrorFluvanta& e)
    {
        // Unlike in the design programs, the exception text is appended to the message here.
        r.error = std::string("Inconsistencia en los datos ") + e.what();
    }
    return r;
}
