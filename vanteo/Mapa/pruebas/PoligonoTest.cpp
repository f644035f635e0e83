#include "Comun/Excepciones.h"
#include "Mapa/Parpadeo.h"
#include "Mapa/TConstructorPoligono.h"
#include "Mapa/TPoligono.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
TPoligono De(const std::vector<std::pair<double, double>>& puntos)
{
    std::vector<TVerticeVO> v;
    for (const auto& [x, y] : puntos)
    {
        v.emplace_back(std::to_string(v.size() + 1), x, y);
    }
    return TPoligono(std::move(v));
}

TEST(TPoligonoTest, MetodoRadiacion)
{
    const TPoligono cuadrado = De({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(cuadrado.Contiene(5, 5));
    EXPECT_FALSE(cuadrado.Contiene(15, 5)); // fuera del rectángulo
    EXPECT_FALSE(cuadrado.Contiene(-0.1, 5));
    // El sentido de dibujo no importa, ni que falte repetir el primer vértice.
    EXPECT_TRUE(De({{0, 10}, {10, 10}, {10, 0}, {0, 0}}).Contiene(5, 5));
    // En forma de L: la muesca está dentro del rectángulo pero fuera del polígono.
    const TPoligono ele = De({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(ele.Contiene(2, 8));
    EXPECT_TRUE(ele.Contiene(8, 2));
    EXPECT_FALSE(ele.Contiene(8, 8));
    // Una estrella que se cruza: el centro está rodeado dos veces (±4π), fuera.
    const TPoligono estrella = De({{0, 10}, {6, -8}, {-9.5, 3}, {9.5, 3}, {-6, -8}, {0, 10}});
    EXPECT_FALSE(estrella.Contiene(0, 0));
    EXPECT_TRUE(estrella.Contiene(0, 8));

    EXPECT_THROW(De({{0, 0}, {1, 1}}), TExcepcion);
    EXPECT_THROW(De({{0, 0}, {1, std::numeric_limits<double>::infinity()}, {2, 0}}), TExcepcion);
}

TEST(TConstructorPoligonoTest, CierraCercaDelPrimeroConCuatroVertices)
{
    TConstructorPoligono c;
    // Con tres vértices un clic junto al primero es un vértice más.
    EXPECT_FALSE(c.Agregar(0, 0));
    EXPECT_FALSE(c.Agregar(10, 0));
    EXPECT_FALSE(c.Agregar(10, 10));
    // A 10 unidades justas no cierra.
    EXPECT_FALSE(c.Agregar(0, 10));
    ASSERT_EQ(c.GetVertices().size(), 4u);
    try
    {
        c.Agregar(std::numeric_limits<double>::quiet_NaN(), 1);
        FAIL();
    }
    catch (const TExcepcion& e)
    {
        EXPECT_THAT(e.what(), ::testing::StartsWith("No se pudo agregar el vértice"));
    }
    EXPECT_EQ(c.GetVertices().size(), 4u);
    const std::optional<TPoligono> p = c.Agregar(3, 4); // a 5 del primero
    ASSERT_TRUE(p);
    ASSERT_EQ(p->GetVertices().size(), 5u);
    EXPECT_EQ(p->GetVertices().back().GetX(), 0.0);
    EXPECT_EQ(p->GetVertices().back().GetY(), 0.0);
    EXPECT_TRUE(p->Contiene(5, 5));
    EXPECT_TRUE(c.GetVertices().empty());
    // El siguiente polígono empieza de cero.
    EXPECT_FALSE(c.Agregar(3, 4));
    EXPECT_EQ(c.GetVertices().size(), 1u);
}

TEST(ParpadeoTest, VisibleEnLosMultiplosDelPeriodo)
{
    const struct
    {
        long long ms;
        int periodo;
        bool visible;
    } casos[] = {
        {0, 2, true},    {999, 2, true},   {1000, 2, false}, {1999, 2, false},
        {2000, 2, true}, {5500, 2, false}, {-300, 2, true},  {1000, 3, false},
        {3000, 3, true}, {1000, 1, true},  {7000, 0, true},
    };

    for (const auto& c : casos)
    {
        EXPECT_EQ(MarcadorVisible(c.ms, c.periodo), c.visible) << c.ms << " " << c.periodo;
    }
}
} // namespace
