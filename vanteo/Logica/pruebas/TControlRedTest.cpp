/*
 * Exercises TControlRed, which builds and edits networks through a TControlVariable unit context.
 * Values typed in the user's chosen units are converted to SI on entry and back to those units on
 * reading. The fixture owns the state, variables and hydraulics and wires them to the TControlTime
 * and TSimulacion singletons; NuevaRed runs before each test, so shared clock settings left by one
 * test are reset for the next. TMatrizMemoria is the in-memory grid passed to GetTabla and
 * UpdateDesdeTabla, and TGruposAnotados records what the controller forwards to the group manager.
 * Many tests check that a failed update throws a TExcepcion and leaves the network exactly as
 * before.
 */
#include "Logica/TControlRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCalculadorCostoRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TGruposRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Members are built in declaration order: variables needs estado, and control needs variables and
// hidraulica. Reordering these fields would hand control an unconstructed dependency.
class TControlRedTest : public ::testing::Test
{
protected:
    // NuevaRed also resets the shared clock and simulation settings, as the first test shows, so
    // every test starts from the same singleton state.
    void SetUp() override { control.NuevaRed(); }

    TControlEstado estado;
    TControlVariable variables{estado};
    THidraulica hidraulica;
    TControlRed control{variables, TControlTime::Instance(), TSimulacion::GetInstance(),
                        hidraulica};
};

// Rejilla de textos en memoria para las pruebas de tablas (la de la capa de
// persistencia no se enlaza aquí). Fila 0 y columna 0 incluidas.
class TMatrizMemoria : public TGenericMatrix
{
public:
    // The cursor starts at 1 because row 0 holds the column titles (checked against the titles at
    // the table round-trip test).
    void First() override { fila = 1; }

    void Next() override { ++fila; }

    const std::string& GetValue(int columna) const override { return Celda(columna, fila); }

    // Eof turns true once the cursor passes the last data row. RowCount excludes row 0, so a grid
    // with only the title row reads as empty.
    bool Eof() const override { return fila > RowCount(); }

    // celdas always keeps at least row 0 (initial state and Clear both leave one row), so the
    // count is the data rows only.
    int RowCount() const override { return static_cast<int>(celdas.size()) - 1; }

    int ColCount() const override { return columnas; }

    // Resizes every existing row to n+1 cells, cell 0 being the ID. Rows added later by
    // SetRowCount use the stored width, so either call order ends with rows of equal width.
    void SetColCount(int n) override
    {
        columnas = n;
        for (auto& f : celdas)
        {
            f.resize(static_cast<std::size_t>(n) + 1);
        }
    }

    // New rows get columnas+1 empty cells; the +1 on the row count keeps the title row out of n.
    void SetRowCount(int n) override
    {
        celdas.resize(static_cast<std::size_t>(n) + 1,
                      std::vector<std::string>(static_cast<std::size_t>(columnas) + 1));
    }

    void SetValue(int columna, int f, const std::string& texto) override
    {
        Celda(columna, f) = texto;
    }

    // Does nothing; grids in these tests are copied with the copy constructor instead, as in
    // TMatrizMemoria m = antes, which copies celdas.
    void Assign(TGenericMatrix&) override {}

    // Leaves a single empty row 0, the same shape the grid starts with.
    void Clear() override { celdas.assign(1, {}); }

    void SetRow(int i) override { fila = i; }

    // Celda (columna, fila) sin mover la fila actual.
    std::string& Celda(int c, int f)
    {
        // at() throws std::out_of_range on a bad row or column, so a wrong index fails the test
        // instead of reading outside the grid.
        return celdas.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(c));
    }

    const std::string& Celda(int c, int f) const
    {
        return celdas.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(c));
    }

    // Fila cuyo ID (columna 0) es id.
    int Fila(const std::string& id) const
    {
        // Linear scan of the data rows. It returns -1 when the ID is absent, which the round-trip
        // test guards with ASSERT_GT before indexing.
        for (int f = 1; f <= RowCount(); ++f)
        {
            if (Celda(0, f) == id)
            {
                return f;
            }
        }
        return -1;
    }

    // Public so tests can compare whole grids, title row included, with a single EXPECT_EQ.
    std::vector<std::vector<std::string>> celdas{1};

private:
    int columnas = 0;
    int fila = 1;
};

// Grupos de prueba: un único grupo "G" de nudos que anota lo que recibe.
class TGruposAnotados : public TGruposRed
{
public:
    // Counts calls so the first test can require that NuevaRed resets the attached groups exactly
    // once.
    void Reset() override { ++resets; }

    // Only "G" exists and it is a node group. Any other ID throws, and the operation test expects
    // that message to arrive unchanged through the controller.
    std::string GetTipoGrupo(const std::string& grupoID) const override
    {
        if (grupoID != "G")
        {
            throw TExcepcion("El grupo " + grupoID + " no existe");
        }
        return "NODO";
    }

    // Stores the variable, the SI value and the operation so each case can compare them; the group
    // ID is ignored.
    void AplicarOperacion(const std::string&,
                          const std::string& variable_,
                          double valorSI_,
                          TOperacionGrupo op_) override
    {
        variable = variable_;
        valorSI = valorSI_;
        op = op_;
    }

    // Stores both range bounds in SI and the variable; the ID, description, element type and
    // condition are ignored.
    void NewGrupo(const std::string&,
                  const std::string&,
                  double valor1SI_,
                  double valor2SI_,
                  const std::string& variable_,
                  const std::string&,
                  const std::string&) override
    {
        variable = variable_;
        valorSI = valor1SI_;
        valor2SI = valor2SI_;
    }

    // Returns the preset SI cut points whatever the arguments, so the controller's conversion back
    // to user units can be checked alone.
    std::vector<double> GetIntervalos(const std::string&, const std::string&, int, bool) override
    {
        return cortesSI;
    }

    void ElementoQuitado(const THidraObjeto&) override {}

    void ElementoReemplazado(const THidraObjeto&, THidraObjeto&) override {}

    int resets = 0;
    double valor2SI = 0.0;
    std::vector<double> cortesSI;
    std::string variable;
    double valorSI = 0.0;
    TOperacionGrupo op = TOperacionGrupo::Suma;
};
} // namespace

// Dirties each kind of state the controller owns or forwards: groups, a node, a scenario, a curve,
// the calculated flag, the node display variable, duration, step count and current step. NuevaRed
// must then reset every one of them.
TEST_F(TControlRedTest, NuevaRedDejaTodoEnSuEstadoInicial)
{
    TGruposAnotados grupos;
    control.SetGrupos(&grupos);
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddEscenario("A");
    control.AddCurva("C1");
    variables.SetCalculadoEstatico();
    control.SetNodoProp("PRESION");
    TSimulacion::GetInstance().SetDuracion(600.0);
    TControlTime::Instance().SetNumeroPasos(11);
    control.SetPasoActual(7);

    // After NuevaRed, only base network "0" remains, with no nodes, only the CONSTANTE curve, one
    // pattern and default display variables.
    control.NuevaRed();
    EXPECT_EQ(control.CountRedes(), 1);
    EXPECT_EQ(control.GetRedActual().GetID(), "0");
    EXPECT_EQ(control.GetRedActual().GetCountNodos(), 0);
    ASSERT_EQ(control.GetCurvas().Count(), 1);
    // The curve list is addressed from 1, so En(1) is the only entry.
    EXPECT_EQ(control.GetCurvas().En(1)->GetID(), "CONSTANTE");
    EXPECT_EQ(control.GetPatrones().Count(), 1);
    EXPECT_EQ(grupos.resets, 1);
    EXPECT_FALSE(estado.IsCalculado());
    EXPECT_EQ(variables.GetVariableActual("NODO"), "DEMANDA_BASE");
    EXPECT_EQ(variables.GetVariableActual("VALVULA"), "POS_VALVULA");
    // El reloj y los ajustes de simulación no se heredan de la red anterior.
    EXPECT_EQ(control.GetPasoActual(), 0);
    EXPECT_EQ(TControlTime::Instance().GetNumeroPasos(), 1);
    EXPECT_EQ(TSimulacion::GetInstance().GetDuracion(), 0.0);
    EXPECT_EQ(TSimulacion::GetInstance().GetDelta(), 60.0);
    // Passing nullptr detaches the local groups object before it is destroyed at the end of the
    // test.
    control.SetGrupos(nullptr);
}

