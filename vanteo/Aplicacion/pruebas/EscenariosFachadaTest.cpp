/*
 * Tests for the facade's scenario handling: saving and reopening a network with its groups,
 * calibration scenarios and measured series, pruning deleted or converted elements from groups,
 * and running manual calibration across scenarios. Each test gets its own controllers, a temporary
 * folder named after the test, and a notification registry that collects warnings. Calibration
 * runs must produce one time series per scenario, and invalid settings must be rejected before any
 * scenario's actions touch its network.
 */
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TCalibra.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace
{
class EscenariosFachadaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name includes the current test's name, so each test writes to its own folder
        // and its TearDown only removes that folder.
        dir = fs::temp_directory_path()
              / ("escenarios_fachada_"
                 + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        // Each test starts from a new, empty network, so nothing carries over from the
        // controllers' construction.
        c.NuevaRed();
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Ruta(const char* nombre) const { return (dir / nombre).string(); }

    // Looks the network up by ID "0" rather than taking the current one; the tests treat "0" as
    // the base scenario's network and check separately that it stays current.
    TRed& Red() { return c.GetControlRed().GetRed("0"); }

    // Embalse R y una cadena A-B-C-D; P3 es una válvula, P4 una bomba, K un tanque.
    void RedCompleta()
    {
        Red().AddEmbalse("R", 0, 0, 0, 100);
        Red().AddNodo("A", 100, 0, 0, 0.001);
        Red().AddNodo("B", 200, 0, 0, 0.001);
        Red().AddNodo("C", 300, 0, 0, 0.001);
        Red().AddNodo("D", 400, 0, 0, 0.001);
        Red().AddTubo("P1", "R", "A", 0.2, 100, 1e-4, 0);
        Red().AddTubo("P2", "A", "B", 0.2, 100, 1e-4, 0);
        Red().AddTubo("P3", "B", "C", 0.2, 100, 1e-4, 0);
        Red().AddTubo("P4", "C", "D", 0.2, 100, 1e-4, 0);
        TRed& r = Red();
        // P3 and P4 are built as plain pipes first and then converted by ID, so the valve and the
        // pump take over existing pipes.
        r.AddValvula("VRP", "P3");
        r.AddBomba("P4", {30, 0.001, 25, 0.01, 15, 0.02});
        TTanque* k = r.AddTanque("K", "SALIDA", "0", "0", 500, 0, 10);
        k->SetGeometria(std::make_unique<TGeometriaCilindro>("K", 10, 5));
        // The overflow level (4) is above the maximum (3.5), which is above the minimum (0.5).
        k->SetNivelDesbordamiento(4);
        k->SetNivelMax(3.5);
        k->SetNivelMin(0.5);
        Red().AddTubo("P5", "D", "K", 0.2, 100, 1e-4, 0);
        r.AddVertice("V1", "P2", 150, 10, 0);
    }

    // Must be declared before c, because c is initialized from propios.Referencias() and members
    // are constructed in declaration order.
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
    TNotificadorRegistro avisos;
    // Declared after avisos, which it is built from, so avisos exists before guarda is constructed
    // and is destroyed after it.
    TNotificadorTemporal guarda{avisos};
    fs::path dir;
};
} // namespace

