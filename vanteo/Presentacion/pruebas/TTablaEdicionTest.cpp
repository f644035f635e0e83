/*
 * Tests the editable network tables and the editor that owns them, using a small network built in
 * the fixture. A TTablaEdicion shows one element type as rows sorted by ID. Edits stay pending in
 * the table until TEdicionRed::Grabar writes them to the network and returns one message for each
 * row that failed. Unit changes convert only what is shown, so stored quantities are unchanged.
 * The later tests cover additions and deletions made through TEdicionRed and check how table rows
 * follow the elements they point to.
 */
#include "Presentacion/TTablaEdicion.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TEdicionRed.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace
{
namespace fs = std::filesystem;

// Tres nudos ("10", "9", "A"), un embalse "R" y tres tubos entre ellos.
class TTablaEdicionTest : public EntornoGUI
{
public:
    // Because rows sort integer IDs by value before other IDs, the NODO rows are "9", "10", "A".
    // Later tests rely on row 0 being "9" (demand 0.001), row 1 "10" and row 2 "A".
    void SetUp() override
    {
        EntornoGUI::SetUp();
        fachada.AddEmbalse("R", 0, 0, 0, 100);
        fachada.AddNodo("10", 10, 0, 0, 0.0025);
        fachada.AddNodo("9", 20, 0, 0, 0.001);
        fachada.AddNodo("A", 30, 0, 0, 0.002);
        fachada.AddTubo("T1", "R", "10", 0.3, 100, 0.0000015, 0);
        fachada.AddTubo("T2", "10", "9", 0.2, 100, 0.0000015, 0);
        fachada.AddTubo("T3", "9", "A", 0.1, 100, 0.0000015, 0);
    }

    TControlRed& Control() { return fachada.GetControlRed(); }

    // The process ID in the name keeps test processes running at the same time from writing the
    // same temporary file.
    std::string Archivo(const std::string& nombre) const
    {
        return (fs::temp_directory_path()
                / ("vanteo_tabla_" + std::to_string(::getpid()) + "_" + nombre))
            .string();
    }
};

// The extra nodes are created and deleted inside this block so that the remaining checks see only
// the three fixture nodes.
TEST_F(TTablaEdicionTest, FilasEnOrdenDeIDYCeldasSinRedondear)
{
    {
        // Enteros por su valor (a igual valor, por su texto), luego el resto byte a byte.
        fachada.AddNodo("1A", 0, 0, 0, 0);
        fachada.AddNodo("007", 0, 0, 0, 0);
        fachada.AddNodo("7", 0, 0, 0, 0);
        fachada.AddNodo("-3", 0, 0, 0, 0);
        TTablaEdicion todos(fachada, "NODO");
        std::vector<std::string> orden;
        for (int f = 0; f < todos.CountFilas(); ++f)
        {
            orden.push_back(todos.ID(f));
        }
        // "007" comes before "7" because both equal 7 and the tie is broken by text. "1A" comes
        // before "A" because non-integers compare byte by byte.
        EXPECT_THAT(orden, ElementsAre("-3", "007", "7", "9", "10", "1A", "A"));
        for (const char* id : {"1A", "007", "7", "-3"})
        {
            Red().DelNodo(id);
        }
    }
    TTablaEdicion nodos(fachada, "NODO");
    ASSERT_EQ(nodos.CountFilas(), 3);
    EXPECT_EQ(nodos.ID(0), "9");
    EXPECT_EQ(nodos.ID(1), "10");
    EXPECT_EQ(nodos.ID(2), "A");
    EXPECT_EQ(nodos.Encabezado(4), "DEMANDA_BASE");
    EXPECT_EQ(nodos.Texto(1, 4), "0.0025");
    // A node without a pattern shows "CONSTANTE" as its text, but its underlying value is "0".
    EXPECT_EQ(nodos.Texto(1, 5), "CONSTANTE");
    EXPECT_EQ(nodos.Valor(1, 5), "0");

    TTablaEdicion tubos(fachada, "TUBO");
    // Cells show the stored double without rounding: 0.0000015 appears as "1.5E-6".
    EXPECT_EQ(tubos.Texto(0, 5), "1.5E-6");
    EXPECT_EQ(tubos.Unidad(3), "Metros");
    EXPECT_FALSE(tubos.TieneUnidad(1));
    EXPECT_FALSE(tubos.Editable(0));
}

// Cambiar la unidad de una columna convierte lo mostrado y las ediciones
// pendientes; grabar sin volver a escribir deja las mismas cantidades.
TEST_F(TTablaEdicionTest, CambioDeUnidadNoCambiaLasCantidades)
{
    TEdicionRed edicion(gui);
    TTablaEdicion& tubos = edicion.Tabla("TUBO");
    // The pending edit is entered in metres before the unit changes, so switching to millimetres
    // must convert it too (0.25 → "250").
    tubos.Editar(1, 3, "0.25"); // T2
    tubos.SetUnidad(3, "Milimetros");
    EXPECT_EQ(tubos.Unidad(3), "Milimetros");
    EXPECT_EQ(tubos.Texto(0, 3), "300");
    EXPECT_EQ(tubos.Texto(1, 3), "250");
    // An empty list means every edited row was saved. Afterwards the table counts no edited rows.
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetDiametro(), 0.3);
    EXPECT_DOUBLE_EQ(Red().GetTubo("T2")->GetDiametro(), 0.25);
    EXPECT_DOUBLE_EQ(Red().GetTubo("T3")->GetDiametro(), 0.1);
    EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetRugosidad(), 0.0000015);
    EXPECT_EQ(tubos.CountFilasEditadas(), 0);
}