// Units are chosen before any element is added, so every numeric argument below is read in feet,
// Galones/min or millimetres.
TEST_F(TControlRedTest, AltasEnUnidadesDelUsuarioSeGuardanEnSI)
{
    for (const char* v : {"X", "Y", "Z"})
    {
        variables.SetUnidad("UNION", v, "Pies");
    }
    variables.SetUnidad("NODO", "DEMANDA_BASE", "Galones/min");
    variables.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    variables.SetUnidad("EMBALSE", "LGH", "Pies");

    control.AddNodo("N1", 100, 200, 50, 15);
    control.AddEmbalse("E1", 0, 0, 10, 300);
    control.AddTubo("T1", "E1", "N1", 100, 500, 0.1, 0.5);

    TRed& red = control.GetRedActual();
    const TNodo& n1 = *red.GetNodo("N1");
    // X is 100 ft × 0.3048 = 30.48 m and Z is 50 ft = 15.24 m.
    EXPECT_DOUBLE_EQ(n1.GetX(), 30.48);
    EXPECT_DOUBLE_EQ(n1.GetZ(), 15.24);
    // 15 Galones/min is stored as 15 times the per-unit SI factor the test expects.
    EXPECT_DOUBLE_EQ(n1.GetDemandaBase(), 15 * 6.308333333333334e-05);
    // 100 mm is stored as 0.1 m.
    EXPECT_DOUBLE_EQ(red.GetTubo("T1")->GetDiametro(), 0.1);
    EXPECT_EQ(red.GetTubo("T1")->GetCoefMenores(), 0.5); // adimensional: sin conversión
    // A reservoir head of 300 ft is stored in metres and converted back to 300.
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("EMBALSE", "LGH", "E1"), 300);

    // Y se leen de vuelta en las mismas unidades.
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("UNION", "X", "N1"), 100);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("UNION", "Y", "N1"), 200);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("NODO", "DEMANDA_BASE", "N1"), 15);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TUBO", "DIAMETRO", "T1"), 100);

    // SetValorConvertido takes the value in the user unit. 30 Galones/min is stored as 30 times
    // the same factor used for the original 15.
    control.SetValorConvertido("NODO", "DEMANDA_BASE", 30, "N1");
    EXPECT_DOUBLE_EQ(n1.GetDemandaBase(), 30 * 6.308333333333334e-05);
    // UpDateNodo takes a pattern ID and then X, Y, Z and demand in user units; Y of 20 ft becomes
    // 6.096 m.
    control.UpDateNodo("N1", "0", 10, 20, 30, 1);
    EXPECT_DOUBLE_EQ(n1.GetY(), 20 * 0.3048);
    // An unknown pattern P9 throws, and Y is still 6.096 m afterwards. The node is therefore
    // validated before any of its fields is written.
    EXPECT_THAT([&] { control.UpDateNodo("N1", "P9", 0, 0, 0, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("P9")));
    EXPECT_DOUBLE_EQ(n1.GetY(), 20 * 0.3048);

    // The index counts from 1 among the pipes. Asking for the same ID as a BOMBA throws with the
    // type name in the message.
    EXPECT_EQ(control.GetObjectIndex("TUBO", "T1"), 1);
    EXPECT_THAT(
        [&] { control.GetObjectIndex("BOMBA", "T1"); },
        ThrowsMessage<TExcepcion>("[TControlRed.GetObjectIndex]: El tipo BOMBANo esta definido"));
}

TEST_F(TControlRedTest, EstadoDelTuboSoloAbiertoOCerrado)
{
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddNodo("N2", 10, 0, 0, 0);
    control.AddTubo("T1", "N1", "N2", 0.1, 10, 0.0001, 0);
    TTubo& t1 = *control.GetRedActual().GetTubo("T1");

    // The state text may carry surrounding spaces but must be in capitals. CERRADO makes GetEstado
    // false, and the new diameter 0.2 is applied in the same call.
    control.UpDateTubo("T1", false, "N1", "N2", 0.2, 10, 0.0001, 0, " CERRADO ");
    EXPECT_FALSE(t1.GetEstado());
    EXPECT_DOUBLE_EQ(t1.GetDiametro(), 0.2);
    // Lowercase, feminine or empty states each throw. The state stays closed and the diameter
    // stays 0.2, not 0.3, so nothing in the call is applied.
    for (const char* malo : {"abierto", "ABIERTA", ""})
    {
        SCOPED_TRACE(malo);
        EXPECT_THAT(
            [&] { control.UpDateTubo("T1", false, "N1", "N2", 0.3, 10, 0.0001, 0, malo); },
            ThrowsMessage<TExcepcion>(HasSubstr("[TControlRed.UpDateTubo] El estado del tubo "
                                                "debe ser ABIERTO o CERRADO")));
        EXPECT_FALSE(t1.GetEstado());
        EXPECT_DOUBLE_EQ(t1.GetDiametro(), 0.2);
    }
    // SetEstadoTubo follows the same rule: exact ABIERTO reopens the pipe, while mixed-case
    // Cerrado throws and leaves it open.
    control.SetEstadoTubo("T1", "ABIERTO");
    EXPECT_TRUE(t1.GetEstado());
    EXPECT_THAT([&] { control.SetEstadoTubo("T1", "Cerrado"); },
                ThrowsMessage<TExcepcion>(HasSubstr("ABIERTO o CERRADO")));
    EXPECT_TRUE(t1.GetEstado());
}

TEST_F(TControlRedTest, Escenarios)
{
    control.AddNodo("N1", 0, 0, 0, 0.01);
    control.AddEmbalse("E1", 0, 0, 50, 50);
    control.AddTubo("T1", "E1", "N1", 0.1, 10, 0.0001, 0);
    // AddEscenario copies the current network, with its one node, into a new network A and makes
    // it current. A duplicate ID throws an AssertionException, while an unknown ID in GetRed
    // throws a TExcepcion.
    TRed& a = control.AddEscenario("A");
    EXPECT_EQ(&control.GetRedActual(), &a);
    EXPECT_EQ(a.GetID(), "A");
    EXPECT_EQ(a.GetCountNodos(), 1);
    EXPECT_THAT([&] { control.AddEscenario("A"); },
                ThrowsMessage<AssertionException>(HasSubstr("El Escenario A ya existe")));
    EXPECT_THAT([&] { control.GetRed("B"); },
                ThrowsMessage<TExcepcion>("[TControlRed.GetRed]: El Ecenario B No esta definido"));

    // Un cambio de la red base llega al escenario con ResetEscenarios.
    control.SetRedActual("0");
    // Editing base node N1 leaves A's copy at 0.01 until ResetEscenarios runs; after that, A holds
    // the base value 0.05.
    control.SetValorConvertido("NODO", "DEMANDA_BASE", 0.05, "N1");
    EXPECT_DOUBLE_EQ(a.GetNodo("N1")->GetDemandaBase(), 0.01);
    control.ResetEscenarios();
    EXPECT_DOUBLE_EQ(a.GetNodo("N1")->GetDemandaBase(), 0.05);
}

