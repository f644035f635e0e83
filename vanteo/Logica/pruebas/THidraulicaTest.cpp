/*
 * Tests for the hydraulic formulas: water viscosity from temperature, the friction factor in each
 * Reynolds regime, head losses under Darcy–Weisbach, Swamee–Jain and Hazen–Williams, and several
 * derived quantities. The fixture TEcuacionesTest builds a two-node graph joined by a pipe, a
 * general purpose valve and a pump, each carrying a flow of 0.03 at time index 0. It then checks
 * the r, b and c loss coefficients that the equation singletons give each of them, the per-pipe
 * Hazen–Williams coefficient and its limits, and the errors raised when pump curve points are
 * missing.
 */
#include "Logica/THidraulica.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlTime.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/TGrafo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// The cases show two paths. 15.4 and 25.4 round to table degrees (15, 25) and return the table
// value. 12.3, 17.5 (which rounds to 18) and 22.5 (which rounds half-to-even to 22) return the
// polynomial at the unrounded temperature.
TEST(THidraulicaTest, ViscosidadPorTablaOPolinomio)
{
    auto polinomio = [](double t)
    {
        return 3.244e-14 * std::pow(t, 4) - 9.02e-12 * std::pow(t, 3) + 9.785e-10 * t * t
               - 5.485e-8 * t + 1.779e-6;
    };

    const struct
    {
        double t;
        double nu;
    } casos[] = {{20.0, 1.007e-6},        {15.4, 1.141e-6},
                 {12.0, polinomio(12.0)}, {12.3, polinomio(12.3)},
                 {17.5, polinomio(17.5)}, {100.0, 0.292e-6},
                 {0.0, 1.792e-6},         {22.5, polinomio(22.5)} /* 22.5 redondea al par: 22 */,
                 {25.4, 0.897e-6}};

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(THidraulica::CalcularViscosidad(c.t), c.nu, 1e-15);
    }
    // The default temperature is 15 °C, hence 1.141e-6. A rejected SetTemperatura leaves both the
    // temperature and the viscosity as they were.
    THidraulica h;
    EXPECT_DOUBLE_EQ(h.GetViscosidad(), 1.141e-6);
    EXPECT_THAT([&] { h.SetTemperatura(100.5); },
                ThrowsMessage<TExcepcion>("La temperatura debe estar entre 0 y 100 Grados Cº"));
    EXPECT_DOUBLE_EQ(h.GetTemperatura(), 15.0);
    EXPECT_DOUBLE_EQ(h.GetViscosidad(), 1.141e-6);
}

// Below 2000 the factor is laminar, 64/Re. At exactly 2000 it already equals 64/2000 = 0.032. From
// there up to 4000 it follows factorDeFriccionEdunlop.
TEST(THidraulicaTest, FactorDeFriccionPorRegimen)
{
    THidraulica h;
    const double d = 0.2;
    const double ks = 0.0002;

    const struct
    {
        double re;
        double esperado;
    } casos[] = {
        {1999.9, 64.0 / 1999.9},
        {2000.0, 0.032}, // la interpolación pasa por 64/2000
        {3000.0, THidraulica::factorDeFriccionEdunlop(d, ks, 3000.0)},
        {4000.0, THidraulica::factorDeFriccionEdunlop(d, ks, 4000.0)},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.re);
        EXPECT_NEAR(h.FactorDeFriccion(d, ks, c.re), c.esperado, 1e-12);
    }
    // Por encima, la raíz de Colebrook–White (no el iterado de la regla de
    // FactorColebrook, que queda a menos de su tolerancia).
    const double f = h.FactorDeFriccion(d, ks, 4000.1);
    EXPECT_NEAR(1.0 / std::sqrt(f)
                    + 2.0 * std::log10(ks / (3.7 * d) + 2.51 / (4000.1 * std::sqrt(f))),
                0.0, 1e-13);
    EXPECT_NEAR(f, THidraulica::factorDeFriccionColebrook(d, ks, 4000.1), 4e-6);
    // En Re = 4000 la transición llega al valor FA = (−0.86859·ln(e + 5.74/4000^0.9))^−2.
    const double fa =
        std::pow(-0.86859 * std::log(ks / d / 3.7 + 5.74 / std::pow(4000.0, 0.9)), -2.0);
    // At Re = 4000 the transition value equals FA computed independently. The regimes therefore
    // meet continuously there.
    EXPECT_NEAR(THidraulica::factorDeFriccionEdunlop(d, ks, 4000.0), fa, 1e-12);
    // A Reynolds number of zero is rejected, and the message reports the offending value.
    EXPECT_THAT(
        [&] { h.FactorDeFriccion(d, ks, 0.0); },
        ThrowsMessage<TExcepcion>(HasSubstr("[FactorDeFriccion]:\nEl Numero de Reynolds debe ser "
                                            "mayor a cero (Re = 0) (Logica/HidraulicaClass)")));
}

