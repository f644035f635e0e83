#include "CalculoHidraulico/Friccion.h"

#include "Comun/Excepciones.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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
