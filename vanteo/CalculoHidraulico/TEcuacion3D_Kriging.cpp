/*
 * Interpolates a value at a point from scattered data points: the matrix of planar distances
 * between the points is inverted once, and each point's z is weighted by that inverse applied to
 * the distances from the requested point. Preparar must run before Evaluar, which checks that the
 * inverse has one row per point. Duplicate positions are rejected before inversion, and any
 * exception leaving Preparar is rethrown with the method's tag.
 */
#include "CalculoHidraulico/TEcuacion3D_Kriging.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const char* const kUnidad = "CalculoHidraulico/Kriging";
} // namespace

TEcuacion3D_Kriging::TEcuacion3D_Kriging(std::vector<TPuntoDato> puntos_)
    : TGenericEcuacion(std::move(puntos_))
{
}

void TEcuacion3D_Kriging::Preparar()
{
    // A built inverse makes later calls return at once.
    if (inversa.GetFilas() > 0)
    {
        return;
    }
    try
    {
        const std::vector<TPuntoDato>& p = GetPuntos();
        const int n = static_cast<int>(p.size());
        // Dos puntos en la misma posición dan dos filas iguales: se nombran
        // antes de que la eliminación lo descubra por redondeo.
        std::vector<int> orden(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            orden[static_cast<std::size_t>(i)] = i;
        }
        const auto pos = [&](int i) -> const TPuntoDato&
        {
            return p[static_cast<std::size_t>(i)];
        };
        // Sorting indices by x, then y, puts equal positions side by side, so one pass over
        // neighbours finds them; the message counts from 1, so indices 2 and 6 read as points 3
        // and 7.
        std::sort(orden.begin(), orden.end(),
                  [&](int a, int b)
                  { return pos(a).x < pos(b).x || (pos(a).x == pos(b).x && pos(a).y < pos(b).y); });
        for (std::size_t k = 1; k < orden.size(); ++k)
        {
            const TPuntoDato& a = pos(orden[k - 1]);
            const TPuntoDato& b = pos(orden[k]);
            if (a.x == b.x && a.y == b.y)
            {
                throw TExcepcion("Los puntos de datos " + std::to_string(orden[k - 1] + 1) + " y "
                                 + std::to_string(orden[k] + 1) + " están en la misma posición");
            }
        }
        TMatriz D(n, n);
        for (int i = 0; i < n; ++i)
        {
            for (int j = 0; j < n; ++j)
            {
                // D is symmetric with a zero diagonal.
                D(i, j) = std::hypot(pos(i).x - pos(j).x, pos(i).y - pos(j).y);
            }
        }
        inversa = TMatriz::CreateInversa(D);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TEcuacion3D_Kriging.Preparar]");
    }
}

double TEcuacion3D_Kriging::Evaluar(double y, double x) const
{
    const std::vector<TPuntoDato>& p = GetPuntos();
    const int n = static_cast<int>(p.size());
    Asegurar(inversa.GetFilas() == n, "La ecuación no se preparó", kUnidad);
    std::vector<double> d(p.size());
    for (std::size_t j = 0; j < p.size(); ++j)
    {
        d[j] = std::hypot(x - p[j].x, y - p[j].y);
    }
    double r = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const auto fila = inversa.Fila(i);
        double w = 0.0;
        for (std::size_t j = 0; j < d.size(); ++j)
        {
            w += fila[j] * d[j];
        }
        r += w * p[static_cast<std::size_t>(i)].z;
    }
    return r;
}