// X, Y y Z se leen, se muestran y se graban con la clave de "UNION", la que su
// fila de unidades muestra y cambia, en nudos, embalses y tanques.
TEST_F(TTablaEdicionTest, PosicionesConLaClaveDeUnion)
{
    fachada.AddTanque("K", "ENTRADA", 10, 0, 0);
    TEdicionRed edicion(gui);
    for (const char* tipo : {"NODO", "EMBALSE", "TANQUE"})
    {
        TTablaEdicion& t = edicion.Tabla(tipo);
        // The X column is at index 2 for reservoirs and at index 1 for nodes and tanks.
        const int x = tipo == std::string("EMBALSE") ? 2 : 1;
        ASSERT_EQ(t.Encabezado(x), "X") << tipo;
        // The shared key is reset to metres on each pass so that switching to feet is always a
        // real change.
        fachada.SetUnidad("UNION", "X", "Metros");
        t.SetUnidad(x, "Pies");
        EXPECT_EQ(fachada.GetUnidad("UNION", "X"), "Pies") << tipo;
        EXPECT_EQ(t.Unidad(x), "Pies") << tipo;
        const int f = t.Buscar(tipo == std::string("NODO")      ? "10"
                               : tipo == std::string("EMBALSE") ? "R"
                                                                : "K");
        const double metros = tipo == std::string("EMBALSE") ? 0.0 : 10.0;
        // Multiplying the shown feet by 0.3048 must give the stored metres: 10 for node "10" and
        // tank "K", 0 for "R".
        EXPECT_NEAR(LeerNumero(t.Texto(f, x)) * 0.3048, metros, 1e-9) << tipo;
        t.Editar(f, x, "100");
    }
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    // "100" was typed while the unit was feet, so every element stores 30.48 m.
    EXPECT_NEAR(Red().GetNodo("10")->GetX(), 30.48, 1e-12);
    EXPECT_NEAR(Red().GetUnion("R")->GetX(), 30.48, 1e-12);
    EXPECT_NEAR(Red().GetUnion("K")->GetX(), 30.48, 1e-12);
}

