#include "Nucleo/HidraUtils.h"

#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace HidraUtils;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
constexpr double NU_AGUA_20 = 0.001005 / 998.2; // m²/s

double Area(double D)
{
    return std::numbers::pi * D * D / 4.0;
}

// Residuo de Colebrook-White: 1/√f + 2 log10(ks/(3.7 D) + 2.51/(Re √f)).
double ResiduoColebrook(double f, double rugosidadRelativa, double Re)
{
    return 1.0 / std::sqrt(f)
           + 2.0 * std::log10(rugosidadRelativa / 3.7 + 2.51 / (Re * std::sqrt(f)));
}
} // namespace

TEST(HidraUtilsTest, FactorDeFriccionPorZonas)
{
    const double D = 0.1;
    const double ks = 1e-5; // ks/D = 1e-4
    EXPECT_DOUBLE_EQ(factorDeFriccion(D, ks, 1999.9), 64.0 / 1999.9);
    // La interpolación cúbica empalma con 64/Re en 2000 (0.032) y vale FA en
    // 4000: FA = (-0.86859 ln(1e-4/3.7 + 5.74/4000^0.9))^-2 = 0.0406677 (a mano).
    EXPECT_NEAR(factorDeFriccion(D, ks, 2000.0), 0.032, 1e-12);
    EXPECT_NEAR(factorDeFriccion(D, ks, 4000.0), 0.0406677393, 1e-9);
    // Por encima de 4000, Colebrook-White resuelto (31 sustituciones bastan).
    for (const double Re : {4000.1, 1e5, 1e8})
    {
        SCOPED_TRACE(Re);
        EXPECT_NEAR(ResiduoColebrook(factorDeFriccion(D, ks, Re), ks / D, Re), 0.0, 1e-9);
    }
}

TEST(HidraUtilsTest, FactorDeFriccionFallaConEtiqueta)
{
    EXPECT_THAT([] { factorDeFriccion(0.1, 1e-5, 0.0); },
                ThrowsMessage<TErrorAritmetico>(StartsWith("[factorDeFriccion]:\n")));
    // Rugosidad negativa enorme: logaritmo de un negativo en la transición
    EXPECT_THAT(
        [] { factorDeFriccion(0.1, -10.0, 3000.0); },
        ThrowsMessage<TErrorAritmetico>(StartsWith(
            "[factorDeFriccion]:\n[factorDeFriccionEdunlop]:\nRe = 3000\nKs = -10\nd = 0.1")));
}

TEST(HidraUtilsTest, PerdidaTotalConSignoYCaudalNulo)
{
    const double h = perdidaTotal(100, NU_AGUA_20, 1.5e-6, 2.0, 0.01, 0.1);
    EXPECT_GT(h, 0.0);
    EXPECT_DOUBLE_EQ(perdidaTotal(100, NU_AGUA_20, 1.5e-6, 2.0, -0.01, 0.1), -h);
    EXPECT_EQ(perdidaTotal(100, NU_AGUA_20, 1.5e-6, 2.0, 0.0, 0.1), 0.0);
    // Coherencia con la velocidad de Colebrook: la pérdida por fricción de
    // esa velocidad es la hf de partida.
    const double V = velocidadColebrook(NU_AGUA_20, 1.5e-6, 100, 0.1, 3.0);
    EXPECT_NEAR(perdidaTotal(100, NU_AGUA_20, 1.5e-6, 0.0, V * Area(0.1), 0.1), 3.0, 1e-9);
}

