/*
 * Validates surface settings and turns a value fraction into colours: Color blends the start,
 * middle and end stops, ColorPaleta first quantizes the fraction to ten steps, and Opacidad
 * converts transparency to alpha.
 */
#include "Mapa/TAjustesSuperficie.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
TColor Mezcla(TColor a, TColor b, double t)
{
    const TCanalesColor ca = CanalesDeColor(a);
    const TCanalesColor cb = CanalesDeColor(b);
    const auto canal = [t](std::uint8_t x, std::uint8_t y)
    {
        // Channels are promoted to int, so y − x may be negative; x 255, y 0, t 0.5 gives 127.5,
        // rounded to 128.
        return static_cast<std::uint32_t>(std::lround(x + (y - x) * t));
    };
    return ColorDeCanales(canal(ca.rojo, cb.rojo), canal(ca.verde, cb.verde),
                          canal(ca.azul, cb.azul));
}

void Rango(int valor, int minimo, int maximo, const std::string& que)
{
    if (valor < minimo || valor > maximo)
    {
        throw TExcepcion("[TAjustesSuperficie]\n" + que + " debe estar entre "
                         + std::to_string(minimo) + " y " + std::to_string(maximo));
    }
}
} // namespace

void TAjustesSuperficie::Comprobar() const
{
    Rango(intervalosX, 1, kMaxIntervalos, "El número de intervalos en X");
    Rango(intervalosY, 1, kMaxIntervalos, "El número de intervalos en Y");
    Rango(niveles, 1, kMaxNiveles, "El número de curvas de nivel");
    Rango(transparencia, 0, 100, "La transparencia");
}

TColor TAjustesSuperficie::Color(double t) const
{
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    // Each half of the range is stretched to a full blend: t 0.75 mixes middle and end at 0.5.
    return t <= 0.5 ? Mezcla(colorInicio, colorMedio, 2.0 * t)
                    : Mezcla(colorMedio, colorFin, 2.0 * t - 1.0);
}

TColor TAjustesSuperficie::ColorPaleta(double t) const
{
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    // The min keeps t 1 at step 9 instead of 10; t 0.37 gives step 3 and the colour at 3/9.
    const int paso = std::min(kPasosPaleta - 1, static_cast<int>(std::floor(t * kPasosPaleta)));
    return Color(static_cast<double>(paso) / (kPasosPaleta - 1));
}

int TAjustesSuperficie::Opacidad() const
{
    // Transparency 40 gives round(255·60/100) = 153.
    return static_cast<int>(std::lround(255.0 * (100 - std::clamp(transparencia, 0, 100)) / 100.0));
}
