/*
 * Exercises TRed, the hydraulic network, on a fixed five-pipe network: adding and rejecting
 * elements, converting pipes to valves or pumps and back, deleting unions by class, connectivity
 * and flow orientation, simulation preparation, cloning and variable access by type name. The
 * fixture derives from TPruebaConReloj, so the step clock is already reset when `red` is built and
 * again when each test's fixture is destroyed. Each test starts from the network SetUp builds, so
 * counts such as 4 nodes and 5 pipes are its starting point. Expected messages are compared whole
 * or by substring, so changing exception text in TRed breaks these tests.
 */
#include "Logica/TRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlTime.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/GrafoException.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TGeneric_ARI_Calculator.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Embalse "E" alimenta un lazo N1-N2-N3 y una rama a N4:
//   E -T1-> N1 -T2-> N2 -T3-> N3 -T4-> N1,  N2 -T5-> N4.  T2 tiene dos vértices.
class TRedTest : public TPruebaConReloj
{
protected:
    // Runs after the base constructor has reset the clock, so every element is created with a
    // single step.
    void SetUp() override
    {
        red.AddEmbalse("E", 0, 0, 50, 80);
        red.AddNodo("N1", 100, 0, 10, 0.01);
        red.AddNodo("N2", 200, 0, 12, 0.02);
        red.AddNodo("N3", 200, 100, 14, 0.03);
        red.AddNodo("N4", 300, 0, 16, 0.0);
        // The fixture's own comment describes this topology; T5 is N4's only pipe, which several
        // tests rely on.
        const char* tubos[][3] = {{"T1", "E", "N1"},
                                  {"T2", "N1", "N2"},
                                  {"T3", "N2", "N3"},
                                  {"T4", "N3", "N1"},
                                  {"T5", "N2", "N4"}};
        for (const auto& t : tubos)
        {
            red.AddTubo(t[0], t[1], t[2], 0.2, 100, 1e-4, 1);
        }
        // Both vertices belong to T2, so deleting T2 must leave the vertex count at zero.
        red.AddVertice("v1", "T2", 130, 20, 0);
        red.AddVertice("v2", "T2", 170, 20, 0);
    }

    // Built with ID "0" and the sorted-list factory; index lookups below, such as GetNodo(2),
    // depend on that list's order.
    TRed red{"0", TListaOrdenadaFactory::GetInstance()};
};
} // namespace

TEST_F(TRedTest, ListasYAltasRechazadas)
{
    // Node and source counts are kept apart: E counts only as a source, so there are 4 nodes and 1
    // source.
    EXPECT_EQ(red.GetCountNodos(), 4);
    EXPECT_EQ(red.GetCountTubos(), 5);
    EXPECT_EQ(red.GetCountFuentes(), 1);
    // Indexes are 1-based: index 2 is N2 and T3 is at position 3.
    EXPECT_EQ(red.GetNodo(2)->GetID(), "N2");
    EXPECT_EQ(red.GetPosicionTubo("T3"), 3);
    // A pipe whose ends are the same union is rejected with an assertion, not a graph exception.
    EXPECT_THAT([&] { red.AddTubo("T9", "N1", "N1", 0.2, 10, 1e-4, 0); },
                ThrowsMessage<AssertionException>(
                    HasSubstr("[TRed.AddTubo]\nLos ID deben ser diferentes")));
    // Un ID repetido no crea nada ni suelta el tubo vivo de sus nudos.
    EXPECT_THAT([&] { red.AddTubo("T2", "N3", "N4", 0.2, 10, 1e-4, 0); },
                ThrowsMessage<GrafoException>(HasSubstr("[TRed.AddTubo]\nYa existe el Arco T2")));
    // N4 still has only T5, proving the rejected duplicate T2 was never attached to N3 or N4.
    EXPECT_EQ(red.GetUnion("N4")->CountArcos(), 1);
    EXPECT_EQ(red.GetTubo("T2")->GetUnionIni()->GetID(), "N1");
    EXPECT_THAT([&] { red.AddNodo("N1", 0, 0, 0, 0); },
                ThrowsMessage<GrafoException>(HasSubstr("La Union N1 ya existe")));
    EXPECT_EQ(red.GetCountNodos(), 4);
    EXPECT_THAT([&] { red.GetNodo("E"); },
                ThrowsMessage<LaUnionNoEsUnNodo>("[TRed.GetNodo]\nLa union No es un Nodo"));
    // The polyline length runs through T2's two vertices, so it differs from the straight N1-N2
    // distance.
    EXPECT_DOUBLE_EQ(red.GetLongitudPoligonal("T2", "N1", "N2"), std::sqrt(1400.0) + 40.0 + 38.0);
}

