/*
 * Thins a polyline for drawing. It walks runs of consecutive points whose x falls in the same
 * pixel column of [xMin, xMax] and keeps, for each run, the first, lowest, highest and last point
 * in index order, without repeats.
 */
#include "Presentacion/ReduccionGrafica.h"

#include <algorithm>
#include <cmath>

std::vector<TPuntoGrafica>
ReducirPorColumnas(const std::vector<TPuntoGrafica>& puntos, double xMin, double xMax, int columnas)
{
    const double ancho = xMax - xMin;
    if (columnas < 1 || !(ancho > 0.0) || !std::isfinite(ancho))
    {
        return puntos;
    }
    const auto columna = [&](double x)
    {
        // Points outside the range are clamped to the edge columns. With xMin 0, xMax 10 and 5
        // columns, x = 4.9 gives floor(2.45) = 2, and x = 12 gives 6, clamped to 4.
        const double c = std::floor((x - xMin) / ancho * columnas);
        return static_cast<long long>(std::clamp(c, 0.0, static_cast<double>(columnas - 1)));
    };
    std::vector<TPuntoGrafica> r;
    std::size_t i = 0;
    while (i < puntos.size())
    {
        const long long c = columna(puntos[i].x);
        std::size_t fin = i + 1;
        std::size_t iMin = i;
        std::size_t iMax = i;
        while (fin < puntos.size() && columna(puntos[fin].x) == c)
        {
            if (puntos[fin].y < puntos[iMin].y)
            {
                iMin = fin;
            }
            if (puntos[fin].y > puntos[iMax].y)
            {
                iMax = fin;
            }
            ++fin;
        }
        // The four indices are ascending, because i ≤ min ≤ max ≤ fin − 1, so any repeats are
        // adjacent. A one-point run gives {i, i, i, i}. Since anterior starts at puntos.size(),
        // which no index equals, the first one is always pushed and the rest collapse to a single
        // point.
        std::size_t elegidos[] = {i, std::min(iMin, iMax), std::max(iMin, iMax), fin - 1};
        std::size_t anterior = puntos.size();
        for (const std::size_t k : elegidos)
        {
            if (k != anterior)
            {
                r.push_back(puntos[k]);
                anterior = k;
            }
        }
        i = fin;
    }
    return r;
}
