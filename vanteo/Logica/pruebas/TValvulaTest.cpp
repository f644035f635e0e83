#include "Logica/TValvula.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlTime.h"
#include "Logica/TControlValvula.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Mapa/TBombaSerie.h"
#include "Mapa/TValvulaSerie.h"
#include "Vertice/TGrafo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
constexpr double kGamma = 9806.0; // Pa por metro de columna de agua

// Embalse "E" (Z 5, carga 60), nudo "A" (Z 50, LGH 58) y nudo "B" (Z 10). Las
// válvulas se crean con la fábrica entre dos de ellos: longitud 100 m, posición
// 100 m, caudal 0.02 m³/s en el paso 0.
class TValvulaTest : public TPruebaConReloj
{
protected:
    void SetUp() override
    {
        grafo.AddUnion(std::make_unique<TEmbalse>("E", &grafo, 0, 0, 5, 60));
        nodoA = static_cast<TNodo*>(
            grafo.AddUnion(std::make_unique<TNodo>("A", &grafo, 0, 0, 50, 0.0)));
        nodoA->SetLGHEn(0, 58.0);
        grafo.AddUnion(std::make_unique<TNodo>("B", &grafo, 0, 0, 10, 0.0));
    }

    template <class T> T& Crear(const std::string& tipo, const std::string& ini = "E")
    {
        auto v = TControlValvula::Instance().CrearValvula(tipo, grafo,
                                                          {.id = tipo,
                                                           .nodoInicial = ini,
                                                           .nodoFinal = "B",
                                                           .diametro = 0.2,
                                                           .longitud = 100.0,
                                                           .rugosidad = 1e-4,
                                                           .coefMenores = 2.0,
                                                           .cota = 7.0,
                                                           .posicion = 100.0});
        auto* c = dynamic_cast<T*>(v.get());
        EXPECT_NE(c, nullptr) << tipo;
        grafo.AddArco(std::move(v));
        c->SetCaudalEn(0, 0.02);
        return *c;
    }

    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    TNodo* nodoA = nullptr;
};
} // namespace

TEST_F(TValvulaTest, FabricaPorCodigoYCotaDeCadaTipo)
{
    // Reductora y reguladora toman la cota de la unión final (B, Z 10); la
    // sostenedora, la de la inicial (E, Z 5); el resto la que se le da (7).
    EXPECT_DOUBLE_EQ(Crear<TValvulaReductoraPresion>("VRP").GetCota(), 10.0);
    EXPECT_DOUBLE_EQ(Crear<TValvulaSostenedoraPresion>("VSP").GetCota(), 5.0);
    EXPECT_DOUBLE_EQ(Crear<TValvulaReguladoraPresion>("VBP").GetCota(), 10.0);
    EXPECT_DOUBLE_EQ(Crear<TValvulaControlCaudal>("VCC").GetCota(), 7.0);
    EXPECT_EQ(Crear<TValvulaRegulacion>("VRC").GetTipo(), "VRC");
    EXPECT_EQ(Crear<TValvulaCheque>("CHEQUE").GetTipo(), "CHEQUE");
    EXPECT_EQ(Crear<TValvulaPropositoGeneral>("VPG").GetTipo(), "VPG");

    // Un código de un archivo que no es de los seis no deja una válvula nula.
    const auto& fabrica = TControlValvula::Instance();
    // Un tubo de 10 m de E a B con la válvula a 5 m; cada caso cambia un dato.
    const TParametrosValvula x{.id = "X",
                               .nodoInicial = "E",
                               .nodoFinal = "B",
                               .diametro = 0.1,
                               .longitud = 10,
                               .rugosidad = 1e-4,
                               .coefMenores = 0,
                               .cota = 0,
                               .posicion = 5};
    TParametrosValvula mismosNudos = x;
    mismosNudos.nodoInicial = "B";
    TParametrosValvula fueraDelTubo = x;
    fueraDelTubo.posicion = 12;
    EXPECT_THAT([&] { fabrica.CrearValvula("VXX", grafo, x); },
                ThrowsMessage<TExcepcion>(
                    "[TControLValvula.CrearValvula]\nEl tipo de válvula VXX no es válido"));
    EXPECT_THAT(
        [&] { fabrica.CrearValvula("VRP", grafo, mismosNudos); },
        ThrowsMessage<TExcepcion>("[TControLValvula.CrearValvula]\nLos ID deben ser diferentes"));
    EXPECT_THAT([&] { fabrica.CrearValvula("VCC", grafo, fueraDelTubo); },
                ThrowsMessage<TExcepcion>(HasSubstr(
                    "[TValvula.Init] La posición de la válvula debe estar entre 0 y 10")));
    EXPECT_FALSE(grafo.ExisteArco("X"));
}

