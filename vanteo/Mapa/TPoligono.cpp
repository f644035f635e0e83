#include "Mapa/TPoligono.h"

#include "Comun/Excepciones.h"

#include <cmath>
#include <numbers>

TPoligono::TPoligono(std::vector<TVerticeVO> vertices_)
    : vertices(std::move(vertices_))
    , rectangulo(TExtension::Vacia())
{
    if (vertices.size() < 3)
    {
        throw TExcepcion("[TPoligono]\nUn polígono necesita al menos tres vértices");
    }
    for (const TVerticeVO& v : vertices)
    {
        if (!rectangulo.Incluir(v.GetX(), v.GetY()))
        {
            throw TExcepcion("[TPoligono]\nEl vértice " + v.GetID()
                             + " no tiene coordenadas finitas");
        }
    }
}

bool TPoligono::Contiene(double x, double y) const
{
    if (!rectangulo.Contiene(x, y))
    {
        return false;
    }
    // El ángulo con signo entre las direcciones a dos vértices consecutivos es
    // atan2(a × b, a · b), ya en (−π, π]. El par del último con el primero
    // cierra la cadena (nulo si el polígono ya repite el primer vértice).
    double suma = 0.0;
    const std::size_t n = vertices.size();
    double ax = vertices[n - 1].GetX() - x;
    double ay = vertices[n - 1].GetY() - y;
    for (std::size_t k = 0; k < n; ++k)
    {
        const double bx = vertices[k].GetX() - x;
        const double by = vertices[k].GetY() - y;
        suma += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        ax = bx;
        ay = by;
    }
    return std::fabs(std::fabs(suma) - 2.0 * std::numbers::pi) < 0.1;
}
