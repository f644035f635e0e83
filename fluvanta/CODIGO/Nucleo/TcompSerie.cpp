/*
 * Solves a series pipeline for the flow in each pipe, given the total head difference and a
 * lateral outflow at the end of each pipe. Validar checks the shared data and every pipe row,
 * throwing on the first problem found. Calcular guesses the friction loss of the first pipe and
 * derives its flow from that. The flow carried down the line, minus each lateral outflow, gives
 * the losses of the later pipes. The first pipe's loss is then corrected until the summed losses
 * match the available head.
 */
#include "Nucleo/TcompSerie.h"

#include "Nucleo/HidraUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace
{
double Area(double D)
{
    return std::numbers::pi * D * D / 4.0;
}

[[noreturn]] void ErrorDato(const std::string& nombre, const std::string& texto)
{
    throw TErrorFluvanta("Error en el dato: " + nombre + "\n" + texto);
}

// The row number is appended right after the text, which is why every text ends just before that
// number.
[[noreturn]] void ErrorTubo(const std::string& campo, const std::string& texto, std::size_t fila)
{
    throw TErrorFluvanta("Error al leer los datos de tuberías: " + campo + "\n" + texto
                         + std::to_string(fila));
}
} // namespace

TcompSerie::TcompSerie(TDatosCompSerie datos)
    : datos_(std::move(datos))
{
}

void TcompSerie::Validar() const
{
    const auto& d = datos_;
    // Las cabezas se comparan ya convertidas: cada una tiene su unidad.
    if (!(d.cabezaTotal.SI() > d.cabezaLlegada.SI()))
    {
        ErrorDato("Cabeza total", "Error: La cabeza total debe ser mayor a la de llegada");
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
        const auto& t = d.tubos[i];
        const std::size_t fila = i + 1;
        if (!(t.diametro > 0))
        {
            ErrorTubo(
                "Diametro",
                "Error: Los diámetros deben ser mayores a 0\nRevise el diametro de la tuberìa ",
                fila);
        }
        if (!(t.longitud > 0))
        {
            ErrorTubo(
                "Longitud",
                "Error: Las lontidues deben ser mayores a 0\nRevise la longitud de la tuberìa ",
                fila);
        }
        // Roughness must be strictly positive here, unlike the parallel program, which accepts
        // zero.
        if (!(t.rugosidad > 0))
        {
            ErrorTubo(
                "Rugosidad",
                "Error: Las rugosidades deben ser mayores a 0\nRevise la rugosidad de la tuberìa ",
                fila);
        }
        if (!(t.coefMenores >= 0))
        {
            ErrorTubo("Coef. Menores",
                      "Error: Los coeficientes de pérdidas menores deben ser mayores o iguales a "
                      "0\nRevise el coeficiente de pèrdidas menores de la tuberìa ",
                      fila);
        }
        // Lateral outflow may be any finite value, including zero or negative.
        if (!std::isfinite(t.caudalLateral))
        {
            ErrorTubo("Caudal Lat", "Error: El caudal lateral no es un número\nRevise la tuberìa ",
                      fila);
        }
    }
}

TResultadoCompSerie TcompSerie::Calcular() const
{
    using namespace Aritmetica;
    TResultadoCompSerie r;
    try
    {
        const auto& tubos = datos_.tubos;
        // Calcular relies on at least one pipe, which Validar requires, because tubos[0] is read
        // without a check.
        const std::size_t n = tubos.size();
        const double H = datos_.cabezaTotal.MetrosDeAgua() - datos_.cabezaLlegada.MetrosDeAgua();
        const double nu = Dividir(datos_.viscosidad.SI(), datos_.densidad.SI());

        // Parte de la cabeza que toca a la primera tubería, según L/D^5.
        double suma = 0.0;
        for (const auto& t : tubos)
        {
            suma += Dividir(t.longitud, std::pow(t.diametro, 5.0));
        }
        // razon is the first pipe's share of the total L/D⁵. For two pipes of equal diameter with
        // L = 100 and 300 m, razon = 0.25, so the first guess is hf1 = 0.25·H.
        const double razon =
            Dividir(Dividir(tubos[0].longitud, std::pow(tubos[0].diametro, 5.0)), suma);
        double hf1 = H * razon;
        std::vector<double> Q(n, 0.0);
        double Hcalc = 0.0;
        bool convergio = false;
        while (!convergio)
        {
            // Each pass counts as one iteration; the error is returned once the count passes
            // MAXIMO_PASADAS.
            if (++r.iteraciones > MAXIMO_PASADAS)
            {
                r.error = "Error al calcular\nDemasiadas iteraciones";
                return r;
            }
            const auto& t1 = tubos[0];
            const double V1 =
                HidraUtils::velocidadColebrook(nu, t1.rugosidad, t1.longitud, t1.diametro, hf1);
            Q[0] = V1 * Area(t1.diametro);
            // Hcalc starts with the first pipe's friction loss plus its minor loss V1²·km/2g.
            Hcalc = hf1 + t1.coefMenores * V1 * V1 / HidraUtils::DOS_G;
            for (std::size_t i = 1; i < n; ++i)
            {
                const auto& t = tubos[i];
                // A pipe carries what the previous pipe carried minus the lateral outflow taken at
                // the end of that previous pipe.
                Q[i] = Q[i - 1] - tubos[i - 1].caudalLateral;
                // Pérdida con el signo del caudal; caudal nulo, pérdida nula.
                Hcalc += HidraUtils::perdidaTotal(t.longitud, nu, t.rugosidad, t.coefMenores, Q[i],
                                                  t.diametro);
            }
            convergio = std::fabs(Hcalc - H) <= TOLERANCIA;
            if (!convergio)
            {
                // The head mismatch is shared back to the first pipe in the same proportion. With
                // H = 10, hf1 = 2.5, Hcalc = 12 and razon = 0.25, the next value is 2.0. With
                // Hcalc = 25 it would be -1.25, so hf1 is halved to 1.25 instead.
                const double siguiente = hf1 + (H - Hcalc) * razon;
                // La fricción de la primera tubería nunca puede ser nula o
                // negativa: si la corrección se pasa, se reduce a la mitad.
                hf1 = siguiente > 0.0 ? siguiente : 0.5 * hf1;
            }
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            // Convergence alone is not enough: every pipe must carry a positive flow, otherwise
            // the first failing pipe is reported by its 1-based number.
            if (!(Q[i] > 0.0))
            {
                r.error = "Error al calcular\nEl caudal de la tubería " + std::to_string(i + 1)
                          + " es nulo o negativo: los caudales laterales superan lo que la serie "
                            "puede transportar";
                return r;
            }
        }
        r.caudales = std::move(Q);
    }
    catch (const TErrorFluvanta& e)
    {
        r.error = std::string("Error al calcular\n") + e.what();
    }
    return r;
}
