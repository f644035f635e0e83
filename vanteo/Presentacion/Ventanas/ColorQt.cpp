/*
 * Converts between the program's packed colours and QColor. It splits and joins the channels with
 * CanalesDeColor and ColorDeCanales, and converts to RGB first so any QColor spec can be read.
 */
#include "Presentacion/Ventanas/ColorQt.h"

QColor ColorAQColor(std::int64_t color)
{
    const TCanalesColor c = CanalesDeColor(color);
    return QColor(c.rojo, c.verde, c.azul);
}

TColor QColorAColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return ColorDeCanales(static_cast<std::uint32_t>(rgb.red()),
                          static_cast<std::uint32_t>(rgb.green()),
                          static_cast<std::uint32_t>(rgb.blue()));
}