TEST_F(TTablaEdicionTest, EdicionesNoValidasOIgualesNoCuentan)
{
    TTablaEdicion nodos(fachada, "NODO");
    // The exception is rethrown after its text is checked so that EXPECT_THROW still sees it.
    EXPECT_THROW(
        {
            try
            {
                nodos.Editar(0, 4, "abc");
            }
            catch (const TExcepcion& e)
            {
                EXPECT_STREQ(e.what(), "Valor No válido");
                throw;
            }
        },
        TExcepcion);
    // Row 0 is node "9", whose demand is already 0.001, so an edit with equal text does not count
    // as an edit.
    nodos.Editar(0, 4, "0.001"); // el mismo texto
    EXPECT_EQ(nodos.CountFilasEditadas(), 0);
    nodos.Editar(0, 4, "0.5");
    // Returning a cell to the network's value removes the row from the edited count.
    nodos.Editar(0, 4, "0.001"); // de vuelta al valor de la red
    EXPECT_EQ(nodos.CountFilasEditadas(), 0);
    // Column 0 holds the ID and does not accept edits.
    EXPECT_THROW(nodos.Editar(0, 0, "X"), TExcepcion);
}

// Sólo se graban las filas editadas; una fila que falla no impide las demás y
// conserva su edición.
TEST_F(TTablaEdicionTest, GrabarSigueTrasUnaFilaFallida)
{
    TEdicionRed edicion(gui);
    TTablaEdicion& nodos = edicion.Tabla("NODO");
    nodos.Editar(0, 5, "NO_EXISTE"); // "9": patrón inexistente
    nodos.Editar(1, 4, "0.004");     // "10"
    nodos.Editar(2, 1, "35");        // "A"
    // Row 0 fails because its pattern does not exist. Rows 1 and 2 are still saved, and exactly
    // one message is returned, tagged with the save step.
    const auto mensajes = edicion.Grabar();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_THAT(mensajes[0], StartsWith("TFOREditarRed.GrabarNodos\n"));
    EXPECT_DOUBLE_EQ(Red().GetNodo("10")->GetDemandaBase(), 0.004);
    EXPECT_DOUBLE_EQ(Red().GetNodo("A")->GetX(), 35);
    // The failed row keeps its pending edit so it can be corrected, while the saved row is
    // cleared.
    EXPECT_TRUE(nodos.FilaEditada(0));
    EXPECT_FALSE(nodos.FilaEditada(1));
}

// El coeficiente de Hazen-Williams de los tubos se muestra y se graba; fuera de
// (0, 300] (o no finito) la fila falla sin cambiar nada del tubo.
TEST_F(TTablaEdicionTest, CoeficienteHWDeLosTubos)
{
    TEdicionRed edicion(gui);
    TTablaEdicion& tubos = edicion.Tabla("TUBO");
    int columna = -1;
    // The column is looked up by its header instead of by a fixed index.
    for (int c = 0; c < tubos.CountColumnas(); ++c)
    {
        if (tubos.Encabezado(c) == "COEFICIENTE_HW")
        {
            columna = c;
        }
    }
    ASSERT_GT(columna, 0);
    const std::string id = tubos.Texto(0, 0);
    EXPECT_EQ(tubos.Texto(0, columna), "130");
    const double diametro = Red().GetTubo(id)->GetDiametro();
    const std::string textoDiametro = tubos.Texto(0, 3);
    for (const char* malo : {"0", "-5", "301", "inf", "nan"})
    {
        SCOPED_TRACE(malo);
        // Texts that the cell refuses are skipped. Only texts the cell accepts are taken on to
        // Grabar, where the whole row must fail.
        try
        {
            tubos.Editar(0, columna, malo);
        }
        catch (const TExcepcion&)
        {
            continue; // la celda no admite el texto
        }
        // A valid diameter edit in the same row shows that the failing coefficient blocks the
        // row's other changes as well.
        tubos.Editar(0, 3, "0.25");
        const auto mensajes = edicion.Grabar();
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_THAT(mensajes[0], HasSubstr("Hazen-Williams"));
        EXPECT_DOUBLE_EQ(Red().GetTubo(id)->GetCoeficienteHW(), 130.0);
        EXPECT_DOUBLE_EQ(Red().GetTubo(id)->GetDiametro(), diametro);
        // Both cells are restored so that the next bad value starts from a row with no edits.
        tubos.Editar(0, columna, "130");
        tubos.Editar(0, 3, textoDiametro);
    }
    tubos.Editar(0, columna, "95.5");
    EXPECT_TRUE(edicion.Grabar().empty());
    EXPECT_DOUBLE_EQ(Red().GetTubo(id)->GetCoeficienteHW(), 95.5);
}

