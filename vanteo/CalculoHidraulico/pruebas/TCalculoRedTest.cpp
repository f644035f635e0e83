#include "CalculoHidraulico/TCalculoRed.h"

#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoGradiente.h"
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TBomba.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlTime.h"
#include "Logica/TControlesRed.h"
#include "Logica/TCurva.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TValvula.h"
#include "Logica/pruebas/TPruebaConReloj.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
constexpr double kGamma = 9806.0; // Pa por metro de columna de agua

// Pérdida por fricción de un arco con el caudal dado (Darcy–Weisbach).
double Friccion(const TTubo& t, double q)
{
    return TEcuacionDarcy_Weissbach::Instance().PerdidasConCaudal(t, q);
}

class TCalculoRedTest : public TPruebaConReloj
{
protected:
    void SetUp() override
    {
        TSimulacion::GetInstance().Reiniciar();
        control.SetCalculator("SPARSE_SOLVER");
        control.SetEcuacion("DARCY-WEISSBACH");
    }

    void TearDown() override
    {
        TControlDinamico::Instance().SetPatrones(nullptr);
        TSimulacion::GetInstance().Reiniciar();
    }

    std::unique_ptr<TRed> NuevaRed() const
    {
        return std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
    }

    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    TCalculoRed calculo{control, TControlDinamico::Instance()};
    TNotificadorRegistro avisos;
    TNotificadorTemporal instalado{avisos};
};
} // namespace

TEST_F(TCalculoRedTest, ReductoraSostienePresionOActuaComoTubo)
{
    // E (carga H0) -> VRP (0.2 m, 100 m, posición 100 m) -> N (Z 10, 0.01 m³/s).
    // Con la válvula al final de su tubo, la pérdida que calcula deja en N
    // H0 − h − (H0 − h − (10 + 30)) = 40 m: presión de 30 m, la del ajuste.
    for (const double h0 : {100.0, 35.0})
    {
        SCOPED_TRACE(h0);
        auto red = NuevaRed();
        red->AddEmbalse("E", 0, 0, 0, h0);
        red->AddNodo("N", 0, 0, 10, 0.01);
        red->AddValvula("VRP", {"V", "E", "N", 0.2, 100, 1e-4, 0, 0, 100});
        red->UpdateValvulaVRP("V", 30 * kGamma);
        calculo.CalcularEstatico(*red);
        const TTubo& v = *red->GetTubo("V");
        const double h = Friccion(v, 0.01);
        if (h0 == 100.0)
        {
            EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 40.0, 1e-6);
            EXPECT_NEAR(v.GetValorVariable("PERDIDAS_VALVULA"), 100.0 - h - 40.0, 1e-6);
        }
        else
        {
            // Aguas arriba no sobra carga (35 − h < 40): pérdida 0, como un tubo
            // (la válvula parte activa y se abre: la última pasada deja el caudal
            // dentro de la prueba de convergencia, 1.4e-5 m³/s).
            EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 35.0 - h, 1e-6);
            EXPECT_EQ(v.GetValorVariable("PERDIDAS_VALVULA"), 0.0);
        }
    }
}

TEST_F(TCalculoRedTest, ControlDeCaudalSostieneSuCaudal)
{
    // E1 (50) -> VCC (objetivo 0.02) -> N (0.005) -> T -> E2 (0). Sin la válvula
    // pasarían unos 0.06 m³/s; con ella, activa, 0.02 por la válvula y 0.015
    // por T, y la carga de N es la que T necesita para llevar su caudal a E2.
    auto red = NuevaRed();
    red->AddEmbalse("E1", 0, 0, 0, 50);
    red->AddEmbalse("E2", 0, 0, 0, 0);
    red->AddNodo("N", 0, 0, 0, 0.005);
    red->AddValvula("VCC", {"V", "E1", "N", 0.15, 200, 1e-4, 0, 0, 100});
    red->AddTubo("T", "N", "E2", 0.15, 200, 1e-4, 0);
    red->UpdateValvulaVCC("V", 0.02);
    calculo.CalcularEstatico(*red);
    const double qV = red->GetTubo("V")->GetCaudal();
    const double qT = red->GetTubo("T")->GetCaudal();
    EXPECT_NEAR(qV, 0.02, 1e-6);
    EXPECT_NEAR(qV - qT, 0.005, 1e-9);
    EXPECT_NEAR(red->GetNodo("N")->GetLGH(), Friccion(*red->GetTubo("T"), qT), 1e-3);
    EXPECT_NEAR(red->GetTubo("V")->ComoValvula()->GetPerdidas(),
                50 - red->GetNodo("N")->GetLGH() - Friccion(*red->GetTubo("V"), qV), 1e-6);

    // Con E1 a 2 m las cargas no dan el objetivo: la válvula queda abierta,
    // como un tubo, y lleva lo que puede.
    red->GetFuente("E1")->SetLGH(2.0);
    calculo.CalcularEstatico(*red);
    EXPECT_LT(red->GetTubo("V")->GetCaudal(), 0.02);
    EXPECT_EQ(red->GetTubo("V")->ComoValvula()->GetPerdidas(), 0.0);
    EXPECT_NEAR(2.0 - red->GetNodo("N")->GetLGH(),
                Friccion(*red->GetTubo("V"), red->GetTubo("V")->GetCaudal()), 1e-4);
}

TEST_F(TCalculoRedTest, RegulacionSegunSuCurvaYApertura)
{
    // E (50) -> T1 y V (VRC) en paralelo, iguales (0.15 m, 100 m) -> N (0.03).
    TCurva curva("C1");
    curva.AgregarPunto("001", 0, 1000);
    curva.AgregarPunto("002", 100, 0);
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 50);
    red->AddNodo("N", 0, 0, 0, 0.03);
    red->AddTubo("T1", "E", "N", 0.15, 100, 1e-4, 0);
    red->AddValvula("VRC", {"V", "E", "N", 0.15, 100, 1e-4, 0, 0, 50});
    auto& v = dynamic_cast<TValvulaRegulacion&>(*red->GetTubo("V"));
    const TTubo& t1 = *red->GetTubo("T1");

    // Curva "CONSTANTE": la apertura no cambia el km, así que el reparto es a
    // partes iguales al 50 % y también al 0 % (la válvula sigue conduciendo).
    for (const double apertura : {50.0, 0.0})
    {
        SCOPED_TRACE(apertura);
        v.SetPorcentajeApertura(apertura);
        calculo.CalcularEstatico(*red);
        EXPECT_NEAR(v.GetCaudal(), 0.015, 1e-6);
        EXPECT_NEAR(t1.GetCaudal(), 0.015, 1e-6);
        EXPECT_TRUE(v.GetEstado()); // no cambia su estado
    }

    // 50 % con curva real: km efectivo 0 + 500, la válvula lleva menos y las
    // dos ramas pierden lo mismo (50 − H_N).
    v.SetCurva(curva);
    v.SetPorcentajeApertura(50);
    calculo.CalcularEstatico(*red);
    const double hN = red->GetNodo("N")->GetLGH();
    EXPECT_LT(v.GetCaudal(), 0.006);
    EXPECT_NEAR(v.GetKmEfectivo(), 500.0, 1e-12);
    EXPECT_NEAR(Friccion(v, v.GetCaudal()), 50 - hN, 1e-3);
    EXPECT_NEAR(Friccion(t1, t1.GetCaudal()), 50 - hN, 1e-3);

    // 0 %: la válvula cierra su tubo y todo pasa por T1; después vuelve abierta.
    v.SetPorcentajeApertura(0);
    calculo.CalcularEstatico(*red);
    EXPECT_NEAR(t1.GetCaudal(), 0.03, 1e-9);
    EXPECT_EQ(v.GetCaudal(), 0.0);
    EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 50 - Friccion(t1, 0.03), 1e-6);
    EXPECT_TRUE(v.GetEstado());
}

