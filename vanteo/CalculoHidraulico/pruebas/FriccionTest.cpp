#include "CalculoHidraulico/Friccion.h"

#include "Comun/Excepciones.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// En régimen laminar la pérdida de Darcy–Weisbach es la de Hagen–Poiseuille,
// h = 128·ν·L·Q/(g·π·D⁴): sigue a la viscosidad y a la gravedad del fluido que
// se le da (no a ningún estado del proceso) y cambia de signo con el caudal.
TEST(FriccionTest, DarcyLaminarEsHagenPoiseuilleConElFluidoDado)
{
    const TDatosFriccion tubo{1000.0, 1e-4, 0.0, 0.1};
    for (const TFluido fluido : {TFluido{}, TFluido{2.5e-6, 9.81, 0.9}})
    {
        SCOPED_TRACE(fluido.viscosidad);
        const double q = 1e-5; // Re ≈ 112 con agua a 15 °C
        const double esperada = 128.0 * fluido.viscosidad * tubo.longitud * q
                                / (fluido.gravedad * std::numbers::pi * std::pow(tubo.diametro, 4));
        EXPECT_NEAR(friccion::PerdidasDarcy(tubo, q, fluido), esperada, 1e-12 * esperada);
        EXPECT_DOUBLE_EQ(friccion::PerdidasDarcy(tubo, -q, fluido),
                         -friccion::PerdidasDarcy(tubo, q, fluido));
    }
    EXPECT_DOUBLE_EQ(TFluido{}.PesoEspecifico(), 9800.0);
}

// El factor turbulento es la raíz de Colebrook–White hasta el redondeo, y
// por eso una función suave de Re: en un barrido fino, de tubos lisos a
// rugosos, baja siempre y su pendiente es la de PendienteFactor. El iterado que
// se detiene con un cambio de 4e-6 salta donde cambia su número de
// iteraciones, y con esos saltos el cálculo de una red grande no convergía.
TEST(FriccionTest, ColebrookResueltoEsSuaveEnRe)
{
    const double d = 0.3;
    for (const double ks : {1e-6, 1e-4, 3e-3})
    {
        SCOPED_TRACE(ks);
        double anterior = 1.0;
        for (double re = 4001.0; re < 2e6; re *= 1.003)
        {
            const double f = friccion::FactorDeFriccion(d, ks, re);
            const double x = 1.0 / std::sqrt(f);
            ASSERT_NEAR(x + 2.0 * std::log10(ks / (3.7 * d) + 2.51 * x / re), 0.0, 1e-12 * x) << re;
            ASSERT_LT(f, anterior) << re;
            anterior = f;
            const double e = 1e-4;
            const double numerica = std::log(friccion::FactorDeFriccion(d, ks, re * (1.0 + e))
                                             / friccion::FactorDeFriccion(d, ks, re * (1.0 - e)))
                                    / std::log((1.0 + e) / (1.0 - e));
            ASSERT_NEAR(friccion::PendienteFactor(d, ks, re, f), numerica, 1e-6) << re;
        }
    }
    // Desde cualquier semilla (la raíz de otra pasada, una lejana o ninguna)
    // se llega a la misma raíz, que queda como semilla de la pasada siguiente.
    const TFluido agua;
    const TDatosFriccion tubo{500.0, 1e-4, 1.0, 0.3};
    for (const double q : {0.02, 0.3, -0.5})
    {
        SCOPED_TRACE(q);
        const auto [h, m] = friccion::PerdidasDarcyConPendiente(tubo, q, agua);
        for (const double inicial : {std::numeric_limits<double>::quiet_NaN(), 0.5, 7.0, 80.0})
        {
            double semilla = inicial;
            const auto [hs, ms] = friccion::PerdidasDarcyConPendienteDesde(tubo, q, agua, semilla);
            EXPECT_NEAR(hs, h, 1e-13 * std::fabs(h)) << inicial;
            EXPECT_NEAR(ms, m, 1e-12) << inicial;
            const double re =
                std::fabs(q) / (std::numbers::pi * 0.3 * 0.3 / 4) * 0.3 / agua.viscosidad;
            EXPECT_NEAR(semilla, 1.0 / std::sqrt(friccion::FactorDeFriccion(0.3, 1e-4, re)),
                        1e-12 * semilla)
                << inicial;
        }
    }
}

