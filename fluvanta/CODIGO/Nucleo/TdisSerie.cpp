/*
 * Designs, for a series of pipes between two heads, one diameter per pipe chosen from the design
 * list. Validar checks the inputs and must pass before Calcular. Calcular accumulates each pipe's
 * flow from the downstream end and gives every pipe a share of the available head in proportion to
 * its length. It then offers each pipe, in order, the head still unspent. The local Perdidas
 * helper recomputes friction and minor losses whenever a diameter changes, and the leftover is H
 * minus the sum of those losses.
 */
#include "Nucleo/TdisSerie.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/Unidades.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <numbers>
#include <numeric>
#include <string>
#include <utility>

namespace
{
constexpr double DIAMETRO_INICIAL = 0.01; // m, sin uso al diseñar de la lista

[[noreturn]] void ErrorDato(const std::string& nombre, const std::string& texto)
{
    throw TErrorFluvanta("Error al leer el dato: " + nombre + "\n" + texto);
}

// k is the 1-based pipe number shown to the user.
[[noreturn]] void ErrorTubo(std::size_t k, const std::string& campo, const std::string& texto)
{
    const std::string etiqueta = "Tuberia " + std::to_string(k) + " : " + campo;
    throw TErrorFluvanta("Error leyendo los datos de las tuberías: \n" + etiqueta + "\n"
                         + "Error en la tubería " + std::to_string(k) + "\n" + texto);
}

// Pérdidas por fricción y menores de una tubería con su diámetro y caudal.
void Perdidas(const TTuboSerie& t, double D, double Q, double nu, double& hf, double& hm)
{
    using namespace Aritmetica;
    // Velocity is the flow over the circular area πD²/4. Friction follows Darcy–Weisbach, hf =
    // f·(L/D)·V²/2g, and minor losses are K·V²/2g.
    const double V = Dividir(Q, std::numbers::pi * D * D / 4.0);
    const double cinetica = V * V / HidraUtils::DOS_G;
    // With zero flow the Reynolds number would be zero, so the friction factor is set to 0 instead
    // of being evaluated.
    const double f =
        V == 0.0 ? 0.0 : HidraUtils::factorDeFriccion(D, t.rugosidad, Dividir(V * D, nu));
    hf = Finito(f * (t.longitud / D) * cinetica);
    hm = Finito(t.coefMenores * cinetica);
}
} // namespace

TdisSerie::TdisSerie(TDatosDisSerie datos)
    : datos_(std::move(datos))
{
}