TEST_F(TCalculoRedTest, ControlDeCaudalConObjetivoCeroNoDejaPasar)
{
    // E1 (50) -> VCC (objetivo 0) -> N (0.005) <- T <- E2 (40). Con un objetivo
    // ínfimo la resistencia de la válvula crecía en cada pasada hasta no ser
    // finita; ahora la válvula no conduce y N se alimenta sólo por T.
    auto red = NuevaRed();
    red->AddEmbalse("E1", 0, 0, 0, 50);
    red->AddEmbalse("E2", 0, 0, 0, 40);
    red->AddNodo("N", 0, 0, 0, 0.005);
    red->AddValvula("VCC", {"V", "E1", "N", 0.15, 200, 1e-4, 0, 0, 100});
    red->AddTubo("T", "E2", "N", 0.15, 200, 1e-4, 0);
    red->UpdateValvulaVCC("V", 0.0);
    calculo.CalcularEstatico(*red);
    EXPECT_EQ(red->GetTubo("V")->GetCaudal(), 0.0);
    EXPECT_NEAR(red->GetTubo("T")->GetCaudal(), 0.005, 1e-9);
    EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 40 - Friccion(*red->GetTubo("T"), 0.005), 1e-6);
    EXPECT_TRUE(red->GetTubo("V")->GetEstado());
}

TEST_F(TCalculoRedTest, ArcosDeResistenciaCasiNulaNoRompenElSistema)
{
    // E (60) -> T (0.2 m, 500 m) -> A (0.01) -> VRP ancha y corta (25 m,
    // 0.001 m, 20 m de presión) -> B (0.01) -> R (0.1 m, 300 m) -> C (sin
    // demanda, extremo muerto). La resistencia de la válvula y la del tubo R sin
    // caudal son casi nulas: su 1/(n·P) era tan grande frente a la de T que el
    // sistema de alturas dejaba de ser definido positivo, o el extremo muerto
    // recibía un caudal espurio (continuidad rota en C).
    for (const char* ecuacion : {"HAZEN-WILLIAMS", "DARCY-WEISSBACH"})
    {
        SCOPED_TRACE(ecuacion);
        control.SetEcuacion(ecuacion);
        auto red = NuevaRed();
        red->AddEmbalse("E", 0, 0, 0, 60);
        red->AddNodo("A", 0, 0, 0, 0.01);
        red->AddNodo("B", 0, 0, 0, 0.01);
        red->AddNodo("C", 0, 0, 5, 0.0);
        red->AddTubo("T", "E", "A", 0.2, 500, 1e-4, 0);
        red->AddValvula("VRP", {"V", "A", "B", 25, 0.001, 1e-4, 0, 0, 0.001});
        red->UpdateValvulaVRP("V", 20 * kGamma);
        red->AddTubo("R", "B", "C", 0.1, 300, 1e-4, 0);
        calculo.CalcularEstatico(*red);
        EXPECT_NEAR(red->GetTubo("T")->GetCaudal(), 0.02, 1e-7);
        EXPECT_NEAR(red->GetTubo("V")->GetCaudal(), 0.01, 1e-7);
        EXPECT_LT(std::fabs(red->GetTubo("R")->GetCaudal()), 1e-7);
        // La reductora activa fija la carga de B en sus 20 m.
        EXPECT_NEAR(red->GetNodo("B")->GetLGH(), 20.0, 1e-6);
        EXPECT_NEAR(red->GetNodo("C")->GetLGH(), red->GetNodo("B")->GetLGH(), 1e-6);
    }
}

TEST_F(TCalculoRedTest, TramosCortosYAnchosEnParaleloConvergenPronto)
{
    // E (60) -> T (0.3 m, 200 m) -> A; de A a B (0.05) por S1 (1 m de
    // diámetro) y S2 (0.8 m), de 0.1 mm: resistencias h/Q del orden de
    // 1e-8 s/m², muy por debajo de la cota. Con sólo la derivada acotada, cada
    // pasada corregía el reparto entre los dos en torno a un 1 % y las 100
    // pasadas no bastaban. Con la pérdida lineal por debajo de la cota converge
    // en pocas pasadas; A y B quedan a 1e-4·Q de carga.
    for (const char* ecuacion : {"HAZEN-WILLIAMS", "DARCY-WEISSBACH"})
    {
        SCOPED_TRACE(ecuacion);
        control.SetEcuacion(ecuacion);
        auto red = NuevaRed();
        red->AddEmbalse("E", 0, 0, 0, 60);
        red->AddNodo("A", 0, 0, 0, 0.0);
        red->AddNodo("B", 0, 0, 0, 0.05);
        red->AddTubo("T", "E", "A", 0.3, 200, 1e-4, 0);
        red->AddTubo("S1", "A", "B", 1.0, 0.0001, 1e-4, 0);
        red->AddTubo("S2", "A", "B", 0.8, 0.0001, 1e-4, 0);
        const int pasadas = calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        EXPECT_LE(pasadas, 10);
        const double hA = red->GetNodo("A")->GetLGH();
        const double hB = red->GetNodo("B")->GetLGH();
        const double q1 = red->GetTubo("S1")->GetCaudal();
        const double q2 = red->GetTubo("S2")->GetCaudal();
        EXPECT_NEAR(hA, 60 - control.GetEcuacion().PerdidasConCaudal(*red->GetTubo("T"), 0.05),
                    1e-6);
        EXPECT_NEAR(q1 + q2, 0.05, 1e-7);
        EXPECT_NEAR(hA - hB, TGenericCalculoGradiente::kResistenciaLineal * q1, 1e-9);
        EXPECT_NEAR(q1, q2, 1e-7); // la misma recta en los dos
    }
}

TEST_F(TCalculoRedTest, BombaDeCurvaConvexa)
{
    // E (10) -> bomba B (0.3 m, 10 m) -> J (0.001) -> T (0.15 m, 1000 m) -> K (40).
    // Curva (0, 50), (0.05, 30), (0.1, 20): H(Q) = 2000·Q² − 500·Q + 50, convexa
    // y decreciente hasta 0.125 m³/s. Sólo con su término r, la resistencia de
    // la bomba era negativa y el sistema de alturas no era definido positivo.
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 10);
    red->AddEmbalse("K", 0, 0, 0, 40);
    red->AddNodo("J", 0, 0, 0, 0.001);
    red->AddBomba("B", "E", "J", 0.3, 10, 1e-4, 0, {50, 0, 30, 0.05, 20, 0.1});
    red->AddTubo("T", "J", "K", 0.15, 1000, 1e-4, 0);
    const TBomba& b = *red->GetTubo("B")->ComoBomba();
    calculo.CalcularEstatico(*red);
    EXPECT_GT(b.GetAlpha(), 0.0);
    const double q = b.GetCaudal();
    const double hJ = red->GetNodo("J")->GetLGH();
    EXPECT_NEAR(b.GetCabeza(), 2000 * q * q - 500 * q + 50, 1e-6);
    EXPECT_NEAR(hJ, 10 + b.GetCabeza() - Friccion(b, q), 1e-3);
    EXPECT_NEAR(hJ, 40 + Friccion(*red->GetTubo("T"), q - 0.001), 1e-3);
    EXPECT_GT(q, 0.001);
    EXPECT_LT(q, 0.1);
}

