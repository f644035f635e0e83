/*
 * Exact distance from a point to a segment, using the perpendicular when the projection parameter
 * t lies within 0..1.
 */
#include "Mapa/Geometria.h"

#include <algorithm>
#include <cmath>

double DistanciaASegmento(TPuntoVista p, TPuntoVista a, TPuntoVista b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 > 0.0)
    {
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
        if (t >= 0.0 && t <= 1.0)
        {
            return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(l2);
        }
    }
    // A zero-length segment or a foot outside the segment falls back to the nearer endpoint.
    const double da = std::hypot(p.x - a.x, p.y - a.y);
    const double db = std::hypot(p.x - b.x, p.y - b.y);
    return std::min(da, db);
}
