/*
 * Checks the flow through a simple pipe between two heads. Validar screens the inputs. Calcular
 * hands the converted values to UntHydraulicUtils::comprobarTuberia, which returns flow, velocity
 * and losses, or a message. Reynolds is then computed from diameter, flow and kinematic viscosity
 * μ/ρ. Solver messages and errors end up in the result's error field instead of propagating.
 */
#include "Nucleo/TComprobacionSimples.h"

#include "Nucleo/UntHydraulicUtils.h"
#include "base/TErrorFluvanta.h"

#include <utility>

TComprobacionSimples::TComprobacionSimples(TDatosComprobacionSimples datos)
    : datos_(std::move(datos))
{
}

void TComprobacionSimples::Validar() const
{
    const auto& d = datos_;
    if (!(d.diametro.SI() > 0))
    {
        throw TErrorFluvanta("El diámetro debe ser mayor a 0");
    }
    // Zero is accepted as a smooth pipe; NaN fails the negated comparison.
    if (!(d.rugosidad.SI() >= 0))
    {
        throw TErrorFluvanta("La rugosidad debe ser mayor a 0");
    }
    if (!(d.longitud.SI() > 0))
    {
        throw TErrorFluvanta("La longitud debe ser mayor a 0");
    }
    if (!(d.coefMenores >= 0))
    {
        throw TErrorFluvanta("El coeficiente de pérdidas menores debe ser mayor a 0");
    }
    // Se comparan las cabezas ya convertidas: cada una tiene su unidad.
    if (!(d.cabezaTotal.SI() > d.cabezaLlegada.SI()))
    {
        throw TErrorFluvanta("La cabeza total debe ser mayor a la cabeza de llegada");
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

TResultadoComprobacionSimples TComprobacionSimples::Calcular() const
{
    TResultadoComprobacionSimples r;
    try
    {
        const auto& d = datos_;
        const double D = d.diametro.SI();
        const double rho = d.densidad.SI();
        const double mu = d.viscosidad.SI();
        const auto c = UntHydraulicUtils::comprobarTuberia(
            d.cabezaLlegada.MetrosDeAgua(), d.coefMenores, d.rugosidad.SI(), d.longitud.SI(), D,
            rho, mu, d.cabezaTotal.MetrosDeAgua());
        r.iteraciones = c.iteraciones;
        if (!c.mensaje.empty())
        {
            // When the solver reports a message, only the iteration count is filled and the flows
            // stay at zero.
            r.error = c.mensaje;
            return r;
        }
        r.caudal = c.Q;
        r.velocidad = c.V;
        r.perdidasFriccion = c.hf;
        r.perdidasMenores = c.hm;
        r.reynolds = UntHydraulicUtils::numeroReynolds(D, c.Q, mu / rho);
        // Reynolds below 2000 is only a warning; the results are still returned.
        if (r.reynolds < 2000)
        {
            r.avisos.emplace_back("El número de reynolds en menor de 2000");
        }
    }
    catch (const TErrorFluvanta&)
    {
        // The exception's own message is dropped and replaced by a fixed text.
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
