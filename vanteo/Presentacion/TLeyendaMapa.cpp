/*
 * Builds a legend from a value range by sampling the color function at evenly spaced fractions and
 * writing the value at each fraction with texto.
 */
#include "Presentacion/TLeyendaMapa.h"

#include <cmath>

TLeyendaMapa TLeyendaMapa::Crear(const std::string& titulo,
                                 double minimo,
                                 double maximo,
                                 const std::function<TColor(double)>& color,
                                 const std::function<std::string(double)>& texto,
                                 double tUnico)
{
    TLeyendaMapa l;
    l.titulo = titulo;
    // If either bound is infinite or NaN, the legend keeps only its title and has no classes.
    if (!std::isfinite(minimo) || !std::isfinite(maximo))
    {
        return l;
    }
    if (!(maximo > minimo))
    {
        l.clases.push_back({color(tUnico), texto(minimo)});
        return l;
    }
    for (int i = 0; i < kClases; ++i)
    {
        // With kClases = 5, t takes the values 0, 0.25, 0.5, 0.75 and 1, so the range 10 to 30
        // gets classes labeled from the values 10, 15, 20, 25 and 30.
        const double t = static_cast<double>(i) / (kClases - 1);
        l.clases.push_back({color(t), texto(minimo + t * (maximo - minimo))});
    }
    return l;
}