TEST_F(TRedTest, ValvulaIdaYVueltaConservaElTubo)
{
    TTubo* t2 = red.GetTubo("T2");
    // Closed state and Hazen-Williams coefficient are set before the conversion to check that the
    // valve inherits them.
    t2->Cerrar();
    t2->SetCoeficienteHW(95);
    TValvula* v = red.AddValvula("VRP", "T2");
    EXPECT_EQ(v->GetCoeficienteHW(), 95.0);
    EXPECT_EQ(red.GetCountTubos(), 5);
    EXPECT_EQ(red.GetCountValvulas(), 1);
    // The valve replaces the pipe under the same ID, so lookup by "T2" now returns the valve and
    // the pipe count stays at 5.
    EXPECT_EQ(red.GetTubo("T2"), v);
    EXPECT_DOUBLE_EQ(v->GetPosicion(), 50.0);
    EXPECT_FALSE(v->GetEstado());
    EXPECT_EQ(v->GetVertices().size(), 2u);
    // N1 keeps its 3 arcs (T1, T2, T4); the replacement is reattached rather than added.
    EXPECT_EQ(red.GetUnion("N1")->CountArcos(), 3);
    EXPECT_THAT([&] { red.AddValvula("VCC", "T2"); },
                ThrowsMessage<RedException>(HasSubstr("El tubo ya es una válvula")));
    // An unknown valve code throws, and T3 is left a plain pipe.
    EXPECT_THAT([&] { red.AddValvula("XYZ", "T3"); },
                ThrowsMessage<TExcepcion>(HasSubstr("XYZ no es válido")));
    EXPECT_EQ(red.GetTubo("T3")->ComoValvula(), nullptr);

    // Converting back must restore diameter, state, coefficient and vertices, so the round trip
    // loses nothing.
    TTubo* t = red.DeleteValvula("T2");
    EXPECT_EQ(t->ComoValvula(), nullptr);
    EXPECT_EQ(t->GetCoeficienteHW(), 95.0);
    EXPECT_EQ(red.GetCountValvulas(), 0);
    EXPECT_DOUBLE_EQ(t->GetDiametro(), 0.2);
    EXPECT_FALSE(t->GetEstado());
    EXPECT_EQ(t->GetVertices().size(), 2u);
    EXPECT_DOUBLE_EQ(red.GetLongitudPoligonal("T2", "N1", "N2"), std::sqrt(1400.0) + 40.0 + 38.0);

    // The six numbers are three flow-head points of the pump curve; a second pump on the same pipe
    // is refused.
    red.AddBomba("T5", {50, 0, 45, 0.05, 30, 0.1});
    EXPECT_THAT([&] { red.AddBomba("T5", {}); },
                ThrowsMessage<RedException>(HasSubstr("El tubo T5 ya es una Bomba")));
    EXPECT_EQ(red.GetCountBombas(), 1);
    red.DeleteBomba("T5");
    EXPECT_EQ(red.GetCountBombas(), 0);
}

