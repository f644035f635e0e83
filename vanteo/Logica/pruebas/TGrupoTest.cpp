/*
 * Tests for grouping network elements. The fixture builds a small network and gives a
 * TControlGrupo access to it through a lambda. The tests cover ordered insertion into a group,
 * groups built from a condition on one variable, IDs reserved for special groups, set operations
 * between groups, arithmetic applied to every member, scale breaks from GetIntervalos, and stable
 * sorting. The last test registers the controller as a listener on the network, so deleting an
 * element, or converting it into a valve and back, updates the groups that hold it.
 */
#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGruposElementos.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Members are read in the group's current order, so ElementsAre checks the order as well as the
// content.
std::vector<std::string> IDs(const TGrupo& g)
{
    std::vector<std::string> r;
    for (const TAgrupableItem* m : g.Miembros())
    {
        r.push_back(m->GetID());
    }
    return r;
}

// Una red pequeña: embalse E, nudos con demandas 9, 10, 15, 20, 21 (SI) y
// tubos de diámetros 0.2, 0.1, 0.2.
class TGrupoTest : public ::testing::Test
{
protected:
    // Nodes are added in the order 10, 2, 1, A2, A10, which is not ID order. The special groups
    // rely on this. X goes 10 to 50 and Y goes 90 to 50, so X rises in insertion order while Y
    // falls. The reservoir E sits at (0, 0).
    void SetUp() override
    {
        red.AddEmbalse("E", 0, 0, 50, 80);
        const std::vector<std::pair<std::string, double>> nodos = {
            {"10", 9}, {"2", 10}, {"1", 15}, {"A2", 20}, {"A10", 21}};
        double x = 10;
        for (const auto& [id, d] : nodos)
        {
            red.AddNodo(id, x, 100 - x, 0, d);
            x += 10;
        }
        // The pipes run E-10-2-1 with diameters 0.2, 0.1 and 0.2. The tie between P1 and P3 is
        // what the stable-sort check needs.
        red.AddTubo("P1", "E", "10", 0.2, 100, 1e-4, 0);
        red.AddTubo("P2", "10", "2", 0.1, 100, 1e-4, 0);
        red.AddTubo("P3", "2", "1", 0.2, 100, 1e-4, 0);
    }

    TControlEstado estado;
    // Members initialise in declaration order. variables needs estado, and grupos needs both red
    // and variables, so this order must be kept.
    TControlVariable variables{estado};
    TRed red{"0", TListaOrdenadaFactory::GetInstance()};
    // The lambda returns the fixture's red by reference, so every call made by grupos sees the
    // current network.
    TControlGrupo grupos{[this]() -> TRed& { return red; }, variables};
};
} // namespace

// Add returns the 1-based position after insertion. Tracing it: "2" goes to 1, "10" comes after it
// at 2, "1" goes in front at 1, "A2" lands at 4 after 1, 2, 10, and "A10" sorts before "A2" so it
// also lands at 4.
TEST_F(TGrupoTest, AddOrdenaPorIDYDevuelveLaPosicion)
{
    TGrupoNodo g("G", "");
    EXPECT_EQ(g.Add(red.GetNodo("2")), 1);
    EXPECT_EQ(g.Add(red.GetNodo("10")), 2);
    EXPECT_EQ(g.Add(red.GetNodo("1")), 1);
    EXPECT_EQ(g.Add(red.GetNodo("A2")), 4);
    EXPECT_EQ(g.Add(red.GetNodo("A10")), 4);
    EXPECT_THAT(IDs(g), ElementsAre("1", "2", "10", "A10", "A2"));
    // Sin comprobación de duplicados; Get fuera de rango con sus mensajes.
    g.Add(red.GetNodo("2"));
    // A second "2" is accepted, so the count becomes 6 and valid indices for Get are 1 to 6.
    EXPECT_EQ(g.Count(), 6);
    EXPECT_THAT([&] { g.Get(0); }, ThrowsMessage<TExcepcion>("Index debe ser mayor o igual a 1"));
    EXPECT_THAT([&] { g.Get(7); }, ThrowsMessage<TExcepcion>("Index debe ser menor que 6"));
}