void TdisSerie::Validar() const
{
    const auto& d = datos_;
    // Las cabezas se comparan ya convertidas: cada una tiene su unidad.
    if (!(d.cabezaTotal.SI() > d.cabezaLlegada.SI()))
    {
        ErrorDato("Cabeza", "Error: La cabeza total debe ser mayor a la cabeza de llegada");
    }
    if (!(d.densidad.SI() > 0))
    {
        ErrorDato("Densidad", "Error: La densidad debe ser mayor o igual a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        ErrorDato("Viscosidad", "Error: La viscosidad debe ser mayora o igual a 0");
    }
    if (d.tubos.empty())
    {
        ErrorDato("Número de tuberías", "Error: Debe existir al menos una tubería");
    }
    for (std::size_t i = 0; i < d.tubos.size(); ++i)
    {
        const auto& t = d.tubos[i];
        const std::size_t k = i + 1;
        if (!(t.longitud > 0))
        {
            ErrorTubo(k, "Longitud", "La longitud debe ser un número mayor a 0");
        }
        if (!(t.rugosidad >= 0))
        {
            ErrorTubo(k, "Rugosidad", "La rugosidad debe ser un número mayor o igual a 0");
        }
        if (!(t.coefMenores >= 0))
        {
            ErrorTubo(k, "Coef. Menores",
                      "El coeficiente de pérdidas menores debe ser un número mayor o igual a 0");
        }
        // The last pipe's lateral flow is the flow delivered at the end, so it must be strictly
        // positive; intermediate laterals may be zero.
        if (k == d.tubos.size())
        {
            if (!(t.caudalLateral > 0))
            {
                ErrorTubo(k, "Caudal Lateral", "El caudal debe ser un número mayor a 0");
            }
        }
        else if (!(t.caudalLateral >= 0))
        {
            ErrorTubo(k, "Caudal Lateral", "El caudal debe ser un número mayor o igual a 0");
        }
    }
    // The diameter list must be non-empty and positive before Calcular designs from it.
    Unidades::ValidarDiametros(d.diametros);
}

TResultadoDisSerie TdisSerie::Calcular() const
{
    using namespace Aritmetica;
    TResultadoDisSerie r;
    try
    {
        const auto& tubos = datos_.tubos;
        const auto& lista = datos_.diametros;
        const std::size_t n = tubos.size();
        // Available head H in metres of water, the amount the summed losses of the series may use.
        const double H = datos_.cabezaTotal.MetrosDeAgua() - datos_.cabezaLlegada.MetrosDeAgua();
        const double nu = Dividir(datos_.viscosidad.SI(), datos_.densidad.SI());

        std::vector<double> Q(n, 0.0);
        // Flows accumulate from the downstream end: laterals of 0.01, 0.02 and 0.05 m³/s give Q =
        // 0.08, 0.07 and 0.05. The reverse loop visits n-2 down to 0 and does nothing when n is 1;
        // Validar guarantees n ≥ 1.
        Q[n - 1] = tubos[n - 1].caudalLateral;
        for (std::size_t i = n - 1; i-- > 0;)
        {
            Q[i] = Q[i + 1] + tubos[i].caudalLateral;
        }
        const double longitudTotal =
            std::accumulate(tubos.begin(), tubos.end(), 0.0,
                            [](double s, const TTuboSerie& t) { return s + t.longitud; });

        // Chooses pipe i's diameter from the list for the given head and its accumulated flow
        // Q[i].
        auto disenar = [&](std::size_t i, double cabeza)
        {
            const auto& t = tubos[i];
            return HidraUtils::disenarDiametro(true, lista, cabeza, DIAMETRO_INICIAL, t.longitud,
                                               nu, t.rugosidad, t.coefMenores, Q[i]);
        };
        std::vector<double> D(n), hf(n), hm(n);
        auto sobrante = [&]
        {
            return H - std::accumulate(hf.begin(), hf.end(), 0.0)
                   - std::accumulate(hm.begin(), hm.end(), 0.0);
        };

        // Primera pasada: cada tubería con la cabeza proporcional a su longitud.
        for (std::size_t i = 0; i < n; ++i)
        {
            // With H = 30 m and lengths of 100 and 200 m, the pipes are designed for 10 and 20 m.
            D[i] = disenar(i, H * tubos[i].longitud / longitudTotal);
            Perdidas(tubos[i], D[i], Q[i], nu, hf[i], hm[i]);
        }
        // Segunda pasada: cada tubería puede gastar el sobrante además de su fricción.
        double s = sobrante();
        for (std::size_t j = 0; j < n; ++j)
        {
            // Pipe j may spend its own friction loss plus the current leftover. Earlier pipes get
            // the first claim, because s shrinks as they take it.
            const double Dnuevo = disenar(j, s + hf[j]);
            if (Dnuevo != D[j])
            {
                D[j] = Dnuevo;
                Perdidas(tubos[j], D[j], Q[j], nu, hf[j], hm[j]);
                // The leftover is refreshed only when a diameter changed; an unchanged pipe leaves
                // its losses and s as they were.
                s = sobrante();
            }
        }
        // The result vectors are filled only when both passes finish; after an error they stay
        // empty.
        r.caudales = std::move(Q);
        r.diametros = std::move(D);
        r.perdidasFriccion = std::move(hf);
        r.perdidasMenores = std::move(hm);
    }
    catch (const TErrorFluvanta& e)
    {
        // Only TErrorFluvanta is turned into the error text; any other exception propagates to the
        // caller.
        r.error = std::string("Error resolviendo el problema\n") + e.what();
    }
    return r;
}
