/*
 * Google Test suite for graphs, unions and arcs built on a sorted-list factory. The fixture
 * creates unions 1, 2 and 10 at x = 0, 10 and 20, with arcs a (1→2), b (2→10) and c (1→10). The
 * tests cover key order and direction-aware neighbourhoods, the rejection rules with their exact
 * messages, and directed traversal order with cycle detection. They also cover an undirected walk
 * that stops at closed arcs, a very long chain, spatial searches with drawing vertices, and
 * coordinate variables and group operations.
 */
#include "Vertice/TGrafo.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Vertice/GrafoException.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TArco.h"
#include "Vertice/TGeneric_ARI_Calculator.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Every graph in these tests shares the sorted-list factory singleton, so Uniones() comes back in
// string-key order.
const TGenericListFactory& Fabrica()
{
    return TListaOrdenadaFactory::GetInstance();
}

// Grafo pequeño: 1 -> 2 -> 10, 1 -> 10 (un lazo en el dibujo, sin ciclo de sentidos).
class TGrafoTest : public ::testing::Test
{
protected:
    TGrafoTest()
    {
        for (const auto& [id, x] :
             std::vector<std::pair<std::string, double>>{{"1", 0}, {"2", 10}, {"10", 20}})
        {
            // Each union starts with y = z = 0 and the x given in the list.
            grafo.AddUnion(std::make_unique<TUnion>(id, &grafo, x, 0.0, 0.0));
        }
        Arco("a", "1", "2");
        Arco("b", "2", "10");
        Arco("c", "1", "10");
    }

    // Builds the arc between two named unions and hands ownership to the graph, returning what
    // AddArco returns.
    TArco* Arco(const std::string& id, const std::string& ini, const std::string& fin)
    {
        return grafo.AddArco(
            std::make_unique<TArco>(id, *grafo.GetUnion(ini), *grafo.GetUnion(fin), grafo));
    }

    TGrafo grafo{Fabrica()};
};

std::vector<std::string> IDs(const std::vector<TUnion*>& v)
{
    std::vector<std::string> r;
    for (const TUnion* u : v)
    {
        r.push_back(u->GetID());
    }
    return r;
}

// Calculador que anota el orden de evaluación.
class TOrden : public TGeneric_ARI_Calculator
{
public:
    using TGeneric_ARI_Calculator::TGeneric_ARI_Calculator;

    // Records the ID before delegating, so orden reflects the order of evaluation.
    void Calcular(TUnion* u) override
    {
        orden.push_back(u->GetID());
        TGeneric_ARI_Calculator::Calcular(u);
    }

    std::vector<std::string> orden;
};
} // namespace

TEST_F(TGrafoTest, OrdenOrdinalYVecindad)
{
    // Keys compare as strings, so "10" sorts before "2".
    EXPECT_EQ(IDs(grafo.Uniones()), (std::vector<std::string>{"1", "10", "2"}));
    TUnion* u10 = grafo.GetUnion("10");
    // Parents follow the order of the arc list: b (from 2) was connected before c (from 1).
    EXPECT_EQ(IDs(u10->GetUnionesPadre()), (std::vector<std::string>{"2", "1"}));
    // With b reversed, flow enters 2, so 2 becomes a child of 10 instead of a parent.
    grafo.GetArco("b")->SetSentido(false);
    EXPECT_EQ(IDs(u10->GetUnionesPadre()), (std::vector<std::string>{"1"}));
    EXPECT_EQ(IDs(u10->GetUnionesHijas()), (std::vector<std::string>{"2"}));
    // Closing c drops it from every open-arc query, leaving only b.
    grafo.GetArco("c")->SetAbierto(false);
    EXPECT_TRUE(u10->GetUnionesPadre().empty());
    EXPECT_EQ(u10->GetArcosAbiertos().size(), 1u);
}

