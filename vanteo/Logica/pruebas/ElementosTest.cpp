/*
 * Exercises the hydraulic network elements (nodes, reservoir, pipe, pump and the per-step value
 * series) on a small graph built fresh by the fixture for each test. The fixture derives from
 * TPruebaConReloj and sets Darcy-Weisbach as the current friction equation on entry and exit,
 * because THidraulica is a shared singleton and one test switches it to Hazen-Williams. The tests
 * cover derived variables, bounds of per-step results, group operations, value reports, clones
 * into a second graph, shared demand multipliers, and pump curve validation and linearisation.
 * Clone tests add unions to the target graph before arcs, because a cloned arc's ends are unions
 * of that graph.
 */
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlTime.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TSeriesPaso.h"
#include "Logica/TTubo.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/TGrafo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Embalse "E" (LGH 60) -> nudo "N1" (Z 10) -> nudo "N2" (Z 20).
class ElementosTest : public TPruebaConReloj
{
protected:
    // Builds E, N1 and N2 and joins E to N1 with T1, leaving N2 unconnected; the unions go in
    // first because TTubo takes its ends by id. The trailing 0.01 of N1 is its base demand, as the
    // group-operation and demand tests read it back.
    void SetUp() override
    {
        // Resets the singleton before each test so an equation chosen by an earlier test cannot
        // leak in.
        THidraulica::Instance().SetEcuacionActual(TEcuacionDarcy_Weissbach::Instance());
        embalse =
            Como<TEmbalse>(grafo.AddUnion(std::make_unique<TEmbalse>("E", &grafo, 0, 0, 50, 60)));
        n1 = Como<TNodo>(grafo.AddUnion(std::make_unique<TNodo>("N1", &grafo, 100, 0, 10, 0.01)));
        n2 = Como<TNodo>(grafo.AddUnion(std::make_unique<TNodo>("N2", &grafo, 200, 0, 20)));
        tubo = Como<TTubo>(grafo.AddArco(std::make_unique<TTubo>("T1", grafo, "E", "N1")));
        // Diameter 0.2 and length 100 are what GetDiametro and the loss checks read back; 2 is the
        // minor-loss coefficient, as the PERDIDAS_MENORES formula confirms.
        tubo->SetValores(0.2, 100, 1e-4, 2);
    }

    void TearDown() override
    {
        THidraulica::Instance().SetEcuacionActual(TEcuacionDarcy_Weissbach::Instance());
    }

    // The graph takes the unique_ptrs, so the raw pointers below only view objects it owns for the
    // life of the test.
    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    TEmbalse* embalse = nullptr;
    TNodo* n1 = nullptr;
    TNodo* n2 = nullptr;
    TTubo* tubo = nullptr;
};
} // namespace

TEST_F(ElementosTest, NudoNuevoYVariablesDerivadas)
{
    // A node built without optional arguments has pattern "0", emitter exponent 0.5 and a single
    // step.
    EXPECT_EQ(n2->GetPatron(), "0");
    EXPECT_DOUBLE_EQ(n2->GetExponenteEmisor(), 0.5);
    EXPECT_EQ(n2->GetNumeroPasos(), 1);
    // Pressure is derived from head minus elevation: N2 has LGH 0 and Z 20, so it is −20 times the
    // factor.
    EXPECT_DOUBLE_EQ(n2->GetValorVariable("PRESION"), -20 * 9806.0);
    n1->SetValorVariable("LGH", 14);
    n1->SetCoeficienteEmisor(2);
    // The emitter works on head, not on pressure: LGH 14 against Z 10 gives 4, and 2·√4 = 4.
    EXPECT_DOUBLE_EQ(n1->GetValorVariable("CAUDAL_EMISOR"), 4.0);
    // Presión negativa: caudal del emisor con signo, nunca NaN.
    n1->SetValorVariable("LGH", 6);
    // Head −4 gives −(2·√4) = −4; the sign is kept outside the root.
    EXPECT_DOUBLE_EQ(n1->GetValorVariable("CAUDAL_EMISOR"), -4.0);
    n2->SetValorVariable("LGH", 0);
    // N2 never had an emitter coefficient set, so even at head −20 the flow is exactly 0.
    EXPECT_EQ(n2->GetValorVariable("CAUDAL_EMISOR"), 0.0);
    n1->SetValorVariable("PRESION", 1); // derivada: no cambia nada
    EXPECT_DOUBLE_EQ(n1->GetValorVariable("LGH"), 6.0);
    // Unknown names raise AssertionException naming the class, for nodes and pipes alike.
    EXPECT_THAT([&] { n1->GetValorVariable("CAUDAL"); },
                ThrowsMessage<AssertionException>(
                    HasSubstr("La variable CAUDAL NO esta definida en TNodo")));
    EXPECT_THAT(
        [&] { tubo->SetValorVariable("LGH", 1); },
        ThrowsMessage<AssertionException>(HasSubstr("La variable LGH NO esta definida en TTubo")));
}