// Colebrook devuelve el primer iterado cuyo cambio respecto al anterior es <= 4e-6.
TEST(THidraulicaTest, ColebrookSeDetieneConLaRegla)
{
    // The loop rebuilds the stopping rule by hand. It starts from Swamee–Jain, applies the
    // Colebrook fixed-point step, and returns the first iterate that moved by at most 4e-6, or the
    // one reached after 50 steps.
    const double d = 0.3, ks = 1e-4, re = 2e5;
    double f0 = THidraulica::factorDeFriccionSJ(d, ks, re);
    double f1 = 0.0;
    for (int i = 0; i < 50; ++i)
    {
        f1 = std::pow(-2.0 * std::log10(ks / (3.7 * d) + 2.51 / (re * std::sqrt(f0))), -2.0);
        const bool para = std::fabs(f1 - f0) <= 4e-6;
        f0 = f1;
        if (para)
        {
            break;
        }
    }
    EXPECT_DOUBLE_EQ(THidraulica::factorDeFriccionColebrook(d, ks, re), f1);
    // Y cumple la ecuación de Colebrook con la tolerancia de la regla.
    const double residuo =
        1.0 / std::sqrt(f1) + 2.0 * std::log10(ks / (3.7 * d) + 2.51 / (re * std::sqrt(f1)));
    // Because the rule stops on the change in f rather than on the residual, only a looser 1e-3
    // bound on the residual is asserted.
    EXPECT_LT(std::fabs(residuo), 1e-3);
}

TEST(THidraulicaTest, PerdidasDeLasTresEcuaciones)
{
    THidraulica h;
    // Zero flow gives exactly 0, so the zero-velocity case never reaches the friction factor.
    EXPECT_EQ(h.PerdidasDarcy(100, 1e-4, 2, 0.0, 0.2), 0.0);
    // Darcy a mano: V = Q/A, f de Colebrook, h = (f L/D + Km) V|V|/2g; con signo.
    const double q = -0.03, d = 0.2, l = 100, ks = 1e-4, km = 2;
    const double v = q / (std::numbers::pi * d * d / 4);
    const double f = h.FactorDeFriccion(d, ks, std::fabs(v) * d / h.GetViscosidad());
    EXPECT_NEAR(h.PerdidasDarcy(l, ks, km, q, d), (f * l / d + km) * v * std::fabs(v) / (2 * 9.8),
                1e-12);
    // Swamee–Jain también en régimen laminar (Re = 500).
    const double qLaminar = 500 * h.GetViscosidad() * std::numbers::pi * d / 4;
    const double vl = qLaminar / (std::numbers::pi * d * d / 4);
    EXPECT_NEAR(h.PerdidasSJ(l, ks, 0, qLaminar, d),
                THidraulica::factorDeFriccionSJ(d, ks, 500) * l / d * vl * vl / (2 * 9.8), 1e-15);
    // Hazen–Williams con C = 130.
    EXPECT_NEAR(h.PerdidasHW(l, 130, 0, 0.03, d),
                10.672 * l * 0.03 * std::pow(0.03, 0.851)
                    / (std::pow(130, 1.851) * std::pow(d, 4.87)),
                1e-12);
    // The velocity reported is the one from the most recent loss call, Q/A with Q = 0.03.
    EXPECT_NEAR(h.GetVelocidadActual(), 0.03 / (std::numbers::pi * d * d / 4), 1e-12);
    EXPECT_THAT([&] { h.PerdidasDarcy(l, ks, km, q, 0.0); },
                ThrowsMessage<TExcepcion>(HasSubstr("El diámetro debe ser mayor que 0")));
}