TEST_F(TGrafoTest, AltasYBajasRespetanLasReglas)
{
    // Owned by grafo but never added to it.
    TUnion suelta("X", &grafo, 0, 0, 0);
    TGrafo otro(Fabrica());
    otro.AddUnion(std::make_unique<TUnion>("Z", &otro, 0, 0, 0));
    // Arco a una unión que no está en el grafo: se rechaza y no deja rastro.
    EXPECT_THAT(
        [&] { grafo.AddArco(std::make_unique<TArco>("d", *grafo.GetUnion("1"), suelta, grafo)); },
        ThrowsMessage<GrafoException>(HasSubstr("No se encuentra la UnionX")));
    EXPECT_EQ(suelta.CountArcos(), 0);
    EXPECT_EQ(grafo.GetUnion("1")->CountArcos(), 2);
    // The TArco constructor itself rejects a union owned by another graph.
    EXPECT_THAT([&] { TArco a("d", *grafo.GetUnion("1"), *otro.GetUnion("Z"), grafo); },
                ThrowsMessage<GrafoException>(HasSubstr("Union de otro Grafo: Z")));
    // A union with arcs cannot be removed; the test drops both arcs of 2 first.
    EXPECT_THAT([&] { grafo.DelUnion("2"); },
                ThrowsMessage<GrafoException>(HasSubstr("La Union no puede tener Arcos")));
    EXPECT_THAT([&] { grafo.AddUnion(std::make_unique<TUnion>("2", &grafo, 0, 0, 0)); },
                ThrowsMessage<GrafoException>(HasSubstr("La Union 2 ya existe")));
    grafo.DelArco("a");
    grafo.DelArco("b");
    grafo.DelUnion("2");
    EXPECT_EQ(grafo.GetcountUniones(), 2);
    EXPECT_THAT([&] { grafo.DelArco("a"); }, ThrowsMessage<GrafoException>(HasSubstr(
                                                 "[TGrafo.DelArco]\nNo se encontro el Arco")));
    EXPECT_THAT([] { TUnion u("U", nullptr, 0, 0, 0); },
                ThrowsMessage<GrafoException>(HasSubstr("El Owner es Null")));
}

// Un alta rechazada por ID repetido suelta el arco nuevo, nunca el vivo que
// comparte la clave.
TEST_F(TGrafoTest, AltaConIDRepetidoNoSueltaElArcoVivo)
{
    // A second arc with key "a" between the same unions is refused.
    TArco* vivo = grafo.GetArco("a");
    EXPECT_THAT([&] { Arco("a", "1", "2"); },
                ThrowsMessage<GrafoException>(HasSubstr("Ya existe el Arco")));
    const auto& arcos1 = grafo.GetUnion("1")->GetListaArcos();
    EXPECT_EQ(arcos1.size(), 2u);
    // The live arc stays first at both endpoints, because removal works by pointer and not by key.
    EXPECT_EQ(arcos1[0], vivo);
    EXPECT_EQ(grafo.GetUnion("2")->GetListaArcos()[0], vivo);
    EXPECT_THAT([&] { grafo.DelUnion("2"); },
                ThrowsMessage<GrafoException>(HasSubstr("no puede tener Arcos")));
}

TEST_F(TGrafoTest, SetUnionesValidaAntesDeCambiar)
{
    TGrafo otro(Fabrica());
    TUnion* ajena = otro.AddUnion(std::make_unique<TUnion>("Z", &otro, 0, 0, 0));
    TArco* a = grafo.GetArco("a");
    // SetUniones validates both new ends before changing anything, so these failures leave a on
    // 1→2.
    EXPECT_THAT(
        [&] { a->SetUniones(*grafo.GetUnion("10"), *ajena); },
        ThrowsMessage<GrafoException>(HasSubstr("[TArco.SetUniones]\nUnion de otro Grafo Z")));
    EXPECT_THAT([&] { a->SetUniones(*grafo.GetUnion("10"), *grafo.GetUnion("10")); },
                ThrowsMessage<GrafoException>(
                    HasSubstr("La unión origen es igual a la unión destino: ID = 10")));
    EXPECT_EQ(a->GetUnionIni()->GetID(), "1");
    EXPECT_EQ(a->GetUnionFin()->GetID(), "2");
    EXPECT_EQ(grafo.GetUnion("2")->CountArcos(), 2);
    // On success, 1 loses a (keeping only c) and 10 gains it (b, c and a).
    a->SetUniones(*grafo.GetUnion("10"), *grafo.GetUnion("2"));
    EXPECT_EQ(grafo.GetUnion("1")->CountArcos(), 1);
    EXPECT_EQ(grafo.GetUnion("10")->CountArcos(), 3);
}

TEST_F(TGrafoTest, RecorridoOrdenadoYCiclos)
{
    TOrden calc(grafo);
    // The start union is not recorded; 10 is evaluated once, only after 2.
    grafo.CalcularGrafo({grafo.GetUnion("1")}, calc);
    // "10" espera a "2": cada unión después de todas sus padres.
    EXPECT_EQ(calc.orden, (std::vector<std::string>{"2", "10"}));
    EXPECT_DOUBLE_EQ(grafo.GetUnion("10")->GetValor(), 200.0);

    TOrden arriba(grafo);
    grafo.CalcularGrafo({grafo.GetUnion("10")}, arriba, TSentidoRecorrido::AguasArriba);
    EXPECT_EQ(arriba.orden, (std::vector<std::string>{"2", "1"}));

    grafo.GetArco("b")->SetSentido(false); // 2 <- 10 <- 1 y 1 -> 2: sin ciclo
    grafo.GetArco("a")->SetSentido(false); // 2 -> 1 -> 10 -> 2: ciclo
    // With an empty start list the cycle is still reported.
    EXPECT_THAT([&] { grafo.CalcularGrafo({}, calc); },
                ThrowsMessage<PilaException>(HasSubstr("ya está en la Pila.")));
}