TEST_F(ElementosTest, ResultadosPorPasoAcotados)
{
    // Sizes N1's result arrays to three steps, so valid indices are 0 to 2.
    n1->SetNumeroPasos(3);
    n1->SetDemandaEn(2, 1.5);
    n1->SetLGHEn(2, 33);
    // SetDemandaEn takes a multiplier of the base demand: 1.5 × 0.01 = 0.015.
    EXPECT_DOUBLE_EQ(n1->GetDemandaEn(2), 0.015);
    n1->SetNumeroPasos(3); // mismo número: conserva
    EXPECT_DOUBLE_EQ(n1->GetLGHEn(2), 33.0);
    // Index 3 is one past the three-step arrays; a negative index gets a different message.
    EXPECT_THAT([&] { n1->SetLGHEn(3, 1); },
                ThrowsMessage<AssertionException>(HasSubstr("fuera de los resultados")));
    EXPECT_THAT([&] { n1->SetDemandaEn(-1, 1); },
                ThrowsMessage<AssertionException>(HasSubstr("Time Index Debe ser mayor que Cero")));
    // T1 was never resized, so it has one step and index 1 is already out of range.
    EXPECT_THAT([&] { tubo->SetCaudalEn(1, 0.1); },
                ThrowsMessage<AssertionException>(HasSubstr("tubo T1")));
    EXPECT_THAT([&] { tubo->GetValorVariableEn("CAUDAL", 5); },
                ThrowsMessage<AssertionException>(HasSubstr("tubo T1")));

    // Paso actual más allá de los arreglos: se lee 0 sin perder lo guardado y
    // escribir se rechaza.
    TControlTime::Instance().SetNumeroPasos(5);
    // The clock is now at step 4, past N1's three steps and T1's one.
    TControlTime::Instance().SetPasoActual(4);
    EXPECT_EQ(n1->GetValorVariable("LGH"), 0.0);
    EXPECT_EQ(tubo->GetCaudal(), 0.0);
    EXPECT_THAT([&] { tubo->SetValorVariable("CAUDAL", 0.1); },
                ThrowsMessage<AssertionException>(HasSubstr("tubo T1")));
    // Reading beyond the arrays did not touch the value stored at step 2.
    EXPECT_DOUBLE_EQ(n1->GetLGHEn(2), 33.0);
    n1->SetNumeroPasos(2);
    // With two steps, index 1 is valid and reads 0.
    EXPECT_EQ(n1->GetLGHEn(1), 0.0);
}

