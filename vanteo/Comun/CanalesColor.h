#pragma once

#include <cstdint>

// Un color es un número entero rojo + 256·verde + 65536·azul (0x00BBGGRR), cada
// canal de 0 a 255: así lo guardan las escalas de colores, los grupos y los
// archivos.
using TColor = std::int32_t;

struct TCanalesColor
{
    std::uint8_t rojo = 0;
    std::uint8_t verde = 0;
    std::uint8_t azul = 0;

    bool operator==(const TCanalesColor&) const = default;
};

// Canales de un número de color. El número se toma como bits sin signo: uno
// negativo o mayor que 0xFFFFFF (llegado de un archivo) nunca da un canal
// negativo ni mayor que 255; los bits por encima del azul se descartan.
constexpr TCanalesColor CanalesDeColor(std::int64_t color) noexcept
{
    const auto bits = static_cast<std::uint64_t>(color);
    return {static_cast<std::uint8_t>(bits & 0xFFu), static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
            static_cast<std::uint8_t>((bits >> 16) & 0xFFu)};
}

// Número de color de tres canales; cada canal se enmascara a sus 8 bits bajos.
constexpr TColor
ColorDeCanales(std::uint32_t rojo, std::uint32_t verde, std::uint32_t azul) noexcept
{
    return static_cast<TColor>((rojo & 0xFFu) | ((verde & 0xFFu) << 8) | ((azul & 0xFFu) << 16));
}

constexpr TColor ColorDeCanales(TCanalesColor c) noexcept
{
    return ColorDeCanales(c.rojo, c.verde, c.azul);
}
