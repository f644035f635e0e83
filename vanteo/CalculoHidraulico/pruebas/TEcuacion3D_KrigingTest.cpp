/*
 * Checks that the kriging surface passes exactly through its data points, stays within the data
 * range between them and fills the map grid, and that Preparar rejects repeated positions and a
 * lone point.
 */
#include "CalculoHidraulico/TEcuacion3D_Kriging.h"

#include "Comun/Excepciones.h"
#include "Mapa/TSuperficie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using ::testing::HasSubstr;

TEST(TEcuacion3D_KrigingTest, InterpolaLosPuntosDeDatos)
{
    const std::vector<TPuntoDato> puntos = {
        {0, 0, 10}, {100, 0, 20}, {0, 100, 30}, {100, 100, 5}, {40, 60, 12}, {75, 20, 18},
    };
    TEcuacion3D_Kriging e(puntos);
    e.Preparar();
    for (const TPuntoDato& p : puntos)
    {
        // Evaluar takes y before x, so each data point must come back with its own z.
        EXPECT_NEAR(e.Evaluar(p.y, p.x), p.z, 1e-9);
    }
    // Entre dos puntos el valor queda en un intervalo razonable.
    const double medio = e.Evaluar(0, 50);
    // The point is x = 50, y = 0, between (0, 0, 10) and (100, 0, 20); 5 and 30 are the lowest and
    // highest z in the data.
    EXPECT_TRUE(std::isfinite(medio));
    EXPECT_GT(medio, 5.0);
    EXPECT_LT(medio, 30.0);
    // Con la rejilla del mapa.
    e.SetRectangulo({0, 100, 0, 100});
    const TSuperficie s = TSuperficie::Calcular(e, TAjustesSuperficie{});
    // 676 = 26 × 26 nodes, so index 25 is the last node, expected to fall on the corner (100, 100)
    // whose z is 5.
    EXPECT_NEAR(s.GetRejilla().Valor(25, 25), 5.0, 1e-9);
    EXPECT_EQ(s.GetRejilla().GetValores().size(), 676u);
}

TEST(TEcuacion3D_KrigingTest, PuntosCoincidentesFallan)
{
    TEcuacion3D_Kriging e({{0, 0, 1}, {5, 5, 2}, {3, 1, 4}, {5, 5, 3}});
    // Positions are reported 1-based: the second and fourth points both sit at (5, 5).
    EXPECT_THAT([&] { e.Preparar(); }, ::testing::ThrowsMessage<TExcepcion>(
                                           HasSubstr("2 y 4 están en la misma posición")));
    // Un solo punto: la matriz de distancias es nula.
    TEcuacion3D_Kriging uno({{1, 1, 7}});
    EXPECT_THAT([&] { uno.Preparar(); },
                ::testing::ThrowsMessage<TExcepcion>(HasSubstr("La Matriz No Es Invertible")));
}
} // namespace