TEST_F(ElementosTest, OperacionesDeGrupo)
{
    // Each case starts from the fixture values: base demand 0.01 × 2 = 0.02, emitter coefficient 0
    // + 0.5 = 0.5, exponent replaced by 0.6, and Z 10 − 4 = 6.
    const struct
    {
        const char* variable;
        TOperacionGrupo op;
        double valor;
        double esperado;
    } casos[] = {
        {"DEMANDA_BASE", TOperacionGrupo::Multiplicacion, 2, 0.02},
        {"Coeficiente_Emisor", TOperacionGrupo::Suma, 0.5, 0.5},
        {"Exponente_Emisor", TOperacionGrupo::Sustitucion, 0.6, 0.6},
        {"Z", TOperacionGrupo::Resta, 4, 6},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.variable);
        switch (c.op)
        {
            case TOperacionGrupo::Suma:
                n1->AplicarSuma(c.variable, c.valor);
                break;
            case TOperacionGrupo::Resta:
                n1->AplicarResta(c.variable, c.valor);
                break;
            case TOperacionGrupo::Multiplicacion:
                n1->AplicarMultiplicacion(c.variable, c.valor);
                break;
            // Only Sustitucion reaches the default branch in this table.
            default:
                n1->AplicarSustitucion(c.variable, c.valor);
        }
        EXPECT_DOUBLE_EQ(n1->GetValorVariable(c.variable), c.esperado);
    }
    n1->SetValorVariable("LGH", 40);
    n1->AplicarMultiplicacion("LGH", 2); // registrada, de resultado: aceptada sin cambio
    EXPECT_DOUBLE_EQ(n1->GetValorVariable("LGH"), 40.0);
    // A name outside the node's group variables gets an exact TExcepcion message, unlike the
    // AssertionException of GetValorVariable.
    EXPECT_THAT([&] { n1->AplicarSuma("PROCEDENCIA", 1); },
                ThrowsMessage<TExcepcion>(
                    "[TNodo.AplicarSuma]\nLa variable PROCEDENCIA NO es válida para los Nodos"));
    // Division by zero is refused before any value changes, for nodes and pipes.
    EXPECT_THAT(
        [&] { n1->AplicarDivision("DEMANDA_BASE", 0); },
        ThrowsMessage<TExcepcion>("[TNodo.AplicarDivision]\nValor debe ser Diferente de 0"));
    EXPECT_THAT(
        [&] { tubo->AplicarDivision("LONGITUD", 0); },
        ThrowsMessage<TExcepcion>("[TTubo.AplicarDivision]\nValor debe ser Diferente de 0"));
    tubo->AplicarMultiplicacion("DIAMETRO", 2);
    // Doubling the diameter from 0.2 to 0.4 also updates the area to π·0.16/4.
    EXPECT_NEAR(tubo->GetArea(), std::numbers::pi * 0.16 / 4, 1e-15);
    EXPECT_THAT([&] { tubo->AplicarSuma("X", 1); },
                ThrowsMessage<TExcepcion>(
                    "[TTubo.AplicarSuma]\nLa variable X NO es válida para los Tubos"));
    // The reservoir has no group variables, and its message speaks of unions.
    EXPECT_THAT([&] { embalse->AplicarSuma("LGH", 1); },
                ThrowsMessage<TExcepcion>(HasSubstr("NO es válida para las Uniones")));
}

TEST_F(ElementosTest, EmbalseConUnaSolaSerie)
{
    // The reservoir keeps a single series, so any step index reads the same 60.
    EXPECT_DOUBLE_EQ(embalse->GetValorVariableEn("LGH", 17), 60.0);
    embalse->SetPresionEn(3, 1000);
    EXPECT_DOUBLE_EQ(embalse->GetPresionEn(9), 1000.0);
    // DISTANCIA is accepted on write but reads back 0 for a reservoir.
    embalse->SetValorVariable("DISTANCIA", 12);
    EXPECT_EQ(embalse->GetValorVariable("DISTANCIA"), 0.0);
    // The reservoir reports itself as TFuente in this message.
    EXPECT_THAT(
        [&] { embalse->GetValorVariable("DEMANDA_BASE"); },
        ThrowsMessage<TExcepcion>("La variable DEMANDA_BASE no está definida para TFuente"));
    EXPECT_EQ(embalse->GetValorTexto("LGH"), "60");
}

TEST_F(ElementosTest, InformesDelTubo)
{
    // A negative zero flow is stored as positive zero.
    tubo->SetCaudalEn(0, -0.0);
    EXPECT_FALSE(std::signbit(tubo->GetCaudal()));
    // With zero flow, velocity, losses and retention time come out as 0 rather than from a
    // division by zero.
    EXPECT_EQ(tubo->GetValorVariable("VELOCIDAD"), 0.0);
    EXPECT_EQ(tubo->GetValorVariable("PERDIDAS_TOTALES"), 0.0);
    EXPECT_EQ(tubo->GetValorVariable("TIEMPO_RETENCION"), 0.0);

    tubo->SetValorVariable("CAUDAL", 0.03);
    tubo->SetValorVariable("DIAMETRO", 0.1);
    // Q 0.03 over area π·0.01/4 ≈ 0.00785 gives about 3.82.
    const double v = 0.03 / (std::numbers::pi * 0.01 / 4);
    EXPECT_NEAR(tubo->GetValorVariable("VELOCIDAD"), v, 1e-12);
    EXPECT_NEAR(tubo->GetValorVariable("VOLUMEN"), std::numbers::pi * 0.01 / 4 * 100, 1e-12);
    const double menores = 2 * v * v / (2 * 9.8);
    EXPECT_NEAR(tubo->GetValorVariable("PERDIDAS_MENORES"), menores, 1e-12);
    const double darcy = THidraulica::Instance().PerdidasDarcy(100, 1e-4, 2, 0.03, 0.1);
    EXPECT_NEAR(tubo->GetValorVariable("PERDIDAS_TOTALES"), darcy, 1e-12);
    // Friction losses are total minus minor losses, so both report paths must use the same
    // formula.
    EXPECT_NEAR(tubo->GetValorVariable("PERDIDAS_FRICCION"), darcy - menores, 1e-12);

    // Con otra ecuación en uso, la lectura en un paso dado usa la misma ecuación.
    THidraulica::Instance().SetEcuacionActual(TEcuacionHazen_Williams::Instance());
    const double hw = THidraulica::Instance().PerdidasHW(100, 130, 2, 0.03, 0.1);
    EXPECT_NEAR(tubo->GetValorVariable("PERDIDAS_TOTALES"), hw, 1e-12);
    // The read at an explicit step also follows the equation in use, not the one active when the
    // step was stored.
    EXPECT_NEAR(tubo->GetValorVariableEn("PERDIDAS_TOTALES", 0), hw, 1e-12);

    tubo->CalcularLongitud();
    // The 100 is the horizontal distance between E and N1; the 40 is E's 50 against N1's Z 10.
    EXPECT_NEAR(tubo->GetLongitud(), std::hypot(100.0, 40.0), 1e-12);
    tubo->Cerrar();
    EXPECT_FALSE(tubo->IsAbierto());
    // Once T1 is closed, N1 reports no parent unions.
    EXPECT_TRUE(n1->GetUnionesPadre().empty());
}

