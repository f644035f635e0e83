#pragma once

#include <array>

// Proyección de los dibujos en tres dimensiones de Sarvel: un punto (X, Y, Z)
// se dibuja en h = cos α·X − cos β·Y, v = sin α·X + Z + sin β·Y.
namespace Proyeccion
{
inline constexpr double PI = 3.14159265358979323846;

struct TPunto2
{
    double h = 0.0;
    double v = 0.0;
};

struct TPunto3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct TAngulos
{
    double alfa = PI / 6.0; // rad
    double beta = PI / 6.0; // rad
};

// Ángulos de "Isométrico 1" .. "Isométrico 4" (índice 0 .. 3).
TAngulos Isometrico(int i);

inline constexpr std::array<const char*, 4> NOMBRES_ISOMETRICOS{"Isométrico 1", "Isométrico 2",
                                                                "Isométrico 3", "Isométrico 4"};

TPunto2 Proyectar(const TPunto3& p, const TAngulos& a);

// Gira el punto alrededor de Z (gz), luego de Y (gy) y luego de X (gx), en
// radianes, con los giros usuales de mano derecha.
TPunto3 Rotar(const TPunto3& p, double gx, double gy, double gz);
} // namespace Proyeccion