TEST_F(TControlRedTest, CurvasConPuntosEnOrdenDeAlta)
{
    control.AddCurva("C1");
    EXPECT_THAT([&] { control.AddCurva("C1"); },
                ThrowsMessage<TExcepcion>("[TControlRed.AddCurva] La curva con ID C1 ya existe"));
    // Adds points with x = i and y = 2i for i = 1..1001. GetX counts from 1, so GetX(i) must
    // return i even where the point ID's text order differs from its numeric order.
    for (int i = 1; i <= 1001; ++i)
    {
        control.AddPuntoCurva("C1", i, 2.0 * i);
    }
    const TCurva& c1 = control.GetCurva("C1");
    ASSERT_EQ(c1.NumeroPuntos(), 1001);
    // El punto 1000 ("1000") sigue al 999 aunque su clave ordene antes que "101".
    EXPECT_EQ(c1.GetX(4), 4);
    EXPECT_EQ(c1.GetX(1000), 1000);
    EXPECT_EQ(c1.GetX(1001), 1001);
    // A point for a curve that does not exist throws with that curve's ID in the message.
    EXPECT_THAT([&] { control.AddPuntoCurva("C9", 0, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("C9")));
}

TEST_F(TControlRedTest, PatronDesdeTablaSeValidaEnteroAntesDeCambiar)
{
    const std::string id = control.GetPatrones().NuevoPatron("Diario");
    // Rows are (time, multiplier) pairs. The decimal comma in "1,5" is read as 1.5, and multiplier
    // n gets the ID PAT_<id>_MULT_<n>, counting from 1.
    control.SetPatronDesdeTabla(id, {{"00:00", "0.5"}, {"12:00", "1,5"}});
    TPatron& patron = control.GetPatrones().GetPatron(id);
    ASSERT_EQ(patron.NumeroMultiplicadores(), 2);
    EXPECT_EQ(patron.Multiplicador(2).GetID(), "PAT_" + id + "_MULT_2");
    EXPECT_EQ(patron.ValorDe(2), 1.5);

    struct Caso
    {
        std::vector<std::pair<std::string, std::string>> filas;
        const char* mensaje;
    };

    // Each bad table has valid rows before the faulty one: a blank time, a whitespace-only
    // multiplier, or a non-numeric multiplier. The message names the faulty row, counting from 1.
    const Caso casos[] = {
        {{{"01:00", "2"}, {"", "3"}}, "Debe escribir una hora en la fila 2"},
        {{{"01:00", "2"}, {"02:00", "3"}, {"03:00", " "}},
         "Debe escribir un multiplicador en la fila 3"},
        {{{"01:00", "2"}, {"02:00", "x"}}, "Fila 2:"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT([&] { control.SetPatronDesdeTabla(id, c.filas); },
                    ThrowsMessage<TExcepcion>(HasSubstr(c.mensaje)));
        // After each failure the pattern still holds the two multipliers from the first load. The
        // whole table is therefore checked before any multiplier is replaced.
        ASSERT_EQ(patron.NumeroMultiplicadores(), 2);
        EXPECT_EQ(patron.ValorDe(1), 0.5);
    }
}

TEST_F(TControlRedTest, OperacionesDeGrupoConviertenSoloSumasYSustituciones)
{
    TGruposAnotados grupos;
    control.SetGrupos(&grupos);
    // With Z in feet, additive and substitution values are converted (10 ft → 3.048 m, 100 ft →
    // 30.48 m). Multiplication and division factors carry no unit and pass unchanged.
    variables.SetUnidad("NODO", "Z", "Pies");

    struct Caso
    {
        const char* operacion;
        double valor;
        double valorSI;
        TOperacionGrupo op;
    };

    const Caso casos[] = {
        {"SUMA", 10, 3.048, TOperacionGrupo::Suma},
        {"RESTA", 10, 3.048, TOperacionGrupo::Resta},
        {"SUSTITUCION", 100, 30.48, TOperacionGrupo::Sustitucion},
        {"MULTIPLICACION", 2, 2, TOperacionGrupo::Multiplicacion},
        {"DIVISION", 4, 4, TOperacionGrupo::Division},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.operacion);
        control.AplicarOperacionSobreGrupo("G", "Z", c.valor, c.operacion);
        EXPECT_DOUBLE_EQ(grupos.valorSI, c.valorSI);
        EXPECT_EQ(grupos.op, c.op);
        EXPECT_EQ(grupos.variable, "Z");
    }
    // An unknown operation name throws from the controller. An unknown group throws from
    // TGruposAnotados::GetTipoGrupo, and its exact message reaches the caller.
    EXPECT_THAT(
        [&] { control.AplicarOperacionSobreGrupo("G", "Z", 1, "POTENCIA"); },
        ThrowsMessage<TExcepcion>(
            "[TControlRed.AplicarOperacionSobreGrupo]\nLa operacion POTENCIA NO está definida."));
    EXPECT_THAT([&] { control.AplicarOperacionSobreGrupo("H", "Z", 1, "SUMA"); },
                ThrowsMessage<TExcepcion>("El grupo H no existe"));
    control.SetGrupos(nullptr);
}

TEST_F(TControlRedTest, VariablesDePresentacion)
{
    // Display variables are checked against the element type: CAUDAL is not a node variable and
    // PRESION is not a pipe variable, and both fail as AssertionException. An unknown type name
    // fails as TExcepcion in the get, set and editable-variable calls.
    EXPECT_THAT([&] { control.SetNodoProp("CAUDAL"); },
                ThrowsMessage<AssertionException>(HasSubstr(
                    "[TControlRed.SetNodoProp]: CAUDAL No es una variable valida para TNodo")));
    EXPECT_THAT([&] { control.SetTuboProp("PRESION"); },
                ThrowsMessage<AssertionException>(HasSubstr(
                    "[TControlRed.SetTuboProp]: PRESION No es una variable valida para TTubo")));
    // After SetBombaProp, GetObjetoCurrentUnidad reports H1 as the current variable for BOMBA.
    control.SetBombaProp("H1");
    EXPECT_EQ(control.GetObjetoCurrentUnidad("BOMBA"), "H1");
    EXPECT_THAT([&] { control.GetObjetoCurrentUnidad("FOO"); },
                ThrowsMessage<TExcepcion>(
                    "[ TControlRed.GetObjetoCurrentUnidad]: El Tipo FOO NO es válido"));
    EXPECT_THAT([&] { control.SetObjetoCurrentUnidad("FOO", "X"); },
                ThrowsMessage<TExcepcion>(
                    "[ TControlRed.SetObjetoCurrentUnidad]: El Tipo FOO NO es válido"));
    EXPECT_THAT([&] { control.GetVariablesEditables("FOO"); },
                ThrowsMessage<TExcepcion>(
                    "[TControlRed.GetVariablesEditables]: El tipo = FOO NO esta definido"));
}

TEST_F(TControlRedTest, CaminoMaximoCaudalTerminaSinUnionAguasArriba)
{
    // Un nudo sin unión aguas arriba (zona sin caudal): el camino es él solo.
    control.AddNodo("N1", 0, 0, 0, 0);
    EXPECT_EQ(control.GetCaminoMaximoCaudal("N1"), std::vector<std::string>{"N1"});
    // With no upstream link, the parent lookup returns nullptr rather than throwing.
    EXPECT_EQ(control.GetUnionPadreMaximoCaudal("N1"), nullptr);
}

TEST_F(TControlRedTest, ExtensionEnLaUnidadDePosicion)
{
    control.AddNodo("N1", 5, 7, 0, 0);
    EXPECT_EQ(control.GetExtension().xMax, 0.0); // con menos de dos uniones, todo 0
    control.AddNodo("N2", -3, 20, 0, 0);
    control.AddNodo("N3", 1, 1, 0, 0);
    // Extents are reported in the X unit. Switched to kilometres after the nodes were added, the
    // stored X values -3 and 5 read as -0.003 and 0.005.
    variables.SetUnidad("UNION", "X", "Kilometros");
    const TExtension e = control.GetExtension();
    EXPECT_DOUBLE_EQ(e.xMin, -0.003);
    EXPECT_DOUBLE_EQ(e.xMax, 0.005);
    // Y keeps its own unit, so its extent stays 1 to 20.
    EXPECT_EQ(e.yMin, 1);
    EXPECT_EQ(e.yMax, 20);
}

TEST_F(TControlRedTest, ValvulasConviertenConSuTipoYNoCambianNadaAlFallar)
{
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddNodo("N2", 100, 0, 0, 0);
    control.AddTubo("V1", "N1", "N2", 0.2, 100, 0.0001, 0);
    TRed& red = control.GetRedActual();
    // V1 starts as a plain pipe and is turned into a VRP directly on the network. Its position is
    // then read in feet and its target pressure in M.C.A.
    red.AddValvula("VRP", "V1");
    variables.SetUnidad("VRP", "P_OBJETIVO", "M.C.A.");
    variables.SetUnidad("VRP", "POS_VALVULA", "Pies");

    // Position 100 ft is stored as 30.48 m, and the target of 30 M.C.A. as 30 × 9806. Reading back
    // in the user unit returns 30.
    control.UpdateValvulaVRP("V1", 100, 2, 30);
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VRP", "POS_VALVULA", "V1"), 30.48);
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VRP", "P_OBJETIVO", "V1"), 30 * 9806.0);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("VRP", "P_OBJETIVO", "V1"), 30);

    struct Caso
    {
        double posicion;
        const char* etiqueta;
    };

    // Positions of -1 ft and 400 ft (121.92 m) fall outside the 100 m pipe. Each throws with the
    // UpDateTubo label and leaves the target pressure unchanged.
    for (const Caso c :
         {Caso{-1, "[TControlRed.UpDateTubo] "}, Caso{400, "[TControlRed.UpDateTubo] "}})
    {
        SCOPED_TRACE(c.posicion);
        EXPECT_THAT([&] { control.UpdateValvulaVRP("V1", c.posicion, 0, 50); },
                    ThrowsMessage<TExcepcion>(std::string(c.etiqueta)
                                              + "La posición de la válvula debe estar entre 0 y "
                                                "la longitud del tubo"));
        EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VRP", "P_OBJETIVO", "V1"), 30 * 9806.0);
    }
    const TDatosTubo tubo{"N1", "N2", 0.2, 100, 0.0001, 0, "ABIERTO"};
    // A VCC update on a VRP is refused before anything changes.
    EXPECT_THAT([&] { control.UpdateValvulaVCC("V1", tubo, 1, 0, 0.01); },
                ThrowsMessage<TExcepcion>(
                    "[TControlRed.UpdateValvulaVCC] La válvula no es de control de caudal"));
}

TEST_F(TControlRedTest, SostenedoraConvierteSuPresionYRechazaUnAjusteNoFinito)
{
    control.AddNodo("N1", 0, 0, 5, 0);
    control.AddNodo("N2", 100, 0, 0, 0);
    control.AddTubo("V1", "N1", "N2", 0.2, 100, 0.0001, 0);
    TRed& red = control.GetRedActual();
    red.AddValvula("VSP", "V1");
    // The VSP on a pipe leaving N1 takes N1's elevation, 5, as its cota.
    EXPECT_DOUBLE_EQ(red.GetTubo("V1")->ComoValvula()->GetCota(), 5.0);
    variables.SetUnidad("VSP", "P_OBJETIVO", "M.C.A.");

    // Position 10 is applied, and the target of 25 M.C.A. is stored as 25 × 9806.
    control.UpdateValvulaVSP("V1", 10, 5, 25);
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VSP", "P_OBJETIVO", "V1"), 25 * 9806.0);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("VSP", "P_OBJETIVO", "V1"), 25);
    // Nada cambia: ni la presión ni la posición.
    const std::pair<double, const char*> malos[] = {
        {std::numeric_limits<double>::quiet_NaN(),
         "[TControlRed.UpDateTubo] [TVariable.ConvertirASI]: El valor de P_OBJETIVO NO es un "
         "número"},
        {std::numeric_limits<double>::infinity(),
         "[TControlRed.UpDateTubo] La presión objetivo de la válvula sostenedora debe ser un "
         "número finito"}};
    // NaN fails inside unit conversion, while infinity passes conversion and fails the finite
    // check. In both cases position 20 is not applied, so all checks run before any field is
    // written.
    for (const auto& [malo, mensaje] : malos)
    {
        EXPECT_THAT([&] { control.UpdateValvulaVSP("V1", 20, 5, malo); },
                    ThrowsMessage<TExcepcion>(mensaje));
        EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VSP", "P_OBJETIVO", "V1"), 25 * 9806.0);
        EXPECT_DOUBLE_EQ(red.GetTubo("V1")->ComoValvula()->GetPosicion(), 10.0);
    }
    // A VSP is not a pressure reducer, so the VRP update refuses it.
    EXPECT_THAT([&] { control.UpdateValvulaVRP("V1", 10, 5, 25); },
                ThrowsMessage<TExcepcion>(
                    "[TControlRed.UpDateTubo] La válvula no es una reductora de presión"));
}

TEST_F(TControlRedTest, TanquesConLaMismaClavePorColumnaEnLosDosSentidos)
{
    // Base inflow is in Lps and head in feet. Reading back 25, 50 and X 10 shows that each column
    // uses the same unit for input and output.
    variables.SetUnidad("TANQUE", "CAUDAL_BASE_ENTRADA", "Lps");
    variables.SetUnidad("TANQUE", "LGH", "Pies");
    control.AddTanque("T1", "ENTRADA", 10, 20, 5);
    control.UpdateTanque("T1", "ENTRADA", "0", 10, 20, 5, 50, 0, 8, 1, 9, 25);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TANQUE", "CAUDAL_BASE_ENTRADA", "T1"), 25);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TANQUE", "LGH", "T1"), 50);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("UNION", "X", "T1"), 10);

    struct Caso
    {
        double max, min, desbordamiento;
        const char* mensaje;
    };

    // The required order is minimum < maximum < overflow; each case breaks one pair (10 ≥ 9, 10 ≥
    // 9, 5 ≥ 3).
    const Caso casos[] = {
        {10, 1, 9, "El Nivel máximo debe ser inferior al nivel de desbordamiento"},
        {8, 10, 9, "El Nivel mínimo debe ser inferior al nivel de desbordamiento"},
        {3, 5, 9, "El Nivel mínimo debe ser inferior al nivel máximo"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT(
            [&] {
                control.UpdateTanque("T1", "ENTRADA", "0", 0, 0, 0, 1, 0, c.max, c.min,
                                     c.desbordamiento, 1);
            },
            ThrowsMessage<TExcepcion>(c.mensaje));
    }
    // An unknown tank type throws as well. The inflow is still 25 afterwards, although every
    // failed call passed 1, so none of them changed the tank.
    EXPECT_THAT([&] { control.UpdateTanque("T1", "MIXTO", "0", 0, 0, 0, 1, 0, 8, 1, 9, 1); },
                ThrowsMessage<TExcepcion>("El tipo de tanque MIXTO no es válido"));
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TANQUE", "CAUDAL_BASE_ENTRADA", "T1"), 25);
}