// Dos patrones con la misma descripción: la celda guarda el ID y grabar no
// cambia el patrón del nudo.
TEST_F(TTablaEdicionTest, PatronPorIDNoPorDescripcion)
{
    TPatrones& patrones = Control().GetPatrones();
    patrones.AgregarPatron("P1", "Residencial");
    patrones.AgregarPatron("P2", "Residencial");
    fachada.UpDateNodo("9", "P2", 20, 0, 0, 0.001);
    TEdicionRed edicion(gui);
    TTablaEdicion& nodos = edicion.Tabla("NODO");
    // The cell shows the pattern description, but its value holds the ID. This lets two patterns
    // with the same description stay apart.
    EXPECT_EQ(nodos.Texto(0, 5), "Residencial");
    EXPECT_EQ(nodos.Valor(0, 5), "P2");
    nodos.Editar(0, 4, "0.002");
    // Saving an unrelated demand edit must keep pattern "P2", not the first pattern whose
    // description matches.
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    EXPECT_EQ(Red().GetNodo("9")->GetPatron(), "P2");
    nodos.Editar(0, 5, "P1");
    EXPECT_EQ(nodos.Valor(0, 5), "P1");
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    EXPECT_EQ(Red().GetNodo("9")->GetPatron(), "P1");
}

TEST_F(TTablaEdicionTest, CaudalBaseDelTanqueCambiaLasDosUnidades)
{
    fachada.AddTanque("K", "SALIDA", 0, 0, 0);
    TEdicionRed edicion(gui);
    TTablaEdicion& tanques = edicion.Tabla("TANQUE");
    ASSERT_EQ(tanques.Encabezado(10), "CAUDAL_BASE");
    // The single CAUDAL_BASE column sets the unit of both the inflow and the outflow keys.
    tanques.SetUnidad(10, "Lps");
    EXPECT_EQ(fachada.GetUnidad("TANQUE", "CAUDAL_BASE_ENTRADA"), "Lps");
    EXPECT_EQ(fachada.GetUnidad("TANQUE", "CAUDAL_BASE_SALIDA"), "Lps");
    tanques.Editar(0, 10, "5");
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    EXPECT_DOUBLE_EQ(fachada.GetValorFromObjeto("TANQUE", "CAUDAL_BASE_SALIDA", "K"), 5.0);
    EXPECT_FALSE(tanques.Editable(11)); // GEOMETRIA
}

