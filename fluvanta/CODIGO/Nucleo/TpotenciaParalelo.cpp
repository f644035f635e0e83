/*
 * Splits a total flow among parallel pipes and finds the head downstream. Calcular guesses the
 * first pipe's flow from diameter and length weights and takes its head loss as the loss shared by
 * every branch. It asks TcompParalelo::Comprobar for each other pipe's flow at that loss. It then
 * rescales the first pipe's flow by the ratio of demand to sum, repeating until the sum meets the
 * tolerance. Validar must pass first so that the list is non-empty and each pipe has been checked
 * by TcompParalelo::ValidarTubo.
 */
#include "Nucleo/TpotenciaParalelo.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace
{
[[noreturn]] void ErrorDato(const std::string& nombre, const std::string& texto)
{
    throw TErrorFluvanta("Error al leer el dato: " + nombre + "\n" + texto);
}
} // namespace

TpotenciaParalelo::TpotenciaParalelo(TDatosPotenciaParalelo datos)
    : datos_(std::move(datos))
{
}

void TpotenciaParalelo::Validar() const
{
    const auto& d = datos_;
    if (!(d.cabezaArriba.SI() > 0))
    {
        ErrorDato("Altura total", "Error: La cabeza total debe ser mayor a 0");
    }
    if (!(d.densidad.SI() > 0))
    {
        ErrorDato("Densidad", "Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        ErrorDato("Viscosidad", "Error: La viscosidad debe ser mayor a 0");
    }
    if (!(d.caudalTotal.SI() > 0))
    {
        ErrorDato("Caudal Total", "Error: El caudal total debe ser mayor a 0");
    }
    if (d.tubos.empty())
    {
        ErrorDato("# de Tuberías", "Error: Debe existir al menos una tubería");
    }
    for (std::size_t i = 0; i < d.tubos.size(); ++i)
    {
        // Pipe numbers are passed 1-based for the messages.
        TcompParalelo::ValidarTubo(d.tubos[i], i + 1);
    }
}

TResultadoPotenciaParalelo TpotenciaParalelo::Calcular() const
{
    using namespace Aritmetica;
    TResultadoPotenciaParalelo r;
    try
    {
        const auto& tubos = datos_.tubos;
        const std::size_t n = tubos.size();
        const double rho = datos_.densidad.SI();
        const double mu = datos_.viscosidad.SI();
        const double nu = Dividir(mu, rho);
        // Cabeza en metros del fluido, no de agua.
        const double H1 = Dividir(datos_.cabezaArriba.SI(), rho * 9.806);
        const double QT = datos_.caudalTotal.SI();
        // Con caudales pequeños la tolerancia absoluta sería más gruesa que el caudal.
        const double tolerancia = std::min(TOLERANCIA, 1e-3 * QT);

        // Reparto inicial según D^2.5/L^0.5.
        auto peso = [](const TTuboParalelo& t)
        {
            return std::pow(t.diametro, 2.5) / std::sqrt(t.longitud);
        };
        double sumaPesos = 0.0;
        for (const auto& t : tubos)
        {
            sumaPesos += peso(t);
        }
        std::vector<double> Q(n, 0.0);
        // Only the first pipe starts from a weight share; the others are computed inside the loop.
        // With D = 0.2 and 0.1 m at equal lengths, Q[0] starts at about 85 % of QT. With a single
        // pipe, Q[0] equals QT and the loop ends after one pass.
        Q[0] = QT * Dividir(peso(tubos[0]), sumaPesos);
        double sumaQ = 0.0;
        double H2 = 0.0;
        do
        {
            // Past MAXIMO_PASADAS the result returns with only error and iteraciones set.
            if (++r.iteraciones > MAXIMO_PASADAS)
            {
                r.error = "Error al resolver\nDemasiadas iteraciones";
                return r;
            }
            const auto& t1 = tubos[0];
            const double perdida = HidraUtils::perdidaTotal(t1.longitud, nu, t1.rugosidad,
                                                            t1.coefMenores, Q[0], t1.diametro);
            H2 = H1 - perdida;
            sumaQ = Q[0];
            // Every other pipe is evaluated under the first pipe's loss, because branches in
            // parallel lose the same head.
            for (std::size_t i = 1; i < n; ++i)
            {
                const auto& t = tubos[i];
                const auto c = TcompParalelo::Comprobar(t.coefMenores, t.rugosidad, t.longitud,
                                                        t.diametro, rho, mu, perdida);
                if (!c.mensaje.empty())
                {
                    r.error = "Error al resolver\n" + c.mensaje;
                    return r;
                }
                Q[i] = c.Q;
                sumaQ += c.Q;
            }
            // The rescale comes after the sum, so the test below compares QT with this pass's sum,
            // while the returned Q[0] is the corrected value.
            Q[0] = Finito(Q[0] * Dividir(QT, sumaQ));
        } while (std::fabs(QT - sumaQ) >= tolerancia);
        r.caudales = std::move(Q);
        r.cabezaAbajo = H2;
        r.presionAbajo = H2 * rho * 9.806 / 1000.0;
    }
    catch (const TErrorFluvanta& e)
    {
        // An exception becomes the error text; the caudales vector then stays empty.
        r.error = std::string("Error al resolver\n") + e.what();
    }
    return r;
}