TEST_F(EscenariosFachadaTest, GuardarYAbrirNoPierdeNadaYElSegundoGuardadoEsIgual)
{
    RedCompleta();
    c.NewGrupoPorElementos("GT", "", {"P1", "P3"}, "TUBO");
    c.NewGrupoPorElementos("GV", "", {"P3"}, "VALVULA");
    ICalibra& cal = c.GetCalibra();
    cal.NuevoEscenario("Uno", "primero");
    cal.AddGrupoEnumerado("1", "GrupoEnu1_Esc1", "TUBO", "", std::vector<std::string>{"P1", "P2"});
    cal.AddGrupoCondicion("1", "GrupoCon1_Esc1", "NODO", "DEMANDA_BASE", "MENOR", 1, 1);
    cal.AddAccion("1", "GrupoEnu1_Esc1", "RUGOSIDAD", "MULTIPLICACION", 1.2);
    cal.AddSerieConValores("medida", "NODO", "PRESION", "A", {{"0:00", "31.5"}, {"0:15", "31.2"}});

    c.SaveToTextFile(Ruta("uno.vnt"));
    c.LoadFromTextFile(Ruta("uno.vnt"));
    // Loading makes the base scenario "0" current again, even though scenario "Uno" was created as
    // "1".
    EXPECT_EQ(cal.GetEscenarioActual(), "0");
    EXPECT_EQ(c.GetControlRed().GetRedActual().GetID(), "0");
    EXPECT_EQ(Red().GetCountValvulas(), 1);
    EXPECT_EQ(Red().GetCountBombas(), 1);
    EXPECT_EQ(Red().GetCountTanques(), 1);
    EXPECT_EQ(Red().GetCountVertices(), 1);
    EXPECT_THAT(c.GetElementosGrupo("GT"), ElementsAre("P1", "P3"));
    // Two scenarios: the base "0" and the loaded "Uno".
    EXPECT_EQ(cal.GetNumEscenarios(), 2);
    EXPECT_EQ(cal.GetAcciones("1").size(), 1u);
    c.SaveToTextFile(Ruta("dos.vnt"));
    // A byte-for-byte match between the two saves shows the round trip loses and reorders nothing.
    EXPECT_EQ(LeerArchivoTexto(Ruta("uno.vnt")), LeerArchivoTexto(Ruta("dos.vnt")));

    // Abrir otro archivo con un escenario deja sólo el "0", el "1" de ese archivo y sus series.
    c.NuevaRed();
    RedCompleta();
    // These extra scenarios and series must be discarded when the file is loaded over them.
    cal.NuevoEscenario("Otro", "");
    cal.NuevoEscenario("Otro mas", "");
    cal.AddSerie("x", "NODO", "PRESION", "B");
    c.LoadFromTextFile(Ruta("uno.vnt"));
    EXPECT_EQ(cal.GetNumEscenarios(), 2);
    EXPECT_EQ(cal.GetDatosEscenario("1").first, "Uno");
    // One network per scenario: the base and "Uno".
    EXPECT_EQ(c.GetControlRed().CountRedes(), 2);
    EXPECT_EQ(c.GetCalibraPropia().GetControlSeries().Count(), 1);
}

TEST_F(EscenariosFachadaTest, UnElementoBorradoOConvertidoNoQuedaEnLosGrupos)
{
    RedCompleta();
    Red().AddNodo("J", 900, 900, 0, 0);
    c.NewGrupoPorElementos("GJ", "", {"J", "A"}, "NODO");
    c.NewGrupoPorElementos("GT", "", {"P2"}, "TUBO");
    c.NewGrupoPorElementos("GV", "", {"P3"}, "VALVULA");
    c.DeleteObjeto("J", "NODO");
    // Deleting and re-adding the valve on P3 creates a new element, so the old membership in GV
    // must not survive.
    Red().DeleteValvula("P3");
    Red().AddValvula("VRP", "P3");
    c.AplicarOperacionSobreGrupo("GT", "LONGITUD", 1, "SUMA");
    c.AplicarOperacionSobreGrupo("GJ", "DEMANDA_BASE", 0.001, "SUMA");
    c.SaveToTextFile(Ruta("tres.vnt"));
    EXPECT_THAT(c.GetElementosGrupo("GJ"), ElementsAre("A"));
    EXPECT_TRUE(c.GetElementosGrupo("GV").empty());
    const std::string texto = LeerArchivoTexto(Ruta("tres.vnt"));
    // The file stores each group member as the group ID, a tab, then the element ID, so J's
    // absence shows the deleted node was not written.
    EXPECT_EQ(texto.find("GJ\tJ"), std::string::npos);
    EXPECT_NE(texto.find("GJ\tA"), std::string::npos);
}

