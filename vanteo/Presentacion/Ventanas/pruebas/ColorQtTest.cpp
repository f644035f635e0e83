#include "Presentacion/Ventanas/ColorQt.h"

#include <QColor>

#include <gtest/gtest.h>

TEST(ColorQtTest, CanalesYVuelta)
{
    struct Caso
    {
        std::int64_t color;
        int rojo, verde, azul;
    };

    const Caso casos[] = {
        {0, 0, 0, 0},           {16777215, 255, 255, 255}, {255, 255, 0, 0},
        {65280, 0, 255, 0},     {16711680, 0, 0, 255}, // azul puro
        {8323199, 127, 0, 127}, {0x010203, 3, 2, 1},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.color);
        const QColor q = ColorAQColor(c.color);
        EXPECT_TRUE(q.isValid());
        EXPECT_EQ(q.red(), c.rojo);
        EXPECT_EQ(q.green(), c.verde);
        EXPECT_EQ(q.blue(), c.azul);
        EXPECT_EQ(q.alpha(), 255);
        EXPECT_EQ(QColorAColor(q), c.color);
    }
    // Un número de archivo fuera de intervalo da un color válido, nunca negativo.
    EXPECT_EQ(ColorAQColor(-1), QColor(255, 255, 255));
    EXPECT_EQ(ColorAQColor(16777216 + 255), QColor(255, 0, 0));
    // Un QColor en otro espacio de color se convierte a RGB.
    EXPECT_EQ(QColorAColor(QColor::fromHsv(240, 255, 255)), 16711680);
    EXPECT_EQ(QColorAColor(QColor(Qt::red)), 255);
}