TEST(HidraUtilsTest, CaudalConMenoresResuelveHfMasHmIgualH)
{
    struct Caso
    {
        double L, D, km, H, ks, esperado; // esperado en L/s, bisección en calculos_referencia.py
    };

    const Caso casos[]{
        // Pérdidas menores mayores que las de fricción: el punto fijo no sirve
        // y el resultado de sólo fricción (43.2 L/s) sería falso.
        {20, 0.1, 10, 5, 0.03e-3, 21.2208},
        // Pérdidas menores pequeñas: converge el punto fijo.
        {1000, 0.2, 2, 10, 0.03e-3, -1},
    };
    for (const auto& c : casos)
    {
        const double Q = caudalConMenores(c.H, c.L, NU_AGUA_20, c.ks, c.km, c.D);
        if (c.esperado > 0)
        {
            EXPECT_NEAR(Q * 1000, c.esperado, 1e-3);
        }
        // En todo caso la cabeza se reparte entera entre fricción y menores.
        EXPECT_NEAR(perdidaTotal(c.L, NU_AGUA_20, c.ks, c.km, Q, c.D), c.H, 2e-4 * c.H);
    }
    EXPECT_EQ(caudalConMenores(0.0, 20, NU_AGUA_20, 0.03e-3, 10, 0.1), 0.0);
    EXPECT_EQ(caudalConMenores(1e-5, 20, NU_AGUA_20, 0.03e-3, 0, 0.1),
              velocidadColebrook(NU_AGUA_20, 0.03e-3, 20, 0.1, 1e-5) * Area(0.1));
}

TEST(HidraUtilsTest, DisenarDiametroConYSinLista)
{
    const EstructuraVector lista{0.1, 0.15, 0.2};
    // Un caudal que 0.1 m ya transporta devuelve el primero
    EXPECT_EQ(disenarDiametro(true, lista, 10, 0, 100, NU_AGUA_20, 1.5e-6, 1, 0.001), 0.1);
    const double Qmedio = caudalConMenores(10, 100, NU_AGUA_20, 1.5e-6, 1, 0.15) * 0.99;
    EXPECT_EQ(disenarDiametro(true, lista, 10, 0, 100, NU_AGUA_20, 1.5e-6, 1, Qmedio), 0.15);
    // Sin lista avanza de 0.1 mm: el resultado transporta Qd y el anterior no
    const double D = disenarDiametro(false, {}, 10, 0.05, 100, NU_AGUA_20, 1.5e-6, 1, Qmedio);
    EXPECT_GE(caudalConMenores(10, 100, NU_AGUA_20, 1.5e-6, 1, D), Qmedio * (1 - 1e-4));
    EXPECT_LT(caudalConMenores(10, 100, NU_AGUA_20, 1.5e-6, 1, D - 0.0001), Qmedio);
    EXPECT_LE(D, 0.15);
}

TEST(HidraUtilsTest, DisenarDiametroSinSolucionAvisaEnVezDeLeerFueraDeLaLista)
{
    const char* const mensaje = "No hay un diámetro que pueda transportar ese caudal.";
    EXPECT_THAT(
        [] {
            disenarDiametro(true, {0.1, 0.15}, 10, 0, 100, NU_AGUA_20, 1.5e-6, 1, 5.0);
        },
        ThrowsMessage<TErrorFluvanta>(HasSubstr(mensaje)));
    EXPECT_THAT([] { disenarDiametro(false, {}, 0.0, 0.05, 100, NU_AGUA_20, 1.5e-6, 1, 0.01); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr(mensaje)));
    EXPECT_THAT([] { disenarDiametro(true, {}, 10, 0, 100, NU_AGUA_20, 1.5e-6, 1, 0.01); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr(mensaje)));
}

TEST(HidraUtilsTest, RedondearDecimalesYSumarRango)
{
    struct Caso
    {
        int n;
        double x, esperado;
    };

    const Caso casos[]{{2, 1e-7, 0.0},     {1, 0.25, 0.2}, {1, 0.35, 0.4}, {2, 1.005, 1.0},
                       {3, -2.0004, -2.0}, {0, 2.5, 2.0},  {2, 1e12, 1e12}};
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(redondearDecimales(c.n, c.x), c.esperado);
    }
    const EstructuraVector v{1, 2, 3, 4};
    EXPECT_EQ(sumarRango(v, 1, 2), 5.0);
    EXPECT_EQ(sumarRango(v, 2, 1), 0.0);
}