TEST_F(TValvulaTest, ReductoraQuitaLaCargaQueSobra)
{
    auto& vrp = Crear<TValvulaReductoraPresion>("VRP");
    const double h = 4.0; // pérdida del tubo, m: gradiente 0.04 m/m
    // Objetivo 30 m: pérdida = (60 − 0.04·100) − (10 + 30) = 16 m.
    vrp.SetValorVariable("P_OBJETIVO", 30 * kGamma);
    EXPECT_NEAR(vrp.CoeficienteC(0, h), 16.0, 1e-12);
    EXPECT_NEAR(vrp.GetPerdidasEn(0), 16.0, 1e-12);
    EXPECT_NEAR(vrp.CoeficienteR(0, h), h / (0.02 * 0.02), 1e-9);
    // Objetivo 50 m: no sobra carga, pérdida 0 (se comporta como un tubo).
    vrp.SetPresionObjetivo(50 * kGamma);
    EXPECT_DOUBLE_EQ(vrp.CoeficienteC(0, h), 0.0);
    // Flujo inverso en el cálculo anterior: 100 m y la pérdida anotada no cambia.
    vrp.SetSentido(false);
    EXPECT_DOUBLE_EQ(vrp.CoeficienteC(0, h), 100.0);
    EXPECT_DOUBLE_EQ(vrp.GetPerdidasEn(0), 0.0);
}

TEST_F(TValvulaTest, ControlDeCaudalYPropositoGeneral)
{
    auto& vcc = Crear<TValvulaControlCaudal>("VCC");
    vcc.SetCaudalObjetivo(0.01);
    vcc.SetPerdidasEn(0, 1.0);
    // r = |(h + pérdida)/Qobj²| = 3/1e-4; pendiente = Q²·r − h = 0.0004·30000 − 2 = 10.
    EXPECT_NEAR(vcc.CoeficienteR(0, 2.0), 30000.0, 1e-6);
    vcc.ActualizarPerdidas(0);
    EXPECT_NEAR(vcc.GetPerdidasEn(0), 10.0, 1e-9);
    // Objetivo 0: calcula con 1e-10 y el ajuste del usuario sigue en 0.
    vcc.SetCaudalObjetivo(0.0);
    EXPECT_NEAR(vcc.CoeficienteR(0, 2.0), (2.0 + 10.0) / 1e-20, 1e8);
    EXPECT_EQ(vcc.GetValorVariable("Q_OBJETIVO"), 0.0);

    // VPG: sus coeficientes no dependen del tubo; pérdida α·Q² + β·Q + γ.
    auto& vpg = Crear<TValvulaPropositoGeneral>("VPG");
    vpg.SetCoeficientes(1000.0, 50.0, 3.0);
    EXPECT_EQ(vpg.CoeficienteR(0, 123.0), 1000.0);
    EXPECT_EQ(vpg.CoeficienteB(0, 123.0), 50.0);
    EXPECT_EQ(vpg.CoeficienteC(0, 123.0), 3.0);
    vpg.ActualizarPerdidas(0);
    EXPECT_NEAR(vpg.GetPerdidasEn(0), 1000 * 0.0004 + 50 * 0.02 + 3, 1e-12);

    auto& cheque = Crear<TValvulaCheque>("CHEQUE");
    cheque.ActualizarPerdidas(0);
    EXPECT_EQ(cheque.GetPerdidasEn(0), 0.0);
    cheque.Cerrar();
    cheque.ActualizarPerdidas(0);
    EXPECT_EQ(cheque.GetPerdidasEn(0), std::numeric_limits<double>::infinity());
}