// En turbulento pleno Swamee–Jain queda a menos de un 2 % de Colebrook;
// Hazen–Williams no mira la viscosidad y sus pérdidas menores sí la gravedad.
TEST(FriccionTest, LeyesTurbulentasYPerdidasMenores)
{
    const TDatosFriccion tubo{500.0, 1e-4, 0.0, 0.2};
    const TFluido agua;
    const double darcy = friccion::PerdidasDarcy(tubo, 0.05, agua);
    EXPECT_NEAR(friccion::PerdidasSwameeJain(tubo, 0.05, agua), darcy, 0.02 * darcy);
    const TDatosFriccion hw{500.0, 130.0, 2.0, 0.2};
    const TFluido viscoso{1e-4, 9.8, 1.0};
    EXPECT_DOUBLE_EQ(friccion::PerdidasHazenWilliams(hw, 0.05, agua),
                     friccion::PerdidasHazenWilliams(hw, 0.05, viscoso));
    const double v = 0.05 / (std::numbers::pi * 0.01);
    const TFluido otraGravedad{1.141e-6, 4.9, 1.0};
    EXPECT_NEAR(friccion::PerdidasHazenWilliams(hw, 0.05, otraGravedad)
                    - friccion::PerdidasHazenWilliams(hw, 0.05, agua),
                2.0 * v * v / (2.0 * 4.9) - 2.0 * v * v / (2.0 * 9.8), 1e-12);
}

TEST(FriccionTest, DatosNoValidosConSuMensaje)
{
    const TFluido agua;
    EXPECT_THAT(
        [&] {
            friccion::PerdidasDarcy({100.0, 1e-4, 0.0, 0.0}, 0.01, agua);
        },
        ThrowsMessage<TExcepcion>(HasSubstr("[PerdidasDarcy]:\nEl diámetro debe ser mayor")));
    EXPECT_THAT(
        [&] {
            friccion::PerdidasHazenWilliams({100.0, 0.0, 0.0, 0.1}, 0.01, agua);
        },
        ThrowsMessage<TExcepcion>(HasSubstr("coeficiente de Hazen-Williams")));
    EXPECT_THAT([] { friccion::FactorDeFriccion(0.1, 1e-4, 0.0); },
                ThrowsMessage<TExcepcion>(HasSubstr("[FactorDeFriccion]:\n")));
}

// Las ecuaciones de fricción y THidraulica delegan en las mismas funciones con
// el fluido de THidraulica: el mismo número, bit a bit, en los tres regímenes.
TEST(FriccionTest, EcuacionesYTHidraulicaDelegan)
{
    const THidraulica& h = THidraulica::Instance();
    const TFluido fluido{h.GetViscosidad(), h.GetGravedad(), h.GetDensidadRelativa()};
    const TDatosFriccion tubo{300.0, 1e-4, 1.5, 0.15};
    const TDatosFriccion tuboHW{300.0, 130.0, 1.5, 0.15};
    for (const double q : {1e-5, 3e-4, 0.04, -0.04})
    {
        SCOPED_TRACE(q);
        EXPECT_EQ(TEcuacionDarcy_Weissbach::Instance().PerdidasTubo(tubo, q),
                  friccion::PerdidasDarcy(tubo, q, fluido));
        EXPECT_EQ(TEcuacionSJ::Instance().PerdidasTubo(tubo, q),
                  friccion::PerdidasSwameeJain(tubo, q, fluido));
        EXPECT_EQ(TEcuacionHazen_Williams::Instance().PerdidasTubo(tuboHW, q),
                  friccion::PerdidasHazenWilliams(tuboHW, q, fluido));
        EXPECT_EQ(h.PerdidasDarcy(300.0, 1e-4, 1.5, q, 0.15),
                  friccion::PerdidasDarcy(tubo, q, fluido));
    }
}

