/*
 * Tests TControlEscenario, which keeps scenarios over copies of a base network. Scenario "0" is
 * the base tied to network "0", and each new scenario gets the next numeric id and its own
 * network. Groups of pipes or nodes, whether listed, selected by condition or combined by set
 * operations, receive actions that CorrerEscenarios applies. The fixture builds reservoir E, nodes
 * N1 and N2 and pipes P1 and P2, then resets the scenarios. Tests check that runs restart from
 * network "0", that actions apply in insertion order, error messages, removal rules, and writing
 * and reading the scenario tables.
 */
#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlEscenario.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Members are initialized in declaration order, and the constructors rely on it. variables takes
// estado, control takes variables and hidraulica, and escenarios takes control and variables, so
// moving a member above what it takes would hand it an unconstructed object.
class TEscenarioTest : public ::testing::Test
{
protected:
    // N1 and N2 get base demand 0.01, and P1 and P2 roughness 1e-4; the tests' arithmetic starts
    // from these values. Reset runs after the network is built.
    void SetUp() override
    {
        control.NuevaRed();
        control.AddEmbalse("E", 0, 0, 50, 80);
        control.AddNodo("N1", 100, 0, 10, 0.01);
        control.AddNodo("N2", 200, 0, 10, 0.01);
        control.AddTubo("P1", "E", "N1", 0.2, 100, 1e-4, 0);
        control.AddTubo("P2", "N1", "N2", 0.2, 100, 1e-4, 0);
        escenarios.Reset();
    }

    // The pointers from GetTubo and GetNodo are dereferenced without a check, so the ids passed
    // must exist in that network.
    double Rugosidad(const std::string& red, const std::string& tubo)
    {
        return control.GetRed(red).GetTubo(tubo)->GetRugosidad();
    }

    double Demanda(const std::string& red, const std::string& nodo)
    {
        return control.GetRed(red).GetNodo(nodo)->GetDemandaBase();
    }

    TControlEstado estado;
    TControlVariable variables{estado};
    THidraulica hidraulica;
    TControlRed control{variables, TControlTime::Instance(), TSimulacion::GetInstance(),
                        hidraulica};
    TControlEscenario escenarios{control, variables};
};
} // namespace

// The new scenario "1" also becomes the current network and copies both pipes. An unknown scenario
// id throws AssertionException.
TEST_F(TEscenarioTest, ElBaseSeLigaALaRedCeroYElSiguienteEsUno)
{
    EXPECT_EQ(escenarios.GetNumEscenarios(), 1);
    EXPECT_EQ(escenarios.GetDatosEscenario("0").first, "Escenario_Base");
    EXPECT_EQ(control.CountRedes(), 1);
    EXPECT_EQ(escenarios.NuevoEscenario("Uno", "d"), "1");
    EXPECT_EQ(control.GetRedActual().GetID(), "1");
    EXPECT_EQ(control.GetRed("1").GetCountTubos(), 2);
    EXPECT_THAT([&] { escenarios.SetEscenarioActual("7"); },
                ThrowsMessage<AssertionException>(HasSubstr("El escenario 7NO existe!")));
}

