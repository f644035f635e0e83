// Fórmulas de tubería de Sarvel (2g = 19.62, sin transición).
#include "Modelo/HidraUtils.h"

#include "base/TErrorFluvanta.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace HidraUtils;

TEST(HidraUtilsTest, FactorDeFriccionLaminarYColebrook)
{
    EXPECT_DOUBLE_EQ(factorDeFriccion(0.1, 1e-5, 1999.0), 64.0 / 1999.0);
    // Sin fórmula de transición: a Re = 2000 ya es Colebrook. Valor por
    // bisección de Colebrook en calculos_referencia.py (friccion).
    const double f = factorDeFriccion(0.0254, 1.5e-6, 2000.0);
    const double a = -2.0 * std::log10(2.51 / (2000.0 * std::sqrt(f)) + 1.5e-6 / (3.7 * 0.0254));
    EXPECT_NEAR(f, 1.0 / (a * a), 1e-14);
    EXPECT_NEAR(f, 0.0494963479, 1e-9);
    EXPECT_THROW(factorDeFriccion(0.1, 1e-5, 0.0), TErrorAritmetico);
}

TEST(HidraUtilsTest, CaudalNuloNoPierde)
{
    EXPECT_EQ(perdidaFriccion(0.0254, 1.5e-6, 10.0, 0.0, 1.141e-6), 0.0);
    EXPECT_EQ(perdidaTotal(10.0, 1.141e-6, 1.5e-6, 2.0, 0.0, 0.05), 0.0);
    // Con signo: un caudal negativo pierde lo mismo con signo contrario.
    EXPECT_DOUBLE_EQ(perdidaTotal(100.0, 1.141e-6, 1.5e-6, 2.0, -0.002, 0.05),
                     -perdidaTotal(100.0, 1.141e-6, 1.5e-6, 2.0, 0.002, 0.05));
}

TEST(HidraUtilsTest, DisenoDeDiametroYDiametroMenor)
{
    // 2.5 L/s con 14.25 m en 300 m: 2 pulgadas no bastan, 2.5 sí (caso de la
    // red de ejemplo de calculos_referencia.py: el tubo 1 lleva 6.5 L/s y da 3).
    EXPECT_EQ(disenarDiametro(14.249901, 300.006667, 1.141e-6, 1.5e-6, 0.0, 0.0065), 3.0);
    EXPECT_EQ(disenarDiametro(10.0, 100.0, 1.141e-6, 1.5e-6, 0.0, 0.0), 2.0);
    // Ni 72 pulgadas: cabeza casi nula o negativa.
    EXPECT_EQ(disenarDiametro(1e-9, 1000.0, 1.141e-6, 1.5e-6, 0.0, 5.0), 0.0);
    EXPECT_EQ(disenarDiametro(-1.0, 1000.0, 1.141e-6, 1.5e-6, 0.0, 0.001), 0.0);

    EXPECT_EQ(diametroMenor(72.0), 60.0);
    EXPECT_EQ(diametroMenor(2.5), 2.0);
    EXPECT_EQ(diametroMenor(2.0), 2.0);
    EXPECT_EQ(diametroMenor(5.0), 5.0);
}

TEST(HidraUtilsTest, ViscosidadYRedondeo)
{
    EXPECT_DOUBLE_EQ(viscosidad(15.0), 1.141e-6);
    EXPECT_DOUBLE_EQ(viscosidad(0.0), 1.792e-6);
    EXPECT_DOUBLE_EQ(viscosidad(100.0), 0.292e-6);
    EXPECT_DOUBLE_EQ(redondear(1, 0.25), 0.2);
    EXPECT_DOUBLE_EQ(redondear(0, 2.5), 2.0);
    EXPECT_DOUBLE_EQ(redondear(0, 3.5), 4.0);
    EXPECT_DOUBLE_EQ(distancia(0, 0, 0, 3, 4, 12), 13.0);
}