TEST(THidraulicaTest, MagnitudesDerivadas)
{
    THidraulica h;
    // (14 − 10)·9806 = 39224. The pressure is the head difference times 9806.
    EXPECT_DOUBLE_EQ(THidraulica::Presion(10, 14), 4 * 9806.0);
    // The emitter flow is 2·√4 = 4. A negative pressure keeps the magnitude and flips the sign,
    // and a zero coefficient gives 0.
    EXPECT_DOUBLE_EQ(THidraulica::CaudalEmisor(0.5, 2, 4), 4.0);
    // Presión negativa: la misma ley con signo, nunca NaN; coeficiente 0 da 0.
    EXPECT_DOUBLE_EQ(THidraulica::CaudalEmisor(0.5, 2, -4), -4.0);
    EXPECT_EQ(THidraulica::CaudalEmisor(0.5, 0, -4), 0.0);
    // A zero flow gives a retention time of 0 instead of a division by zero.
    EXPECT_EQ(THidraulica::TiempoRetencion(100, 0.1, 0.0), 0.0);
    // Colebrook inverso: el diámetro hallado lleva el caudal pedido.
    const double dq = h.DiametroColebrook(1e-4, 500, 0, 5, 0.05);
    EXPECT_NEAR(h.CaudalColebrook(1e-4, 500, dq, 5), 0.05, 1e-4);

    // Sin pérdida disponible o con un caudal que ni 1.8288 m lleva, falla (antes
    // devolvía 1.8288 m en silencio).
    const struct
    {
        double hf, q;
        const char* mensaje;
    } casos[] = {{0.0, 0.05, "La pérdida de carga disponible debe ser mayor que 0"},
                 {-2.0, 0.05, "La pérdida de carga disponible debe ser mayor que 0"},
                 {5.0, 50.0, "Ningún diámetro hasta 1.8288 m lleva el caudal 50"}};

    // A non-positive available head, or a flow that no diameter up to 1.8288 m can carry, must
    // throw.
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT([&] { h.DiametroColebrook(1e-4, 500, 0, c.hf, c.q); },
                    ThrowsMessage<TExcepcion>(HasSubstr(c.mensaje)));
    }
}

namespace
{
// Red mínima: nudo "A" a 50 m, nudo "B"; un tubo, una válvula y una bomba entre ellos.
class TEcuacionesTest : public TPruebaConReloj
{
protected:
    // Each element gets a flow of 0.03 at time index 0, which is what the coefficient tests
    // evaluate. The pump points (H, Q) = (50, 0), (45, 0.05), (30, 0.1) fit H = α·Q² + β·Q + γ
    // with γ = 50, α = −2000 and β = 0.
    void SetUp() override
    {
        a = grafo.AddUnion(std::make_unique<TNodo>("A", &grafo, 0, 0, 0));
        grafo.AddUnion(std::make_unique<TNodo>("B", &grafo, 100, 0, 0));
        tubo = Como<TTubo>(grafo.AddArco(std::make_unique<TTubo>("T", grafo, "A", "B")));
        tubo->SetValores(0.2, 100, 1e-4, 1);
        tubo->SetCaudalEn(0, 0.03);
        vpg = static_cast<TValvulaPropositoGeneral*>(grafo.AddArco(
            std::make_unique<TValvulaPropositoGeneral>(grafo, TParametrosValvula{.id = "V",
                                                                                 .nodoInicial = "A",
                                                                                 .nodoFinal = "B",
                                                                                 .diametro = 0.2,
                                                                                 .longitud = 100,
                                                                                 .rugosidad = 1e-4,
                                                                                 .coefMenores = 1,
                                                                                 .cota = 0,
                                                                                 .posicion = 50})));
        // These are the valve's r, b and c, which the Darcy coefficients return unchanged.
        vpg->SetCoeficientes(500, 3, 2);
        vpg->SetCaudalEn(0, 0.03);
        bomba = Como<TBomba>(grafo.AddArco(std::make_unique<TBomba>("P", grafo, "A", "B")));
        bomba->SetValores(0.2, 100, 1e-4, 0);
        bomba->SetPuntos(50, 0, 45, 0.05, 30, 0.1);
        bomba->CalcularCoeficientes();
        bomba->SetCaudalEn(0, 0.03);
    }

    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    TUnion* a = nullptr;
    TTubo* tubo = nullptr;
    TValvulaPropositoGeneral* vpg = nullptr;
    TBomba* bomba = nullptr;
};
} // namespace

