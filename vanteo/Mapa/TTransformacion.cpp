/*
 * Builds and inverts the per-axis affine map between world units and view pixels. It fits an
 * extent into a view, derives the map from two measured axis values, and turns a pixel
 * neighbourhood into a widened world box for searches. Both factory methods end with EsInvertible,
 * so any returned transformation can be inverted.
 */
#include "Mapa/TTransformacion.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>

namespace
{
// Margen relativo de las cajas de búsqueda: millones de veces el error de
// redondeo de una transformación, y aun así despreciable en el mapa.
constexpr double kMargen = 1e-9;

// A zero scale would make MundoX and MundoY divide by zero.
bool EscalaValida(double escala)
{
    return std::isfinite(escala) && escala != 0.0;
}

// Intervalo del mundo cuyas imágenes caen a no más de radio del centro.
void Intervalo(
    double centro, double radio, double escala, double desplazamiento, double& menor, double& mayor)
{
    // A negative scale swaps the ends, hence min and max: centro 50, radio 10, escala −2,
    // desplazamiento 100 give a = 30, b = 20, so the interval is 20 to 30.
    const double a = (centro - radio - desplazamiento) / escala;
    const double b = (centro + radio - desplazamiento) / escala;
    menor = std::min(a, b);
    mayor = std::max(a, b);
    // The margin grows with the magnitudes involved, so the widening stays proportional to the
    // rounding error at large coordinates.
    const double margen =
        kMargen
        * (std::fabs(menor) + std::fabs(mayor)
           + (std::fabs(centro) + radio + std::fabs(desplazamiento)) / std::fabs(escala));
    menor -= margen;
    mayor += margen;
}
} // namespace

bool TTransformacion::EsInvertible() const
{
    return EscalaValida(escalaX) && EscalaValida(escalaY) && std::isfinite(desplazamientoX)
           && std::isfinite(desplazamientoY);
}

std::optional<TExtension>
TTransformacion::CajaMundo(TPuntoVista centro, double radioX, double radioY) const
{
    // Checked first because a NaN radius would pass the negative test below, where every
    // comparison is false.
    if (!EsInvertible() || !std::isfinite(centro.x) || !std::isfinite(centro.y)
        || !std::isfinite(radioX) || !std::isfinite(radioY))
    {
        return std::nullopt;
    }
    if (radioX < 0.0 || radioY < 0.0)
    {
        return TExtension::Vacia();
    }
    TExtension caja;
    Intervalo(centro.x, radioX, escalaX, desplazamientoX, caja.xMin, caja.xMax);
    Intervalo(centro.y, radioY, escalaY, desplazamientoY, caja.yMin, caja.yMax);
    // Finite inputs with a tiny scale can still overflow to infinite bounds.
    if (!caja.EsFinita())
    {
        return std::nullopt;
    }
    return caja;
}

TTransformacion
TTransformacion::Ajustar(const TExtension& extension, double ancho, double alto, double margen)
{
    const std::string etiqueta = "[TTransformacion.Ajustar]:\n";
    if (!extension.EsFinita())
    {
        throw TExcepcion(etiqueta + "La extensión debe ser finita y no vacía");
    }
    if (!std::isfinite(ancho) || !std::isfinite(alto) || ancho <= 0.0 || alto <= 0.0)
    {
        throw TExcepcion(etiqueta + "El tamaño de la vista debe ser mayor que 0");
    }
    // Both useful sizes must stay positive: ancho 100, alto 50 and margen 25 are rejected because
    // 50 ≥ 50.
    if (!std::isfinite(margen) || margen < 0.0 || 2.0 * margen >= std::min(ancho, alto))
    {
        throw TExcepcion(etiqueta
                         + "El margen debe estar entre 0 y la mitad del tamaño de la vista");
    }
    const double utilX = ancho - 2.0 * margen;
    const double utilY = alto - 2.0 * margen;
    double anchoMundo = extension.Ancho();
    double altoMundo = extension.Alto();
    if (anchoMundo == 0.0 && altoMundo == 0.0)
    {
        anchoMundo = altoMundo = 1.0;
    }
    double escala = 0.0;
    if (anchoMundo == 0.0)
    {
        escala = utilY / altoMundo;
    }
    else if (altoMundo == 0.0)
    {
        escala = utilX / anchoMundo;
    }
    else
    {
        // The smaller ratio keeps the whole extent visible: a 200 × 100 extent in a 400 × 400 view
        // gives min(2, 4) = 2.
        escala = std::min(utilX / anchoMundo, utilY / altoMundo);
    }
    const double cx = extension.xMin + 0.5 * extension.Ancho();
    const double cy = extension.yMin + 0.5 * extension.Alto();
    // The negative y scale makes world y grow upward, and the offsets put the extent centre at the
    // view centre, since VistaX(cx) = 0.5·ancho.
    const TTransformacion t{escala, -escala, 0.5 * ancho - cx * escala, 0.5 * alto + cy * escala};
    // A huge or tiny extent can still produce an infinite or zero scale.
    if (!t.EsInvertible())
    {
        throw TExcepcion(etiqueta + "La extensión no se puede mostrar en una vista de ese tamaño");
    }
    return t;
}

TTransformacion TTransformacion::DesdeMedida(double aX, double bX, double aY, double bY)
{
    const auto escala = [](double a, double b)
    {
        if (!std::isfinite(a) || !std::isfinite(b) || a == b)
        {
            throw TExcepcion("[TTransformacion.DesdeMedida]:\nLos valores del eje en los píxeles "
                             "100 y 1000 deben ser finitos y distintos");
        }
        // Pixel 100 maps to a and pixel 1000 to b: with a = 0 and b = 90 the scale is 10, the
        // offset is 100, and VistaX(0) = 100.
        return 900.0 / (b - a);
    };
    const double sx = escala(aX, bX);
    const double sy = escala(aY, bY);
    const TTransformacion t{sx, sy, 1000.0 - bX * sx, 1000.0 - bY * sy};
    if (!t.EsInvertible())
    {
        throw TExcepcion("[TTransformacion.DesdeMedida]:\nLa medida de los ejes no da una "
                         "transformación válida");
    }
    return t;
}