TEST_F(TCalculoRedTest, PropositoGeneralYCheque)
{
    // E (50) -> VPG (α 10000, β 100, γ 2) -> N (0.01): pierde 1 + 1 + 2 = 4 m
    // sea cual sea la longitud de su tubo.
    for (const double longitud : {10.0, 5000.0})
    {
        auto red = NuevaRed();
        red->AddEmbalse("E", 0, 0, 0, 50);
        red->AddNodo("N", 0, 0, 0, 0.01);
        red->AddValvula("VPG", {"V", "E", "N", 0.1, longitud, 1e-3, 5, 0, 0});
        red->UpdateValvulaVPG("V", 10000, 100, 2);
        calculo.CalcularEstatico(*red);
        EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 46.0, 1e-6) << longitud;
    }

    // E1 (50) -> T -> N (0.01) y cheque de N a E2 (60): el cheque tendría
    // caudal inverso y se cierra dentro del cálculo; N se alimenta sólo desde
    // E1, sin otra vista ni cambio de estado del cheque. La carga de N sale de
    // la última pasada, dentro de la prueba de convergencia (caudales a menos
    // de 0.01/(700·2) m³/s).
    auto red = NuevaRed();
    red->AddEmbalse("E1", 0, 0, 0, 50);
    red->AddEmbalse("E2", 0, 0, 0, 60);
    red->AddNodo("N", 0, 0, 0, 0.01);
    red->AddTubo("T", "E1", "N", 0.15, 100, 1e-4, 0);
    red->AddValvula("CHEQUE", {"C", "N", "E2", 0.15, 100, 1e-4, 0, 0, 0});
    calculo.CalcularEstatico(*red);
    EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 50 - Friccion(*red->GetTubo("T"), 0.01), 1e-4);
    EXPECT_NEAR(red->GetTubo("T")->GetCaudal(), 0.01, 1e-6);
    EXPECT_EQ(red->GetTubo("C")->GetCaudal(), 0.0);
    EXPECT_TRUE(red->GetTubo("C")->GetEstado());
    EXPECT_EQ(red->GetTubo("C")->ComoValvula()->GetPerdidas(),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(calculo.GetVistasConstruidas(), 1);
}

TEST_F(TCalculoRedTest, RompedoraCaeComoMuchoLaPresionDisponible)
{
    // Desde el embalse (carga 60 > caída 20): N queda en 60 − h − 20.
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 60);
    red->AddNodo("N", 0, 0, 0, 0.01);
    red->AddValvula("VBP", {"V", "E", "N", 0.2, 100, 1e-4, 0, 0, 0});
    red->GetTubo("V")->SetValorVariable("CAIDA_PRESION", 20 * kGamma);
    calculo.CalcularEstatico(*red);
    EXPECT_NEAR(red->GetNodo("N")->GetLGH(), 40 - Friccion(*red->GetTubo("V"), 0.01), 1e-6);

    // Desde el nudo J (Z 50, unos 10 m de presión < 20): cae sólo esa presión
    // y N queda en H_J − h − (H_J − 50) = 50 − h.
    auto red2 = NuevaRed();
    red2->AddEmbalse("E", 0, 0, 0, 60);
    red2->AddNodo("J", 0, 0, 50, 0.0);
    red2->AddNodo("N", 0, 0, 0, 0.01);
    red2->AddTubo("T", "E", "J", 0.2, 100, 1e-4, 0);
    red2->AddValvula("VBP", {"V", "J", "N", 0.2, 100, 1e-4, 0, 0, 0});
    red2->GetTubo("V")->SetValorVariable("CAIDA_PRESION", 20 * kGamma);
    calculo.CalcularEstatico(*red2);
    EXPECT_NEAR(red2->GetNodo("N")->GetLGH(), 50 - Friccion(*red2->GetTubo("V"), 0.01), 1e-3);
}

TEST_F(TCalculoRedTest, BombaEntreEmbalseYTanque)
{
    // E (10) -> bomba B (0.3 m, 10 m) -> J (0.001) -> T (0.3 m, 500 m) -> tanque K (40).
    // Curva (0, 50), (0.05, 45), (0.1, 30): H(Q) = 50 − 2000·Q². En J:
    // 10 + H(Q_B) − h_B(Q_B) = 40 + h_T(Q_B − 0.001).
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 10);
    red->AddNodo("J", 0, 0, 0, 0.001);
    red->AddTanque("K", "ENTRADA", "0", "0", 0, 0, 30);
    red->SetCilindro("K", 10, 20);
    red->UpdateTanque("K", "ENTRADA", "0", 0, 0, 30, 40, 0, 15, 0, 18, 0);
    red->AddBomba("B", "E", "J", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
    red->AddTubo("T", "J", "K", 0.3, 500, 1e-4, 0);
    auto& b = *red->GetTubo("B")->ComoBomba();
    const TTubo& t = *red->GetTubo("T");

    auto comprobar = [&](double gamma)
    {
        const double q = b.GetCaudal();
        EXPECT_NEAR(b.GetCabeza(), gamma - 2000 * q * q, 1e-6);
        const double hJ = red->GetNodo("J")->GetLGH();
        EXPECT_NEAR(hJ, 10 + b.GetCabeza() - Friccion(b, q), 1e-3);
        EXPECT_NEAR(hJ, 40 + Friccion(t, q - 0.001), 1e-3);
        return q;
    };
    // La bomba nunca calculada obtiene sus coeficientes al empezar el cálculo.
    calculo.CalcularEstatico(*red);
    const double qEstatico = comprobar(50);
    // Sin fricción sería sqrt(20/2000) = 0.1; la de T (unos 2.5 m) lo baja.
    EXPECT_GT(qEstatico, 0.085);
    EXPECT_LT(qEstatico, 0.1);

    // La curva editada cuenta también en un período extendido (un paso).
    red->UpdateBomba("B", {60, 0, 55, 0.05, 40, 0.1}); // H(Q) = 60 − 2000·Q²
    TPatrones patrones;
    EXPECT_EQ(calculo.CalcularDinamico(*red, patrones), 1);
    EXPECT_GT(comprobar(60), qEstatico);
}

