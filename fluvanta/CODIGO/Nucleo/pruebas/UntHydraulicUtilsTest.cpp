#include "Nucleo/UntHydraulicUtils.h"

#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

using namespace UntHydraulicUtils;

namespace
{
// Ejemplo 2.2: D = 150 mm, ks = 1.5E-6 m, Q = 42 L/s, agua a 15 ºC.
// ν = 0.00114/999.1 = 1.141027e-6 m²/s; Re = 4Q/(πDν) = 312 444.05.
constexpr double D_22 = 0.15;
constexpr double KS_22 = 1.5e-6;
const double RE_22 = numeroReynolds(D_22, 0.042, 0.00114 / 999.1);
} // namespace

TEST(UntHydraulicUtilsTest, FactorDelEjemplo22PorAmbosMetodos)
{
    EXPECT_NEAR(RE_22, 312444.05, 0.01);
    // Colebrook resuelto por bisección en calculos_referencia.py: f = 0.01446034
    const auto newton = factorFriccionNewton(6, 0.001, RE_22, KS_22, D_22);
    EXPECT_TRUE(newton.mensaje.empty());
    EXPECT_EQ(newton.iteraciones, 6);
    EXPECT_NEAR(newton.f, 0.0144603, 1e-6);
    const auto raphson = factorFriccionNewtonRaphson(6, 0.001, RE_22, KS_22, D_22);
    EXPECT_TRUE(raphson.mensaje.empty());
    EXPECT_EQ(raphson.iteraciones, 4);
    EXPECT_NEAR(raphson.f, 0.0144603, 1e-6);
    // Tolerancia 1: Newton para en la primera pasada (|0.01446 - 0.001| < 1);
    // Newton-Raphson salta de x = 31.6 a 8.3 y para en la segunda.
    EXPECT_EQ(factorFriccionNewton(0, 0.001, RE_22, KS_22, D_22).iteraciones, 1);
    EXPECT_EQ(factorFriccionNewtonRaphson(0, 0.001, RE_22, KS_22, D_22).iteraciones, 2);
}

TEST(UntHydraulicUtilsTest, RamaLaminarYTolerancias)
{
    for (const auto metodo : {&factorFriccionNewton, &factorFriccionNewtonRaphson})
    {
        const auto laminar = metodo(6, 123.0, 2100.0, KS_22, D_22);
        EXPECT_DOUBLE_EQ(laminar.f, 64.0 / 2100.0);
        EXPECT_EQ(laminar.iteraciones, 0);
        EXPECT_GT(metodo(6, 0.001, 2100.5, KS_22, D_22).iteraciones, 0);
        // 0 decimales: tolerancia 1, termina a más tardar en la segunda pasada
        EXPECT_LE(metodo(0, 0.001, RE_22, KS_22, D_22).iteraciones, 2);
        // Una tolerancia inalcanzable se corta en 1002 pasadas con su mensaje
        const auto tope = metodo(400, 0.001, RE_22, KS_22, D_22);
        EXPECT_EQ(tope.iteraciones, 1002);
        EXPECT_THAT(tope.mensaje, ::testing::HasSubstr("1000 iteraciones"));
    }
}

TEST(UntHydraulicUtilsTest, FactorConDatosImposiblesLanzaAritmetico)
{
    // ks negativa que hace negativo el argumento del logaritmo
    EXPECT_THROW(factorFriccionNewton(6, 0.001, RE_22, -1.0, D_22), TErrorAritmetico);
    EXPECT_THROW(factorFriccionNewtonRaphson(6, 0.001, RE_22, -1.0, D_22), TErrorAritmetico);
    EXPECT_THROW(numeroReynolds(0.0, 0.01, 1e-6), TErrorAritmetico);
}

TEST(UntHydraulicUtilsTest, VelocidadesFallanFueraDeDominio)
{
    double V = -1;
    EXPECT_FALSE(velocidadEc23(V, 998.2, 0.001005, 1.5e-6, 730, 0.0, 0.293));
    EXPECT_FALSE(velocidadEc23(V, 998.2, 0.001005, 1.5e-6, 730, -1.0, 0.293));
    EXPECT_TRUE(velocidadEc23(V, 998.2, 0.001005, 1.5e-6, 730, 30.0, 0.293));
    EXPECT_GT(V, 0.0);
    EXPECT_FALSE(velocidadEc26(V, 0.0, 0.0, 0.0, 10.0));
    EXPECT_FALSE(velocidadEc26(V, 2.0, 11.0, 0.0, 10.0));
    ASSERT_TRUE(velocidadEc26(V, 2.0, 0.0, 0.0, 10.0));
    EXPECT_DOUBLE_EQ(V, std::sqrt(10.0 * 19.612 / 2.0));
}

TEST(UntHydraulicUtilsTest, ComprobarTuberiaDelEjemplo21)
{
    // Bisección de hf + km V(hf)²/2g = 43.5 (calculos_referencia.py):
    // Q = 312.4299 L/s, hf = 30.5814 m, hm = 12.9186 m
    const auto r = comprobarTuberia(0.0, 11.8, 1.5e-6, 730, 0.293, 998.2, 0.001005, 43.5);
    ASSERT_TRUE(r.mensaje.empty()) << r.mensaje;
    EXPECT_NEAR(r.Q * 1000, 312.4299, 1e-3);
    EXPECT_NEAR(r.hf, 30.5814, 1e-3);
    EXPECT_NEAR(r.hm, 12.9186, 1e-3);
    EXPECT_NEAR(r.hf + r.hm, 43.5, 1e-6);
    EXPECT_GT(r.iteraciones, 1);
}

TEST(UntHydraulicUtilsTest, ComprobarTuberiaCasosLimite)
{
    EXPECT_EQ(comprobarTuberia(5.0, 1, 1e-5, 10, 0.1, 1000, 0.001, 5.0).mensaje,
              "Error resolviendo la ecuacion 2.3");
    EXPECT_EQ(comprobarTuberia(6.0, 1, 1e-5, 10, 0.1, 1000, 0.001, 5.0).mensaje,
              "Error en el dato:  Cabeza Total");
    // La raíz está por debajo de ΔH/10: el paso decimal no debe caer en hf = 0.
    // Bisección: hf = 0.024215 m, Q = 69.912 L/s (calculos_referencia.py)
    const auto r = comprobarTuberia(0.0, 200, 1.5e-6, 10, 0.3, 998.2, 0.001005, 10.0);
    ASSERT_TRUE(r.mensaje.empty()) << r.mensaje;
    EXPECT_NEAR(r.hf, 0.024215, 1e-5);
    EXPECT_NEAR(r.Q * 1000, 69.912, 1e-2);
}