TEST_F(TValvulaTest, RegulacionConCurvaYApertura)
{
    auto& vrc = Crear<TValvulaRegulacion>("VRC");
    TCurva curva("C1");
    curva.AgregarPunto("001", 0, 40);
    curva.AgregarPunto("002", 100, 0);
    // Con la curva "CONSTANTE" la apertura no cuenta, ni siquiera 0 %.
    vrc.RecalcularKm();
    EXPECT_TRUE(vrc.GetEstado());
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 2.0);

    vrc.SetCurva(curva);
    vrc.SetPorcentajeApertura(75);
    vrc.RecalcularKm();
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 2.0 + 10.0); // km + curva(75)
    // Toda escritura del km rehace el efectivo: directa, por nombre y por grupo.
    vrc.SetCoefMenores(3.0);
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 13.0);
    vrc.SetValorVariable("COEF_MENORES", 4.0);
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 14.0);
    vrc.AplicarSuma("COEF_MENORES", 1.0);
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 15.0);
    // Pérdida propia = V²·(kmEfectivo − km)/19.612.
    vrc.ActualizarPerdidas(0);
    const double v = 0.02 / vrc.GetArea();
    EXPECT_NEAR(vrc.GetPerdidasEn(0), v * v * 10.0 / 19.612, 1e-12);

    // Una apertura fuera de rango se rechaza y deja la anterior.
    const struct
    {
        double p;
        const char* mensaje;
    } malos[] = {
        {101, "No se puede tener un porcentaje de apertura superior al 100 %"},
        {-1, "No se puede tener un porcentaje de apertura inferior al 0 %"},
        {std::nan(""), "El porcentaje de apertura debe ser un número válido"},
    };

    for (const auto& m : malos)
    {
        SCOPED_TRACE(m.mensaje);
        EXPECT_THAT([&] { vrc.SetValorVariable("% APERTURA", m.p); },
                    ThrowsMessage<TExcepcion>(
                        std::string("[TValvulaRegulacion.SetPorcentajeApertura] ") + m.mensaje));
        EXPECT_DOUBLE_EQ(vrc.GetPorcentajeApertura(), 75.0);
    }

    // Apertura 0 con curva real: cierra el tubo.
    vrc.SetPorcentajeApertura(0);
    vrc.RecalcularKm();
    EXPECT_FALSE(vrc.GetEstado());
    EXPECT_DOUBLE_EQ(vrc.GetKmEfectivo(), 5.0);
}

TEST_F(TValvulaTest, RompedoraDePresionYSusPasos)
{
    // Desde el embalse (carga 60): Ps = 60 m.
    auto& vbp = Crear<TValvulaReguladoraPresion>("VBP");
    vbp.SetValorVariable("CAIDA_PRESION", 20 * kGamma);
    EXPECT_NEAR(vbp.CoeficienteC(0, 1.0), 20.0, 1e-12);
    vbp.ActualizarPerdidas(0);
    EXPECT_NEAR(vbp.GetValorVariableEn("PERDIDAS_VALVULA", 0), 20.0, 1e-12);
    vbp.SetSentido(false);
    EXPECT_NEAR(vbp.CoeficienteC(0, 1.0), -20.0, 1e-12);

    // Desde el nudo A: Ps = 58 − 50 = 8 m < 20: cae sólo lo disponible.
    grafo.DelArco("VBP");
    auto& desdeNudo = Crear<TValvulaReguladoraPresion>("VBP", "A");
    desdeNudo.SetCaidaPresion(20 * kGamma);
    EXPECT_NEAR(desdeNudo.CoeficienteC(0, 1.0), 8.0, 1e-12);

    // Creada con un paso, luego cinco: el paso 3 se escribe en su sitio y el 5 no existe.
    desdeNudo.SetNumeroPasos(5);
    nodoA->SetNumeroPasos(5);
    nodoA->SetLGHEn(3, 80.0); // Ps = 30 m > 20
    EXPECT_NEAR(desdeNudo.CoeficienteC(3, 1.0), 20.0, 1e-12);
    desdeNudo.ActualizarPerdidas(3);
    EXPECT_NEAR(desdeNudo.GetPerdidasEn(3), 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(desdeNudo.CoeficienteC(4, 1.0), 0.0); // LGH(4) = 0: Ps ≤ 0
    EXPECT_THROW(desdeNudo.CoeficienteC(5, 1.0), AssertionException);
    EXPECT_THROW(desdeNudo.ActualizarPerdidas(5), AssertionException);
}

TEST(TCurvaTest, InterpolacionEnAmbosSentidosYFueraDeRango)
{
    TCurva subida("S");
    subida.AgregarPunto("001", 10, 8);
    subida.AgregarPunto("002", 50, 4);
    subida.AgregarPunto("003", 90, 0);
    TCurva bajada("B");
    bajada.AgregarPunto("001", 100, 0);
    bajada.AgregarPunto("002", 50, 5);
    bajada.AgregarPunto("003", 0, 10);

    const struct
    {
        const TCurva* curva;
        double x;
        double y;
    } casos[] = {
        {&subida, 30, 6},   {&subida, 50, 4},  {&subida, 10, 8},
        {&subida, 5, 8},    // por debajo del primer punto: su y
        {&subida, 95, 0},   // por encima del último: el último y
        {&bajada, 25, 7.5}, // curva en orden decreciente: diferencia con signo
        {&bajada, 75, 2.5}, {&bajada, 120, 0}, {&bajada, -5, 10},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.curva->GetID() + " " + std::to_string(c.x));
        EXPECT_NEAR(c.curva->Interpolar(c.x), c.y, 1e-12);
    }
    TCurva uno("U");
    uno.AgregarPunto("001", 40, 3);
    EXPECT_EQ(uno.Interpolar(90), 3.0);
}