TEST_F(TCalculoRedTest, TanqueSeVaciaPasoAPaso)
{
    // Tanque K (Z 0, cilindro de 5 m: área 19.635 m², carga inicial 20) -> T
    // -> J (Z 8, 0.02 m³/s). Pasos de 1 h: el tanque entrega 0.02 m³/s y baja
    // 0.02·3600/19.635 = 3.667 m por paso: 20, 16.33, 12.67, 9.00, 5.33.
    const double bajada = 0.02 * 3600 / (std::numbers::pi * 25 / 4);
    auto red = NuevaRed();
    red->AddTanque("K", "SALIDA", "0", "0", 0, 0, 0);
    red->SetCilindro("K", 5, 30);
    red->UpdateTanque("K", "SALIDA", "0", 0, 0, 0, 20, 0, 25, 10, 28, 0);
    red->AddNodo("J", 0, 0, 8, 0.02);
    red->AddTubo("T", "K", "J", 0.2, 100, 1e-4, 0);
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion("04:00");
    TPatrones patrones;

    // Nivel 9 < mínimo 10 en el paso 3: ENivel con la hora del paso, tras el
    // aviso de la primera presión negativa (paso 4: 5.33 − h < 8).
    try
    {
        calculo.CalcularDinamico(*red, patrones);
        ADD_FAILURE() << "no lanzó";
    }
    catch (const ENivel& e)
    {
        EXPECT_EQ(
            e.GetPropagable(),
            "ADVERTENCIA: A las 03:00 horas\nEl nivel del tanque K está por debajo del mínimo");
        EXPECT_EQ(e.GetPaso(), 3);
    }
    TTanque& k = *red->GetTanque("K");
    for (int paso = 0; paso < 5; ++paso)
    {
        EXPECT_NEAR(k.GetLGHEn(paso), 20 - bajada * paso, 1e-6) << paso;
    }
    ASSERT_EQ(avisos.Mensajes().size(), 1u);
    EXPECT_EQ(avisos.Mensajes()[0].texto,
              "ADVERTENCIA: Hay presiones negativas o nulas\nHora = 04:00\nNodo J");
    EXPECT_EQ(TControlTime::Instance().GetPasoActual(), 0);
    EXPECT_EQ(calculo.GetVistasConstruidas(), 1);

    // Siete horas: en el paso 6 la carga (−2) queda bajo la cota y la corrida se detiene.
    s.SetDuracion("07:00");
    EXPECT_THAT([&] { calculo.CalcularDinamico(*red, patrones); },
                ThrowsMessage<ENivel0>("Error a las 06:00 horas. El tanque K se ha vaciado"));
    EXPECT_EQ(k.GetLGHEn(7), 0.0);
    EXPECT_EQ(TControlTime::Instance().GetPasoActual(), 0);
}

TEST_F(TCalculoRedTest, PatronesPorPasoYPatronesQueNoExisten)
{
    // E (50) -> T -> J (0.01, patrón P: 06:00 -> 1.5, 18:00 -> 0.5). Inicio
    // 22:00 cada 4 h: 22:00 (0.5 + 4/12), 02:00 del día siguiente (tramo de
    // 18:00 a 06:00: 0.5 + 8/12) y 06:00 (1.5).
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 50);
    red->AddNodo("J", 0, 0, 0, 0.01);
    red->AddTubo("T", "E", "J", 0.2, 100, 1e-4, 0);
    red->GetNodo("J")->SetPatron("P");
    TPatrones patrones;
    patrones.AgregarPatron("P", "dia y noche");
    patrones.AgregarMultiplicador("P", "", 1.5, "06:00");
    patrones.AgregarMultiplicador("P", "", 0.5, "18:00");
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetInicio("22:00");
    s.SetDelta("04:00");
    s.SetDuracion("08:00");
    ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 3);
    const double esperado[] = {0.5 + 4.0 / 12, 0.5 + 8.0 / 12, 1.5};
    for (int paso = 0; paso < 3; ++paso)
    {
        EXPECT_NEAR(red->GetTubo("T")->GetCaudalEn(paso), 0.01 * esperado[paso], 1e-9) << paso;
    }

    // Un fallo de la comprobación en el paso 1 (la segunda, una por paso)
    // detiene la corrida con su mensaje.
    int comprobaciones = 0;
    auto verificar = [&comprobaciones](TRed&) -> std::string
    {
        return ++comprobaciones == 2 ? "Hay Uniones Desconectadas" : "";
    };
    EXPECT_THAT([&] { calculo.CalcularDinamico(*red, patrones, verificar); },
                ThrowsMessage<TExcepcion>("Hay Uniones Desconectadas"));
    EXPECT_EQ(TControlTime::Instance().GetPasoActual(), 0);

    // Un tanque con un patrón que ya no existe: falla nombrando tanque y patrón.
    red->AddTanque("K", "SALIDA", "0", "9", 0, 0, 0);
    red->SetCilindro("K", 5, 30);
    red->UpdateTanque("K", "SALIDA", "9", 0, 0, 0, 20, 0, 25, 0, 28, 0);
    red->AddTubo("TK", "K", "J", 0.2, 100, 1e-4, 0);
    EXPECT_THAT([&] { calculo.CalcularDinamico(*red, patrones); },
                ThrowsMessage<TExcepcion>(
                    "[TRed.PrepararSimulacion] No se pudo aplicar el patrón 9 al tanque K\n"
                    "[TControlDinamico.Multiplicadores]\nEl patrón 9 NO existe"));
}

TEST_F(TCalculoRedTest, ReductoraInversaSeCierraSinDejarNudosDesconectados)
{
    // E1 (50) -> T1 -> A (sin demanda, sólo la válvula sigue) -> VRP (30 m) -> B
    // (0.01) <- T2 <- E2 (80). B recibe de E2 más carga que el ajuste: la
    // reductora se cierra dentro del cálculo (caudal 0, pérdida infinita), A
    // sigue con la carga de E1 y nada se rechaza por quedar A sin salida.
    for (const char* ecuacion : {"HAZEN-WILLIAMS", "DARCY-WEISSBACH"})
    {
        SCOPED_TRACE(ecuacion);
        control.SetEcuacion(ecuacion);
        auto red = NuevaRed();
        red->AddEmbalse("E1", 0, 0, 0, 50);
        red->AddEmbalse("E2", 0, 0, 0, 80);
        red->AddNodo("A", 0, 0, 0, 0.0);
        red->AddNodo("B", 0, 0, 0, 0.01);
        red->AddTubo("T1", "E1", "A", 0.2, 100, 1e-4, 0);
        red->AddValvula("VRP", {"V", "A", "B", 0.2, 1, 1e-4, 0, 0, 1});
        red->UpdateValvulaVRP("V", 30 * kGamma);
        red->AddTubo("T2", "E2", "B", 0.2, 100, 1e-4, 0);
        calculo.CalcularEstatico(*red);
        const TValvula& v = *red->GetTubo("V")->ComoValvula();
        EXPECT_EQ(v.GetCaudal(), 0.0);
        EXPECT_EQ(v.GetPerdidas(), std::numeric_limits<double>::infinity());
        EXPECT_TRUE(v.GetEstado());
        EXPECT_NEAR(red->GetNodo("A")->GetLGH(), 50.0, 1e-3);
        EXPECT_NEAR(red->GetTubo("T2")->GetCaudal(), 0.01, 1e-6);
        EXPECT_TRUE(control.GetConvergio());

        // Con E2 a 29.9 m la misma válvula regula: B queda en 30 m y la
        // reductora lleva la demanda de B y lo que B pasa a E2.
        red->GetFuente("E2")->SetLGH(29.9);
        calculo.CalcularEstatico(*red);
        const double qV = red->GetTubo("V")->GetCaudal();
        EXPECT_NEAR(red->GetNodo("B")->GetLGH(), 30.0, 1e-6);
        EXPECT_NEAR(qV - 0.01, -red->GetTubo("T2")->GetCaudal(), 1e-9);
        EXPECT_TRUE(control.GetConvergio());
    }
}