namespace
{
// Red pequeña con un elemento de cada clase y unidades del usuario distintas de
// las internas en cada columna que las tiene.
class TControlRedTablasTest : public TControlRedTest
{
protected:
    // Builds one element of each kind: reservoir E1, nodes N1 to N4, pipe T1, VRP V1, VRC V2, pump
    // B1 and tank K1. Units are set before any element is added, so every argument below is in
    // those units.
    void SetUp() override
    {
        TControlRedTest::SetUp();
        for (const char* v : {"X", "Y", "Z"})
        {
            variables.SetUnidad("UNION", v, "Pies");
        }
        variables.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
        variables.SetUnidad("EMBALSE", "LGH", "Pies");
        variables.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
        variables.SetUnidad("VRP", "POS_VALVULA", "Pies");
        variables.SetUnidad("VRP", "P_OBJETIVO", "M.C.A.");
        variables.SetUnidad("BOMBA", "Q1", "Lps");
        variables.SetUnidad("TANQUE", "LGH", "Pies");
        variables.SetUnidad("TANQUE", "NIVEL_MAX", "Pies");
        variables.SetUnidad("TANQUE", "CAUDAL_BASE_SALIDA", "Lps");

        // NuevoPatron returns the new pattern's ID. Tables show its description "Diario" instead,
        // and the round trip must map that back to this ID.
        diario = control.GetPatrones().NuevoPatron("Diario");
        control.AddCurva("C1");
        control.AddEmbalse("E1", 0, 0, 100, 330);
        control.AddNodo("N1", 100, 200, 50, 15);
        control.AddNodo("N2", 300, 200, 40, 2.5);
        control.AddNodo("N3", 500, 200, 30, 0);
        control.AddNodo("N4", 700, 200, 30, 0);
        control.UpDateNodo("N2", diario, 300, 200, 40, 2.5);
        control.AddTubo("T1", "E1", "N1", 300, 1000, 0.1, 0.5);
        control.AddTubo("V1", "N1", "N2", 200, 1000, 0.1, 0);
        control.AddTubo("V2", "N2", "N3", 200, 1000, 0.1, 0);
        // B1 is created as a plain pipe, and AddBomba with only the curve points then turns that
        // existing pipe into a pump.
        control.AddTubo("B1", "N3", "N4", 200, 1000, 0.1, 0);
        control.AddValvula("VRP", "V1", 30, 40);
        control.UpdateValvulaVRP("V1", 30, 40, 25);
        control.AddValvula("VRC", "V2", 10, 0);
        control.UpdateValvulaVRC("V2", 10, 0, "C1", 40);
        control.AddBomba("B1", TPuntosBomba{50, 40, 20, 5, 10, 15});
        control.AddTanque("K1", "SALIDA", 900, 100, 20);
        control.UpdateTanque("K1", "SALIDA", diario, 900, 100, 20, 60, 0.2, 30, 2, 40, 25);
        // Gives K1 a cylinder geometry, which the tank table shows as CILINDRO.
        control.SetCilindro("K1", 10, 12);
    }