TEST_F(ElementosTest, ClonesCompletos)
{
    n1->SetCoeficienteEmisor(0.3);
    n1->SetTrazador(7);
    n1->SetNumeroPasos(2);
    n1->SetLGHEn(1, 44);
    tubo->Cerrar();
    TGrafo otro(TListaOrdenadaFactory::GetInstance());
    // The reservoir and N1 are cloned into otro before T1, because the pipe clone's end resolves
    // to c1 in otro and not to n1.
    otro.AddUnion(embalse->Clonar("E", otro));
    auto* c1 = Como<TNodo>(otro.AddUnion(n1->Clonar("N1", otro)));
    auto* ct = Como<TTubo>(otro.AddArco(tubo->Clonar("T1", otro)));
    EXPECT_DOUBLE_EQ(c1->GetCoeficienteEmisor(), 0.3);
    EXPECT_DOUBLE_EQ(c1->GetTrazador(), 7);
    EXPECT_DOUBLE_EQ(c1->GetLGHEn(1), 44);
    EXPECT_EQ(c1->GetNumeroPasos(), 2);
    // The closed state of T1 travels with the clone.
    EXPECT_FALSE(ct->GetEstado());
    EXPECT_DOUBLE_EQ(ct->GetDiametro(), 0.2);
    EXPECT_EQ(ct->GetUnionFin(), c1);
}

