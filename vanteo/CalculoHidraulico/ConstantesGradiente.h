#pragma once

#include <cmath>

// Constantes y funciones pequeñas que comparten la iteración del gradiente
// (TGenericCalculoGradiente) y el modelo de estados de válvulas y bombas
// (TModeloEstados). Cada constante lleva su razón en TGenericCalculoGradiente.h.
namespace gradiente
{
// Velocidad inicial de 1 pie/s, m/s.
inline constexpr double kVelocidadInicial = 0.3048;
// Caudal con que se evalúa un arco de caudal nulo o menor (con su signo), m³/s.
inline constexpr double kCaudalMinimo = 1e-10;
// Menor caudal con que se evalúa una bomba de potencia constante, m³/s.
inline constexpr double kCaudalMinimoPotencia = 1e-6;
// Cota inferior de la resistencia P de un arco en su paso de Newton, s/m².
inline constexpr double kResistenciaMinima = 1e-6;
// Resistencia h/Q por debajo de la cual la fricción de un arco es lineal, s/m².
inline constexpr double kResistenciaLineal = 1e-4;

// |x|^e con el caso e = 1 exacto y barato (Darcy–Weisbach, n − 1 = 1).
inline double PotenciaAbs(double x, double e)
{
    const double a = std::fabs(x);
    return e == 1.0 ? a : std::pow(a, e);
}

// Caudal con que se evalúa un arco: por debajo de kCaudalMinimo en valor
// absoluto, kCaudalMinimo con su signo (un caudal nulo, positivo). Un caudal
// diminuto llevaría |Q|^n por debajo del menor doble y la resistencia a +∞.
inline double CaudalEvaluado(double q)
{
    return !(std::fabs(q) < kCaudalMinimo) ? q : (q < 0.0 ? -kCaudalMinimo : kCaudalMinimo);
}
} // namespace gradiente