TEST_F(TEcuacionesTest, CoeficientesDeDarcyYHazenWilliams)
{
    // The curve fit traced in SetUp: the two equations 0.0025α + 0.05β = −5 and 0.01α + 0.1β = −20
    // give α = −2000 and β = 0.
    EXPECT_NEAR(bomba->GetAlpha(), -2000.0, 1e-9);
    EXPECT_NEAR(bomba->GetBeta(), 0.0, 1e-9);
    EXPECT_NEAR(bomba->GetGamma(), 50.0, 1e-9);

    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    const double h = dw.CalcularPerdidas(*tubo);
    // For a pipe, R is the loss divided by Q². For the pump, R also subtracts α (+2000) and C is
    // −γ, so the pump head enters as a negative loss.
    EXPECT_NEAR(dw.CoeficienteR(*tubo, 0), h / (0.03 * 0.03), 1e-9);
    EXPECT_DOUBLE_EQ(dw.CoeficienteR(*vpg, 0), 500.0);
    EXPECT_DOUBLE_EQ(dw.CoeficienteB(*vpg, 0), 3.0);
    EXPECT_DOUBLE_EQ(dw.CoeficienteC(*vpg, 0), 2.0);
    EXPECT_NEAR(dw.CoeficienteR(*bomba, 0), dw.CalcularPerdidas(*bomba) / (0.03 * 0.03) + 2000.0,
                1e-6);
    EXPECT_DOUBLE_EQ(dw.CoeficienteC(*bomba, 0), -50.0);

    // Hazen–Williams: la válvula y la bomba conservan sus términos; la pérdida
    // r·|Q|^0.852·Q + b·Q + c en el caudal actual es la misma que en Darcy.
    const auto& hw = TEcuacionHazen_Williams::Instance();
    const double q = 0.03;
    const double perdidaVpgHW = hw.CoeficienteR(*vpg, 0) * std::pow(q, 1.852)
                                + hw.CoeficienteB(*vpg, 0) * q + hw.CoeficienteC(*vpg, 0);
    EXPECT_NEAR(perdidaVpgHW, 500 * q * q + 3 * q + 2, 1e-12);
    const double perdidaBombaHW =
        hw.CoeficienteR(*bomba, 0) * std::pow(q, 1.852) + hw.CoeficienteC(*bomba, 0);
    EXPECT_NEAR(perdidaBombaHW, hw.CalcularPerdidas(*bomba) - (-2000 * q * q + 50), 1e-9);
    EXPECT_NEAR(hw.CoeficienteR(*tubo, 0), hw.CalcularPerdidas(*tubo) / std::pow(q, 1.852), 1e-9);
    EXPECT_EQ(hw.CoeficienteB(*tubo, 0), 0.0);

    // Swamee–Jain reports the same code as Darcy–Weisbach.
    EXPECT_EQ(TEcuacionSJ::Instance().GetCodigo(), "D-W");
    EXPECT_EQ(hw.GetCodigo(), "H-W");
    EXPECT_DOUBLE_EQ(hw.GetExponente(), 1.852);
}