// La pendiente relativa (dh/dQ)·Q/h con que el solucionador da su paso de
// Newton es la derivada de la pérdida que él mismo evalúa: la comparamos con
// la diferencia centrada de ln h frente a ln Q en cada régimen (laminar,
// transición de Dunlop, turbulento liso y rugoso, con y sin pérdidas
// menores), para Darcy–Weisbach y Swamee–Jain y desde las ecuaciones, que dan
// además el mismo r que CoeficienteRTubo. Hazen–Williams da su exponente.
TEST(FriccionTest, PendienteEsLaDerivadaDeLaPerdida)
{
    const TFluido agua;

    struct TCaso
    {
        const char* regimen;
        TDatosFriccion tubo;
        double q;
    };

    // Re = 4·Q/(π·D·ν): con D = 0.1, Q = 1e-5 da 112; 2.7e-4, 3 000; 0.02, 2.2e5.
    const TCaso casos[] = {
        {"laminar", {1000.0, 1e-4, 0.0, 0.1}, 1e-5},
        {"laminar con menores", {1000.0, 1e-4, 5.0, 0.1}, 1e-5},
        {"transición", {1000.0, 1e-4, 0.0, 0.1}, 2.7e-4},
        {"transición rugosa", {1000.0, 5e-3, 2.0, 0.1}, 3.3e-4},
        {"turbulento liso", {1000.0, 1e-6, 0.0, 0.1}, 0.02},
        {"turbulento rugoso", {1000.0, 5e-3, 0.0, 0.1}, 0.05},
        {"turbulento con menores", {200.0, 1e-4, 10.0, 0.3}, -0.08},
    };
    using TLey = friccion::TPerdidaConPendiente (*)(const TDatosFriccion&, double, const TFluido&);
    using TPerdida = double (*)(const TDatosFriccion&, double, const TFluido&);
    const std::pair<TLey, TPerdida> leyes[] = {
        {friccion::PerdidasDarcyConPendiente, friccion::PerdidasDarcy},
        {friccion::PerdidasSwameeJainConPendiente, friccion::PerdidasSwameeJain}};
    const TGenericEcuacionFriccion* ecuaciones[] = {&TEcuacionDarcy_Weissbach::Instance(),
                                                    &TEcuacionSJ::Instance()};
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.regimen);
        for (std::size_t k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k == 0 ? "Darcy" : "Swamee-Jain");
            const auto [ley, perdida] = leyes[k];
            const auto [h, m] = ley(c.tubo, c.q, agua);
            EXPECT_EQ(h, perdida(c.tubo, c.q, agua));
            const double e = 1e-3;
            const double numerica = std::log(perdida(c.tubo, c.q * (1.0 + e), agua)
                                             / perdida(c.tubo, c.q * (1.0 - e), agua))
                                    / std::log((1.0 + e) / (1.0 - e));
            EXPECT_NEAR(m, numerica, 2e-3);
            double desdeEcuacion = 0.0;
            EXPECT_EQ(ecuaciones[k]->CoeficienteYPendienteTubo(c.tubo, c.q, agua, desdeEcuacion),
                      ecuaciones[k]->CoeficienteRTubo(c.tubo, c.q, agua));
            EXPECT_EQ(desdeEcuacion, m);
        }
    }
    const TDatosFriccion hw{300.0, 130.0, 0.0, 0.15};
    double pendiente = 0.0;
    EXPECT_EQ(
        TEcuacionHazen_Williams::Instance().CoeficienteYPendienteTubo(hw, 0.01, agua, pendiente),
        TEcuacionHazen_Williams::Instance().CoeficienteRTubo(hw, 0.01, agua));
    EXPECT_EQ(pendiente, 1.852);
}
