/*
 * Implements the rules of a 3D view that need more than a field access. It clamps the zoom sent to
 * the camera and steps the animation delay and the surface transparency within their bounds. It
 * also picks the degrees per rotation step, wraps the horizontal angle into [0, 360), and builds a
 * printf format for axis labels.
 */
#include "Presentacion/TVista3D.h"

#include <algorithm>
#include <cmath>

int TVista3D::GetZoomEntero() const
{
    // Un zoom no finito o enorme (miles de "Zoom In") no llega a la cámara.
    const double z = std::isfinite(zoom) ? std::clamp(zoom, 1.0, 1.0e6) : kZoomInicial;
    return static_cast<int>(z);
}

void TVista3D::AumentarVelocidad()
{
    if (retardo > 0)
    {
        // The max keeps the delay from going negative when it is not a multiple of 5; for example,
        // 3 becomes 0, not -2.
        retardo = std::max(0, retardo - kPasoRetardo);
    }
}

void TVista3D::DisminuirVelocidad()
{
    // Adding stops once the delay reaches 60000, so from 59998 one more press still gives 60003.
    if (retardo < 60000)
    {
        retardo += kPasoRetardo;
    }
}

bool TVista3D::AumentarTransparencia(int& transparencia)
{
    // The check is made before adding, so an even value tops out at exactly 98 and an odd value
    // such as 97 reaches 99.
    if (transparencia < kTopeTransparencia)
    {
        transparencia += kPasoTransparencia;
        return true;
    }
    return false;
}

bool TVista3D::DisminuirTransparencia(int& transparencia)
{
    // Subtracting only when the value is at least 2 keeps a non-negative value from ever going
    // below 0.
    if (transparencia >= kPasoTransparencia)
    {
        transparencia -= kPasoTransparencia;
        return true;
    }
    return false;
}

double TVista3D::GetGradosPorPaso() const
{
    return openGL || siempreUnGrado ? kGradosOpenGL : kGradosNormal;
}

double TVista3D::Paso(double angulo) const
{
    const double a = std::fmod(angulo + sentido * GetGradosPorPaso(), 360.0);
    // fmod keeps the sign of its argument, so a step to the left from 5 degrees at 10 per step
    // gives -5, which becomes 355.
    return a < 0.0 ? a + 360.0 : a;
}

std::string TVista3D::FormatoEje(double minimo, double maximo, int marcas)
{
    constexpr int kMaxDecimales = 6;
    // max(1, marcas) prevents division by zero or by a negative count of intervals.
    const double paso = (maximo - minimo) / std::max(1, marcas);
    int decimales = 0;
    if (std::isfinite(paso) && paso > 0.0 && paso < 1.0)
    {
        // El paso redondeado a su primera cifra debe poder escribirse.
        decimales = std::min(kMaxDecimales, static_cast<int>(std::ceil(-std::log10(paso) - 1e-9)));
    }
    return "%." + std::to_string(decimales) + "f";
}