TEST_F(TCalculoRedTest, CientoCincuentaReductorasConvergen)
{
    // E (400) -> M (unión de 30 ramales). Cada ramal k: [tubo -> nudo -> VRP]
    // × 5 en cascada; la reductora i del ramal fija su nudo final en
    // 380 − 10·i − k/10 m; cada nudo final toma 1 L/s. Converge en pocas
    // pasadas (una por escalón de la cascada, más las de la red) y cada nudo
    // queda en su carga.
    constexpr int ramales = 30;
    constexpr int escalones = 5;
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 400);
    red->AddNodo("M", 0, 0, 0, 0.0);
    red->AddTubo("TM", "E", "M", 0.6, 100, 1e-4, 0);
    auto carga = [](int k, int i)
    {
        return 380.0 - 10.0 * i - k / 10.0;
    };
    for (int k = 0; k < ramales; ++k)
    {
        std::string anterior = "M";
        for (int i = 1; i <= escalones; ++i)
        {
            const std::string sufijo = std::to_string(k) + "_" + std::to_string(i);
            red->AddNodo("A" + sufijo, k, i, 0, 0.0);
            red->AddNodo("B" + sufijo, k, i + 0.5, 0, 0.001);
            red->AddTubo("T" + sufijo, anterior, "A" + sufijo, 0.2, 50, 1e-4, 0);
            red->AddValvula("VRP",
                            {"V" + sufijo, "A" + sufijo, "B" + sufijo, 0.2, 1, 1e-4, 0, 0, 1});
            red->UpdateValvulaVRP("V" + sufijo, carga(k, i) * kGamma);
            anterior = "B" + sufijo;
        }
    }
    const int pasadas = calculo.CalcularEstatico(*red);
    EXPECT_TRUE(control.GetConvergio());
    EXPECT_LT(pasadas, 20);
    for (int k = 0; k < ramales; ++k)
    {
        for (int i = 1; i <= escalones; ++i)
        {
            const std::string sufijo = std::to_string(k) + "_" + std::to_string(i);
            EXPECT_NEAR(red->GetNodo("B" + sufijo)->GetLGH(), carga(k, i), 1e-6) << sufijo;
            // Dentro de la prueba de convergencia (0.15/(700·331) = 6.5e-7 m³/s).
            EXPECT_NEAR(red->GetTubo("V" + sufijo)->GetCaudal(), 0.001 * (escalones + 1 - i), 1e-7)
                << sufijo;
        }
    }
}

TEST_F(TCalculoRedTest, BombaQueNoDaLaCargaSeCierra)
{
    // E (10) -> bomba B (50 m a caudal 0) -> J (0.005) -> T -> K (70): la
    // bomba no llega a los 60 m que le piden y se cerraría con caudal
    // inverso; cerrada, J se alimenta de K. Con K a 40 m la bomba trabaja.
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 10);
    red->AddEmbalse("K", 0, 0, 0, 70);
    red->AddNodo("J", 0, 0, 0, 0.005);
    red->AddBomba("B", "E", "J", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
    red->AddTubo("T", "J", "K", 0.15, 1000, 1e-4, 0);
    const TBomba& b = *red->GetTubo("B")->ComoBomba();
    calculo.CalcularEstatico(*red);
    EXPECT_TRUE(control.GetConvergio());
    EXPECT_EQ(b.GetCaudal(), 0.0);
    EXPECT_EQ(b.GetCabeza(), 0.0);
    EXPECT_NEAR(red->GetTubo("T")->GetCaudal(), -0.005, 1e-6);
    EXPECT_NEAR(red->GetNodo("J")->GetLGH(), 70 - Friccion(*red->GetTubo("T"), 0.005), 1e-3);

    red->GetFuente("K")->SetLGH(40.0);
    calculo.CalcularEstatico(*red);
    EXPECT_TRUE(control.GetConvergio());
    EXPECT_GT(b.GetCaudal(), 0.005);
    EXPECT_NEAR(b.GetCabeza(), -2000 * b.GetCaudal() * b.GetCaudal() + 50, 1e-6);
}