// The demands are 9, 10, 15, 20 and 21. ENTRE includes both bounds: 10..20 picks 2, 1 and A2, and
// reversed bounds pick nothing. MENOR is strict, while the "o IGUAL" forms include the bound. An
// unknown operator gives an empty group without throwing.
TEST_F(TGrupoTest, CondicionesSobreUnaVariable)
{
    struct TCaso
    {
        const char* operador;
        double a, b;
        std::vector<std::string> esperado;
    };

    const std::vector<TCaso> casos = {
        {"ENTRE", 10, 20, {"1", "2", "A2"}},
        {"ENTRE", 20, 10, {}},
        {"MENOR", 10, 10, {"10"}},
        {"MENOR o IGUAL", 10, 10, {"2", "10"}},
        {"IGUAL", 15, 15, {"1"}},
        {"MAYOR o IGUAL", 20, 20, {"A10", "A2"}},
        {"MAYOR", 20, 20, {"A10"}},
        {"TODOS", 0, 0, {"1", "2", "10", "A10", "A2"}},
        {"NINGUNO", 0, 0, {}},
        {"OTRO", 0, 0, {}},
    };
    for (const TCaso& c : casos)
    {
        // Every case reuses the ID "G", so each call replaces the previous group instead of adding
        // another.
        grupos.NewGrupo("G", "", c.a, c.b, "DEMANDA_BASE", "NODO", c.operador);
        EXPECT_EQ(IDs(grupos.GetGrupo("G")), c.esperado) << c.operador;
    }
    EXPECT_EQ(grupos.Count(), 1); // el del mismo ID se sustituye
    // DIAMETRO is not a node variable. The call throws and no group "H" is left behind.
    EXPECT_THAT(
        [&] { grupos.NewGrupo("H", "", 0, 0, "DIAMETRO", "NODO", "TODOS"); },
        ThrowsMessage<TExcepcion>(
            "[TControlGrupo.NewGrupo]\nLa variable DIAMETRO NO corresponde al Tipo = NODO"));
    EXPECT_FALSE(grupos.ExisteGrupo("H"));
}

// Several spellings are tried, including prefixed ones such as "NODOConsecutivo". Each is rejected
// for a user group.
TEST_F(TGrupoTest, LosIDsDeLosGruposEspecialesEstanReservados)
{
    grupos.NewGrupo("G", "", 0, 0, "DEMANDA_BASE", "NODO", "TODOS");
    for (const char* id : {"Z", "ID", "NODOConsecutivo", "TUBOID", "GRUPO_ESPECIAL"})
    {
        EXPECT_THAT(
            [&] { grupos.NewGrupoPorElementos(id, "", {"1"}, "NODO"); },
            ThrowsMessage<TExcepcion>(HasSubstr("está reservado para los grupos especiales")));
    }
    // Pedir los especiales no toca los grupos del usuario.
    grupos.GetGrupoOrdenado("UNION", "Z");
    // Building the special ordered groups leaves the user group "G" (5 members) and the group
    // count (1) untouched.
    grupos.GetGrupoOrdenado("NODO", "Consecutivo");
    EXPECT_EQ(grupos.GetGrupo("G").Count(), 5);
    EXPECT_EQ(grupos.Count(), 1);
}

// A holds 1, 2, 10 and B holds 10, A2. The groups derived below are checked against these sets.
TEST_F(TGrupoTest, OperacionesDeConjunto)
{
    grupos.NewGrupoPorElementos("A", "a", {"2", "1", "10"}, "NODO");
    grupos.NewGrupoPorElementos("B", "b", {"10", "A2"}, "NODO");
    grupos.NewGrupoPorElementos("T", "t", {"P1"}, "TUBO");

    // The derived ID and description wrap each operand in parentheses around the operation name.
    // The union of A with itself has no repeated members.
    const TGrupo& aa = grupos.NewGrupoPorOperacion("UNION", "A", "A");
    EXPECT_EQ(aa.GetID(), "(A) UNION (A)");
    EXPECT_EQ(aa.GetDescripcion(), "(a) UNION (a)");
    EXPECT_THAT(IDs(aa), ElementsAre("1", "2", "10"));
    EXPECT_THAT(IDs(grupos.NewGrupoPorOperacion("UNION", "A", "B")),
                ElementsAre("1", "2", "10", "A2"));
    EXPECT_THAT(IDs(grupos.NewGrupoPorOperacion("INTERSECCION", "B", "A")), ElementsAre("10"));
    EXPECT_THAT(IDs(grupos.NewGrupoPorOperacion("DIFERENCIA", "A", "B")), ElementsAre("1", "2"));
    // Operands of different element types are rejected with an AssertionException, not a
    // TExcepcion.
    EXPECT_THAT(
        [&] { grupos.NewGrupoPorOperacion("INTERSECCION", "A", "T"); },
        ThrowsMessage<AssertionException>(HasSubstr("El Grupo1 tiene el tipo NODO\nEl Grupo2 tiene "
                                                    "el tipo TUBO\nLos tipos deben ser iguales")));
    EXPECT_THAT(
        [&] { grupos.NewGrupoPorOperacion("XOR", "A", "B"); },
        ThrowsMessage<TExcepcion>("[NewGrupoPorOperacion]: La operacion = XOR No está definida"));
    EXPECT_THAT(
        [&] {
            grupos.NewGrupoPorElementos("C", "", {"1", "P1"}, "NODO");
        },
        ThrowsMessage<TExcepcion>(
            "El Elemento con ID = P1\nNo pertenece a los elementos del tipo NODO"));
    EXPECT_THAT([&] { grupos.NewGrupoPorElementos("C", "", {"1"}, "VRP"); },
                ThrowsMessage<TExcepcion>("VRP No es  un tipo valido."));
    EXPECT_FALSE(grupos.ExisteGrupo("C"));
}

