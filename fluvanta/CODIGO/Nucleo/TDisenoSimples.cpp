/*
 * Finds the smallest diameter that carries the design flow Qd through a simple pipe, then the
 * first listed commercial diameter above it. D starts at 0.01 mm and grows in 0.01 mm steps. Phase
 * 1 gives the whole head H - z2 to friction and grows D until the velocity from velocidadEc23
 * carries Qd. Phase 2 takes the minor losses km·V²/DOS_G out of the friction head and solves V
 * again at the same D until the friction head settles. Failures come back in the result's error
 * text instead of being thrown.
 */
#include "Nucleo/TDisenoSimples.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

using HidraUtils::DOS_G;

namespace
{
constexpr double INCREMENTO_DIAMETRO = 0.00001; // m
const char* const USE_PROGRAMA_5 = "Use es programa 5, para diseño con altas pérdidas menores";
const char* const ERROR_EC23 = "Error al resolver la velocidad eq(2.3).";

double Area(double D)
{
    return std::numbers::pi * D * D / 4.0;
}
} // namespace

TDisenoSimples::TDisenoSimples(TDatosDisenoSimples datos)
    : datos_(std::move(datos))
{
}

// Each test is written as !(condition), so a NaN value also fails it; the first failing test
// throws and the later ones are not checked.
void TDisenoSimples::Validar(const TDatosDisenoSimples& d)
{
    if (!(d.rugosidad.SI() >= 0))
    {
        throw TErrorFluvanta("Error: La rugosidad debe ser un número mayor a 0");
    }
    if (!(d.longitud.SI() > 0))
    {
        throw TErrorFluvanta("Error: La longitud debe ser un número mayor a 0");
    }
    if (!(d.coefMenores >= 0))
    {
        throw TErrorFluvanta(
            "Error: El coeficiente de pérdidas menores debe ser un número mayor a 0");
    }
    if (!(d.caudal.SI() > 0))
    {
        throw TErrorFluvanta("Error: El caudal debe ser un número mayor a 0");
    }
    // Se comparan las cabezas ya convertidas: cada una tiene su unidad.
    if (!(d.cabezaTotal.SI() - d.cabezaLlegada.SI() > 0))
    {
        throw TErrorFluvanta("Error: Cabeza total debe ser mayor a la cabeza de llegada");
    }
    if (!(d.densidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La densidad debe ser un número mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La viscosidad debe ser un número mayor a 0");
    }
}

TResultadoDisenoSimples TDisenoSimples::Calcular() const
{
    using UntHydraulicUtils::velocidadEc23;
    TResultadoDisenoSimples r;
    try
    {
        const auto& d = datos_;
        const double ks = d.rugosidad.SI();
        const double L = d.longitud.SI();
        const double km = d.coefMenores;
        // Heads are read as pressures and turned into metres of water, so they are typed in
        // pressure units.
        const double H = d.cabezaTotal.MetrosDeAgua();
        const double z2 = d.cabezaLlegada.MetrosDeAgua();
        const double Qd = d.caudal.SI();
        const double rho = d.densidad.SI();
        const double mu = d.viscosidad.SI();
        const double dH = H - z2;

        // Velocidad con la que toda la cabeza se pierde en pérdidas menores;
        // sin pérdidas menores no hay tal límite.
        double Vp = std::numeric_limits<double>::infinity();
        // With km equal to 0 the call is skipped and Vp stays infinite, so the phase 2 check
        // against Vp can never fire.
        if (km != 0.0 && !UntHydraulicUtils::velocidadEc26(Vp, km, 0.0, z2, H))
        {
            r.error = "Error al calcular la velocidad de perdida";
            return r;
        }

        // The friction head starts with the whole available head and is set back to it each time
        // phase 1 restarts.
        double hf = dH;
        double D = INCREMENTO_DIAMETRO;
        double V = 0.0;
        double Qc = 0.0;
        bool fase1 = true;
        for (;;)
        {
            // Passes of both phases count toward the cap; with phase 1 passes alone it stops the
            // search near D = 5 m (500 000 steps of 0.01 mm).
            if (++r.iteraciones > MAXIMO_PASADAS)
            {
                r.avisos.emplace_back(USE_PROGRAMA_5);
                r.error = "Demasiadas iteraciones";
                return r;
            }
            if (fase1)
            {
                // Fase 1: toda la cabeza en fricción, hasta que el diámetro alcanza.
                if (!velocidadEc23(V, rho, mu, ks, L, hf, D))
                {
                    r.avisos.emplace_back(USE_PROGRAMA_5);
                    r.error = ERROR_EC23;
                    return r;
                }
                Qc = V * Area(D);
                if (Qd <= Qc)
                {
                    fase1 = false;
                }
                else
                {
                    D += INCREMENTO_DIAMETRO;
                }
                continue;
            }
            // Fase 2: reparte la cabeza entre fricción y pérdidas menores.
            if (V >= Vp)
            {
                // Reached when V is at or above Vp: minor losses alone at this velocity would use
                // all the head, leaving none for friction.
                r.error = "Debe pasar al programa 5, para diseño con altas pérdidas menores";
                return r;
            }
            const double hm = km * V * V / DOS_G;
            // Example: with dH = 10 m and hm = 1.5 m, the friction head becomes 8.5 m and V is
            // solved again at the same D.
            const double hfNueva = dH - hm;
            // The split has settled once hf changes by less than 1e-7 m. If the smaller friction
            // head still carries Qd the design ends; otherwise D grows one step and phase 1 starts
            // over with the full head.
            if (std::fabs(hf - hfNueva) < 1e-7)
            {
                if (Qd <= Qc)
                {
                    break;
                }
                D += INCREMENTO_DIAMETRO;
                hf = dH;
                fase1 = true;
                continue;
            }
            if (!velocidadEc23(V, rho, mu, ks, L, hfNueva, D))
            {
                r.avisos.emplace_back(USE_PROGRAMA_5);
                r.error = ERROR_EC23;
                return r;
            }
            Qc = V * Area(D);
            hf = hfNueva;
        }

        const double nu = mu / rho;
        // The real row reports the carried flow Qc and the losses of the final V, but its Reynolds
        // number is taken with Qd.
        r.real = {D, Qc, V, hf, km * V * V / DOS_G, UntHydraulicUtils::numeroReynolds(D, Qd, nu)};
        // The list is ordered from smallest to largest, and -1.0 is taken to mean that no listed
        // diameter is large enough.
        const double Dc = Unidades::primerDiametroMayor(d.diametros, D);
        if (Dc == -1.0)
        {
            r.error = "Los diámetros especificados no son suficientes para transportar el caudal "
                      "de diseño";
            return r;
        }
        // The commercial pipe is checked with the full data, and any non-empty message from the
        // check becomes the error.
        const auto c = UntHydraulicUtils::comprobarTuberia(z2, km, ks, L, Dc, rho, mu, H);
        if (!c.mensaje.empty())
        {
            r.error = c.mensaje;
            return r;
        }
        r.comercial = {Dc, c.Q, c.V, c.hf, c.hm, UntHydraulicUtils::numeroReynolds(Dc, c.Q, nu)};
        // Reynolds numbers below 2000 only add warnings; the result is still filled in.
        if (r.real.reynolds < 2000)
        {
            r.avisos.emplace_back("El número de Reynolds para el diametro real es menor de 2000");
        }
        if (r.comercial.reynolds < 2000)
        {
            r.avisos.emplace_back(
                "El número de Reynolds para el diametro comercial en menor de 2000");
        }
    }
    catch (const TErrorFluvanta&)
    {
        // Any TErrorFluvanta raised inside, such as one from a unit conversion, is replaced by a
        // single general message.
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