TEST_F(TCalculoRedTest, BombasSinSalidaAUnConsumoQuedanCerradas)
{
    // E1 (10) -> bomba BW (50 m a caudal 0) -> X -> válvula de retención C
    // -> Z <- bomba BR (50 m) <- E2 (30); Z -> T -> W. Sin demanda en W la zona
    // no consume nada: las dos bombas quedan cerradas, sin caudal, y el
    // cálculo converge (antes cada una se cerraba con un caudal inverso ínfimo,
    // la zona quedaba sin carga y se volvía a abrir, pasada tras pasada). Con
    // demanda, BR la da y BW, detrás de la válvula cerrada, no mueve agua.
    for (const double demanda : {0.0, 0.005})
    {
        SCOPED_TRACE(demanda);
        auto red = NuevaRed();
        red->AddEmbalse("E1", 0, 0, 0, 10);
        red->AddEmbalse("E2", 0, 0, 0, 30);
        red->AddNodo("X", 0, 0, 0, 0.0);
        red->AddNodo("Z", 0, 0, 0, 0.0);
        red->AddNodo("W", 0, 0, 0, demanda);
        red->AddBomba("BW", "E1", "X", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
        red->AddBomba("BR", "E2", "Z", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
        red->AddValvula("CHEQUE", {"C", "X", "Z", 0.3, 10, 1e-4, 0, 0, 0});
        red->AddTubo("T", "Z", "W", 0.3, 100, 1e-4, 0);
        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        EXPECT_EQ(red->GetTubo("C")->GetCaudal(), 0.0);
        if (demanda > 0.0)
        {
            // BW sigue abierta (la válvula se abriría si llegara a dar más
            // carga que Z), sin caudal.
            EXPECT_NEAR(red->GetTubo("BW")->GetCaudal(), 0.0, 1e-7);
            EXPECT_NEAR(red->GetTubo("BR")->GetCaudal(), demanda, 1e-7);
        }
        else
        {
            EXPECT_EQ(red->GetTubo("BW")->GetCaudal(), 0.0);
            EXPECT_EQ(red->GetTubo("BR")->GetCaudal(), 0.0);
        }
    }
}

TEST_F(TCalculoRedTest, SostenedoraSostieneLaPresionAguasArriba)
{
    // E1 (60) -> T1 (0.2 m, 1000 m) -> A (Z 0, 0.01 m³/s) -> VSP (0.2 m, 1 m,
    // al principio de su tramo) -> B -> T2 (0.2 m, 500 m) -> E2 (10). Abierta,
    // A queda hacia 30 m. Con 45 m de objetivo la válvula fija A en 45 m: T1
    // lleva lo que dan 15 m de pérdida y lo que A no toma sigue hacia E2. Con
    // 5 m, A ya supera el objetivo: abierta, como un tubo. Con 59.9 m, ni sin
    // caudal hacia E2 llega A (60 − h1(0.01) ≈ 59.5 m): se cierra.
    auto construir = [this](const char* tipo, double objetivo)
    {
        auto red = NuevaRed();
        red->AddEmbalse("E1", 0, 0, 0, 60);
        red->AddEmbalse("E2", 0, 0, 0, 10);
        red->AddNodo("A", 0, 0, 0, 0.01);
        red->AddNodo("B", 0, 0, 0, 0.0);
        red->AddTubo("T1", "E1", "A", 0.2, 1000, 1e-4, 0);
        red->AddTubo("T2", "B", "E2", 0.2, 500, 1e-4, 0);
        if (std::string(tipo) == "TUBO")
        {
            red->AddTubo("V", "A", "B", 0.2, 1, 1e-4, 0);
        }
        else
        {
            red->AddValvula(tipo, {"V", "A", "B", 0.2, 1, 1e-4, 0, 0, 0});
            red->GetTubo("V")->SetValorVariable("P_OBJETIVO", objetivo * kGamma);
        }
        return red;
    };
    auto tubo = construir("TUBO", 0);
    calculo.CalcularEstatico(*tubo);
    const double hAbierta = tubo->GetNodo("A")->GetLGH();
    ASSERT_GT(hAbierta, 20.0);
    ASSERT_LT(hAbierta, 40.0);

    {
        auto red = construir("VSP", 45.0);
        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        const double q1 = red->GetTubo("T1")->GetCaudal();
        const double q2 = red->GetTubo("T2")->GetCaudal();
        const double qV = red->GetTubo("V")->GetCaudal();
        EXPECT_NEAR(red->GetNodo("A")->GetLGH(), 45.0, 1e-6);
        // Las pérdidas de los tubos, dentro de la prueba de convergencia de los caudales.
        EXPECT_NEAR(Friccion(*red->GetTubo("T1"), q1), 15.0, 1e-3);
        EXPECT_NEAR(q1 - qV, 0.01, 1e-8);
        EXPECT_NEAR(qV, q2, 1e-8);
        EXPECT_NEAR(red->GetNodo("B")->GetLGH(), 10.0 + Friccion(*red->GetTubo("T2"), q2), 1e-3);
        // Su pérdida propia: la carga entre sus extremos menos la fricción de su tramo.
        EXPECT_NEAR(red->GetTubo("V")->ComoValvula()->GetPerdidas(),
                    45.0 - red->GetNodo("B")->GetLGH() - Friccion(*red->GetTubo("V"), qV), 1e-6);
        EXPECT_GT(red->GetTubo("V")->ComoValvula()->GetPerdidas(), 0.0);
    }
    {
        auto red = construir("VSP", 5.0);
        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        EXPECT_NEAR(red->GetNodo("A")->GetLGH(), hAbierta, 1e-6);
        EXPECT_NEAR(red->GetTubo("V")->GetCaudal(), tubo->GetTubo("V")->GetCaudal(), 1e-8);
        EXPECT_EQ(red->GetTubo("V")->ComoValvula()->GetPerdidas(), 0.0);
    }
    {
        auto red = construir("VSP", 59.9);
        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        EXPECT_EQ(red->GetTubo("V")->GetCaudal(), 0.0);
        EXPECT_TRUE(std::isinf(red->GetTubo("V")->ComoValvula()->GetPerdidas()));
        EXPECT_NEAR(red->GetNodo("A")->GetLGH(), 60.0 - Friccion(*red->GetTubo("T1"), 0.01), 1e-6);
        EXPECT_NEAR(red->GetNodo("B")->GetLGH(), 10.0, 1e-6);
    }
}

TEST_F(TCalculoRedTest, SostenedoraQueEmpiezaEnUnaFuente)
{
    // E1 (60) -> VSP (0.2 m, 1000 m, al final de su tramo) -> B (0.01) -> T2
    // (0.2 m, 500 m) -> E2 (10). Activa, la pérdida del tramo antes de la
    // válvula deja en su posición la carga objetivo (45 m): el caudal es el que
    // da 15 m de fricción en el tramo.
    auto red = NuevaRed();
    red->AddEmbalse("E1", 0, 0, 0, 60);
    red->AddEmbalse("E2", 0, 0, 0, 10);
    red->AddNodo("B", 0, 0, 0, 0.01);
    red->AddValvula("VSP", {"V", "E1", "B", 0.2, 1000, 1e-4, 0, 0, 1000});
    red->AddTubo("T2", "B", "E2", 0.2, 500, 1e-4, 0);
    red->GetTubo("V")->SetValorVariable("P_OBJETIVO", 45.0 * kGamma);
    calculo.CalcularEstatico(*red);
    EXPECT_TRUE(control.GetConvergio());
    const double qV = red->GetTubo("V")->GetCaudal();
    // Dentro de la prueba de convergencia: 7e-6 m³/s son 2e-3 m en este tramo.
    EXPECT_NEAR(Friccion(*red->GetTubo("V"), qV), 15.0, 2e-3);
    EXPECT_NEAR(qV - red->GetTubo("T2")->GetCaudal(), 0.01, 1e-8);
    EXPECT_GT(red->GetTubo("V")->ComoValvula()->GetPerdidas(), 0.0);
}

TEST_F(TCalculoRedTest, BombaDePotenciaSinSalidaSeCierra)
{
    // E1 (10) -> bomba B (10 m) -> J (0) -> S o V (0.2 m, 100 m) -> K (0.001)
    // [-> T (0.05 m, 1000 m) -> E2]. La bomba de potencia no tiene carga a
    // caudal 0: si lo que hay tras ella no deja salir el agua, se cierra y la
    // red se calcula sin ella; si una reductora activa le da salida, trabaja.
    constexpr double kSinE2 = -1.0;

    const struct
    {
        const char* caso;
        bool tuboCerrado; // S cerrado por el usuario en lugar de la reductora V
        double objetivo;  // m, carga objetivo de V
        double cargaE2;   // m
        bool curva;       // bomba de tres puntos en lugar de potencia
        bool trabaja;
    } casos[] = {
        {"tubo cerrado: J queda aislado", true, 0.0, 50.0, false, false},
        // La zona de K está a más carga (E2) que la objetivo: la reductora no
        // entrega nada con la bomba en marcha o parada.
        {"reductora cerrada", false, 30.0, 50.0, false, false},
        // K sólo recibe agua por la reductora, que la deja a 40 m.
        {"reductora activa", false, 40.0, kSinE2, false, true},
        // La reductora empieza cerrada (K tiene otra fuente), la bomba de
        // potencia no tiene salida y se cierra, y sin ella la reductora sigue
        // cerrada: el estado de la referencia.
        {"refuerzo de potencia", false, 40.0, 30.0, false, false},
        // Con su curva, cerrada, J sube a la carga a caudal 0 (90 m), la
        // reductora se activa y la bomba trabaja.
        {"refuerzo de curva", false, 40.0, 30.0, true, true},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.caso);
        auto red = NuevaRed();
        red->AddEmbalse("E1", 0, 0, 0, 10);
        red->AddNodo("J", 0, 0, 0, 0.0);
        red->AddNodo("K", 0, 0, 0, 0.001);
        TBomba* bomba = red->AddBomba("B", "E1", "J", 0.3, 10, 1e-4, 0,
                                      c.curva ? std::vector<double>{80, 0, 70, 0.01, 40, 0.02}
                                              : std::vector<double>{0, 0, 0, 0, 0, 0});
        if (!c.curva)
        {
            bomba->SetPotencia(5000.0);
        }
        if (c.tuboCerrado)
        {
            red->AddTubo("S", "J", "K", 0.2, 100, 1e-4, 0);
            red->CerrarTubo("S");
        }
        else
        {
            red->AddValvula("VRP", {"V", "J", "K", 0.2, 100, 1e-4, 0, 0, 100});
            red->GetTubo("V")->SetValorVariable("P_OBJETIVO", c.objetivo * kGamma);
        }
        if (c.cargaE2 != kSinE2)
        {
            red->AddEmbalse("E2", 0, 0, 0, c.cargaE2);
            red->AddTubo("T", "K", "E2", 0.05, 1000, 1e-4, 0);
        }
        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        EXPECT_LE(calculo.GetIteraciones(), 15);
        const TBomba& b = *red->GetTubo("B")->ComoBomba();
        if (c.trabaja)
        {
            EXPECT_GE(b.GetCaudal(), 0.001 - 1e-8);
            EXPECT_NEAR(red->GetNodo("K")->GetLGH(), 40.0, 1e-6);
            EXPECT_GT(red->GetNodo("J")->GetLGH(), 40.0);
            continue;
        }
        EXPECT_EQ(b.GetCaudal(), 0.0);
        EXPECT_EQ(b.GetCabeza(), 0.0);
        // K toma su demanda de E2; las válvulas y bombas cerradas son
        // conductancias pequeñas y lo que se escapa por ellas hacia J y E1
        // (~1e-8 m³/s) queda dentro de la prueba de convergencia.
        EXPECT_NEAR(std::fabs(red->GetTubo("T")->GetCaudal()), 0.001, 1e-7);
        EXPECT_NEAR(red->GetNodo("K")->GetLGH(), c.cargaE2 - Friccion(*red->GetTubo("T"), 0.001),
                    1e-3);
        EXPECT_TRUE(std::isfinite(red->GetNodo("J")->GetLGH()));
        EXPECT_LT(red->GetNodo("J")->GetLGH(), c.cargaE2);
    }
}

TEST_F(TCalculoRedTest, BombaDePotenciaConstanteContraElCalculoAMano)
{
    // E (10) -> bomba B de potencia P (10 m de tramo) -> J (0.001) -> T (0.3 m,
    // 500 m) -> K. En el punto de trabajo
    // P/(ρ·g·Q) = (H_K − 10) + h_B(Q) + h_T(Q − 0.001), decreciente en Q > 0:
    // se resuelve por bisección.
    const struct
    {
        const char* caso;
        double potencia;      // W
        double diametroBomba; // m
        double cargaK;        // m
        std::vector<double> puntos;
    } casos[] = {
        // El caudal inicial (1 pie/s) queda por debajo del de trabajo.
        {"sube 30 m", 30000.0, 0.3, 40.0, {0, 0, 0, 0, 0, 0}},
        // El inicial es el doble largo del de trabajo: el primer paso de
        // Newton lleva la bomba a caudal inverso y vuelve a arrancar.
        {"caudal inverso en el primer paso", 3000.0, 1.0, 40.0, {0, 0, 0, 0, 0, 0}},
        // Baja 5 m; los puntos de su curva no cuentan.
        {"baja 5 m", 2000.0, 0.3, 5.0, {50, 0, 45, 0.05, 30, 0.1}},
    };

    const double rhoG = TBomba::kDensidadAgua * THidraulica::Instance().GetDensidadRelativa()
                        * THidraulica::Instance().GetGravedad();
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.caso);
        auto red = NuevaRed();
        red->AddEmbalse("E", 0, 0, 0, 10);
        red->AddEmbalse("K", 0, 0, 0, c.cargaK);
        red->AddNodo("J", 0, 0, 0, 0.001);
        red->AddBomba("B", "E", "J", c.diametroBomba, 10, 1e-4, 0, c.puntos)
            ->SetPotencia(c.potencia);
        red->AddTubo("T", "J", "K", 0.3, 500, 1e-4, 0);
        const TBomba& b = *red->GetTubo("B")->ComoBomba();
        const TTubo& t = *red->GetTubo("T");
        auto residuo = [&](double q)
        {
            return c.potencia / (rhoG * q) - (c.cargaK - 10) - Friccion(b, q)
                   - Friccion(t, q - 0.001);
        };
        double bajo = 1e-6;
        double alto = 10.0;
        for (int i = 0; i < 200; ++i)
        {
            const double medio = 0.5 * (bajo + alto);
            (residuo(medio) > 0.0 ? bajo : alto) = medio;
        }
        const double qMano = 0.5 * (bajo + alto);

        calculo.CalcularEstatico(*red);
        EXPECT_TRUE(control.GetConvergio());
        // Vuelta a arrancar desde el caudal que da la carga pedida: unas pocas
        // pasadas (desde el caudal mínimo, el paso de Newton sólo lo duplica
        // en cada una).
        EXPECT_LE(calculo.GetIteraciones(), 12);
        EXPECT_NEAR(b.GetCaudal(), qMano, 1e-6);
        EXPECT_NEAR(b.GetCabeza(), c.potencia / (rhoG * b.GetCaudal()), 1e-9);
        EXPECT_NEAR(b.GetValorVariable("CABEZA_BOMBA"), b.GetCabeza(), 1e-9);
        EXPECT_EQ(b.GetAlpha(), 0.0);
        EXPECT_NEAR(red->GetNodo("J")->GetLGH(), c.cargaK + Friccion(t, qMano - 0.001), 1e-4);
    }
}