    // Returns a fresh grid filled by GetTabla for the given element type.
    TMatrizMemoria Tabla(const std::string& tipo)
    {
        TMatrizMemoria m;
        control.GetTabla(tipo, m);
        return m;
    }

    std::string diario;
};
} // namespace

TEST_F(TControlRedTablasTest, CadaTablaEnUnidadesDelUsuarioVuelveSinCambiar)
{
    struct Caso
    {
        const char* tipo;
        const char* id;
        const char* columna;
        const char* texto;
    };

    // Una celda convertida de cada tabla, y la tabla entera leída de vuelta.
    const Caso casos[] = {
        {"NODO", "N1", "X", "100"},
        {"NODO", "N1", "DEMANDA_BASE", "15"},
        {"NODO", "N2", "PATRON", "Diario"},
        {"EMBALSE", "E1", "LGH", "330"},
        {"TUBO", "T1", "DIAMETRO", "300"},
        {"TUBO", "V1", "ESTADO", "ABIERTO"},
        {"VRP", "V1", "POS_VALVULA", "30"},
        {"VRP", "V1", "P_OBJETIVO", "25"},
        {"VRC", "V2", "Id_Curva", "C1"},
        {"VRC", "V2", "% APERTURA", "40"},
        {"BOMBA", "B1", "H2", "40"},
        {"BOMBA", "B1", "Q1", "5"},
        {"TANQUE", "K1", "X", "900"},
        {"TANQUE", "K1", "LGH_INICIAL", "60"},
        {"TANQUE", "K1", "NIVEL_MAX", "30"},
        {"TANQUE", "K1", "CAUDAL_BASE", "25"},
        {"TANQUE", "K1", "GEOMETRIA", "CILINDRO"},
        {"TANQUE", "K1", "PATRON", "Diario"},
    };
    TRed& red = control.GetRedActual();
    const double demanda = red.GetNodo("N1")->GetDemandaBase();
    const double salida = red.GetTanque("K1")->GetCaudalBaseSalida();
    // For each case, the test finds the column by its title, checks the text shown, writes the
    // untouched table back, and requires an identical re-read, so no value drifts through
    // conversion.
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.columna);
        TMatrizMemoria m = Tabla(c.tipo);
        const auto& columnas = TControlRed::GetColumnasTabla(c.tipo);
        int col = 0;
        for (std::size_t i = 0; i < columnas.size(); ++i)
        {
            // Grid columns are the title index + 1, since column 0 holds the ID. col stays 0 when
            // no title matches, and the ASSERT below catches that.
            col = columnas[i].titulo == c.columna ? static_cast<int>(i) + 1 : col;
        }
        ASSERT_GT(col, 0);
        EXPECT_EQ(m.Celda(col, 0), c.columna);
        ASSERT_GT(m.Fila(c.id), 0);
        EXPECT_EQ(m.Celda(col, m.Fila(c.id)), c.texto);

        control.UpdateDesdeTabla(c.tipo, m);
        EXPECT_EQ(Tabla(c.tipo).celdas, m.celdas);
    }
    // After all the round trips, N1's demand is still 15 Lps = 0.015 m³/s and K1's outflow is
    // still 25 Lps = 0.025.
    EXPECT_DOUBLE_EQ(red.GetNodo("N1")->GetDemandaBase(), demanda);
    EXPECT_DOUBLE_EQ(red.GetNodo("N1")->GetDemandaBase(), 0.015);
    EXPECT_DOUBLE_EQ(red.GetTanque("K1")->GetCaudalBaseSalida(), salida);
    EXPECT_DOUBLE_EQ(salida, 0.025);
    EXPECT_EQ(red.GetNodo("N2")->GetPatron(), diario);

    // Y una celda cambiada llega a la red en SI.
    TMatrizMemoria m = Tabla("TUBO");
    // Column 3 of the pipe table is the diameter in millimetres, so 250 mm reaches T1 as 0.25 m.
    m.Celda(3, m.Fila("T1")) = "250";
    control.UpdateDesdeTabla("TUBO", m);
    EXPECT_DOUBLE_EQ(red.GetTubo("T1")->GetDiametro(), 0.25);
}