// Borrar un tubo (también válvula) se lleva sus vértices y sus entradas en las listas.
TEST_F(TRedTest, BorrarTuboLimpiaVerticesYListas)
{
    // Deleting a pipe that is a valve also removes it from the valve list and drops its vertices.
    red.AddValvula("CHEQUE", "T2");
    red.DelTubo("T2");
    EXPECT_EQ(red.GetCountValvulas(), 0);
    EXPECT_EQ(red.GetCountVertices(), 0);
    EXPECT_FALSE(red.TieneVertices("T2"));
    EXPECT_EQ(red.GetCountTubos(), 4);

    // N4 still carries T5, so both the generic and the direct deletion paths refuse it.
    EXPECT_THAT([&] { red.DeleteObjeto("N4", "NODO"); },
                ThrowsMessage<TExcepcion>("No se puede Borrar un Nodo con Tubos"));
    EXPECT_THAT([&] { red.DelNodo("N4"); },
                ThrowsMessage<GrafoException>(HasSubstr("La Union no puede tener Arcos")));
    EXPECT_EQ(red.GetCountNodos(), 4);
    red.DelTubo("T5");
    red.DeleteObjeto("N4", "NODO");
    EXPECT_EQ(red.GetCountNodos(), 3);
    // VALVULA is not a union class, so DeleteObjeto rejects it outright.
    EXPECT_THAT([&] { red.DeleteObjeto("N3", "VALVULA"); },
                ThrowsMessage<TExcepcion>("[TRed.DeleteObjeto]:\nEl tipo VALVULA No es valido"));
}

// Nudo, embalse y tanque se borran por una sola vía y cada clase conserva sus
// comprobaciones, su lista y sus mensajes.
TEST_F(TRedTest, BorrarUnionSegunSuClase)
{
    // TQ is joined to N4 through T6, while NL, EL and TL stay unconnected so each class has a
    // union that can be deleted.
    red.AddTanque("TQ", "ENTRADA", "0", "0", 400, 0, 30);
    red.AddTubo("T6", "N4", "TQ", 0.2, 100, 1e-4, 0);
    red.AddNodo("NL", 0, 50, 0, 0);
    red.AddEmbalse("EL", 0, 60, 0, 40);
    red.AddTanque("TL", "ENTRADA", "0", "0", 0, 70, 30);

    struct Caso
    {
        const char* tipo;
        const char* ajena;     // unión de otra clase
        const char* noEs;      // su mensaje
        const char* conTubos;  // unión de la clase con tubos
        const char* mensajeDe; // DeleteObjeto con tubos
        const char* libre;     // unión de la clase sin tubos
    };

    // Each row pairs a class with a union of another class, one with pipes and one without, plus
    // the message expected at each step.
    const Caso casos[] = {
        {"NODO", "E", "[TRed.DelNodo]\nLa Union NO es un Nodo", "N4",
         "No se puede Borrar un Nodo con Tubos", "NL"},
        {"EMBALSE", "N1", "[TRed.DelEmbalse]\nLa Union NO es un Embalse", "E",
         "No se puede Borrar un Embalse con Tubos", "EL"},
        {"TANQUE", "E", "No se pudo eliminar el tanque E\nLa Union NO es un Tanque", "TQ",
         "No se puede Borrar un tanque con Tubos", "TL"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.tipo);
        // Deleting through the wrong class fails before any pipe check.
        EXPECT_THAT([&] { red.DelUnion(c.tipo, c.ajena); }, ThrowsMessage<TExcepcion>(c.noEs));
        EXPECT_THAT([&] { red.DeleteObjeto(c.conTubos, c.tipo); },
                    ThrowsMessage<TExcepcion>(c.mensajeDe));
        // DelUnion on a union with pipes fails on the graph's rule that a union cannot have arcs.
        EXPECT_THAT([&] { red.DelUnion(c.tipo, c.conTubos); },
                    ThrowsMessage<TExcepcion>(HasSubstr("La Union no puede tener Arcos")));
        const int nodos = red.GetCountNodos();
        const int fuentes = red.GetCountFuentes();
        red.DeleteObjeto(c.libre, c.tipo);
        // Exactly one union goes from nodes plus sources; node count drops only in the NODO case,
        // because reservoirs and tanks are counted as sources.
        EXPECT_EQ(red.GetCountNodos() + red.GetCountFuentes(), nodos + fuentes - 1);
        EXPECT_EQ(red.GetCountNodos(), std::string(c.tipo) == "NODO" ? nodos - 1 : nodos);
        EXPECT_THAT([&] { red.GetUnion(c.libre); },
                    ThrowsMessage<UnionNotFound>(HasSubstr(c.libre)));
    }
    // Un ID que no está llega con su clase a quien lo espera (las tablas de edición).
    EXPECT_THAT([&] { red.DelEmbalse("X9"); },
                ThrowsMessage<UnionNotFound>(HasSubstr("[TRed.DelEmbalse]")));
    // N4 still has T5 and T6 here, so the specific exception class reaches the caller.
    EXPECT_THAT([&] { red.DelNodo("N4"); },
                ThrowsMessage<UnionCanNotHaveArcos>(HasSubstr("[TRed.DelNodo]")));
    // Sources were E, EL, TQ and TL; removing EL and TL leaves 2.
    EXPECT_EQ(red.GetCountFuentes(), 2);
}