// Cada paso de un período extendido parte de los caudales y estados con que
// acabó el anterior, en las dos corridas (pasos de la serie, y por eventos con
// un tubo que un control cierra y abre: la vista cambia entre pasos). Las
// cargas de todos los nudos y del tanque en cada paso son las de la corrida
// con cada paso en frío (a menos de 1 cm), con menos pasadas.
TEST_F(TCalculoRedTest, PasosEnCalienteComoEnFrio)
{
    // E (60) -> bomba B -> malla 3 × 3 (Z 10, demandas con el patrón P); N11 ->
    // reductora V (40 m) -> L (Z 0); N20 -> cheque CH -> tanque K (Z 80) <- TK <- N22.
    // Dos bombas desde E2 (60, carga a caudal 0 de 34 m) cambian de estado a
    // media corrida: B2 llena K y se cierra cuando K pasa de 94 m; B3, cerrada
    // al empezar, se abre cuando el tanque K2, que vacía D2, baja de 94 m.
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 60);
    auto id = [](int f, int c)
    {
        return "N" + std::to_string(f) + std::to_string(c);
    };
    for (int f = 0; f < 3; ++f)
    {
        for (int c = 0; c < 3; ++c)
        {
            red->AddNodo(id(f, c), 0, 0, 10, 0.002 + 0.001 * ((f + c) % 3))->SetPatron("P");
        }
    }
    red->AddNodo("L", 0, 0, 0, 0.004)->SetPatron("P");
    red->AddBomba("B", "E", "N00", 0.3, 10, 1e-4, 0, {60, 0, 55, 0.05, 40, 0.1});
    for (int f = 0; f < 3; ++f)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (c + 1 < 3)
            {
                red->AddTubo("H" + id(f, c), id(f, c), id(f, c + 1), 0.2, 200, 1e-4, 0);
            }
            if (f + 1 < 3)
            {
                red->AddTubo("V" + id(f, c), id(f, c), id(f + 1, c), 0.15, 300, 1e-4, 0);
            }
        }
    }
    red->AddValvula("VRP", {"V", "N11", "L", 0.15, 100, 1e-4, 0, 0, 100});
    red->UpdateValvulaVRP("V", 40 * kGamma);
    red->AddTanque("K", "ENTRADA", "0", "0", 0, 0, 80);
    red->SetCilindro("K", 30, 20);
    red->UpdateTanque("K", "ENTRADA", "0", 0, 0, 80, 90, 0, 19, 1, 20, 0);
    red->AddTubo("TK", "N22", "K", 0.2, 300, 1e-4, 0);
    red->AddValvula("CHEQUE", {"CH", "N20", "K", 0.1, 200, 1e-4, 0, 0, 100});
    red->AddEmbalse("E2", 0, 0, 0, 60);
    red->AddBomba("B2", "E2", "K", 0.2, 10, 1e-4, 0, {34, 0, 30, 0.01, 20, 0.02});
    red->AddTanque("K2", "SALIDA", "0", "0", 0, 0, 80);
    red->SetCilindro("K2", 15, 20);
    red->UpdateTanque("K2", "SALIDA", "0", 0, 0, 80, 96, 0, 19, 1, 20, 0);
    red->AddNodo("D2", 0, 0, 0, 0.02);
    red->AddTubo("TD2", "K2", "D2", 0.2, 100, 1e-4, 0);
    red->AddBomba("B3", "E2", "K2", 0.2, 10, 1e-4, 0, {34, 0, 30, 0.01, 20, 0.02});
    TPatrones patrones;
    patrones.AgregarPatron("P", "dia");
    for (const auto& [valor, hora] :
         {std::pair{0.6, "00:00"}, {1.8, "07:00"}, {1.0, "13:00"}, {1.6, "20:00"}, {0.7, "23:00"}})
    {
        patrones.AgregarMultiplicador("P", "", valor, hora);
    }
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion("24:00");

    struct TCorrida
    {
        std::vector<std::vector<double>> cargas; // por paso: nudos y tanque
        int pasadas = 0;
        int vistas = 0;
    };

    auto correr = [&](bool enCaliente)
    {
        control.SetArranqueEnCaliente(enCaliente);
        TCorrida r;
        try
        {
            calculo.CalcularDinamico(*red, patrones);
        }
        catch (const ENivel&)
        {
            // Un límite del tanque es un aviso: los resultados quedan.
        }
        control.SetArranqueEnCaliente(true);
        r.pasadas = calculo.GetIteraciones();
        r.vistas = calculo.GetVistasConstruidas();
        for (int paso = 0; paso < 25; ++paso)
        {
            std::vector<double> h;
            for (int i = 1; i <= red->GetCountNodos(); ++i)
            {
                h.push_back(red->GetNodo(i)->GetLGHEn(paso));
            }
            h.push_back(red->GetTanque("K")->GetLGHEn(paso));
            r.cargas.push_back(std::move(h));
        }
        return r;
    };
    for (const bool conControles : {false, true})
    {
        SCOPED_TRACE(conControles ? "por eventos" : "paso a paso");
        if (conControles)
        {
            // HN01 se cierra a las 05:00 y se abre a las 15:00.
            red->GetControles().Controles() = {
                TControlSimple::ALaHora(TAccionEnlace::Estado("HN01", false), 5 * 3600),
                TControlSimple::ALaHora(TAccionEnlace::Estado("HN01", true), 15 * 3600)};
        }
        const TCorrida frio = correr(false);
        const TCorrida caliente = correr(true);
        EXPECT_EQ(caliente.vistas, frio.vistas);
        if (conControles)
        {
            EXPECT_GT(caliente.vistas, 1);
        }
        EXPECT_LT(caliente.pasadas, frio.pasadas);
        double mayor = 0.0;
        for (int paso = 0; paso < 25; ++paso)
        {
            for (std::size_t j = 0; j < frio.cargas[paso].size(); ++j)
            {
                mayor = std::max(mayor, std::fabs(caliente.cargas[paso][j] - frio.cargas[paso][j]));
            }
        }
        EXPECT_LT(mayor, 0.01);
        // La reductora trabaja y las dos bombas cambian de estado en la corrida.
        EXPECT_NEAR(red->GetNodo("L")->GetLGHEn(3), 40.0, 1e-3);
        EXPECT_GT(red->GetTubo("B2")->GetCaudalEn(0), 0.005);
        EXPECT_EQ(red->GetTubo("B2")->GetCaudalEn(24), 0.0);
        EXPECT_EQ(red->GetTubo("B3")->GetCaudalEn(0), 0.0);
        EXPECT_GT(red->GetTubo("B3")->GetCaudalEn(24), 0.005);
    }
}