TEST_F(TGrafoTest, NoDirigidoIgnoraArcosCerrados)
{
    // With b and c closed, 10 is reachable only through closed arcs, so the undirected walk
    // neither marks it nor gives it a value.
    grafo.GetArco("b")->SetAbierto(false);
    grafo.GetArco("c")->SetAbierto(false);
    TGeneric_ARI_Calculator calc(grafo);
    grafo.CalcularGrafoNoDirigido({grafo.GetUnion("1")}, calc);
    EXPECT_GT(grafo.GetUnion("2")->GetValor(), 0.0);
    EXPECT_EQ(grafo.GetUnion("10")->GetValor(), 0.0);
    EXPECT_FALSE(grafo.GetUnion("10")->IsMarcada());
}

// Una cadena larga se recorre sin recursión (ni desbordar la pila del proceso).
TEST(TGrafoCadenaTest, CadenaDe300000Tubos)
{
    // 300001 unions joined by 300000 arcs in one line from U0 to Un.
    constexpr int n = 300000;
    TGrafo grafo(Fabrica());
    std::vector<TUnion*> u;
    u.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
    {
        u.push_back(
            grafo.AddUnion(std::make_unique<TUnion>("U" + std::to_string(i), &grafo, i, 0, 0)));
    }
    for (int i = 0; i < n; ++i)
    {
        grafo.AddArco(std::make_unique<TArco>("A" + std::to_string(i), *u[i], *u[i + 1], grafo));
    }
    TGeneric_ARI_Calculator calc(grafo);
    grafo.CalcularGrafo({u[0]}, calc);
    EXPECT_DOUBLE_EQ(u[n]->GetValor(), 100.0);
    grafo.CalcularGrafoNoDirigido({u[0]}, calc);
    EXPECT_GT(u[n]->GetValor(), 0.0);
}

TEST_F(TGrafoTest, BusquedasDeLaVista)
{
    TTransformacion t{2.0, 2.0, 1.0, 0.0};
    // Unión "2" en x = 10 -> vista 21; a distancia exactamente 1 cuenta.
    EXPECT_EQ(grafo.BuscarUnion(t, 1.0, {21.0, 1.0}), 3);
    EXPECT_EQ(grafo.BuscarUnion(t, 0.5, {21.0, 1.0}), -1);
    bool enUnion = true;
    EXPECT_EQ(grafo.BuscarArco(t, 0.5, {11.0, 0.2}, &enUnion), 1); // arco "a"
    // The hit lies on the arc itself, not on a union.
    EXPECT_FALSE(enUnion);

    GrafoVertice vertices(Fabrica(), grafo);
    // Vertex v1 is attached to pipe "c" in a vertex graph built over grafo.
    TVertice v("v1", &vertices, "c", 10.0, 30.0, 0.0);
    vertices.AddVertice(v);
    // El arco "c" va ahora de 1 a 10 pasando por (10, 30): un punto del tramo
    // recto ya no lo toca, uno de la poligonal sí.
    EXPECT_EQ(vertices.BuscarArco({}, 0.1, {15.0, 15.0}), 3);
    EXPECT_EQ(vertices.GetVerticesDeArco("c").size(), 1u);
    // DelVertice reports true on removal, after which "c" has no vertices left.
    EXPECT_TRUE(vertices.DelVertice("v1"));
    EXPECT_FALSE(vertices.TieneVertices("c"));
}

TEST_F(TGrafoTest, VariablesYOperacionesDeUnion)
{
    TUnion* u = grafo.GetUnion("2");
    u->SetValorVariable("Z", 5.0);
    // The time index 7 is ignored for unions.
    EXPECT_DOUBLE_EQ(u->GetValorVariableEn("Z", 7), 5.0);
    // The expected text has two spaces before "en", matching the message in TUnion.
    EXPECT_THAT([&] { u->GetValorVariable("LGH"); },
                ThrowsMessage<AssertionException>(
                    HasSubstr("La variable LGH NO esta definida  en TUnion")));
    // 5 × 3 = 15.
    u->AplicarMultiplicacion("Z", 3.0);
    EXPECT_DOUBLE_EQ(u->GetZ(), 15.0);
    EXPECT_THAT(
        [&] { u->AplicarDivision("Z", 0.0); },
        ThrowsMessage<TExcepcion>("[TUnion.AplicarDivision]\nValor debe ser Diferente de 0"));
    EXPECT_THAT([&] { u->AplicarSuma("LGH", 1.0); },
                ThrowsMessage<TExcepcion>(
                    "[TUnion.AplicarSuma]\nLa variable LGH NO es válida para las Uniones"));
    // The active flag prints as "-1", while the unset mark and the zero value print as "0".
    EXPECT_EQ(u->GetDescripcion(),
              "2\tNumArcos = 2\tX =\t10\tY =\t0\tZ =\t15\tValor =\t0\tMarcada =\t0\tActivo =\t-1");
}
