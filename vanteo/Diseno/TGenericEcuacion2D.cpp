/*
 * Fits six curve families to two points and evaluates them. Each SetParametros keeps only the
 * coefficients its Evaluar needs. The line and the parabola use the points as given, while the
 * other four go through Limites, which reduces the two points to their x and y bounds. Only the
 * catenary checks its input and throws; the others keep whatever the floating-point arithmetic
 * yields.
 */
#include "Diseno/TGenericEcuacion2D.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"

#include <algorithm>
#include <cmath>

namespace
{
// Texto de un número para un mensaje (también los no finitos).
std::string Texto(double v)
{
    // Finite values go through FormatearNumero and the rest through std::to_string, so NaN or
    // infinity still shows up in the message.
    return std::isfinite(v) ? FormatearNumero(v) : std::to_string(v);
}
} // namespace

TGenericEcuacion2D::TLimites TGenericEcuacion2D::Limites(double y2, double x2, double y1, double x1)
{
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

void TEcuacionLineal::SetParametros(double y2, double x2, double y1, double x1)
{
    m = (y2 - y1) / (x2 - x1);
    n = y1 - x1 * m;
}

double TEcuacionLineal::Evaluar(double x) const
{
    return m * x + n;
}

void TCuadratica::SetParametros(double y2, double x2, double y1, double x1)
{
    const double mr = (y2 - y1) / (x2 - x1);
    const double nr = y1 - x1 * mr;
    // Worked example with (0, 80), (100, 40) and flecha 0.15: mr = -0.4 and nr = 80, so xm = 50
    // and ym = 60 - 40·0.15 = 54.
    const double xm = (x1 + x2) / 2.0;
    // Baja de la recta la fracción flecha de la caída de carga; con una flecha
    // negativa sube sobre ella.
    const double ym = (mr * xm + nr) - std::fabs(y2 - y1) * flecha;
    // Parábola por (x1, y1), (xm, ym), (x2, y2) por diferencias divididas.
    const double f01 = (ym - y1) / (xm - x1);
    // Continuing the example: f01 = -0.52 and f12 = -0.28, so a = 0.0024, b = -0.64 and c = 80,
    // which gives 40 back at x = 100.
    const double f12 = (y2 - ym) / (x2 - xm);
    a = (f12 - f01) / (x2 - x1);
    b = f01 - a * (x1 + xm);
    c = y1 - a * x1 * x1 - b * x1;
}

double TCuadratica::Evaluar(double x) const
{
    return (a * x + b) * x + c;
}

void TCatenaria::SetParametros(double y2, double x2, double y1, double x1)
{
    const TLimites l = Limites(y2, x2, y1, x1);
    // acosh needs a ratio of at least 1, which holds whenever ymin > 0. A ymin of 0 or less gives
    // NaN and throws before any field changes, so the previous fit stays.
    const double g = l.ymin > 0.0 ? std::acosh(l.ymax / l.ymin) : std::nan("");
    if (!std::isfinite(g))
    {
        throw TExcepcion("[TCatenaria.SetParametros]:Los parametros no son validos\nXmin:="
                         + Texto(l.xmin) + "\n\nXmax:=" + Texto(l.xmax)
                         + "\n\nYmin:=" + Texto(l.ymin) + "\n\nYmax:=" + Texto(l.ymax));
    }
    // This is true when the point with the larger x also has the larger y. Evaluar then measures
    // from xmin; otherwise it measures from xmax, so ymin always sits at the low end.
    creciente = (x1 > x2) == (y1 > y2);
    xmin = l.xmin;
    xmax = l.xmax;
    ymin = l.ymin;
    // a is chosen so that ymin·cosh((xmax - xmin)/a) = ymax at the far end.
    a = (l.xmax - l.xmin) / g;
}

double TCatenaria::Evaluar(double x) const
{
    const double u = creciente ? x - xmin : xmax - x;
    return ymin * std::cosh(u / a);
}

void TComplementoElipse::SetParametros(double y2, double x2, double y1, double x1)
{
    const TLimites l = Limites(y2, x2, y1, x1);
    xmax = l.xmax;
    ymax = l.ymax;
    semiejeA = std::fabs(l.xmax - l.xmin);
    semiejeB = std::fabs(l.ymax - l.ymin);
}

double TComplementoElipse::Evaluar(double x) const
{
    // r runs from 1 at xmin to 0 at xmax, so the result goes from ymax to ymax - semiejeB = ymin.
    // For x outside that range the square root gives NaN.
    const double r = (xmax - x) / semiejeA;
    return ymax - semiejeB * std::sqrt(1.0 - r * r);
}

void TGaussiana::SetParametros(double y2, double x2, double y1, double x1)
{
    const TLimites l = Limites(y2, x2, y1, x1);
    const double ancho = l.xmax - l.xmin;
    // Derived from ymax·exp(-w²/(2σ²)) = ymin at x = w = xmax - xmin. Evaluar centres the curve at
    // x = 0, not at xmin.
    sigma = std::sqrt(-(ancho * ancho) / (2.0 * std::log(l.ymin / l.ymax)));
    ymax = l.ymax;
}

double TGaussiana::Evaluar(double x) const
{
    return ymax * std::exp(-(x * x) / (2.0 * sigma * sigma));
}

void TCurvaInversa::SetParametros(double y2, double x2, double y1, double x1)
{
    const TLimites l = Limites(y2, x2, y1, x1);
    // Example with ymax 80, ymin 40 and a width of 100: p = 0.0125 and m = 0.000125, so x = 0
    // gives 80 and x = 100 gives 40.
    p = 1.0 / l.ymax;
    m = (1.0 / l.ymin - 1.0 / l.ymax) / (l.xmax - l.xmin);
}

double TCurvaInversa::Evaluar(double x) const
{
    return 1.0 / (m * x + p);
}