TEST_F(TEscenarioTest, AccionesSobreGruposDelEscenario)
{
    escenarios.NuevoEscenario("Uno", "");
    escenarios.AddGrupoEnumerado("1", "GrupoEnu1_Esc1", "TUBO", "",
                                 std::vector<std::string>{"P1", "P2"});
    EXPECT_EQ(escenarios.AddAccion("1", "GrupoEnu1_Esc1", "RUGOSIDAD", "MULTIPLICACION", 1.2),
              "Ac_1_Esc1");
    EXPECT_EQ(escenarios.GetAccion("1", "Ac_1_Esc1").GetDescripcion(),
              "AL Grupo GrupoEnu1_Esc1 :MULTIPLICACION 1.2 a RUGOSIDAD");
    // Las acciones del base se guardan pero nunca se aplican.
    escenarios.AddGrupoEnumerado("0", "G0", "TUBO", "", std::vector<std::string>{"P1"});
    escenarios.AddAccion("0", "G0", "RUGOSIDAD", "MULTIPLICACION", 10);

    // Running twice still gives 1e-4 × 1.2 = 1.2e-4, not 1.44e-4, because each run copies network
    // "0" again. The base's ×10 action leaves network "0" at 1e-4.
    escenarios.CorrerEscenarios();
    escenarios.CorrerEscenarios(); // se vuelve a partir de la red "0"
    EXPECT_DOUBLE_EQ(Rugosidad("1", "P1"), 1.2e-4);
    EXPECT_DOUBLE_EQ(Rugosidad("1", "P2"), 1.2e-4);
    EXPECT_DOUBLE_EQ(Rugosidad("0", "P1"), 1e-4);
    EXPECT_EQ(escenarios.GetEscenarioActual(), "1");
}

TEST_F(TEscenarioTest, DosAccionesSeAplicanEnOrdenEnCadaCorrida)
{
    escenarios.NuevoEscenario("Uno", "");
    // ENTRE 0.01 0.01 selects both nodes, whose demand equals the bounds, so the range includes
    // its ends.
    escenarios.AddGrupoCondicion("1", "C", "NODO", "", "DEMANDA_BASE", "ENTRE", 0.01, 0.01);
    escenarios.AddAccion("1", "C", "DEMANDA_BASE", "SUMA", 1);
    escenarios.AddAccion("1", "C", "DEMANDA_BASE", "MULTIPLICACION", 2);
    // Sum then product gives (0.01 + 1) × 2 = 2.02, whereas the reverse order would give 0.01 × 2
    // + 1 = 1.02. The second run starts over from network "0" and yields the same.
    for (int corrida = 0; corrida < 2; ++corrida)
    {
        escenarios.CorrerEscenarios();
        EXPECT_DOUBLE_EQ(Demanda("1", "N1"), 2.02);
        EXPECT_DOUBLE_EQ(Demanda("1", "N2"), 2.02);
    }
    EXPECT_DOUBLE_EQ(Demanda("0", "N1"), 0.01);
}

TEST_F(TEscenarioTest, FallosDeGruposYAcciones)
{
    escenarios.NuevoEscenario("Uno", "");
    escenarios.NuevoEscenario("Dos", "");
    escenarios.AddGrupoEnumerado("1", "A", "TUBO", "", std::vector<std::string>{"P1"});
    escenarios.AddAccion("1", "A", "RUGOSIDAD", "SUMA", 1e-4);
    // Scenario 2's action names a missing group, and this fails only when running. By then
    // scenario 1 has been applied, leaving 1e-4 + 1e-4 = 2e-4.
    escenarios.AddAccion("2", "NoEsta", "RUGOSIDAD", "SUMA", 1);
    EXPECT_THAT([&] { escenarios.CorrerEscenarios(); },
                ThrowsMessage<TExcepcion>(
                    "[TEscenario.EjecutarAcciones]: El Item con ID = NoEsta NO está en la Lista"));
    EXPECT_DOUBLE_EQ(Rugosidad("1", "P1"), 2e-4); // el escenario anterior quedó aplicado

    // A duplicate element, a duplicate group, a union of groups with different element types, or
    // an action in a missing scenario each throws.
    EXPECT_THAT([&] { escenarios.AddElementoGrupo("1", "A", "P1"); },
                ThrowsMessage<TExcepcion>("El elemento P1 ya está en la lista"));
    EXPECT_THAT([&] { escenarios.AddGrupoEnumerado("1", "A", "TUBO", ""); },
                ThrowsMessage<AssertionException>(HasSubstr("ya existe")));
    escenarios.AddGrupoEnumerado("1", "N", "NODO", "");
    EXPECT_THAT([&] { escenarios.AddGrupoOperacion("1", "O", "", "A", "N", "UNION"); },
                ThrowsMessage<AssertionException>(
                    HasSubstr("El Grupo 1 tiene el tipo TUBO\nEl Grupo 2 tiene el tipo NODO\n"
                              "Los tipos de los elementos de los grupos deben ser iguales")));
    EXPECT_THAT([&] { escenarios.AddAccion("9", "A", "RUGOSIDAD", "SUMA", 1); },
                ThrowsMessage<AssertionException>(HasSubstr("El Escenario con ID=9NO existe")));
}