TEST_F(TRedTest, ConexionYOrientacion)
{
    EXPECT_TRUE(red.EsConexa());
    // T5 is N4's only link, so closing it disconnects the network; it is reopened before the
    // orientation checks.
    red.CerrarTubo("T5");
    EXPECT_FALSE(red.EsConexa());
    red.GetTubo("T5")->SetEstado(true);

    // Cargas iguales en los extremos: sentido de ini a fin.
    for (const char* n : {"N1", "N2", "N3", "N4"})
    {
        // Equal heads of 70 at every node make head difference irrelevant, so each pipe must point
        // from its start to its end.
        red.GetNodo(n)->SetLGHEn(0, 70);
    }
    red.GetTubo("T4")->SetSentido(false);
    red.OrientarTubos();
    EXPECT_TRUE(red.GetTubo("T4")->GetSentido());
    // Eso deja el lazo N1 -> N2 -> N3 -> N1 como ciclo de sentidos.
    TGeneric_ARI_Calculator calc(red.GetGrafo());
    // With every pipe oriented start to end, T2, T3 and T4 form a directed loop, which
    // CalcularGrafoRed reports as a hydraulic cycle.
    EXPECT_THAT([&] { red.CalcularGrafoRed(calc); },
                ThrowsMessage<RedException>(
                    EndsWith("\nHAY CICLOS HIDRÁULICOS DEBIDO A LAS BAJAS DEMANDAS")));

    // Una bomba se orienta por su caudal, no por las cargas.
    TBomba* b = red.AddBomba("T5", {50, 0, 45, 0.05, 30, 0.1});
    // N4 at 90 is above N2 at 70, but the positive flow of 0.02 still orients the pump forward.
    red.GetNodo("N4")->SetLGHEn(0, 90);
    b->SetCaudalEn(0, 0.02);
    red.OrientarTubos();
    EXPECT_TRUE(b->GetSentido());
}

TEST_F(TRedTest, PreparacionYValvulasInversas)
{
    TPreparacionSimulacion preparacion(red);
    // Three steps with one pattern for every name: N2's base demand of 0.02 times the step 1
    // factor of 2.0 gives 0.04.
    preparacion.PrepararSimulacion(3,
                                   [](const std::string&) {
                                       return std::vector<double>{1.0, 2.0, 0.5};
                                   });
    EXPECT_DOUBLE_EQ(red.GetNodo("N2")->GetDemandaEn(1), 0.04);
    EXPECT_EQ(red.GetTubo("T1")->GetNumeroPasos(), 3);
    // Returning to static mode leaves one step holding the base demand again.
    preparacion.PrepararEstatico();
    EXPECT_EQ(red.GetNodo("N2")->GetNumeroPasos(), 1);
    EXPECT_DOUBLE_EQ(red.GetNodo("N2")->GetDemandaEn(0), 0.02);

    TValvula* cheque = red.AddValvula("CHEQUE", "T4");
    // A negative flow through the check valve makes CerrarValvulasInversas close it and return
    // true; the restore call reopens it.
    cheque->SetCaudalEn(0, -0.01);
    EXPECT_TRUE(preparacion.CerrarValvulasInversas());
    EXPECT_FALSE(cheque->GetEstado());
    preparacion.RestaurarValvulasInversas();
    EXPECT_TRUE(cheque->GetEstado());
}

