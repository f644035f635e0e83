/*
 * Sizes a new pipe laid beside an existing one so that together they carry the demanded flow.
 * Validar runs a table of checks and throws on the first failure. Calcular designs the new
 * diameter once, for the missing flow under the whole head, and then keeps that diameter fixed. It
 * iterates only the split of flows: the existing pipe's flow comes from TcompParalelo::Comprobar
 * under the new pipe's head loss, and the new pipe's flow is rescaled until the two add up to the
 * demand.
 */
#include "Nucleo/TdisenoParalelo.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/TcompParalelo.h"
#include "Nucleo/Unidades.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace
{
constexpr double DIAMETRO_INICIAL = 0.01; // m, sin uso al diseñar de la lista

[[noreturn]] void ErrorDato(const std::string& etiqueta, const std::string& texto)
{
    throw TErrorFluvanta("Error al leer los datos: " + etiqueta + texto);
}
} // namespace

TdisenoParalelo::TdisenoParalelo(TDatosDisenoParalelo datos)
    : datos_(std::move(datos))
{
}

void TdisenoParalelo::Validar() const
{
    const auto& d = datos_;

    // Every condition is evaluated when the table is built; the loop then reports only the first
    // failing one, in table order.
    struct Prueba
    {
        bool valida;
        const char* etiqueta;
        const char* texto;
    };

    // Las cabezas se comparan ya convertidas: cada una tiene su unidad.
    const Prueba pruebas[] = {
        {d.cabezaTotal.SI() > d.cabezaLlegada.SI(), "Cabeza total",
         "Error: La cabeza total debe ser mayor a la cabeza de llegada"},
        {d.densidad.SI() > 0, "Densidad", "Error: La densidad debe ser mayor a 0"},
        {d.viscosidad.SI() > 0, "Viscosidad", "Error: La viscosidad debe ser mayor a 0"},
        {d.caudalDemandado.SI() > 0, "Caudal demandado",
         "Error: El caudal demandado debe ser mayor a 0"},
        {d.caudalActual.SI() > 0, "Caudal actual", "Error: El caudal actual debe ser mayor a 0"},
        {d.longitudNueva.SI() > 0, "Longitud del tubo nuevo",
         "Error: La longitud de la tubería nueva debe ser mayor a 0"},
        {d.longitudExistente.SI() > 0, "Longitud del tubo existente",
         "Error: La longitud de la tubería existente debe ser mayor a 0"},
        {d.rugosidadNueva.SI() >= 0, "Rugosidad del tubo nuevo",
         "Error: La rugosidad de la tubería nueva debe ser mayor a 0"},
        {d.rugosidadExistente.SI() >= 0, "Rugosidad del tubo existente",
         "Error: La rugosidad de la tubería existente debe ser mayor a 0"},
        {d.coefMenoresNueva >= 0, "Coeficiente de pèrdidas menores del tubo nuevo",
         "Error: El coeficiente de pérdidas menores de la tubería nueva debe ser mayor o igual a "
         "0"},
        {d.coefMenoresExistente >= 0, "Coeficiente de pèrdidas menores del tubo existente",
         "Error: El coeficiente de pérdidas menores de la tubería existente debe ser mayor o "
         "igual a 0"},
        {d.diametroExistente.SI() > 0, "Diàmetro del tubo existente",
         "Error: El diámetro de la tubería existente debe ser mayor a 0"},
    };
    for (const auto& p : pruebas)
    {
        if (!p.valida)
        {
            ErrorDato(p.etiqueta, p.texto);
        }
    }
    Unidades::ValidarDiametros(d.diametros);
}

TResultadoDisenoParalelo TdisenoParalelo::Calcular() const
{
    using namespace Aritmetica;
    TResultadoDisenoParalelo r;
    try
    {
        const auto& d = datos_;
        const double rho = d.densidad.SI();
        const double mu = d.viscosidad.SI();
        const double nu = Dividir(mu, rho);
        // Cabezas en metros del fluido.
        const double H1 = Dividir(d.cabezaTotal.SI(), rho * 9.806);
        const double H2inicial = Dividir(d.cabezaLlegada.SI(), rho * 9.806);
        const double QT = d.caudalDemandado.SI();
        const double Ln = d.longitudNueva.SI();
        const double ksn = d.rugosidadNueva.SI();
        const double kmn = d.coefMenoresNueva;
        const double Le = d.longitudExistente.SI();
        const double kse = d.rugosidadExistente.SI();
        const double kme = d.coefMenoresExistente;
        const double De = d.diametroExistente.SI();

        // La tubería nueva se diseña para lo que falta con toda la cabeza.
        double Qn = QT - d.caudalActual.SI();
        // The design flow is the demand minus what the existing pipe carries now. H2inicial is
        // used only here; the final H2 comes from the iteration.
        const double Dn = HidraUtils::disenarDiametro(true, d.diametros, H1 - H2inicial,
                                                      DIAMETRO_INICIAL, Ln, nu, ksn, kmn, Qn);

        // Reparto del caudal demandado entre las dos, según D^2.5/L^0.5.
        const double pesoN = std::pow(Dn, 2.5) / std::sqrt(Ln);
        const double pesoE = std::pow(De, 2.5) / std::sqrt(Le);
        // Flows restart from the whole demand split by weight, so only Dn carries over from the
        // design step into the loop.
        Qn = QT * pesoN / (pesoE + pesoN);
        // The tolerance tightens for small demands: QT = 0.002 m³/s gives 2e-6 instead of 1e-5.
        const double tolerancia = std::min(TOLERANCIA, 1e-3 * QT);
        double Qe = 0.0;
        double H2 = 0.0;
        do
        {
            // Counts passes. Past MAXIMO_PASADAS the result returns with only the error and the
            // iteration count set.
            if (++r.iteraciones > MAXIMO_PASADAS)
            {
                r.error = "Error al resolver\nDemasiadas iteraciones";
                return r;
            }
            const double perdida = HidraUtils::perdidaTotal(Ln, nu, ksn, kmn, Qn, Dn);
            H2 = H1 - perdida;
            // Parallel pipes share the same head loss, so the existing pipe's flow is the one
            // Comprobar finds for the new pipe's loss.
            const auto c = TcompParalelo::Comprobar(kme, kse, Le, De, rho, mu, perdida);
            if (!c.mensaje.empty())
            {
                r.error = "Error al resolver\n" + c.mensaje;
                return r;
            }
            Qe = c.Q;
            // Rescales the new pipe's flow by the ratio of demand to sum: QT = 0.1, Qn = 0.06 and
            // Qe = 0.05 give Qn ≈ 0.0545.
            Qn = Finito(Qn * Dividir(QT, Qn + Qe));
        } while (std::fabs(QT - (Qn + Qe)) >= tolerancia);
        r.diametroNueva = Dn;
        r.caudalNueva = Qn;
        r.caudalExistente = Qe;
        r.cabezaAbajo = H2;
    }
    catch (const TErrorFluvanta& e)
    {
        // An exception from design or loss evaluation becomes the error text, and the output
        // fields stay at zero.
        r.error = std::string("Error al resolver\n") + e.what();
    }
    return r;
}