// Tipo, clase y descripción de los grupos de cada clase de un escenario.
TEST_F(TEscenarioTest, DatosDeLosGruposDeUnEscenario)
{
    escenarios.NuevoEscenario("Uno", "");
    escenarios.AddGrupoEnumerado("1", "E", "TUBO", "los dos", std::vector<std::string>{"P1", "P2"});
    escenarios.AddGrupoCondicion("1", "C", "TUBO", "anchos", "DIAMETRO", "ENTRE", 0.1, 0.3);
    escenarios.AddGrupoOperacion("1", "O", "todos", "E", "C", "UNION");

    struct Caso
    {
        const char* grupo;
        const char* clase;
        std::string descripcion;
    };

    for (const Caso& c : {Caso{"E", "Enumerado", "los dos"}, Caso{"C", "Condición", "anchos"},
                          Caso{"O", "Operación", "todos"}})
    {
        SCOPED_TRACE(c.grupo);
        // For each of the three group classes, GetDatosGrupo returns type, class name and
        // description, and GetClaseGrupo agrees with its class.
        const TDatosGrupo d = escenarios.GetDatosGrupo("1", c.grupo);
        EXPECT_EQ(d.tipo, "TUBO");
        EXPECT_EQ(d.clase, c.clase);
        EXPECT_EQ(d.clase, escenarios.GetClaseGrupo("1", c.grupo));
        EXPECT_EQ(d.descripcion, c.descripcion);
    }
    // An unknown scenario, and a group asked of a scenario that lacks it, each throw.
    EXPECT_THAT([&] { escenarios.GetDatosGrupo("7", "E"); },
                ThrowsMessage<AssertionException>(HasSubstr("EL Escenario 7No Existe!\n")));
    EXPECT_THAT(
        [&] { escenarios.GetDatosGrupo("0", "E"); },
        ThrowsMessage<AssertionException>(HasSubstr("EL Grupo E No pertenece alescenario 0")));
}

TEST_F(TEscenarioTest, QuitarAccionesYGrupos)
{
    escenarios.NuevoEscenario("Uno", "");
    escenarios.AddGrupoEnumerado("1", "A", "TUBO", "", std::vector<std::string>{"P1"});
    escenarios.AddGrupoEnumerado("1", "B", "TUBO", "", std::vector<std::string>{"P2"});
    escenarios.AddGrupoOperacion("1", "O", "", "A", "B", "UNION");
    escenarios.AddAccion("1", "A", "RUGOSIDAD", "SUMA", 1);
    escenarios.AddAccion("1", "O", "RUGOSIDAD", "SUMA", 1);
    // A is used both by an action and by operation O, so removing it throws until both are gone.
    EXPECT_THAT([&] { escenarios.QuitarGrupo("1", "A"); },
                ThrowsMessage<TExcepcion>(HasSubstr("lo usa")));
    escenarios.QuitarAccion("1", "Ac_1_Esc1");
    // Once Ac_1_Esc1 is removed, the next suggested action id is Ac_1_Esc1 again.
    EXPECT_EQ(escenarios.GetIdNuevaAccion("1"), "Ac_1_Esc1");
    escenarios.QuitarAccion("1", "Ac_2_Esc1");
    escenarios.QuitarGrupo("1", "O");
    escenarios.QuitarGrupo("1", "A");
    EXPECT_EQ(escenarios.GetGrupos("1").size(), 1u);
    // Only B remains, and the next enumerated group id offered is GrupoEnu2_Esc1.
    EXPECT_EQ(escenarios.GetIdNuevoGrupoEnumerado("1"), "GrupoEnu2_Esc1");
}