// El clon de un escenario lleva cada elemento con su clase y sus ajustes.
TEST_F(TRedTest, ClonarConservaDispositivos)
{
    red.AddValvula("VPG", "T3");
    // ALPHA 100 set here is read back from the clone below.
    red.UpdateValvulaVPG("T3", 100, 2, 3);
    red.AddBomba("T5", {50, 0, 45, 0.05, 30, 0.1});
    red.AddTanque("TQ", "ENTRADA", "0", "0", 400, 0, 30);
    red.SetCilindro("TQ", 2, 5);
    red.AddTubo("T6", "N4", "TQ", 0.2, 100, 1e-4, 0);
    red.AddMarca("M1", "Planta", 10, 10);

    // The clone must carry 6 pipes including T6, one device of each kind, T2's 2 vertices and the
    // marker, all as distinct objects.
    auto copia = red.Clonar("1");
    EXPECT_EQ(copia->GetCountTubos(), 6);
    EXPECT_EQ(copia->GetCountValvulas(), 1);
    EXPECT_EQ(copia->GetCountBombas(), 1);
    EXPECT_EQ(copia->GetCountTanques(), 1);
    EXPECT_EQ(copia->GetCountVertices(), 2);
    EXPECT_EQ(copia->GetCountMarcas(), 1);
    EXPECT_DOUBLE_EQ(copia->GetValorFromObjeto("VPG", "ALPHA", "T3"), 100.0);
    EXPECT_DOUBLE_EQ(copia->GetValorFromObjeto("BOMBA", "H2", "T5"), 45.0);
    // A cylinder of diameter 2 has area pi, showing the tank's geometry was copied along with the
    // tank.
    EXPECT_DOUBLE_EQ(copia->GetTanque("TQ")->GetGeometria().GetArea(), std::numbers::pi);
    EXPECT_NE(copia->GetTubo("T3"), red.GetTubo("T3"));
    EXPECT_TRUE(copia->EsConexa());
}

TEST_F(TRedTest, VariablesPorTipo)
{
    red.AddTanque("TQ", "ENTRADA", "0", "0", 400, 0, 30);
    // Index 3 is N3, whose base demand is 0.03.
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("NODO", "DEMANDA_BASE", 3), 0.03);
    red.SetValorFromObjeto("TUBO", "DIAMETRO", 0.3, "T1");
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("TUBO", "DIAMETRO", "T1"), 0.3);
    EXPECT_THAT([&] { red.GetValorFromObjeto("ARCO", "X", "T1"); },
                ThrowsMessage<TExcepcion>("[TRed.GetValorFromObjeto]: EL tipo ARCO No es valido"));
    // Asking for reservoir data on a tank gives the reservoir exception, not a generic one.
    EXPECT_THAT([&] { red.GetValorFromObjeto("EMBALSE", "LGH", "TQ"); },
                ThrowsMessage<EmbalseException>("La fuente TQ no es un embalse"));
    EXPECT_THAT([&] { red.GetElemento("MARCA", "M"); },
                ThrowsMessage<RedException>("El tipo MARCA no es válido"));
    EXPECT_THAT([&] { red.GetElemento("NODO", "X9"); },
                ThrowsMessage<TExcepcion>(HasSubstr("No se pudo encontrar el elemento 0\n")));
    // The highest node elevation is N4's 16; total demand is 0.01 + 0.02 + 0.03 + 0 = 0.06.
    EXPECT_DOUBLE_EQ(red.GetMaximo("NODO", "Z"), 16.0);
    EXPECT_DOUBLE_EQ(red.GetDemandaTotal(), 0.06);
    // Cambiar un tubo a extremos inválidos no toca sus valores.
    EXPECT_THAT(
        [&] { red.UpDateTubo("T1", "N1", "N1", 0.5, 5, 1, 1); },
        ThrowsMessage<GrafoException>(HasSubstr("La unión origen es igual a la unión destino")));
    // Diameter is still the 0.3 set above, so the failed update changed nothing.
    EXPECT_DOUBLE_EQ(red.GetTubo("T1")->GetDiametro(), 0.3);
    // The tank update is rejected because its minimum level exceeds its maximum.
    EXPECT_THAT([&] { red.UpdateTanque("TQ", "ENTRADA", "0", 0, 0, 0, 0, 0, 1, 2, 3, 0); },
                ThrowsMessage<TExcepcion>(
                    "El nivel mínimo del tanque TQ no puede ser mayor a su nivel máximo"));
}
