#include "Mapa/TClasesColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TClasesColorTest, ClaseDeCadaValor)
{
    // Cortes desordenados (escala por posición) con un NaN que se descarta.
    const TClasesColor clases({20.0, 0.0, kNaN, 10.0, 40.0, 30.0});
    ASSERT_EQ(clases.NumClases(), 4);
    EXPECT_EQ(clases.GetCortes(), (std::vector<double>{0, 10, 20, 30, 40}));

    const struct
    {
        double valor;
        int clase;
    } casos[] = {
        {-5.0, 0}, {0.0, 0},  {9.999, 0}, {10.0, 1}, {25.0, 2},  {30.0, 3},
        {40.0, 3}, {41.0, 3}, {-kInf, 0}, {kInf, 3}, {kNaN, -1},
    };

    for (const auto& c : casos)
    {
        EXPECT_EQ(clases.Clase(c.valor), c.clase) << c.valor;
    }
    EXPECT_EQ(clases.Clases({5.0, 35.0, kNaN}), (std::vector<int>{0, 3, -1}));
}

TEST(TClasesColorTest, CortesDegenerados)
{
    // Todos los valores iguales: los cortes coinciden y el valor cae en la última clase.
    const TClasesColor iguales({5.0, 5.0, 5.0});
    EXPECT_EQ(iguales.NumClases(), 2);
    EXPECT_EQ(iguales.Clase(5.0), 1);
    EXPECT_EQ(iguales.Clase(4.0), 0);
    // Menos de dos cortes: no hay clases.
    EXPECT_EQ(TClasesColor({}).Clase(1.0), -1);
    EXPECT_EQ(TClasesColor({3.0, kNaN}).Clase(3.0), -1);
}
} // namespace