TEST_F(TEscenarioTest, UnaRedDeEscenarioQueYaNoCorrespondeSeVuelveACopiar)
{
    escenarios.NuevoEscenario("Uno", "");
    escenarios.AddGrupoEnumerado("1", "A", "NODO", "", std::vector<std::string>{"N3"});
    escenarios.AddAccion("1", "A", "DEMANDA_BASE", "SUMA", 1);
    // N3 is added to network "0" after scenario 1 made its copy. Running copies again, so the
    // group finds N3 and its demand becomes 0.5 + 1 = 1.5.
    control.SetRedActual("0");
    control.AddNodo("N3", 300, 0, 10, 0.5);
    control.AddTubo("P3", "N2", "N3", 0.2, 100, 1e-4, 0);
    escenarios.CorrerEscenarios();
    EXPECT_DOUBLE_EQ(Demanda("1", "N3"), 1.5);
}

TEST_F(TEscenarioTest, LasTablasSeLeenConLosIDsNuevos)
{
    escenarios.NuevoEscenario("Uno", "d1");
    escenarios.AddGrupoEnumerado("1", "E1", "TUBO", "", std::vector<std::string>{"P1"});
    escenarios.AddGrupoCondicion(
        "1", "C1", "NODO",
        TControlEscenario::DescripcionCondicion("NODO", "DEMANDA_BASE", "MENOR", 1, 1),
        "DEMANDA_BASE", "MENOR", 1, 1);
    escenarios.AddGrupoEnumerado("1", "E2", "TUBO", "", std::vector<std::string>{"P2"});
    escenarios.AddGrupoOperacion("1", "O1",
                                 TControlEscenario::DescripcionOperacion("E1", "E2", "UNION"), "E1",
                                 "E2", "UNION");
    escenarios.AddAccion("1", "O1", "RUGOSIDAD", "SUMA", 0.5);
    TTablasFilas t;
    escenarios.EscribirTablas(t);
    TTablasFilas otra;
    escenarios.EscribirTablas(otra);
    EXPECT_EQ(t, otra); // escribir no cambia nada
    // The condition row carries "1" both as its second field, the scenario, and as its last two
    // fields, the thresholds.
    EXPECT_THAT(t["GRUPO_ENUMERADO"][0], ElementsAre("E1", ".", "TUBO", "1"));
    EXPECT_THAT(t["GRUPO_CONDICION"][0],
                ElementsAre("C1", "1", "C1", "NODO", "DEMANDA_BASE", "MENOR", "1", "1"));

    // Un archivo escrito tras leer otro guarda el escenario como "3".
    for (auto& [tabla, filas] : t)
    {
        for (auto& f : filas)
        {
            for (auto& v : f)
            {
                // Every "1" becomes "3" except in GRUPO_CONDICION, where the last two "1" are
                // thresholds that must stay; that table's scenario field is set by hand on the
                // next line.
                v = v == "1" && tabla != "GRUPO_CONDICION" ? "3" : v;
            }
        }
    }
    t["GRUPO_CONDICION"][0][1] = "3";
    escenarios.Reset();
    control.NuevaRed();
    escenarios.Reset();
    // Tables naming scenario "3" are read so that the scenario is reached as "1", as the lookups
    // below use, while the current scenario stays the base "0".
    escenarios.LeerTablas(t);
    EXPECT_EQ(escenarios.GetNumEscenarios(), 2);
    EXPECT_EQ(escenarios.GetEscenarioActual(), "0");
    EXPECT_EQ(control.GetRedActual().GetID(), "0");
    EXPECT_EQ(escenarios.GetGrupoCondicion("1", "C1").descripcion, "NODO.DEMANDA_BASE MENOR que 1");
    EXPECT_EQ(escenarios.GetGrupoOperacion("1", "O1").descripcion, "(E1 UNION E2)");
    EXPECT_EQ(escenarios.GetAcciones("1").size(), 1u);
}