// DIVISION by 2 halves each member's diameter: 0.2 becomes 0.1 and 0.1 becomes 0.05.
TEST_F(TGrupoTest, AplicarOperacionYSusFallos)
{
    grupos.NewGrupoPorElementos("T", "", {"P1", "P2", "P3"}, "TUBO");
    grupos.AplicarOperacionSobreGrupo("DIVISION", "T", "DIAMETRO", 2);
    EXPECT_DOUBLE_EQ(red.GetTubo("P1")->GetDiametro(), 0.1);
    EXPECT_DOUBLE_EQ(red.GetTubo("P2")->GetDiametro(), 0.05);

    // La división por 0 no toca ningún miembro.
    EXPECT_THAT([&] { grupos.AplicarOperacionSobreGrupo("DIVISION", "T", "DIAMETRO", 0); },
                ThrowsMessage<TExcepcion>(
                    "[TControlGrupo.AplicarDivisionSobreGrupo]\n[TGrupo.AplicarDivision]\n"
                    "No se puede dividir entre cero"));
    // P1 still reads 0.1 after the division by zero, so the zero check runs before any member
    // changes.
    EXPECT_DOUBLE_EQ(red.GetTubo("P1")->GetDiametro(), 0.1);
    EXPECT_THAT(
        [&] { grupos.AplicarOperacionSobreGrupo("POTENCIA", "T", "DIAMETRO", 2); },
        ThrowsMessage<TExcepcion>("[AplicarOperacionSobreGrupo]: La operacion = No está definida"));
    // Calling TGrupo::AplicarOperacion directly gives its own message, which names the operation.
    EXPECT_THAT([&] { grupos.GetGrupo("T").AplicarOperacion("POTENCIA", "DIAMETRO", 2); },
                ThrowsMessage<TExcepcion>(
                    "[ TGrupo.AplicarOperacion]:\nLa Operacion = POTENCIA No esta definida"));
    // A missing group ID shows the nested source tags of the controller's calls in the message.
    EXPECT_THAT([&] { grupos.AplicarOperacionSobreGrupo("SUMA", "NO", "DIAMETRO", 2); },
                ThrowsMessage<TExcepcion>(HasSubstr("[TControlGrupo.AplicarSumaSobreGrupo]\n"
                                                    "[TControlGrupo.GetGrupo]")));
}

// Linear breaks split min..max evenly: (21−9)/4 = 3 gives 9, 12, 15, 18, 21. Positional breaks
// pick from the sorted demands instead. Either way, n segments give n+1 breaks.
TEST_F(TGrupoTest, CortesDeEscala)
{
    // Lineal: 4 intervalos entre 9 y 21.
    EXPECT_THAT(grupos.GetIntervalos("NODO", "DEMANDA_BASE", 4, false),
                ElementsAre(9, 12, 15, 18, 21));
    // Por posición: los valores se ordenan antes, así los cortes suben.
    EXPECT_THAT(grupos.GetIntervalos("NODO", "DEMANDA_BASE", 4, true),
                ElementsAre(9, 10, 15, 20, 21));
    // Un solo embalse y 5 segmentos: el índice se acota a 1.
    EXPECT_THAT(grupos.GetIntervalos("EMBALSE", "LGH", 5, true),
                ElementsAre(80, 80, 80, 80, 80, 80));
    // Zero segments still return a single break.
    EXPECT_TRUE(grupos.GetIntervalos("NODO", "DEMANDA_BASE", 0, true).size() == 1);
    // vacia is declared before sinNada, so it outlives the lambda that captures it by reference.
    // With no nodes, 2 segments give three zero breaks.
    TRed vacia("V", TListaOrdenadaFactory::GetInstance());
    TControlGrupo sinNada([&]() -> TRed& { return vacia; }, variables);
    EXPECT_THAT(sinNada.GetIntervalos("NODO", "DEMANDA_BASE", 2, false), ElementsAre(0, 0, 0));
}