// Una cancelación pedida desde otro hilo corta el cálculo permanente en su
// pasada siguiente, con cada calculador iterativo; sin progreso, calcula.
// Con un progreso sin cancelar, el de gradiente informa cada pasada.
TEST_F(TCalculoRedTest, CancelacionEnCadaPasada)
{
    auto red = NuevaRed();
    red->AddEmbalse("E", 0, 0, 0, 50);
    red->AddNodo("N", 0, 0, 10, 0.01);
    red->AddTubo("T", "E", "N", 0.2, 100, 1e-4, 0);
    TProgreso cancelado;
    cancelado.Cancelar();
    for (const char* calculadora : {"GAUSS", "SPARSE_SOLVER", "CALCULO_DISPERSO"})
    {
        SCOPED_TRACE(calculadora);
        control.SetCalculator(calculadora);
        control.GetCalculadora().SetProgreso(&cancelado);
        EXPECT_THROW(calculo.CalcularEstatico(*red), ECancelado);
        control.GetCalculadora().SetProgreso(nullptr);
        EXPECT_GT(calculo.CalcularEstatico(*red), 0);
        EXPECT_GT(red->GetNodo("N")->GetLGH(), 10.0);
        // Cancelado tras uno que acabó, el cálculo no deja los resultados de
        // aquél como si fueran suyos: el paso queda en 0.
        control.GetCalculadora().SetProgreso(&cancelado);
        EXPECT_THROW(calculo.CalcularEstatico(*red), ECancelado);
        control.GetCalculadora().SetProgreso(nullptr);
        EXPECT_EQ(red->GetNodo("N")->GetLGHEn(0), 0.0);
        EXPECT_EQ(red->GetTubo("T")->GetCaudalEn(0), 0.0);
    }

    // El de gradiente informa su avance pasada a pasada, sin llegar a 1 antes de acabar.
    TProgreso avance;
    control.SetCalculator("SPARSE_SOLVER");
    control.GetCalculadora().SetProgreso(&avance);
    const int pasadas = calculo.CalcularEstatico(*red);
    control.GetCalculadora().SetProgreso(nullptr);
    EXPECT_GT(avance.GetFraccion(), 0.0);
    EXPECT_LE(avance.GetFraccion(), 0.99);
    EXPECT_EQ(avance.GetTexto(), "Calculando la hidráulica: pasada " + std::to_string(pasadas));
}
