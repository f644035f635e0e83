/*
 * Samples a TGenericEcuacion on a regular grid of (nx+1) x (ny+1) nodes over its rectangle, then
 * answers bilinear interpolation and normalization to the grid's value range. Muestrear fills the
 * values row by row, node (i, j) at j·(nx+1)+i, possibly splitting the rows between two threads.
 * It then hands the vector to the constructor, which checks the shape, size and finiteness and
 * records the minimum and maximum.
 */
#include "Mapa/TRejillaSuperficie.h"

#include "Comun/Excepciones.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TGenericEcuacion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

namespace
{
const char* const kEtiqueta = "[TRejillaSuperficie.Muestrear]\n";

// Desde este número de evaluaciones punto a punto las filas van en dos hilos.
constexpr double kTrabajoParalelo = 2.0e5;

void ComprobarForma(const TExtension& r, int nx, int ny)
{
    // The negations also reject NaN. Zero width or height is rejected, and so is the unbounded
    // default rectangle.
    if (!r.EsFinita() || !(r.Ancho() > 0.0) || !(r.Alto() > 0.0))
    {
        throw TExcepcion(std::string(kEtiqueta)
                         + "El rectángulo de la superficie debe ser finito y tener ancho y alto");
    }
    const int maximo = TAjustesSuperficie::kMaxIntervalos;
    if (nx < 1 || ny < 1 || nx > maximo || ny > maximo)
    {
        throw TExcepcion(std::string(kEtiqueta)
                         + "Los intervalos de la rejilla deben estar entre 1 y "
                         + std::to_string(maximo));
    }
}

// Without the exact case, minimo + n·(maximo − minimo)/n could round off the edge.
double Coordenada(double minimo, double maximo, int k, int n)
{
    // El último nudo cae exactamente en el borde.
    return k == n ? maximo : minimo + k * (maximo - minimo) / n;
}
} // namespace

TRejillaSuperficie::TRejillaSuperficie(const TExtension& rectangulo_,
                                       int nx_,
                                       int ny_,
                                       std::vector<double> valores_)
    : rectangulo(rectangulo_)
    , nx(nx_)
    , ny(ny_)
    , valores(std::move(valores_))
{
    ComprobarForma(rectangulo, nx, ny);
    // Computed in size_t, so the node count is not limited by int.
    const std::size_t n = static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1);
    if (valores.size() != n)
    {
        throw TExcepcion(std::string(kEtiqueta) + "La rejilla debe tener " + std::to_string(n)
                         + " valores");
    }
    for (std::size_t k = 0; k < n; ++k)
    {
        if (!std::isfinite(valores[k]))
        {
            // Converts k back to the column i and row j of the row-major layout, so the message
            // can give the node's coordinates.
            const int i = static_cast<int>(k % static_cast<std::size_t>(nx + 1));
            const int j = static_cast<int>(k / static_cast<std::size_t>(nx + 1));
            throw TExcepcion(std::string(kEtiqueta) + "El valor interpolado en ("
                             + std::to_string(X(i)) + ", " + std::to_string(Y(j))
                             + ") no es finito");
        }
    }
    // Never empty here, since a valid shape has at least 4 nodes.
    const auto [mn, mx] = std::minmax_element(valores.begin(), valores.end());
    minimo = *mn;
    maximo = *mx;
}

TRejillaSuperficie TRejillaSuperficie::Muestrear(const TGenericEcuacion& ecuacion, int nx, int ny)
{
    const TExtension r = ecuacion.GetRectangulo();
    ComprobarForma(r, nx, ny);
    const int columnas = nx + 1;
    std::vector<double> valores(static_cast<std::size_t>(columnas)
                                * static_cast<std::size_t>(ny + 1));
    // Each call writes only its own rows, so the two threads never touch the same element.
    const auto filas = [&](int desde, int hasta)
    {
        for (int j = desde; j < hasta; ++j)
        {
            const double y = Coordenada(r.yMin, r.yMax, j, ny);
            for (int i = 0; i < columnas; ++i)
            {
                valores[static_cast<std::size_t>(j) * static_cast<std::size_t>(columnas)
                        + static_cast<std::size_t>(i)] =
                    ecuacion.Evaluar(y, Coordenada(r.xMin, r.xMax, i, nx));
            }
        }
    };
    const double trabajo =
        static_cast<double>(valores.size()) * static_cast<double>(ecuacion.GetPuntos().size());
    // hardware_concurrency may return 0 when unknown, which keeps the work on one thread.
    if (trabajo >= kTrabajoParalelo && ny >= 1 && std::thread::hardware_concurrency() >= 2)
    {
        // Example: ny = 9 gives 10 rows: this thread does rows 0..4 and the second does 5..9.
        const int mitad = (ny + 1) / 2;
        std::exception_ptr error;
        {
            // The jthread joins when the block ends, so error is read only after the second thread
            // has finished, even if filas throws on this thread.
            std::jthread segundo(
                [&]
                {
                    try
                    {
                        filas(mitad, ny + 1);
                    }
                    catch (...)
                    {
                        error = std::current_exception();
                    }
                });
            filas(0, mitad);
        }
        if (error)
        {
            std::rethrow_exception(error);
        }
    }
    else
    {
        filas(0, ny + 1);
    }
    // The constructor checks again and throws if any evaluation came out non-finite.
    return TRejillaSuperficie(r, nx, ny, std::move(valores));
}

double TRejillaSuperficie::X(int i) const
{
    return Coordenada(rectangulo.xMin, rectangulo.xMax, i, nx);
}

double TRejillaSuperficie::Y(int j) const
{
    return Coordenada(rectangulo.yMin, rectangulo.yMax, j, ny);
}

double TRejillaSuperficie::Interpolar(double x, double y) const
{
    // The negation also sends NaN coordinates to the NaN result.
    if (!(x >= rectangulo.xMin && x <= rectangulo.xMax && y >= rectangulo.yMin
          && y <= rectangulo.yMax))
    {
        return std::nan("");
    }
    const double u = (x - rectangulo.xMin) / rectangulo.Ancho() * nx;
    const double v = (y - rectangulo.yMin) / rectangulo.Alto() * ny;
    // Example: x range 0..10 with nx = 5 and x = 10 gives u = 5, clamped to i = 4 with fu = 1,
    // which is exactly the value at the last node.
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, nx - 1);
    const int j = std::clamp(static_cast<int>(std::floor(v)), 0, ny - 1);
    const double fu = std::clamp(u - i, 0.0, 1.0);
    const double fv = std::clamp(v - j, 0.0, 1.0);
    // Interpolates linearly in x along the lower and upper rows of the cell, then in y between
    // them.
    const double abajo = Valor(i, j) + (Valor(i + 1, j) - Valor(i, j)) * fu;
    const double arriba = Valor(i, j + 1) + (Valor(i + 1, j + 1) - Valor(i, j + 1)) * fu;
    return abajo + (arriba - abajo) * fv;
}

double TRejillaSuperficie::Fraccion(double z) const
{
    // A flat grid, with every value equal, maps any z to 0.5 instead of dividing by zero.
    return maximo > minimo ? (z - minimo) / (maximo - minimo) : 0.5;
}
