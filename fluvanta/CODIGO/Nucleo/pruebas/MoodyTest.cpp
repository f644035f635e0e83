/*
 * Checks the Moody chart data and THidraulica. The chart must have 19 curves of 83 points each
 * that start laminar, with a colour list that repeats and a BGR-to-RGB conversion. THidraulica
 * must turn temperature into viscosity by table or by polynomial, reject temperatures out of
 * range, and return a friction factor that satisfies Colebrook-White.
 */
#include "Nucleo/Moody.h"

#include "Nucleo/THidraulica.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(MoodyTest, DiecinueveCurvasDeOchentaYTresPuntos)
{
    const auto moody = Moody::curvasMoody();
    ASSERT_EQ(moody.curvas.size(), 19u);
    ASSERT_EQ(moody.colores.size(), 19u);
    for (const auto& curva : moody.curvas)
    {
        ASSERT_EQ(curva.size(), 83u);
        // The first Reynolds number is 620 + 10^(13/12) ≈ 632.1.
        EXPECT_NEAR(curva.front().reynolds, 620 + std::pow(10.0, 1 + 1 / 12.0), 1e-9);
        EXPECT_LE(curva.back().reynolds, 1e8);
        // Laminar al principio, factor decreciente con Re en turbulento
        EXPECT_DOUBLE_EQ(curva.front().f, 64 / curva.front().reynolds);
        EXPECT_LT(curva.back().f, curva[40].f);
    }
    EXPECT_NEAR(moody.curvas[0][0].rugosidadRelativa, 4e-6 * std::exp(0.5148), 1e-15);
    EXPECT_EQ(moody.colores[0], 255u);
    // Index 11 repeats index 0, so the palette holds 11 colours.
    EXPECT_EQ(moody.colores[11], 255u); // vuelve a empezar tras 11 colores
    EXPECT_EQ(moody.colores[18], 5353050u);
    // BgrARgb swaps the outer bytes: 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(Moody::BgrARgb(255), 0xFF0000u);
    EXPECT_EQ(Moody::BgrARgb(16711680), 0x0000FFu);
}

TEST(MoodyTest, THidraulicaTemperaturaYFactor)
{
    THidraulica hidraulica;
    EXPECT_EQ(hidraulica.Gravedad(), 9.8);
    EXPECT_DOUBLE_EQ(hidraulica.Viscosidad(), 1.141e-6);
    hidraulica.SetTemperatura(15.4); // redondea a 15: tabla
    EXPECT_DOUBLE_EQ(hidraulica.Viscosidad(), 1.141e-6);
    hidraulica.SetTemperatura(12.3); // polinomio
    EXPECT_NEAR(hidraulica.Viscosidad(), 1.23634e-6, 1e-11);
    EXPECT_THAT([&] { hidraulica.SetTemperatura(101); },
                ThrowsMessage<TErrorFluvanta>(
                    HasSubstr("La temperatura debe estar entre 0 y 100 Grados Cº")));
    // The rejected 101 leaves the previous temperature of 12.3 in place.
    EXPECT_EQ(hidraulica.Temperatura(), 12.3);
    EXPECT_THAT([&] { hidraulica.FactorDeFriccion(1, 1e-4, 0); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr(
                    "[FactorDeFriccion]:\nEl Numero de Reynolds debe ser mayor a cero (Re = 0)")));
    // Newton-Raphson y 31 sustituciones dan el mismo Colebrook
    const double f = hidraulica.FactorDeFriccion(1, 1e-4, 1e6);
    // This is the Colebrook-White residual of the returned factor for relative roughness 1e-4 and
    // Re = 1e6.
    EXPECT_NEAR(1 / std::sqrt(f) + 2 * std::log10(1e-4 / 3.7 + 2.51 / (1e6 * std::sqrt(f))), 0,
                1e-5);
}
