/*
 * Computes the flow in each pipe of a parallel system, where every pipe sees the same head
 * difference between inlet and outlet. Validar checks the shared data and then each pipe through
 * ValidarTubo, throwing on the first problem. Calcular runs Comprobar on every pipe with that head
 * and adds up the flows. ValidarTubo and Comprobar are static so that other programs can reuse the
 * same checks.
 */
#include "Nucleo/TcompParalelo.h"

#include "Nucleo/UntHydraulicUtils.h"
#include "base/TErrorFluvanta.h"

#include <string>
#include <utility>

namespace
{
// All shared-data errors name the field first and give the explanation on the next line.
[[noreturn]] void ErrorDato(const std::string& nombre, const std::string& texto)
{
    throw TErrorFluvanta("Error al leero los datos: " + nombre + "\n" + texto);
}
} // namespace

TcompParalelo::TcompParalelo(TDatosCompParalelo datos)
    : datos_(std::move(datos))
{
}

// k is the pipe's 1-based position and appears twice in the message; the checks stop at the first
// failing field.
void TcompParalelo::ValidarTubo(const TTuboParalelo& t, std::size_t k)
{
    auto error = [k](const char* campo, const char* texto)
    {
        const std::string numero = std::to_string(k);
        throw TErrorFluvanta("Error al leer datos de la tubería " + numero + ": " + campo + "\n"
                             + "Error en la tubería " + numero + "\n" + texto);
    };
    if (!(t.longitud > 0))
    {
        error("Longitud", "La longitud debe ser mayor a 0");
    }
    if (!(t.diametro > 0))
    {
        error("Diametro", "El diámetro debe ser mayor a 0");
    }
    if (!(t.rugosidad >= 0))
    {
        error("Rugosidad", "La rugosidad debe ser mayor o igual a 0");
    }
    if (!(t.coefMenores >= 0))
    {
        error("Coef. Menores", "El coeficiente de pérdidas menores debe ser mayor o igual a 0");
    }
}

UntHydraulicUtils::TComprobacionTuberia
TcompParalelo::Comprobar(double km, double ks, double L, double D, double rho, double mu, double H)
{
    auto c = UntHydraulicUtils::comprobarTuberia(0.0, km, ks, L, D, rho, mu, H);
    // A pipe whose check ends without a message but with a flow that is not positive is treated as
    // a failure as well, with its own message.
    if (c.mensaje.empty() && !(c.Q > 0.0))
    {
        c.mensaje = "La tubería no transporta caudal con esos datos: revise la rugosidad y el "
                    "diámetro";
    }
    return c;
}

void TcompParalelo::Validar() const
{
    const auto& d = datos_;
    // Las cabezas se comparan ya convertidas: cada una tiene su unidad.
    if (!(d.cabezaTotal.SI() > d.cabezaLlegada.SI()))
    {
        ErrorDato("Cabeza total", "Error: La cabeza total debe ser mayor a la cabeza de llegada");
    }
    if (!(d.densidad.SI() > 0))
    {
        ErrorDato("Densidad", "Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        ErrorDato("Viscosidad", "Error: La viscosidad debe ser mayor a 0");
    }
    if (d.tubos.empty())
    {
        ErrorDato("Número de tuberías", "Error: Debe existir al menos una tubería");
    }
    for (std::size_t i = 0; i < d.tubos.size(); ++i)
    {
        ValidarTubo(d.tubos[i], i + 1);
    }
}

TResultadoCompParalelo TcompParalelo::Calcular() const
{
    TResultadoCompParalelo r;
    try
    {
        // The head difference is taken in metres of water; Validar compares the SI values.
        const double H = datos_.cabezaTotal.MetrosDeAgua() - datos_.cabezaLlegada.MetrosDeAgua();
        const double rho = datos_.densidad.SI();
        const double mu = datos_.viscosidad.SI();
        for (const auto& t : datos_.tubos)
        {
            const auto c =
                Comprobar(t.coefMenores, t.rugosidad, t.longitud, t.diametro, rho, mu, H);
            // If any pipe fails, the flow list is cleared, so a partial list of flows is never
            // returned next to an error.
            if (!c.mensaje.empty())
            {
                // Una tubería que no se pudo comprobar no tiene caudal que sumar.
                r.error = "Error al calcular los caudales " + c.mensaje;
                r.caudales.clear();
                return r;
            }
            r.caudales.push_back(c.Q);
            r.caudalTotal += c.Q;
        }
    }
    catch (const TErrorFluvanta& e)
    {
        r.error = std::string("Error al calcular los caudales ") + e.what();
        r.caudales.clear();
    }
    return r;
}
