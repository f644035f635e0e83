#include "Comun/CanalesColor.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(CanalesColorTest, CanalesSinSignoYVuelta)
{
    struct Caso
    {
        std::int64_t numero;
        TCanalesColor canales;
        TColor vuelta; // color de esos canales
    };

    const Caso casos[] = {
        {0, {0, 0, 0}, 0},
        {255, {255, 0, 0}, 255},
        {16711680, {0, 0, 255}, 16711680},
        {8323199, {127, 0, 127}, 8323199},
        {0x123456, {0x56, 0x34, 0x12}, 0x123456},
        // Números de un archivo fuera de 0..0xFFFFFF: nunca un canal negativo.
        {-1, {255, 255, 255}, 16777215},
        {-256, {0, 255, 255}, 16776960},
        {16777216, {0, 0, 0}, 0},
        {0x7FFFFFFFFFFFFFFF, {255, 255, 255}, 16777215},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(CanalesDeColor(c.numero), c.canales);
        EXPECT_EQ(ColorDeCanales(CanalesDeColor(c.numero)), c.vuelta);
    }
    // Cada canal se enmascara a 8 bits al componer.
    EXPECT_EQ(ColorDeCanales(256 + 5, 0x1FF, 0), 5 + 256 * 255);
}
