/*
 * Collects clicked vertices named by a counter that keeps rising across polygons, and closes the
 * polygon on a click near the first vertex.
 */
#include "Mapa/TConstructorPoligono.h"

#include "Comun/Excepciones.h"

#include <cmath>
#include <string>

std::optional<TPoligono> TConstructorPoligono::Agregar(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        throw TExcepcion("No se pudo agregar el vértice\n[TConstructorPoligono.Agregar]\nLas "
                         "coordenadas del clic no son finitas");
    }
    // Below four vertices, a click near the first vertex is just another vertex.
    if (static_cast<int>(vertices.size()) >= kMinVertices)
    {
        const TVerticeVO& primero = vertices.front();
        if (std::hypot(x - primero.GetX(), y - primero.GetY()) < kDistanciaCierre)
        {
            // Moving and then clearing leaves the builder empty for the next polygon.
            std::vector<TVerticeVO> cerrado = std::move(vertices);
            vertices.clear();
            cerrado.emplace_back(std::to_string(++consecutivo), cerrado.front().GetX(),
                                 cerrado.front().GetY());
            return TPoligono(std::move(cerrado));
        }
    }
    vertices.emplace_back(std::to_string(++consecutivo), x, y);
    return std::nullopt;
}
