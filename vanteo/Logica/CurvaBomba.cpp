#include "Logica/CurvaBomba.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tramo de la poligonal para el caudal q (el primero o el último fuera de ella).
std::size_t Tramo(std::span<const std::pair<double, double>> p, double q)
{
    std::size_t k = 0;
    while (k + 2 < p.size() && q > p[k + 1].first)
    {
        ++k;
    }
    return k;
}
} // namespace

double TCurvaBomba::Altura(double q) const
{
    const double s = velocidad;
    switch (forma)
    {
        case TFormaCurvaBomba::Potencial:
        {
            if (s <= 0.0)
            {
                return 0.0;
            }
            const double x = std::max(q, 0.0);
            return s * s * coefA - coefB * std::pow(s, 2.0 - coefC) * std::pow(x, coefC);
        }
        case TFormaCurvaBomba::Tramos:
        {
            if (s <= 0.0)
            {
                return 0.0;
            }
            const double x = q / s;
            const std::size_t k = Tramo(puntos, x);
            const auto [qa, ha] = puntos[k];
            const auto [qb, hb] = puntos[k + 1];
            return s * s * (ha + (hb - ha) / (qb - qa) * (x - qa));
        }
        default:
            return alphaNominal * q * q + s * betaNominal * q + s * s * gammaNominal;
    }
}

void TCurvaBomba::Tangente(double q, double& a, double& b, double& g) const
{
    const double s = velocidad;
    if (forma == TFormaCurvaBomba::Parabola)
    {
        // La parábola a otra velocidad sigue siendo una parábola; a la nominal
        // quedan los coeficientes tal cual.
        if (s != 1.0)
        {
            a = alphaNominal;
            b = s * betaNominal;
            g = s * s * gammaNominal;
        }
        else
        {
            a = alpha;
            b = beta;
            g = gamma;
        }
        return;
    }
    if (s <= 0.0)
    {
        a = b = g = 0.0;
        return;
    }
    double pendiente = 0.0;
    if (forma == TFormaCurvaBomba::Potencial)
    {
        // Con c < 1 la pendiente en 0 no es finita: se toma a un caudal mínimo.
        const double x = std::max(q, 1e-6 * puntos.back().first + 1e-12);
        pendiente = -coefB * coefC * std::pow(s, 2.0 - coefC) * std::pow(x, coefC - 1.0);
        q = x;
    }
    else
    {
        const std::size_t k = Tramo(puntos, q / s);
        const auto [qa, ha] = puntos[k];
        const auto [qb, hb] = puntos[k + 1];
        pendiente = s * (hb - ha) / (qb - qa);
    }
    a = 0.0;
    b = pendiente;
    g = Altura(q) - pendiente * q;
}
