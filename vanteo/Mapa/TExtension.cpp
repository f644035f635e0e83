/*
 * Implements the rectangle operations: an empty start value that Incluir grows, the emptiness and
 * finiteness checks, and closed-interval overlap and containment tests.
 */
#include "Mapa/TExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

TExtension TExtension::Vacia()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // With minimums at +∞ and maximums at −∞, the first point included sets all four values to
    // that point.
    return {inf, -inf, inf, -inf};
}

bool TExtension::EsVacia() const
{
    // Written as a negation so that any NaN makes the comparison false and the extension counts as
    // empty.
    return !(xMin <= xMax && yMin <= yMax);
}

bool TExtension::EsFinita() const
{
    return !EsVacia() && std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin)
           && std::isfinite(yMax);
}

bool TExtension::Incluir(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        return false;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
    return true;
}

void TExtension::Incluir(const TExtension& otra)
{
    // An empty other, including one with NaN, leaves this extension unchanged.
    if (otra.EsVacia())
    {
        return;
    }
    xMin = std::min(xMin, otra.xMin);
    xMax = std::max(xMax, otra.xMax);
    yMin = std::min(yMin, otra.yMin);
    yMax = std::max(yMax, otra.yMax);
}

bool TExtension::Corta(const TExtension& otra) const
{
    // An empty extension such as Vacia() fails these comparisons and overlaps nothing.
    return xMin <= otra.xMax && otra.xMin <= xMax && yMin <= otra.yMax && otra.yMin <= yMax;
}

bool TExtension::Contiene(double x, double y) const
{
    return xMin <= x && x <= xMax && yMin <= y && y <= yMax;
}
