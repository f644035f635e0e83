#include "Logica/TControlRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlTime.h"
#include "Logica/TCurva.h"
#include "Logica/TGruposRed.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
class TControlRedTest : public ::testing::Test
{
protected:
    void SetUp() override { control.NuevaRed(); }

    TControlEstado estado;
    TControlVariable variables{estado};
    TControlRed control{variables, TControlTime::Instance(), TSimulacion::GetInstance()};
};

// Grupos de prueba: un único grupo "G" de nudos que anota lo que recibe.
class TGruposAnotados : public TGruposRed
{
public:
    void Reset() override { ++resets; }

    std::string GetTipoGrupo(const std::string& grupoID) const override
    {
        if (grupoID != "G")
        {
            throw TExcepcion("El grupo " + grupoID + " no existe");
        }
        return "NODO";
    }

    void AplicarOperacion(const std::string&,
                          const std::string& variable_,
                          double valorSI_,
                          TOperacionGrupo op_) override
    {
        variable = variable_;
        valorSI = valorSI_;
        op = op_;
    }

    int resets = 0;
    std::string variable;
    double valorSI = 0.0;
    TOperacionGrupo op = TOperacionGrupo::Suma;
};
} // namespace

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

    control.NuevaRed();
    EXPECT_EQ(control.CountRedes(), 1);
    EXPECT_EQ(control.GetRedActual().GetID(), "0");
    EXPECT_EQ(control.GetRedActual().GetCountNodos(), 0);
    ASSERT_EQ(control.GetCurvas().Count(), 1);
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
    control.SetGrupos(nullptr);
}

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
    EXPECT_DOUBLE_EQ(n1.GetX(), 30.48);
    EXPECT_DOUBLE_EQ(n1.GetZ(), 15.24);
    EXPECT_DOUBLE_EQ(n1.GetDemandaBase(), 15 * 6.308333333333334e-05);
    EXPECT_DOUBLE_EQ(red.GetTubo("T1")->GetDiametro(), 0.1);
    EXPECT_EQ(red.GetTubo("T1")->GetCoefMenores(), 0.5); // adimensional: sin conversión
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("EMBALSE", "LGH", "E1"), 300);

    // Y se leen de vuelta en las mismas unidades.
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("UNION", "X", "N1"), 100);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("UNION", "Y", "N1"), 200);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("NODO", "DEMANDA_BASE", "N1"), 15);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TUBO", "DIAMETRO", "T1"), 100);

    control.SetValorConvertido("NODO", "DEMANDA_BASE", 30, "N1");
    EXPECT_DOUBLE_EQ(n1.GetDemandaBase(), 30 * 6.308333333333334e-05);
    control.UpDateNodo("N1", "0", 10, 20, 30, 1);
    EXPECT_DOUBLE_EQ(n1.GetY(), 20 * 0.3048);
    EXPECT_THAT([&] { control.UpDateNodo("N1", "P9", 0, 0, 0, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("P9")));
    EXPECT_DOUBLE_EQ(n1.GetY(), 20 * 0.3048);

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

    control.UpDateTubo("T1", false, "N1", "N2", 0.2, 10, 0.0001, 0, " CERRADO ");
    EXPECT_FALSE(t1.GetEstado());
    EXPECT_DOUBLE_EQ(t1.GetDiametro(), 0.2);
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
    EXPECT_THAT([&] { control.AddPuntoCurva("C9", 0, 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("C9")));
}

TEST_F(TControlRedTest, PatronDesdeTablaSeValidaEnteroAntesDeCambiar)
{
    const std::string id = control.GetPatrones().NuevoPatron("Diario");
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
        ASSERT_EQ(patron.NumeroMultiplicadores(), 2);
        EXPECT_EQ(patron.ValorDe(1), 0.5);
    }
}

TEST_F(TControlRedTest, OperacionesDeGrupoConviertenSoloSumasYSustituciones)
{
    TGruposAnotados grupos;
    control.SetGrupos(&grupos);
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
    EXPECT_THAT([&] { control.SetNodoProp("CAUDAL"); },
                ThrowsMessage<AssertionException>(HasSubstr(
                    "[TControlRed.SetNodoProp]: CAUDAL No es una variable valida para TNodo")));
    EXPECT_THAT([&] { control.SetTuboProp("PRESION"); },
                ThrowsMessage<AssertionException>(HasSubstr(
                    "[TControlRed.SetTuboProp]: PRESION No es una variable valida para TTubo")));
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
    EXPECT_EQ(control.GetUnionPadreMaximoCaudal("N1"), nullptr);
}

TEST_F(TControlRedTest, ExtensionEnLaUnidadDePosicion)
{
    control.AddNodo("N1", 5, 7, 0, 0);
    EXPECT_EQ(control.GetExtension().xMax, 0.0); // con menos de dos uniones, todo 0
    control.AddNodo("N2", -3, 20, 0, 0);
    control.AddNodo("N3", 1, 1, 0, 0);
    variables.SetUnidad("UNION", "X", "Kilometros");
    const TExtension e = control.GetExtension();
    EXPECT_DOUBLE_EQ(e.xMin, -0.003);
    EXPECT_DOUBLE_EQ(e.xMax, 0.005);
    EXPECT_EQ(e.yMin, 1);
    EXPECT_EQ(e.yMax, 20);
}

TEST_F(TControlRedTest, ValvulasConviertenConSuTipoYNoCambianNadaAlFallar)
{
    control.AddNodo("N1", 0, 0, 0, 0);
    control.AddNodo("N2", 100, 0, 0, 0);
    control.AddTubo("V1", "N1", "N2", 0.2, 100, 0.0001, 0);
    TRed& red = control.GetRedActual();
    red.AddValvula("VRP", "V1");
    variables.SetUnidad("VRP", "P_OBJETIVO", "M.C.A.");
    variables.SetUnidad("VRP", "POS_VALVULA", "Pies");

    control.UpdateValvulaVRP("V1", 100, 2, 30);
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VRP", "POS_VALVULA", "V1"), 30.48);
    EXPECT_DOUBLE_EQ(red.GetValorFromObjeto("VRP", "P_OBJETIVO", "V1"), 30 * 9806.0);
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("VRP", "P_OBJETIVO", "V1"), 30);

    struct Caso
    {
        double posicion;
        const char* etiqueta;
    };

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
    EXPECT_THAT([&] { control.UpdateValvulaVCC("V1", tubo, 1, 0, 0.01); },
                ThrowsMessage<TExcepcion>(
                    "[TControlRed.UpdateValvulaVCC] La válvula no es de control de caudal"));
}

TEST_F(TControlRedTest, TanquesConLaMismaClavePorColumnaEnLosDosSentidos)
{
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
    EXPECT_THAT([&] { control.UpdateTanque("T1", "MIXTO", "0", 0, 0, 0, 1, 0, 8, 1, 9, 1); },
                ThrowsMessage<TExcepcion>("El tipo de tanque MIXTO no es válido"));
    EXPECT_DOUBLE_EQ(control.GetValorConvertido("TANQUE", "CAUDAL_BASE_ENTRADA", "T1"), 25);
}