// Demanda con multiplicadores compartidos por los nudos de un patrón: cada
// paso es la base (la de entonces) por su multiplicador; escribir un paso de
// un nudo no toca a los demás nudos ni los demás pasos del suyo, y guardar,
// devolver y clonar dan los mismos valores.
TEST_F(ElementosTest, DemandaConMultiplicadoresCompartidos)
{
    n2->SetDemandaBase(0.02);
    // Both nodes share one multiplier vector, held as const so no node can change it (checked
    // below).
    const auto m = std::make_shared<const std::vector<double>>(std::vector<double>{1.0, 2.0, 0.5});
    for (TNodo* n : {n1, n2})
    {
        n->SetNumeroPasos(3);
        n->SetMultiplicadores(m);
    }
    const auto demandas = [](const TNodo* n)
    {
        return std::vector<double>{n->GetDemandaEn(0), n->GetDemandaEn(1), n->GetDemandaEn(2)};
    };
    EXPECT_EQ(demandas(n1), (std::vector<double>{0.01 * 1.0, 0.01 * 2.0, 0.01 * 0.5}));
    EXPECT_EQ(demandas(n2), (std::vector<double>{0.02 * 1.0, 0.02 * 2.0, 0.02 * 0.5}));
    // GuardarSeries takes a snapshot whose first series is the demand per step.
    const TSeriesPaso guardadas = n2->GuardarSeries();
    EXPECT_EQ(guardadas[0], demandas(n2));

    n1->SetDemandaBase(1.0); // no cambia lo ya calculado
    EXPECT_EQ(n1->GetDemandaEn(1), 0.01 * 2.0);
    // With the base now 1.0, the multiplier 3 gives 3.0 at step 1 only.
    n1->SetDemandaEn(1, 3.0);
    TControlTime::Instance().SetNumeroPasos(3);
    TControlTime::Instance().SetPasoActual(2);
    // DEMANDA_ACTUAL at the current step 2 stores 7.0 as is, without multiplying by the base.
    n2->SetValorVariable("DEMANDA_ACTUAL", 7.0);
    EXPECT_EQ(demandas(n1), (std::vector<double>{0.01 * 1.0, 3.0, 0.01 * 0.5}));
    EXPECT_EQ(demandas(n2), (std::vector<double>{0.02 * 1.0, 0.02 * 2.0, 7.0}));
    EXPECT_EQ(*m, (std::vector<double>{1.0, 2.0, 0.5}));

    TGrafo otro(TListaOrdenadaFactory::GetInstance());
    // Restores N2's saved series and reapplies the multipliers before cloning; the clone's writes
    // must not reach N2.
    n2->RestaurarSeries(TSeriesPaso(guardadas));
    n2->SetMultiplicadores(m);
    auto* clon = Como<TNodo>(otro.AddUnion(n2->Clonar("N2", otro)));
    clon->SetDemandaEn(0, 5.0);
    EXPECT_EQ(demandas(n2), guardadas[0]);
    EXPECT_EQ(clon->GetDemandaEn(0), 0.02 * 5.0);
    EXPECT_EQ(clon->GetDemandaEn(1), 0.02 * 2.0);

    // Multiplicadores que no cubren todos los pasos: el resto no cambia.
    const auto corto = std::make_shared<const std::vector<double>>(std::vector<double>{4.0});
    // A one-element vector recomputes only step 0 (0.02 × 4); steps 1 and 2 keep their restored
    // values.
    n2->SetMultiplicadores(corto);
    EXPECT_EQ(demandas(n2), (std::vector<double>{0.02 * 4.0, 0.02 * 2.0, 0.02 * 0.5}));
}

// Una serie de un paso va dentro del objeto; con más pasos, en su arreglo. Las
// copias y los traslados entre los dos casos llevan los valores, y la serie
// trasladada queda como una nueva (un paso con 0).
TEST(TSerieValoresTest, CopiasYTrasladosEntreUnoYVariosPasos)
{
    // Crosses empty, one-value and three-value contents with a starting size of 1 or 3, covering
    // every pair of the one-step and multi-step storage cases.
    for (const std::vector<double>& valores :
         {std::vector<double>{}, std::vector<double>{4.5}, std::vector<double>{1.0, -2.0, 3.0}})
    {
        SCOPED_TRACE(valores.size());
        for (const std::size_t antes : {std::size_t{1}, std::size_t{3}})
        {
            TSerieValores s;
            s.assign(antes, 9.0);
            s.Asignar(valores);
            // An empty assignment reads back empty, not as one 0.
            EXPECT_EQ(s.Vector(), valores);
            TSerieValores copia;
            copia.assign(antes, 8.0);
            copia = s;
            EXPECT_EQ(copia.Vector(), valores);
            // Self-assignment through a const reference must keep the values.
            const TSerieValores& misma = copia;
            copia = misma;
            EXPECT_EQ(copia.Vector(), valores);
            const TSerieValores llevada(std::move(copia));
            EXPECT_EQ(llevada.Vector(), valores);
            // The moved-from series reads back as a new one: a single 0.
            EXPECT_EQ(copia.Vector(), std::vector<double>{0.0}); // NOLINT(bugprone-use-after-move)
            if (!valores.empty())
            {
                // Writing to s leaves the moved-to series with its own copy of the old value.
                s[valores.size() - 1] = 6.0;
                EXPECT_EQ(s[valores.size() - 1], 6.0);
                EXPECT_EQ(llevada[valores.size() - 1], valores.back());
            }
        }
    }
}