// Rows are sorted by ID: all-digit IDs come first by numeric value (1, 2, 10), and the rest follow
// in text order, so A10 precedes A2.
TEST_F(TControlRedTablasTest, TablaEnOrdenDeIDsConLosEnterosPorSuValor)
{
    for (const char* id : {"10", "A2", "2", "A10", "1"})
    {
        control.AddNodo(id, 0, 0, 0, 0);
    }
    const TMatrizMemoria m = Tabla("NODO");
    std::vector<std::string> ids;
    for (int f = 1; f <= m.RowCount(); ++f)
    {
        ids.push_back(m.Celda(0, f));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "10", "A10", "A2", "N1", "N2", "N3", "N4"}));
}

TEST_F(TControlRedTablasTest, UnaFilaMalaNoCambiaNingunaFila)
{
    struct Caso
    {
        const char* tipo;
        const char* idMalo;
        int columna; // 0: el ID
        const char* texto;
        const char* mensaje;
    };

    // En cada caso la fila de N1 / T1 / V1 / K1 trae además un cambio válido.
    const Caso casos[] = {
        {"NODO", "N2", 1, "abc", "Fila 2 (N2): 'abc' no es un valor numérico válido"},
        {"NODO", "N2", 5, "Semanal", "No hay un patrón con la descripción \"Semanal\""},
        {"NODO", "N2", 0, "N9", "Fila 2 (N9):"},
        {"NODO", "N2", 0, "N1", "El elemento N1 está repetido en la tabla"},
        {"TUBO", "V2", 7, "abierto", "El estado del tubo debe ser ABIERTO o CERRADO"},
        {"TUBO", "V2", 2, "N2", "La unión origen es igual a la unión destino: ID = N2"},
        {"TUBO", "V1", 4, "5", "La posición de la válvula debe estar entre 0 y la longitud"},
        {"VRC", "V2", 4, "C9", "La curva con ID C9 NO existe"},
        {"VRC", "V2", 5, "101", "El porcentaje de apertura debe estar entre 0 y 100"},
        {"TANQUE", "K1", 9, "MIXTO", "El tipo de tanque MIXTO no es válido"},
        {"TANQUE", "K1", 7, "200", "El Nivel máximo debe ser inferior al nivel de desbordamiento"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        // antes is the table before the update; the copy m receives a valid edit plus one bad
        // cell.
        const TMatrizMemoria antes = Tabla(c.tipo);
        TMatrizMemoria m = antes;
        // Cambio válido en la primera fila (el nudo N1 o el tubo B1, que van antes).
        if (std::string(c.tipo) == "NODO" || std::string(c.tipo) == "TUBO")
        {
            // Row 1 gets a valid change in column 3 for NODO and TUBO. If a bad row later in the
            // table still let row 1 be written, the re-read would differ from antes.
            m.Celda(3, 1) = "77";
        }
        m.Celda(c.columna, m.Fila(c.idMalo)) = c.texto;
        EXPECT_THAT([&] { control.UpdateDesdeTabla(c.tipo, m); },
                    ThrowsMessage<TExcepcion>(AllOf(
                        HasSubstr("[TControlRed.UpdateDesdeTabla] Fila "), HasSubstr(c.mensaje))));
        // The whole table must read back as before, so every row is validated before any row is
        // written.
        EXPECT_EQ(Tabla(c.tipo).celdas, antes.celdas);
    }
    // A 3-column grid is refused for NODO, which needs 5 columns, and VALVULA has no table at all.
    TMatrizMemoria corta;
    corta.SetColCount(3);
    EXPECT_THAT([&] { control.UpdateDesdeTabla("NODO", corta); },
                ThrowsMessage<TExcepcion>(HasSubstr("La tabla debe tener 5 columnas")));
    EXPECT_THAT([&] { control.GetTabla("VALVULA", corta); },
                ThrowsMessage<TExcepcion>(HasSubstr("El tipo VALVULA no tiene tabla")));
}

TEST_F(TControlRedTablasTest, TablaDeTanquesDaLaCargaInicialEnCualquierPaso)
{
    // Tras ver el paso 1 de una simulación, la tabla leída de vuelta no debe
    // poner la carga de ese paso como carga inicial.
    TTanque& k1 = *control.GetRedActual().GetTanque("K1");
    // K1 gets two steps with a head of 10 at step 1, and the clock is moved to step 1. The table
    // must still show the initial head of 60 ft.
    TControlTime::Instance().SetNumeroPasos(2);
    k1.SetNumeroPasos(2);
    k1.SetLGHEn(1, 10.0);
    control.SetPasoActual(1);
    TMatrizMemoria m = Tabla("TANQUE");
    EXPECT_EQ(m.Celda(4, 1), "60");
    control.UpdateDesdeTabla("TANQUE", m);
    // Writing the table back sets step 0 to 60 × 0.3048 = 18.288 m and leaves step 1 at 10.
    EXPECT_DOUBLE_EQ(k1.GetLGHEn(0), 60 * 0.3048);
    EXPECT_DOUBLE_EQ(k1.GetLGHEn(1), 10.0);
    // Resets the shared clock's step count changed above.
    control.NuevaRed();
}

TEST_F(TControlRedTablasTest, MatrizDelMapaRedondeaYGuardaLosExtremosFinitos)
{
    variables.SetUnidad("UNION", "X", "Kilometros");
    TRed& red = control.GetRedActual();
    red.GetNodo("N1")->SetDemandaBase(0.0012346);
    red.GetNodo("N3")->SetDemandaBase(-std::numeric_limits<double>::infinity());
    red.GetNodo("N4")->SetDemandaBase(std::numeric_limits<double>::infinity());
    TMatrizMemoria m;
    const TRangoMatriz r = control.GetMatrizNodos("DEMANDA_BASE", m);
    ASSERT_EQ(m.RowCount(), 4);
    const int n1 = m.Fila("N1");
    // X is 100 ft = 30.48 m, shown in kilometres through FormatearNumero.
    EXPECT_EQ(m.Celda(1, n1), FormatearNumero(30.48 / 1000));
    // A demand of 0.0012346 m³/s is 1.2346 Lps, shown rounded as 1.235.
    EXPECT_EQ(m.Celda(4, n1), "1.235");
    EXPECT_EQ(m.Celda(4, m.Fila("N3")), "-Infinito");
    EXPECT_EQ(m.Celda(4, m.Fila("N4")), "Infinito");
    // The range skips the infinite values of N3 and N4 and uses the rounded figures: minimum 1.235
    // (N1), maximum 2.5 (N2).
    EXPECT_FALSE(r.vacio);
    EXPECT_DOUBLE_EQ(r.minimo, 1.235);
    EXPECT_DOUBLE_EQ(r.maximo, 2.5);

    // Tubos: el punto medio de sus extremos.
    control.GetMatrizTubos("DIAMETRO", m);
    EXPECT_EQ(m.RowCount(), 4);
    // Column 4 is the diameter in mm. Column 2 is the Y of T1's midpoint, between E1 at Y 0 and N1
    // at Y 200 ft, which gives 100.
    EXPECT_EQ(m.Celda(4, m.Fila("T1")), "300");
    EXPECT_EQ(m.Celda(2, m.Fila("T1")), "100");
    // Only V1 is a VRP, so there is one row, with its target of 25 M.C.A.
    control.GetMatrizValvulas("VRP", "P_OBJETIVO", m);
    ASSERT_EQ(m.RowCount(), 1);
    EXPECT_EQ(m.Celda(4, 1), "25");

    // ID is rejected as a map variable with an AssertionException.
    EXPECT_THAT([&] { control.GetMatrizNodos("ID", m); },
                ThrowsMessage<AssertionException>(HasSubstr("ID ya no es propiedad valida")));
}

TEST_F(TControlRedTablasTest, TablaDeEmisoresEnLpsSinCambiarLaUnidadElegida)
{
    TRed& red = control.GetRedActual();
    // The emitter row holds the emitter ID Emisor_N2, the node, the coefficient and the exponent.
    // The coefficient 0.002 is shown as 2, while the unit stored for NODO Coeficiente_Emisor stays
    // untouched.
    red.GetNodo("N2")->SetCoeficienteEmisor(0.002);
    red.GetNodo("N2")->SetExponenteEmisor(0.6);
    TMatrizMemoria m;
    control.GetTablaEmisores(m);
    ASSERT_EQ(m.RowCount(), 1);
    EXPECT_EQ(m.celdas[1], (std::vector<std::string>{"Emisor_N2", "N2", "2", "0.6"}));
    EXPECT_EQ(variables.GetUnidad("NODO", "Coeficiente_Emisor"), "(m^3/s)/m^x");
}

TEST_F(TControlRedTest, AltasDeValvulasYBombasConvierten)
{
    // Valve position is set in feet, diameter in mm, pump Q2 in Lps and pump length in km.
    variables.SetUnidad("VCC", "POS_VALVULA", "Pies");
    variables.SetUnidad("VCC", "DIAMETRO", "Milimetros");
    variables.SetUnidad("BOMBA", "Q2", "Lps");
    variables.SetUnidad("BOMBA", "LONGITUD", "Kilometros");
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddNodo("N2", 100, 0, 0, 0);
    control.AddNodo("N3", 200, 0, 0, 0);
    control.AddTubo("T1", "N1", "N2", 0.2, 100, 0.0001, 0);
    TRed& red = control.GetRedActual();

    // Posición fuera del tubo: el tubo sigue siendo simple.
    EXPECT_THAT([&] { control.AddValvula("VCC", "T1", 400, 0); },
                ThrowsMessage<TExcepcion>("[TControlRed.AddValvula] La posición de la válvula debe "
                                          "estar entre 0 y la longitud del tubo"));
    EXPECT_EQ(red.GetTubo("T1")->ComoValvula(), nullptr);
    // Position 100 ft = 30.48 m lies inside the 100 m pipe. A second AddValvula on T1 throws
    // because T1 is already a valve.
    control.AddValvula("VCC", "T1", 100, 2);
    EXPECT_DOUBLE_EQ(red.GetTubo("T1")->ComoValvula()->GetPosicion(), 30.48);
    EXPECT_THAT([&] { control.AddValvula("VCC", "T1", 1, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("El tubo ya es una válvula")));

    const TDatosTubo tubo{"N2", "N3", 150, 100, 0.0001, 0, "CERRADO"};
    // This overload creates pipe V2 and its valve together from TDatosTubo. Its diameter of 150 mm
    // becomes 0.15 m, and CERRADO leaves it closed.
    control.AddValvula("VCC", "V2", tubo, 10, 0);
    const TTubo& v2 = *red.GetTubo("V2");
    EXPECT_DOUBLE_EQ(v2.GetDiametro(), 0.15);
    EXPECT_FALSE(v2.GetEstado());
    EXPECT_THAT([&] { control.AddValvula("VCC", "V3", tubo, -1, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("[TControlRed.AddValvula] La posición")));
    // A rejected position leaves no V3 arc in the graph, so the pipe is not created either.
    EXPECT_FALSE(red.GetGrafo().ExisteArco("V3"));

    const TDatosTubo tuboBomba{"N1", "N3", 0.2, 0.5, 0.0001, 0, "ABIERTO"};
    // Length 0.5 km becomes 500 m, Q2 becomes 0.02 m³/s and H2 stays 40. AddBomba on the missing
    // pipe T9 throws.
    control.AddBomba("B1", tuboBomba, TPuntosBomba{50, 40, 20, 0.01, 20, 0.05});
    const TBomba& b1 = *red.GetTubo("B1")->ComoBomba();
    EXPECT_DOUBLE_EQ(b1.GetLongitud(), 500);
    EXPECT_DOUBLE_EQ(b1.GetQ2(), 0.02);
    EXPECT_DOUBLE_EQ(b1.GetH2(), 40);
    EXPECT_THAT([&] { control.AddBomba("T9", TPuntosBomba{}); },
                ThrowsMessage<TExcepcion>(HasSubstr("[TControlRed.AddBomba]")));
}

TEST_F(TControlRedTest, FormaDeCargaDeTanquesCompruebaAntesDeCrear)
{
    struct Caso
    {
        const char* tipo;
        double desbordamiento, maximo, minimo;
        const char* mensaje;
    };

    // Each bad type or level order throws before creation, and the network still has zero tanks
    // after every case.
    const Caso casos[] = {
        {"MIXTO", 9, 8, 1, "El tipo de tanque MIXTO no existe"},
        {"ENTRADA", 9, 10, 1, "El Nivel máximo debe ser inferior al nivel de desbordamiento"},
        {"ENTRADA", 9, 8, 10, "El Nivel mínimo debe ser inferior al nivel de desbordamiento"},
        {"ENTRADA", 9, 3, 5, "El Nivel mínimo debe ser inferior al nivel máximo"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT(
            [&]
            {
                control.AddTanque("K1", c.tipo, std::make_unique<TGeometriaCilindro>("K1", 5, 10),
                                  50, c.desbordamiento, c.maximo, c.minimo, 0.01);
            },
            ThrowsMessage<TExcepcion>(c.mensaje));
        EXPECT_EQ(control.GetRedActual().GetCountTanques(), 0);
    }

    // Los valores van en SI aunque el usuario vea otras unidades.
    variables.SetUnidad("TANQUE", "CAUDAL_BASE_SALIDA", "Lps");
    variables.SetUnidad("CILINDRO", "DIAMETRO", "Kilometros");
    TTanque& k1 = control.AddTanque(
        "K1", "SALIDA", std::make_unique<TGeometriaCilindro>("K1", 5, 10), 50, 9, 8, 1, 0.01);
    EXPECT_EQ(k1.GetX(), 0.0);
    EXPECT_EQ(k1.GetPatronSalida(), "0");
    EXPECT_EQ(k1.GetLGHEn(0), 50);
    EXPECT_EQ(k1.GetNivelMax(), 8);
    EXPECT_EQ(k1.GetCaudalBaseSalida(), 0.01);
    EXPECT_EQ(k1.GetCaudalBaseEntrada(), 0.0);
    EXPECT_DOUBLE_EQ(control.GetDiametroCilindro("K1"), 0.005);
    // Asking a cylinder for a prism length throws.
    EXPECT_THAT([&] { control.GetLargoPrisma("K1"); },
                ThrowsMessage<TExcepcion>("El tanque K1 no es un prisma"));
}

TEST_F(TControlRedTest, GruposPorRangoYEscalasConvierten)
{
    TGruposAnotados grupos;
    // NewGrupo throws while no group manager is attached. Once one is set, bounds of 10 and 20 ft
    // reach it as 3.048 and 6.096 m.
    EXPECT_THAT([&] { control.NewGrupo("G1", "", 0, 1, "Z", "NODO", "ENTRE"); },
                ThrowsMessage<TExcepcion>(HasSubstr("No hay grupos definidos")));
    control.SetGrupos(&grupos);
    variables.SetUnidad("NODO", "Z", "Pies");

    control.NewGrupo("G1", "Altos", 10, 20, "Z", "NODO", "ENTRE");
    EXPECT_DOUBLE_EQ(grupos.valorSI, 3.048);
    EXPECT_DOUBLE_EQ(grupos.valor2SI, 6.096);
    // Una variable que el tipo no muestra llega tal cual: la rechaza el controlador de grupos.
    control.NewGrupo("G2", "", 5, 6, "PRESION", "NODO", "MENOR");
    EXPECT_EQ(grupos.valorSI, 5);
    // A NaN bound throws in the controller, since TGruposAnotados never throws for NewGrupo.
    EXPECT_THAT([&] { control.NewGrupo("G3", "", std::nan(""), 1, "Z", "NODO", "MENOR"); },
                ThrowsMessage<TExcepcion>(HasSubstr("deben ser números finitos")));

    // Cut points come back from the group manager in SI, and GetIntervalos converts them to feet:
    // 3.048 m → 10 and 6.096 m → 20.
    grupos.cortesSI = {0.0, 3.048, 6.096};
    EXPECT_EQ(control.GetIntervalos("NODO", "Z", 2, false), (std::vector<double>{0, 10, 20}));
    control.SetGrupos(nullptr);
}

namespace
{
// Charges a fixed 10 per pipe, so the expected cost is easy to compute.
class TCostoFijo : public TCalculadorCostoRed
{
public:
    double CostoRed(const TRed& red) override { return 10.0 * red.GetCountTubos(); }
};
} // namespace

TEST_F(TControlRedTest, PropiedadesDelAguaYCostoPasanASusDuenos)
{
    // Gravity and temperature are forwarded to THidraulica, and zero gravity is refused.
    control.SetGravedad(9.8);
    EXPECT_EQ(hidraulica.GetGravedad(), 9.8);
    EXPECT_THAT([&] { control.SetGravedad(0); },
                ThrowsMessage<TExcepcion>("La gravedad debe ser mayor que 0"));
    control.SetTemperatura(30);
    EXPECT_EQ(hidraulica.GetTemperatura(), 30);
    EXPECT_EQ(control.GetTemperatura(), 30);

    // Without a cost calculator GetCostoRed throws; with TCostoFijo and one pipe the cost is 10.
    EXPECT_THAT([&] { control.GetCostoRed(); },
                ThrowsMessage<TExcepcion>("[TControlRed.GetCostoRed] No hay calculador de costos"));
    TCostoFijo costo;
    control.SetCalculadorCosto(&costo);
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddNodo("N2", 1, 0, 0, 0);
    control.AddTubo("T1", "N1", "N2", 0.1, 10, 0.0001, 0);
    EXPECT_EQ(control.GetCostoRed(), 10.0);
    // Detaches the local calculator before it is destroyed at the end of the test.
    control.SetCalculadorCosto(nullptr);
}

TEST_F(TControlRedTest, CaminoMaximoCaudalConCaudalesReales)
{
    // E1 -T1-> N1 -T2-> N3 <-T4- N2 <-T3- E2: N3 recibe de N1 y de N2.
    control.AddEmbalse("E1", 0, 0, 0, 100);
    control.AddEmbalse("E2", 0, 10, 0, 100);
    control.AddNodo("N1", 10, 0, 0, 0);
    control.AddNodo("N2", 10, 10, 0, 0);
    control.AddNodo("N3", 20, 5, 0, 0.1);
    control.AddTubo("T1", "E1", "N1", 0.3, 100, 0.0001, 0);
    control.AddTubo("T2", "N1", "N3", 0.3, 100, 0.0001, 0);
    control.AddTubo("T3", "E2", "N2", 0.3, 100, 0.0001, 0);
    control.AddTubo("T4", "N2", "N3", 0.3, 100, 0.0001, 0);
    TRed& red = control.GetRedActual();
    // Sets one time step with a head of h at N1 and N2 and 80 at N3, so both branches lie above
    // N3.
    const auto cargas = [&](double h1, double h2)
    {
        for (const auto& [id, h] : {std::pair{"N1", h1}, {"N2", h2}, {"N3", 80.0}})
        {
            red.GetNodo(id)->SetNumeroPasos(1);
            red.GetNodo(id)->SetLGHEn(0, h);
        }
    };
    // Applies q1 along the E1 branch and q2 along the E2 branch, then calls OrientarTubos so the
    // network reflects the new flows before each path lookup.
    const auto caudales = [&](double q1, double q2)
    {
        red.GetTubo("T1")->SetCaudal(q1);
        red.GetTubo("T2")->SetCaudal(q1);
        red.GetTubo("T3")->SetCaudal(q2);
        red.GetTubo("T4")->SetCaudal(q2);
        red.OrientarTubos();
    };

    cargas(90, 95);
    caudales(0.06, 0.04);
    // The notifier guard sends notifications to registro while it lives, which captures the report
    // from the parent lookup.
    TNotificadorRegistro registro;
    const TNotificadorTemporal guarda(registro);
    EXPECT_EQ(control.GetUnionPadreMaximoCaudal("N3")->GetID(), "N1");
    ASSERT_EQ(registro.Mensajes().size(), 1u);
    // N1 supplies 0.06 of the 0.1 arriving at N3, or 60%, so N1 is the parent.
    EXPECT_THAT(registro.Mensajes()[0].texto, HasSubstr("Union N1 = 60%"));
    EXPECT_EQ(control.GetCaminoMaximoCaudal("N3"), (std::vector<std::string>{"N3", "N1", "E1"}));

    // With the shares swapped to 0.01 and 0.09, the path moves to the N2 branch.
    caudales(0.01, 0.09);
    EXPECT_EQ(control.GetCaminoMaximoCaudal("N3"), (std::vector<std::string>{"N3", "N2", "E2"}));

    // Con el tubo de N2 cerrado, N2 no está aguas arriba de N3 y el camino pasa por N1.
    red.GetTubo("T4")->SetEstado(false);
    EXPECT_EQ(control.GetCaminoMaximoCaudal("N3"), (std::vector<std::string>{"N3", "N1", "E1"}));
    EXPECT_EQ(registro.Mensajes().size(), 1u); // el camino no muestra informes
}