TEST_F(EscenariosFachadaTest, CalibracionManualPorEscenarios)
{
    Red().AddEmbalse("R", 0, 0, 0, 100);
    Red().AddNodo("A", 100, 0, 0, 0.01);
    Red().AddNodo("B", 200, 0, 0, 0.01);
    Red().AddTubo("P1", "R", "A", 0.2, 1000, 1e-4, 0);
    Red().AddTubo("P2", "A", "B", 0.15, 1000, 1e-4, 0);
    ICalibra& cal = c.GetCalibra();
    for (double f : {1.2, 0.8})
    {
        // Each call returns the new scenario's ID: "1" for factor 1.2 and "2" for 0.8.
        const std::string e = cal.NuevoEscenario("E", "");
        cal.AddGrupoEnumerado(e, "G", "TUBO", "", std::vector<std::string>{"P1", "P2"});
        cal.AddAccion(e, "G", "RUGOSIDAD", "MULTIPLICACION", f);
    }
    const double base = Red().GetTubo("P1")->GetRugosidad();
    TProgreso progreso;
    // From 00:00 to 23:55 every 5 minutes gives (23·60+55)/5 + 1 = 288 steps, which is the series
    // length checked below.
    c.CorrerCalibracion("00:00", "23:55", "00:05", &progreso);
    EXPECT_EQ(progreso.GetEtapa(), "Corriendo Escenario: 2");
    EXPECT_EQ(cal.GetEscenarioActual(), "0");
    for (const char* e : {"0", "1", "2"})
    {
        EXPECT_EQ(cal.GetSerieTiempoEscenario(e, "NODO", "PRESION", "B").size(), 288u) << e;
    }
    EXPECT_EQ(c.GetControlRed().GetRedActual().GetID(), "0");
    // Scenario 1's network carries the ×1.2 action, while the base network keeps its own
    // roughness.
    EXPECT_DOUBLE_EQ(c.GetControlRed().GetRed("1").GetTubo("P1")->GetRugosidad(), base * 1.2);
    // Más rugosidad, menos presión al final.
    EXPECT_LT(cal.GetSerieTiempoEscenario("1", "NODO", "PRESION", "B")[0].valor,
              cal.GetSerieTiempoEscenario("2", "NODO", "PRESION", "B")[0].valor);
    c.SaveToTextFile(Ruta("cal.vnt"));
    c.LoadFromTextFile(Ruta("cal.vnt"));
    // After reopening, the base still has the original roughness, so the actions were applied only
    // to the scenario networks.
    EXPECT_DOUBLE_EQ(Red().GetTubo("P1")->GetRugosidad(), base);

    TProgreso cancelado;
    // Cancelled before the run starts, so the first progress check must throw ECancelado.
    cancelado.Cancelar();
    EXPECT_THAT(
        [&] { c.CorrerCalibracion("00:00", "23:55", "00:05", &cancelado); },
        ::testing::ThrowsMessage<ECancelado>(HasSubstr("Cálculo cancelado por el usuario")));
}

TEST_F(EscenariosFachadaTest, CalibracionManualRechazaPatronVacioEIntervaloNulo)
{
    Red().AddEmbalse("R", 0, 0, 0, 100);
    Red().AddNodo("A", 100, 0, 0, 0.01);
    Red().AddTubo("P1", "R", "A", 0.2, 1000, 1e-4, 0);
    ICalibra& cal = c.GetCalibra();
    const std::string e = cal.NuevoEscenario("E", "e");
    cal.AddGrupoEnumerado(e, "G", "TUBO", "", std::vector<std::string>{"P1"});
    cal.AddAccion(e, "G", "RUGOSIDAD", "MULTIPLICACION", 2);
    const double base = Red().GetTubo("P1")->GetRugosidad();

    // A zero interval is rejected before the pattern check below is reached.
    EXPECT_THAT([&] { c.CorrerCalibracion("00:00", "23:55", "00:00"); },
                ::testing::ThrowsMessage<std::exception>(HasSubstr("mayor que 00:00")));
    // Pattern "1" has no values, which the calibration rejects before running any scenario.
    c.GetControlRed().GetPatrones().AgregarPatron("1", "vacío");
    EXPECT_THAT(
        [&] { c.CorrerCalibracion("00:00", "23:55", "00:05"); },
        ::testing::ThrowsMessage<std::exception>(HasSubstr("HAY PATRONES SIN VALORES ASOCIADOS")));
    // Nada corrió: las acciones no se aplicaron y el base sigue actual.
    EXPECT_EQ(cal.GetEscenarioActual(), "0");
    // The scenario's network still has the base roughness, confirming the ×2 action never ran.
    EXPECT_DOUBLE_EQ(c.GetControlRed().GetRed(e).GetTubo("P1")->GetRugosidad(), base);
}