// A pipe with no C of its own uses 130, and its loss matches PerdidasHWDe with C = 130.
TEST_F(TEcuacionesTest, HazenWilliamsConElCoeficienteDeCadaTubo)
{
    const auto& hw = TEcuacionHazen_Williams::Instance();
    // Un tubo que nunca fijó su C calcula con 130, exactamente como antes.
    EXPECT_EQ(tubo->GetCoeficienteHW(), 130.0);
    const double con130 = hw.CalcularPerdidas(*tubo);
    EXPECT_EQ(con130, THidraulica::Instance().PerdidasHWDe(100, 130, 1, 0.03, 0.2));

    // Con C = 100 la pérdida de fricción crece en (130/100)^1.851, el exponente de
    // C en la fórmula del programa (sin la pérdida menor).
    tubo->SetValorVariable("COEFICIENTE_HW", 100);
    EXPECT_EQ(tubo->GetValorVariable("COEFICIENTE_HW"), 100.0);
    // The minor loss does not depend on C, so it is removed before comparing. The friction part
    // then scales by (130/100)^1.851, since C enters as C^1.851 in the denominator.
    const double menor = THidraulica::Instance().PerdidasHWDe(100, 130, 1, 0.03, 0.2)
                         - THidraulica::Instance().PerdidasHWDe(100, 130, 0, 0.03, 0.2);
    EXPECT_NEAR((hw.CalcularPerdidas(*tubo) - menor) / (con130 - menor), std::pow(1.3, 1.851),
                1e-9);
    EXPECT_NEAR(hw.CoeficienteR(*tubo, 0), hw.CalcularPerdidas(*tubo) / std::pow(0.03, 1.852),
                1e-9);

    // Darcy–Weisbach no lo lee.
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    // Changing C leaves the Darcy–Weisbach loss bit-for-bit the same.
    const double dwAntes = dw.CalcularPerdidas(*tubo);
    tubo->SetCoeficienteHW(140);
    EXPECT_EQ(dw.CalcularPerdidas(*tubo), dwAntes);
}

TEST_F(TEcuacionesTest, CoeficienteHazenWilliamsFueraDeRangoSeRechaza)
{
    tubo->SetCoeficienteHW(120);
    // Zero, negative values, values above 300, NaN and infinity are all rejected. After each
    // rejection the stored value stays 120.
    const double casos[] = {0.0, -5.0, 300.5, std::nan(""), INFINITY};
    for (const double c : casos)
    {
        SCOPED_TRACE(c);
        EXPECT_THAT([&] { tubo->SetValorVariable("COEFICIENTE_HW", c); },
                    ThrowsMessage<TExcepcion>(
                        HasSubstr("El coeficiente de Hazen-Williams del tubo T debe ser mayor "
                                  "que 0 y no mayor que 300")));
        EXPECT_EQ(tubo->GetCoeficienteHW(), 120.0);
    }
    // 300 itself and a small positive value such as 1e-3 are accepted, so the valid range is 0 < C
    // ≤ 300.
    for (const double c : {300.0, 1e-3, 130.0})
    {
        tubo->SetCoeficienteHW(c);
        EXPECT_EQ(tubo->GetCoeficienteHW(), c);
    }
}

TEST_F(TEcuacionesTest, PuntosDeBombaQueFaltan)
{
    // A point counts as missing when both its head and flow are zero. The last case has H1 and H2
    // at zero but non-zero flows, so it gets the head-specific message instead. Every message
    // follows the same "Imposible calcular" prefix.
    const struct
    {
        double h1, q1, h2, q2, h3, q3;
        const char* mensaje;
    } casos[] = {
        {0, 0, 45, 0.05, 30, 0.1, "Falta un punto de la curva cabeza - caudal de la bomba P"},
        {0, 0, 0, 0, 30, 0.1, "Faltan dos puntos de la curva cabeza - caudal de la bomba P"},
        {0, 0, 0, 0, 0, 0, "Faltan los puntos de la curva cabeza - caudal de la bomba P"},
        {50, 0, 45, 0.05, 0, 0, "Falta un punto de la curva cabeza - caudal de la bomba P"},
        {0, 0.01, 0, 0.05, 30, 0.1, "H1 o H2 de la bomba P debe ser diferente de 0"},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        bomba->SetPuntos(c.h1, c.q1, c.h2, c.q2, c.h3, c.q3);
        EXPECT_THAT(
            [&] { bomba->CalcularCoeficientes(); },
            ThrowsMessage<TExcepcion>(
                std::string("Imposible calcular los coeficientes de la bomba P\n") + c.mensaje));
    }
}
