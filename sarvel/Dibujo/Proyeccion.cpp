/*
 * Computes the angle pairs of the isometric views, projects 3D points onto the drawing plane and
 * rotates them about the three axes. The angles from Isometrico are meant to be passed to
 * Proyectar, while Rotar returns another 3D point that can then be projected.
 */
#include "Dibujo/Proyeccion.h"

#include <cmath>

namespace Proyeccion
{
TAngulos Isometrico(int i)
{
    // Index 0 and any value outside 1..3 fall to the default α = β = π/6, the same angles as a
    // default-constructed TAngulos.
    switch (i)
    {
        case 1:
            return {-PI / 6.0, -PI / 6.0};
        case 2:
            return {2.0 * PI / 3.0, -PI / 6.0};
        case 3:
            return {-PI / 6.0, 2.0 * PI / 3.0};
        default:
            return {PI / 6.0, PI / 6.0};
    }
}

TPunto2 Proyectar(const TPunto3& p, const TAngulos& a)
{
    // With α = β = π/6, (1, 0, 0) lands at h = 0.866, v = 0.5, and z adds to v with no scaling.
    return {std::cos(a.alfa) * p.x - std::cos(a.beta) * p.y,
            std::sin(a.alfa) * p.x + p.z + std::sin(a.beta) * p.y};
}

TPunto3 Rotar(const TPunto3& p, double gx, double gy, double gz)
{
    // Alrededor de Z.
    const double x1 = p.x * std::cos(gz) - p.y * std::sin(gz);
    const double y1 = p.x * std::sin(gz) + p.y * std::cos(gz);
    const double z1 = p.z;
    // Alrededor de Y.
    const double x2 = x1 * std::cos(gy) + z1 * std::sin(gy);
    const double z2 = -x1 * std::sin(gy) + z1 * std::cos(gy);
    const double y2 = y1;
    // Alrededor de X.
    const double y3 = y2 * std::cos(gx) - z2 * std::sin(gx);
    const double z3 = y2 * std::sin(gx) + z2 * std::cos(gx);
    // The rotation about X leaves x unchanged, so x2 is returned as is.
    return {x2, y3, z3};
}
} // namespace Proyeccion
