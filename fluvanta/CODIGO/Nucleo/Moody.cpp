/*
 * Builds the Moody diagram data. For each relative roughness on an exponential scale, it samples
 * THidraulica friction factors over a logarithmic Reynolds range. Each curve is tagged with a
 * color taken in turn from a fixed BGR table. BgrARgb reorders those colors for consumers that
 * expect RGB.
 */
#include "Nucleo/Moody.h"

#include "Nucleo/THidraulica.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<std::uint32_t, 11> COLORES{
    255, 16711680, 65280, 65535, 16711935, 16776960, 2190558, 5353050, 12533884, 1910115, 8131604};
constexpr int MAXIMO_CURVAS = 100;
constexpr int MAXIMO_PUNTOS = 200;
} // namespace

namespace Moody
{
VectorCurvas curvasMoody()
{
    const THidraulica hidraulica;
    VectorCurvas resultado;
    for (int k = 1; k <= MAXIMO_CURVAS; ++k)
    {
        const double rugosidad = 4e-6 * std::exp(0.5148 * k);
        if (rugosidad > 0.1)
        {
            break;
        }
        VectorCoordenadas curva;
        for (int i = 1; i <= MAXIMO_PUNTOS; ++i)
        {
            // The integer i is divided by 12.0, so the exponent advances by one decade every
            // twelve points; for i = 1, re is about 620 + 12.1 = 632.1.
            const double re = 620.0 + std::pow(10.0, 1.0 + i / 12.0);
            if (re > 1e8)
            {
                break;
            }
            curva.push_back({hidraulica.FactorDeFriccion(1.0, rugosidad, re), re, rugosidad});
        }
        resultado.curvas.push_back(std::move(curva));
        // The color table has eleven entries, so the twelfth curve (k = 12) reuses the first
        // color.
        resultado.colores.push_back(COLORES[static_cast<std::size_t>(k - 1) % COLORES.size()]);
    }
    return resultado;
}

std::uint32_t BgrARgb(std::uint32_t bgr)
{
    const std::uint32_t rojo = bgr & 0xFF;
    const std::uint32_t verde = (bgr >> 8) & 0xFF;
    const std::uint32_t azul = (bgr >> 16) & 0xFF;
    // Swaps the low and third bytes and discards the top byte, so 0x00112233 becomes 0x332211.
    return (rojo << 16) | (verde << 8) | azul;
}
} // namespace Moody
