/*
 * Computes a pipe's friction factor. It first finds the Reynolds number from D, Q and ν = μ/ρ,
 * then runs the iteration the caller picks, starting from the user's seed f0 with precision
 * 10^-decimales. Validar is called separately, and Calcular turns any TErrorFluvanta into a
 * general error.
 */
#include "Nucleo/TFactorFriccion.h"

#include "Nucleo/UntHydraulicUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <algorithm>
#include <utility>

namespace
{
// Más de 400 decimales ya no cambian la tolerancia (10^-400 = 0 en double).
constexpr long long MAXIMO_DECIMALES = 400;
} // namespace

TFactorFriccion::TFactorFriccion(TDatosFactorFriccion datos)
    : datos_(std::move(datos))
{
}

void TFactorFriccion::Validar() const
{
    const auto& d = datos_;
    if (!(d.diametro.SI() > 0))
    {
        throw TErrorFluvanta("Error: El diámetro debe ser mayor a 0");
    }
    if (!(d.rugosidad.SI() >= 0))
    {
        throw TErrorFluvanta("Error: La rugosidad debe ser mayor a 0");
    }
    if (!(d.caudal.SI() > 0))
    {
        throw TErrorFluvanta("Error: El caudal debe ser mayor a 0");
    }
    // The seed must be strictly positive, while decimales may be 0; only a negative count is
    // rejected below.
    if (!(d.semilla > 0))
    {
        throw TErrorFluvanta(
            "Error: El factor de fricción es siempre mayor a 0\nLa semilla debe ser mayor a 0");
    }
    if (d.decimales < 0)
    {
        throw TErrorFluvanta("Error: El número de decimales deben ser mayores a 0");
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

TResultadoFactorFriccion TFactorFriccion::Calcular(TMetodoFactor metodo) const
{
    TResultadoFactorFriccion r;
    try
    {
        const auto& d = datos_;
        const double D = d.diametro.SI();
        const double ks = d.rugosidad.SI();
        const double nu = Aritmetica::Dividir(d.viscosidad.SI(), d.densidad.SI());
        // Clamping before the cast keeps a huge long long from overflowing int: decimales = 10^12
        // becomes 400.
        const int decimales = static_cast<int>(std::min(d.decimales, MAXIMO_DECIMALES));
        r.reynolds = UntHydraulicUtils::numeroReynolds(D, d.caudal.SI(), nu);
        // Any method other than Newton uses Newton-Raphson.
        const auto iterado =
            metodo == TMetodoFactor::Newton
                ? UntHydraulicUtils::factorFriccionNewton(decimales, d.semilla, r.reynolds, ks, D)
                : UntHydraulicUtils::factorFriccionNewtonRaphson(decimales, d.semilla, r.reynolds,
                                                                 ks, D);
        r.rugosidadRelativa = ks / D;
        r.factor = iterado.f;
        r.iteraciones = iterado.iteraciones;
        // The iteration message is kept apart from error, so Exito can be true while HayResultados
        // is false.
        r.mensajeIteracion = iterado.mensaje;
    }
    catch (const TErrorFluvanta&)
    {
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