TEST(TBombaTest, PuntosNoValidosOSingulares)
{
    TControlTime::Instance().Reiniciar();
    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    grafo.AddUnion(std::make_unique<TEmbalse>("E", &grafo, 0, 0, 0, 10));
    grafo.AddUnion(std::make_unique<TNodo>("N", &grafo, 0, 0, 0, 0.0));
    auto* b = static_cast<TBomba*>(grafo.AddArco(std::make_unique<TBomba>("P", grafo, "E", "N")));
    b->SetPuntos(50, 0.0, 45, 0.05, 30, 0.1);
    b->CalcularCoeficientes();
    b->SetCaudalEn(0, 0.05);
    b->ActualizarCabeza(0);
    EXPECT_NEAR(b->GetValorVariable("CABEZA_BOMBA"), 45.0, 1e-9);

    b->SetPuntos(50, 0.05, 45, 0.05, 30, 0.1); // dos caudales iguales
    EXPECT_THAT([&] { b->CalcularCoeficientes(); },
                ThrowsMessage<TExcepcion>("Imposible calcular los coeficientes de la bomba P\n"
                                          "La matriz de la curva de la bomba P es singular"));
    b->SetPuntos(50, std::nan(""), 45, 0.05, 30, 0.1);
    EXPECT_THAT([&] { b->CalcularCoeficientes(); },
                ThrowsMessage<TExcepcion>(HasSubstr("deben ser números válidos")));
    EXPECT_THAT(
        [&] { b->GetValorVariableEn("NADA", 0); },
        ThrowsMessage<TExcepcion>(HasSubstr("La variable NADA NO esta definida  en TBomba\t")));
}

TEST(TSimboloSerieTest, DosSeriesEnElMismoPunto)
{
    TBombaSerie bombas;
    bombas.SetTamano(10, 8);
    bombas.AgregarSimbolo("P1", 0xFF0000, 1, 2, 3);
    ASSERT_EQ(bombas.GetPuntos().size(), 1u);
    EXPECT_EQ(bombas.GetPrimera().forma, TFormaSimbolo::Disco);
    EXPECT_DOUBLE_EQ(bombas.GetSegunda().alto, 4.0); // rectángulo de medio alto
    const TValvulaSerie valvulas;
    EXPECT_EQ(valvulas.GetPrimera().forma, TFormaSimbolo::TrianguloIzquierda);
    EXPECT_EQ(valvulas.GetSegunda().forma, TFormaSimbolo::TrianguloDerecha);
    EXPECT_THAT([&] { bombas.SetTamano(0, 8); },
                ThrowsMessage<TExcepcion>(HasSubstr("debe ser mayor que 0")));
    EXPECT_DOUBLE_EQ(bombas.GetAncho(), 10.0);
}