// Unidades de los niveles y de la rugosidad cambiadas, "Aceptar" sin ediciones:
// el archivo guardado no cambia.
TEST_F(TTablaEdicionTest, GrabarSinEdicionesDejaElArchivoIgual)
{
    fachada.AddTanque("K", "ENTRADA", 5, 5, 1);
    TEdicionRed edicion(gui);
    TTablaEdicion& tanques = edicion.Tabla("TANQUE");
    // Changing units with no edits must leave the saved file byte for byte the same. This shows
    // that the level and rugosity values are not rewritten in converted form.
    tanques.SetUnidad(4, "Pies");
    edicion.Tabla("TUBO").SetUnidad(5, "Milimetros");
    const std::string antes = Archivo("antes.vnt");
    const std::string despues = Archivo("despues.vnt");
    gui.GuardarEn(antes);
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    gui.GuardarEn(despues);
    const auto leer = [](const std::string& a)
    {
        // The files are read in binary mode so that line endings are compared exactly.
        std::ifstream f(a, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    EXPECT_EQ(leer(antes), leer(despues));
    fs::remove(antes);
    fs::remove(despues);
}

TEST_F(TTablaEdicionTest, PortapapelesConEncabezadosUnidadesYFilas)
{
    TTablaEdicion tubos(fachada, "TUBO");
    const std::string texto = tubos.TextoPortapapeles();
    std::vector<std::string> lineas;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
    {
        lineas.push_back(l);
    }
    // The clipboard text holds a header line, a unit line and one line per tube: 2 + 3 = 5.
    ASSERT_EQ(lineas.size(), 5u);
    EXPECT_EQ(lineas[0], "ID\tNODO1\tNODO2\tDIAMETRO\tLONGITUD\tRUGOSIDAD\tCOEF_MENORES\tESTADO"
                         "\tCOEFICIENTE_HW");
    // Columns without units are left empty, while the dimensionless Hazen-Williams coefficient
    // shows "-".
    EXPECT_EQ(lineas[1], "\t\t\tMetros\tMetros\tMetros\t\t\t-"); // C no tiene dimensión
    EXPECT_EQ(lineas[2], "T1\tR\t10\t0.3\t100\t1.5E-6\t0\tABIERTO\t130");
    EXPECT_EQ(texto.back(), '\n');
}

TEST_F(TTablaEdicionTest, BuscarPorIDOPorPrincipio)
{
    TTablaEdicion nodos(fachada, "NODO");
    EXPECT_EQ(nodos.Buscar("A"), 2);
    // An exact ID match is tried first; if none is found, the first row whose ID starts with the
    // text is returned, here "10" at row 1.
    EXPECT_EQ(nodos.Buscar("1"), 1); // "10" empieza por "1"
    EXPECT_EQ(nodos.Buscar("Z"), -1);
}

// ---- Altas y bajas ----

TEST_F(TTablaEdicionTest, TuboEntreLasDosUltimasUnionesAgregadas)
{
    TEdicionRed edicion(gui);
    const TResultadoEdicion n1 = edicion.AgregarNodo();
    const TResultadoEdicion n2 = edicion.AgregarNodo();
    ASSERT_THAT(n1.mensaje, IsEmpty());
    ASSERT_THAT(n2.mensaje, IsEmpty());
    // With two nodes added in this editor, the tube runs from the second one to the first.
    const TResultadoEdicion t = edicion.AgregarTubo();
    ASSERT_THAT(t.mensaje, IsEmpty());
    ASSERT_EQ(t.nuevos.size(), 1u);
    const auto* tubo = dynamic_cast<const TTubo*>(t.nuevos[0]);
    ASSERT_NE(tubo, nullptr);
    EXPECT_EQ(tubo->GetUnionIni()->GetID(), n2.nuevos[0]->GetID());
    EXPECT_EQ(tubo->GetUnionFin()->GetID(), n1.nuevos[0]->GetID());
    EXPECT_THAT(edicion.GetUnionesAgregadas(),
                ElementsAre(n1.nuevos[0]->GetID(), n2.nuevos[0]->GetID()));
}

TEST_F(TTablaEdicionTest, TuboConUnaSolaUnionAgregadaNoLaUneConsigoMisma)
{
    TEdicionRed edicion(gui);
    const TResultadoEdicion n = edicion.AgregarNodo();
    std::string penultima;
    std::string ultima;
    // The network's last two unions are read before the tube is added, to work out the expected
    // end node.
    Red().GetUltimasUniones(penultima, ultima);
    const std::string id = n.nuevos[0]->GetID();
    const TResultadoEdicion t = edicion.AgregarTubo();
    ASSERT_THAT(t.mensaje, IsEmpty());
    const auto* tubo = dynamic_cast<const TTubo*>(t.nuevos.at(0));
    EXPECT_EQ(tubo->GetUnionIni()->GetID(), id);
    // The tube starts at the added node. It ends at the network's last union, or at the one before
    // it if the last union is the added node itself.
    EXPECT_EQ(tubo->GetUnionFin()->GetID(), ultima != id ? ultima : penultima);

    // Con la agregada como última de la red, la otra es la penúltima.
    gui.NuevaRed();
    fachada.AddNodo("1", 0, 0, 0, 0);
    fachada.AddNodo("2", 0, 0, 0, 0);
    TEdicionRed otra(gui);
    const TResultadoEdicion m = otra.AgregarNodo();
    // The new node takes the ID "3", the next number after the existing "1" and "2".
    ASSERT_EQ(m.nuevos.at(0)->GetID(), "3");
    const auto* t2 = dynamic_cast<const TTubo*>(otra.AgregarTubo().nuevos.at(0));
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->GetUnionIni()->GetID(), "3");
    EXPECT_EQ(t2->GetUnionFin()->GetID(), "2");
}

TEST_F(TTablaEdicionTest, TuboSinDosUniones)
{
    gui.NuevaRed();
    TEdicionRed edicion(gui);
    // When there are fewer than two unions, only a message is returned and no tube is created.
    EXPECT_EQ(edicion.AgregarTubo().mensaje,
              "Hay que definir por lo menos 2 Uniones\nEmbalses o Nodos.");
    EXPECT_EQ(Red().GetListaTubos().Count(), 0);
}

TEST_F(TTablaEdicionTest, EliminarNodoConTubosConservaLaFila)
{
    TEdicionRed edicion(gui);
    TTablaEdicion& nodos = edicion.Tabla("NODO");
    // Row 0 is node "9", which is connected to tubes T2 and T3, so it is not deleted and its row
    // stays.
    const TResultadoEdicion r = edicion.Eliminar("NODO", 0);
    EXPECT_THAT(r.mensaje, StartsWith("El Nodo tiene tubos conectados. "));
    EXPECT_THAT(r.mensaje, HasSubstr("Arcos"));
    EXPECT_THAT(nodos.FilasVacias(), IsEmpty());

    // Sin tubos se borra: la fila queda vacía para quitarla.
    fachada.DelTubo("T3");
    // Node "A" (row 2) loses its only tube once T3 is removed. It can then be deleted, and its row
    // is reported as empty so the caller can call QuitarFila.
    EXPECT_THAT(edicion.Eliminar("NODO", 2).mensaje, IsEmpty());
    EXPECT_THAT(nodos.FilasVacias(), ElementsAre(2));
    nodos.QuitarFila(2);
    EXPECT_EQ(nodos.CountFilas(), 2);
}

// Una válvula nueva en un tubo existente: su fila de "TUBOS" sigue al elemento
// nuevo y "VRP" la recibe; al eliminarla vuelve a ser tubo.
TEST_F(TTablaEdicionTest, ValvulaEnTuboExistenteYDeVueltaATubo)
{
    TEdicionRed edicion(gui);
    TTablaEdicion& tubos = edicion.Tabla("TUBO");
    TTablaEdicion& vrp = edicion.Tabla("VRP");
    // This edit is left pending on purpose, to check that it survives turning T2 into a valve and
    // back.
    tubos.Editar(1, 3, "0.22"); // T2, pendiente
    EXPECT_THAT(edicion.TubosSimples(), ElementsAre("T1", "T2", "T3"));
    const TResultadoEdicion r = edicion.AgregarValvula("VRP", std::string("T2"));
    ASSERT_THAT(r.mensaje, IsEmpty());
    ASSERT_EQ(r.nuevos.size(), 1u);
    EXPECT_TRUE(vrp.Admite(*r.nuevos[0]));
    vrp.AgregarFila(*r.nuevos[0]);
    // The TUBO row now points at the new valve element rather than at the removed tube.
    EXPECT_EQ(tubos.Elemento(1), r.nuevos[0]);
    EXPECT_EQ(tubos.Texto(1, 3), "0.22"); // la edición sigue a la válvula
    EXPECT_EQ(vrp.Texto(0, 1), "VRP");
    EXPECT_FALSE(vrp.Editable(1));

    // Deleting the valve empties its VRP row, and the TUBO row points again at the plain tube T2.
    EXPECT_THAT(edicion.Eliminar("VRP", 0).mensaje, IsEmpty());
    EXPECT_THAT(vrp.FilasVacias(), ElementsAre(0));
    EXPECT_EQ(Red().GetTubo("T2")->ComoValvula(), nullptr);
    EXPECT_EQ(tubos.Elemento(1), Red().GetTubo("T2"));
    // The pending diameter from before the valve existed is applied only now, on save.
    EXPECT_THAT(edicion.Grabar(), IsEmpty());
    EXPECT_DOUBLE_EQ(Red().GetTubo("T2")->GetDiametro(), 0.22);
}
} // namespace
