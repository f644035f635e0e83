/*
 * Takes the data points, rejects an empty or non-finite set, and starts the drawing rectangle
 * unbounded in both axes.
 */
#include "Mapa/TGenericEcuacion.h"

#include "Comun/Excepciones.h"

#include <cmath>
#include <limits>
#include <string>

TGenericEcuacion::TGenericEcuacion(std::vector<TPuntoDato> puntos_)
    : puntos(std::move(puntos_))
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // TRejillaSuperficie::Muestrear rejects this unbounded rectangle as not finite, so
    // SetRectangulo must be called before sampling.
    rectangulo = {-kInf, kInf, -kInf, kInf};
    if (puntos.empty())
    {
        throw TExcepcion("[TGenericEcuacion]\nNo hay puntos de datos para la superficie");
    }
    for (std::size_t i = 0; i < puntos.size(); ++i)
    {
        const TPuntoDato& p = puntos[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            // Points are numbered from 1 in the message: index 0 is reported as point 1.
            throw TExcepcion("[TGenericEcuacion]\nEl punto de datos " + std::to_string(i + 1)
                             + " no es finito");
        }
    }
}