// NODO by ID uses the group ordering, and "Consecutivo" gives insertion order. UNION includes the
// reservoir E: ascending X puts it first at 0, and ascending Y puts it first at 0, then A10 (50),
// A2 (60), 1 (70), 2 (80) and 10 (90).
TEST_F(TGrupoTest, GruposEspecialesYOrdenEstable)
{
    EXPECT_THAT(IDs(grupos.GetGrupoOrdenado("NODO", "ID")),
                ElementsAre("1", "2", "10", "A10", "A2"));
    EXPECT_THAT(IDs(grupos.GetGrupoOrdenado("NODO", "Consecutivo")),
                ElementsAre("10", "2", "1", "A2", "A10"));
    EXPECT_THAT(IDs(grupos.GetGrupoOrdenado("UNION", "X")),
                ElementsAre("E", "10", "2", "1", "A2", "A10"));
    EXPECT_THAT(IDs(grupos.GetGrupoOrdenado("UNION", "Y")),
                ElementsAre("E", "A10", "A2", "1", "2", "10"));
    EXPECT_THAT([&] { grupos.GetGrupoOrdenado("UNION", "W"); },
                ThrowsMessage<TExcepcion>(
                    "[TControlGrupo.UpDateGrupoUnion]:\nID = W No es una propiedad valida"));
    // Empates de diámetro: quedan en el orden que tenían (por ID).
    TGrupo& t = grupos.GetGrupoOrdenado("TUBO", "ID");
    // P2 (0.1) moves first. P1 and P3 tie at 0.2 and keep the ID order they had.
    t.SortBy("DIAMETRO");
    EXPECT_THAT(IDs(t), ElementsAre("P2", "P1", "P3"));
    // An unknown sort key neither throws nor changes the order.
    t.SortBy("NoEsUnaClave");
    EXPECT_THAT(IDs(t), ElementsAre("P2", "P1", "P3"));
}

// Registering grupos as a listener is what lets network deletions and replacements reach the
// groups.
TEST_F(TGrupoTest, BorrarOConvertirUnElementoLoQuitaDeLosGrupos)
{
    // QuitarOyente at the end removes this registration before the test finishes.
    red.AddOyente(&grupos);
    red.AddNodo("J", 0, 0, 0, 1);
    grupos.NewGrupoPorElementos("GN", "", {"J", "1"}, "NODO");
    grupos.NewGrupoPorElementos("GT", "", {"P2", "P1"}, "TUBO");
    grupos.NewGrupoPorLista("GV", "", {}, "VALVULA");
    grupos.GetGrupoOrdenado("NODO", "ID");

    // Deleting J through the network also removes it from GN.
    red.DelNodo("J");
    EXPECT_THAT(IDs(grupos.GetGrupo("GN")), ElementsAre("1"));

    // Converting P2 into a valve keeps it at position 2 of GT, now as the valve object v.
    TValvula* v = red.AddValvula("VRP", "P2");
    grupos.GetGrupo("GV").Add(v);
    EXPECT_EQ(grupos.GetGrupo("GT").Get(2), v); // sigue en el grupo de tubos
    // Turning the valve back into a simple pipe drops it from GV. GT now holds the pipe object
    // that the network returns for P2.
    red.DeleteValvula("P2");
    EXPECT_EQ(grupos.GetGrupo("GV").Count(), 0); // un tubo simple no es válvula
    EXPECT_EQ(grupos.GetGrupo("GT").Get(2), red.GetTubo("P2"));
    // SUMA reaches the replacement object, so its length goes from 100 to 100 + 1 = 101.
    grupos.AplicarOperacionSobreGrupo("SUMA", "GT", "LONGITUD", 1);
    EXPECT_DOUBLE_EQ(red.GetTubo("P2")->GetLongitud(), 101);
    red.QuitarOyente(&grupos);
}
