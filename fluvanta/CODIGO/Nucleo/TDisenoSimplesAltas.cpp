/*
 * Designs a simple pipe with large minor losses by searching the diameter and the split of head at
 * the same time. Phase 1 grows D in 2 mm steps until the velocity from velocidadEc23 with friction
 * head hf carries Qd. Phase 2 compares that V with the velocity Vp from velocidadEc26 for the same
 * hf, then moves hf by a step that is halved on each upward move. After each move D shrinks to 60
 * % and phase 1 runs again. The chosen commercial diameter is checked the same way as in program
 * 4.
 */
#include "Nucleo/TDisenoSimplesAltas.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <numbers>
#include <utility>

using HidraUtils::DOS_G;

namespace
{
constexpr double DIAMETRO_INICIAL = 0.002;    // m
constexpr double INCREMENTO_DIAMETRO = 0.002; // m
constexpr double INCREMENTO_CABEZA = 0.05;    // m
constexpr double TOLERANCIA_VELOCIDAD = 0.02; // m/s
} // namespace

TDisenoSimplesAltas::TDisenoSimplesAltas(TDatosDisenoSimples datos)
    : datos_(std::move(datos))
{
}

TResultadoDisenoSimples TDisenoSimplesAltas::Calcular() const
{
    TResultadoDisenoSimples r;
    try
    {
        const auto& d = datos_;
        const double ks = d.rugosidad.SI();
        const double L = d.longitud.SI();
        const double km = d.coefMenores;
        const double H = d.cabezaTotal.MetrosDeAgua();
        const double z2 = d.cabezaLlegada.MetrosDeAgua();
        const double Qd = d.caudal.SI();
        const double rho = d.densidad.SI();
        const double mu = d.viscosidad.SI();

        double hf = H - z2;
        double D = DIAMETRO_INICIAL;
        double dh = INCREMENTO_CABEZA;
        double V = 0.0;
        double Qc = 0.0;
        bool fase1 = true;
        for (;;)
        {
            if (++r.iteraciones > MAXIMO_PASADAS)
            {
                r.error = "Demasiadas iteraciones";
                return r;
            }
            if (fase1)
            {
                // Fase 1: crece el diámetro hasta transportar el caudal con hf.
                if (!UntHydraulicUtils::velocidadEc23(V, rho, mu, ks, L, hf, D))
                {
                    r.error = "Error al resolver la velocidad eq(2.3).";
                    return r;
                }
                Qc = V * std::numbers::pi * D * D / 4.0;
                if (Qc >= Qd)
                {
                    fase1 = false;
                }
                else
                {
                    D += INCREMENTO_DIAMETRO;
                }
                continue;
            }
            // Fase 2: compara con la velocidad que deja hm = H - z2 - hf.
            double Vp = 0.0;
            if (!UntHydraulicUtils::velocidadEc26(Vp, km, hf, z2, H))
            {
                r.error = "Error al resolver la velocidad eq(2.6).";
                return r;
            }
            if (std::fabs(V - Vp) <= TOLERANCIA_VELOCIDAD)
            {
                break;
            }
            const double hfAnterior = hf;
            // When V is at or above Vp, friction takes too much of the head, so hf drops by dh.
            // Otherwise dh is halved and that half is given back. Example: hf = 10 m with dh =
            // 0.05 m goes to 9.95 m; if V is then below Vp, dh becomes 0.025 m and hf becomes
            // 9.975 m.
            if (V >= Vp)
            {
                hf -= dh;
            }
            else
            {
                dh /= 2.0;
                hf += dh;
            }
            if (hf == hfAnterior)
            {
                // El paso de cabeza se perdió por redondeo: no hay avance posible.
                r.error = "Demasiadas iteraciones";
                return r;
            }
            // Restarting from 60 % of D lets phase 1 grow back to the smallest diameter for the
            // new hf; for example, D = 0.1 m restarts at 0.06 m.
            D *= 0.6;
            fase1 = true;
        }

        const double nu = mu / rho;
        // Here the Reynolds number uses the carried flow Qc, and no laminar warnings are added.
        r.real = {D, Qc, V, hf, km * V * V / DOS_G, UntHydraulicUtils::numeroReynolds(D, Qc, nu)};
        const double Dc = Unidades::primerDiametroMayor(d.diametros, D);
        if (Dc == -1.0)
        {
            r.error = "No hay un diámetro que pueda transportar ese caudal.";
            return r;
        }
        const auto c = UntHydraulicUtils::comprobarTuberia(z2, km, ks, L, Dc, rho, mu, H);
        if (!c.mensaje.empty())
        {
            r.error = c.mensaje;
            return r;
        }
        r.comercial = {Dc, c.Q, c.V, c.hf, c.hm, UntHydraulicUtils::numeroReynolds(Dc, c.Q, nu)};
    }
    catch (const TErrorFluvanta&)
    {
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