// Curvas de bomba de los archivos de intercambio: las que no dan una curva de
// su forma se rechazan sin cambiar la bomba; la recta del cálculo es la
// tangente a la curva a la velocidad dada; el clon lleva forma, puntos,
// velocidad y patrón.
TEST_F(ElementosTest, CurvasDeBombaDeLosArchivos)
{
    // The pump joins N1 to N2 in the fixture's graph.
    auto* b = Como<TBomba>(grafo.AddArco(std::make_unique<TBomba>("B", grafo, "N1", "N2")));
    using F = TBomba::TFormaCurva;

    const struct
    {
        F forma;
        TBomba::TPuntos puntos;
        const char* causa;
    } malas[] = {
        {F::Potencial, {{0.0, 50.0}, {0.1, 60.0}, {0.2, 10.0}}, "debe bajar de altura"},
        {F::Potencial, {{0.05, 50.0}, {0.1, 40.0}, {0.2, 10.0}}, "un punto, o tres"},
        {F::Potencial, {{0.0, 50.0}, {0.1, 40.0}}, "un punto, o tres"},
        {F::Tramos, {{0.0, 50.0}}, "al menos dos puntos"},
        {F::Tramos, {{0.0, 50.0}, {0.1, 40.0}, {0.1, 30.0}}, "caudales crecientes"},
        {F::Tramos, {{0.0, 50.0}, {-0.1, 40.0}}, "no negativos"},
        {F::Tramos, {{0.0, 50.0}, {0.1, NAN}}, "no negativos"},
    };

    for (const auto& m : malas)
    {
        EXPECT_THAT([&] { b->SetCurva(m.forma, m.puntos); },
                    ThrowsMessage<TExcepcion>(HasSubstr(m.causa)));
        // Each rejected curve leaves the pump's shape at its default, Parabola.
        EXPECT_EQ(b->GetForma(), F::Parabola);
    }
    // A negative speed is refused too.
    EXPECT_THAT([&] { b->SetVelocidad(-1.0); }, ThrowsMessage<TExcepcion>(HasSubstr("velocidad")));

    // Un punto (0.1 m³/s, 30 m): 40.0002 − 1000.02·Q².
    b->SetCurva(F::Potencial, {{0.1, 30.0}});
    EXPECT_NEAR(b->Altura(0.0), 1.33334 * 30.0, 1e-9);
    EXPECT_NEAR(b->Altura(0.1), 30.0, 1e-9);
    EXPECT_NEAR(b->Altura(0.2), 0.0, 1e-9);
    EXPECT_NEAR(b->GetC(), 2.0, 1e-4);
    b->SetVelocidad(0.8);
    for (const double q : {0.02, 0.07, 0.15})
    {
        // H_s(Q) = s²·H(Q/s) y la recta del cálculo toca la curva en q.
        b->SetVelocidad(1.0);
        const double nominal = b->Altura(q / 0.8);
        b->SetVelocidad(0.8);
        EXPECT_NEAR(b->Altura(q), 0.64 * nominal, 1e-9);
        // Linearising at q must give a line with alpha 0, passing through the curve at q with the
        // slope of a central difference of step 1e-6.
        b->Linealizar(q);
        EXPECT_DOUBLE_EQ(b->GetAlpha(), 0.0);
        EXPECT_NEAR(b->GetGamma() + b->GetBeta() * q, b->Altura(q), 1e-9);
        const double h = 1e-6;
        EXPECT_NEAR(b->GetBeta(), (b->Altura(q + h) - b->Altura(q - h)) / (2 * h), 1e-4);
    }
    // Shutoff head at speed 0.8 is 0.64 times the nominal one.
    EXPECT_NEAR(b->AlturaDeCierre(), 0.64 * 1.33334 * 30.0, 1e-9);
    b->SetPatronVelocidad("PV");
    b->SetVelocidad(0.0);
    // At speed 0 the pump gives no head.
    EXPECT_DOUBLE_EQ(b->Altura(0.05), 0.0);
    b->SetVelocidad(0.8);

    TGrafo otro(TListaOrdenadaFactory::GetInstance());
    // N1 and N2 go into otro first so the pump clone can resolve its ends; ComoBomba turns the
    // cloned TTubo back into a pump, non-null here.
    otro.AddUnion(n1->Clonar("N1", otro));
    otro.AddUnion(n2->Clonar("N2", otro));
    auto* clon = Como<TTubo>(otro.AddArco(b->Clonar("B", otro)))->ComoBomba();
    ASSERT_NE(clon, nullptr);
    EXPECT_EQ(clon->GetForma(), F::Potencial);
    EXPECT_EQ(clon->GetPuntosCurva(), b->GetPuntosCurva());
    EXPECT_DOUBLE_EQ(clon->GetVelocidad(), 0.8);
    EXPECT_EQ(clon->GetPatronVelocidad(), "PV");
    EXPECT_DOUBLE_EQ(clon->Altura(0.05), b->Altura(0.05));
}
