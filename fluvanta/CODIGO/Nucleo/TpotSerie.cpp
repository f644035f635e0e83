/*
 * Computes the head and power of the pump feeding a series of pipes of known diameter. Validar
 * must pass first. Calcular accumulates flows from the downstream end and adds the total loss of
 * every pipe, at its own flow, to the static head. It then converts that head into power using the
 * first pipe's flow, which carries all the laterals.
 */
#include "Nucleo/TpotSerie.h"

#include "Nucleo/HidraUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <string>
#include <utility>

namespace
{
[[noreturn]] void ErrorDato(const std::string& nombre, const std::string& texto)
{
    throw TErrorFluvanta("Error al leer los datos: " + nombre + "\n" + texto);
}

// "Error: <antes> k <después>" para la tubería k.
[[noreturn]] void ErrorTubo(std::size_t k, const char* antes, const char* despues)
{
    // For k = 2 and the length check, the message reads "Error: La longitud de la tubería 2 debe
    // ser mayor a 0".
    throw TErrorFluvanta(std::string("Error: ") + antes + std::to_string(k) + despues);
}
} // namespace

TpotSerie::TpotSerie(TDatosPotSerie datos)
    : datos_(std::move(datos))
{
}

void TpotSerie::Validar() const
{
    const auto& d = datos_;
    // Negated comparisons also reject NaN inputs.
    if (!(d.eficiencia > 0))
    {
        ErrorDato("Eficiencia", "Error en la eficiencia");
    }
    if (!(d.densidad.SI() > 0))
    {
        ErrorDato("Densidad", "Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        ErrorDato("Viscosidad", "Error: La viscosidad debe ser mayor a 0");
    }
    if (!(d.cabeza.SI() > 0))
    {
        ErrorDato("Cabeza total", "Error: La cabeza debe ser mayor a 0");
    }
    if (d.tubos.empty())
    {
        ErrorDato("Número de tuberías", "Error: Debe existir al menos una tubería");
    }
    for (std::size_t i = 0; i < d.tubos.size(); ++i)
    {
        const auto& t = d.tubos[i];
        const std::size_t k = i + 1;
        if (!(t.diametro > 0))
        {
            ErrorTubo(k, "El diámetro de la tubería ", " debe ser mayor a 0");
        }
        if (!(t.rugosidad >= 0))
        {
            ErrorTubo(k, "La rugosidad de la tubería ", " debe ser mayor o igual a 0");
        }
        if (!(t.longitud > 0))
        {
            ErrorTubo(k, "La longitud de la tubería ", " debe ser mayor a 0");
        }
        if (!(t.caudalLateral >= 0))
        {
            ErrorTubo(k, "El caudal lateral de la tubería ", " debe ser mayor o igual a 0");
        }
        if (!(t.coefMenores >= 0))
        {
            ErrorTubo(k, "El coeficiente de pérdidas menores de la tubería ",
                      " debe ser mayor a 0");
        }
    }
}

TResultadoPotSerie TpotSerie::Calcular() const
{
    using namespace Aritmetica;
    TResultadoPotSerie r;
    try
    {
        const auto& tubos = datos_.tubos;
        const std::size_t n = tubos.size();
        const double rho = datos_.densidad.SI();
        const double nu = Dividir(datos_.viscosidad.SI(), rho);

        // Caudales desde el final: el último entrega el suyo, cada uno lleva
        // además los laterales que salen aguas abajo.
        std::vector<double> Q(n, 0.0);
        // Validar ensures n ≥ 1. The reverse loop runs from n-2 down to 0 and does nothing when n
        // is 1.
        Q[n - 1] = tubos[n - 1].caudalLateral;
        for (std::size_t i = n - 1; i-- > 0;)
        {
            Q[i] = Q[i + 1] + tubos[i].caudalLateral;
        }
        double perdidas = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto& t = tubos[i];
            perdidas += HidraUtils::perdidaTotal(t.longitud, nu, t.rugosidad, t.coefMenores, Q[i],
                                                 t.diametro);
        }
        // Pump head in metres: the static elevation plus the summed losses.
        r.cabeza = datos_.cabeza.MetrosDeAgua() + perdidas;
        // Power in kW is ρ·Q·g·H / (η/100) / 1000. With ρ = 1000, Q = 0.05, H = 20 and η = 80 it
        // comes to about 12.26 kW.
        r.potencia =
            Finito(rho * Q[0] * 9.806 * r.cabeza / Dividir(datos_.eficiencia, 100.0) / 1000.0);
        r.caudales = std::move(Q);
    }
    catch (const TErrorFluvanta& e)
    {
        // Only TErrorFluvanta becomes the error text; any other exception propagates to the
        // caller.
        r.error = std::string("Error al calcular\n") + e.what();
    }
    return r;
}
