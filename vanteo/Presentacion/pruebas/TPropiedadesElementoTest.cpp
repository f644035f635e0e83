#include "Presentacion/TPropiedadesElemento.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <cmath>
#include <utility>

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class TPropiedadesElementoTest : public EntornoGUI
{
public:
    // R (100 m) -> J1 -> J, tubos de 100 m.
    void Construir()
    {
        fachada.AddEmbalse("R", 0, 0, 0, 100);
        fachada.AddNodo("J1", 100, 0, 0, 0.01);
        fachada.AddNodo("J", 200, 0, 0, 0.01);
        fachada.AddTubo("T1", "R", "J1", 0.3, 100, 0.0001, 0);
        fachada.AddTubo("T2", "J1", "J", 0.3, 100, 0.0001, 0);
    }

    std::string Excepcion(TPropiedadesElemento& p)
    {
        try
        {
            p.Aceptar();
        }
        catch (const std::exception& e)
        {
            return MensajeDe(e);
        }
        return {};
    }
};

// El coeficiente del emisor se lee y se escribe en "(Lps)/m^x": 2 queda 0,002
// en SI y se vuelve a ver 2; el título lleva el ID.
TEST_F(TPropiedadesElementoTest, NudoEmisorYTitulo)
{
    Construir();
    TPropiedadesElemento p(gui, "NODO", "J");
    EXPECT_EQ(p.TituloVentana(), "Editar Nodo J");
    EXPECT_EQ(p.Filas()[0].nombre, "ID");
    EXPECT_EQ(p.Filas()[0].valor, "J");
    std::vector<std::string> nombres;
    for (const TFilaPropiedad& f : p.Filas())
    {
        nombres.push_back(f.nombre);
    }
    EXPECT_THAT(nombres, ElementsAre("ID", "X", "Y", "Z", "DEMANDA_BASE", "PATRON", "TRAZADOR",
                                     "Coeficiente_Emisor", "Exponente_Emisor"));
    EXPECT_EQ(p.Filas()[7].unidad, "(Lps)/m^x");
    EXPECT_FALSE(p.Valor("PATRON").empty());

    p.SetValor("Coeficiente_Emisor", "2");
    p.SetValor("ID", "OTRO"); // la fila del ID no cambia
    p.Aceptar();
    EXPECT_DOUBLE_EQ(Red().GetNodo("J")->GetCoeficienteEmisor(), 0.002);
    EXPECT_EQ(TPropiedadesElemento(gui, "NODO", "J").Valor("Coeficiente_Emisor"), "2");
    EXPECT_EQ(p.Valor("ID"), "J");
}

// Cada número se lee y se escribe con la clave cuya unidad muestra; "Aceptar"
// sin cambios deja la red igual aunque las unidades de tanques, embalses y
// nudos no coincidan, y no se pierden cifras.
TEST_F(TPropiedadesElementoTest, AceptarSinCambiosNoAlteraNada)
{
    Construir();
    fachada.GetControlRed().AddTanque("TQ", "SALIDA", 50, 60, 10);
    fachada.GetControlRed().UpdateTanque("TQ", "SALIDA", "0", 50, 60, 10, 13, 0, 4, 1, 5, 0.0025);
    fachada.AddTubo("T3", "J", "TQ", 0.3, 100, 0.0000015, 0);
    fachada.SetUnidad("TANQUE", "LGH", "Pies");
    fachada.SetUnidad("EMBALSE", "LGH", "Kilometros");
    fachada.SetUnidad("NODO", "X", "Pies");
    fachada.SetUnidad("TANQUE", "CAUDAL_BASE_SALIDA", "Lps");
    fachada.SetUnidad("TUBO", "RUGOSIDAD", "Milimetros");

    TPropiedadesElemento tanque(gui, "TANQUE", "TQ");
    EXPECT_EQ(tanque.Filas()[static_cast<std::size_t>(tanque.Fila("LGH"))].unidad, "Pies");
    EXPECT_EQ(tanque.Valor("CAUDAL_BASE"), "2.5");
    tanque.Aceptar();
    const auto* t = dynamic_cast<const TTanque*>(Red().GetFuente("TQ"));
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->GetLGHEn(0), 13.0);
    EXPECT_DOUBLE_EQ(t->GetX(), 50.0);
    EXPECT_DOUBLE_EQ(t->GetCaudalBaseSalida(), 0.0025);

    TPropiedadesElemento embalse(gui, "EMBALSE", "R");
    EXPECT_EQ(embalse.Valor("LGH"), "0.1");
    embalse.Aceptar();
    EXPECT_DOUBLE_EQ(Red().GetFuente("R")->GetValorVariable("LGH"), 100.0);

    TPropiedadesElemento nodo(gui, "NODO", "J1");
    EXPECT_EQ(nodo.Valor("X"), "100"); // la X se muestra con la unidad de "UNION"
    nodo.Aceptar();
    EXPECT_DOUBLE_EQ(Red().GetNodo("J1")->GetX(), 100.0);

    TPropiedadesElemento tubo(gui, "TUBO", "T3");
    EXPECT_EQ(tubo.Valor("RUGOSIDAD"), "0.0015");
    tubo.Aceptar();
    EXPECT_DOUBLE_EQ(Red().GetTubo("T3")->GetRugosidad(), 0.0000015);

    // Un texto que no es número en el tanque.
    tanque.SetValor("NIVEL_MAX", "abc");
    EXPECT_EQ(Excepcion(tanque), "No se pudieron leer los valores");
    tanque.SetValor("NIVEL_MAX", "100");
    EXPECT_THAT(Excepcion(tanque), HasSubstr("No se pudo actualizar el tanque TQ\n"));
}

// "Aceptar" sin tocar nada no es una edición: los resultados siguen valiendo,
// la red no queda cambiada y no hay nada que deshacer.
TEST_F(TPropiedadesElementoTest, AceptarSinCambiosDejaLosResultados)
{
    Construir();
    ASSERT_EQ(gui.CalcularEstatico().tipo, TTipoMensaje::Informacion);
    ASSERT_TRUE(gui.GetEstadoBotones().resultados);
    const std::pair<const char*, const char*> elementos[] = {
        {"NODO", "J"}, {"TUBO", "T1"}, {"EMBALSE", "R"}};
    for (const auto& [clase, id] : elementos)
    {
        TPropiedadesElemento p(gui, clase, id);
        p.Aceptar();
        EXPECT_TRUE(gui.GetEstadoBotones().resultados) << id;
    }
    EXPECT_FALSE(gui.GetModificada());
    EXPECT_FALSE(gui.GetDeshacer().PuedeDeshacer());
    TPropiedadesElemento tubo(gui, "TUBO", "T1");
    tubo.SetValor("DIAMETRO", "250");
    tubo.Aceptar();
    EXPECT_FALSE(gui.GetEstadoBotones().resultados);
}

// Los datos se muestran con los decimales de la tabla (una rugosidad en
// milipies no lleva quince cifras); uno menor que 1, con tres cifras
// significativas por lo menos; y "Aceptar" escribe el número exacto que se leyó.
TEST_F(TPropiedadesElementoTest, DatosConLosDecimalesDeLaTabla)
{
    Construir();
    fachada.SetUnidad("TUBO", "RUGOSIDAD", "Milipies");
    fachada.SetUnidad("TUBO", "DIAMETRO", "Pulgadas");
    const int d = gui.GetDecimales();
    ASSERT_EQ(d, 3);
    TPropiedadesElemento tubo(gui, "TUBO", "T1");
    EXPECT_EQ(tubo.Valor("RUGOSIDAD"), "0.328"); // 0.328083989501...
    EXPECT_EQ(tubo.Valor("DIAMETRO"), "11.811"); // 11.811023622...
    gui.DisminuirDecimales();
    EXPECT_EQ(TPropiedadesElemento(gui, "TUBO", "T1").Valor("DIAMETRO"), "11.81");
    fachada.SetUnidad("TUBO", "RUGOSIDAD", "Metros"); // 0.0001
    TPropiedadesElemento otro(gui, "TUBO", "T1");
    EXPECT_EQ(otro.Valor("RUGOSIDAD"), "0.0001");
    otro.SetValor("LONGITUD", "120");
    otro.Aceptar();
    EXPECT_EQ(Red().GetTubo("T1")->GetRugosidad(), 0.0001);
    EXPECT_EQ(Red().GetTubo("T1")->GetDiametro(), 0.3);
}

// "COEFICIENTE_HW" en la ventana del tubo: se muestra, se graba y fuera de
// (0, 300] o no finito se rechaza sin cambiar nada del tubo.
TEST_F(TPropiedadesElementoTest, CoeficienteHWDelTubo)
{
    Construir();
    TPropiedadesElemento tubo(gui, "TUBO", "T1");
    EXPECT_EQ(tubo.Valor("COEFICIENTE_HW"), "130");
    for (const char* malo : {"0", "-1", "300.5", "inf", "nan"})
    {
        SCOPED_TRACE(malo);
        tubo.SetValor("COEFICIENTE_HW", malo);
        tubo.SetValor("DIAMETRO", "0.25");
        EXPECT_THAT(Excepcion(tubo),
                    AnyOf(HasSubstr("Hazen-Williams"), HasSubstr("COEFICIENTE_HW")));
        EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetCoeficienteHW(), 130.0);
        EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetDiametro(), 0.3);
    }
    tubo.SetValor("COEFICIENTE_HW", "110");
    tubo.Aceptar();
    EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetCoeficienteHW(), 110.0);
    EXPECT_DOUBLE_EQ(Red().GetTubo("T1")->GetDiametro(), 0.25);
    EXPECT_EQ(TPropiedadesElemento(gui, "TUBO", "T1").Valor("COEFICIENTE_HW"), "110");
}

// Una VRP en un tubo de 100 m: posición 150 rechazada con la longitud en el
// mensaje, 100 aceptada; la de retención no comprueba en la ventana.
TEST_F(TPropiedadesElementoTest, PosicionDeLaValvula)
{
    Construir();
    fachada.AddValvula("VRP", "T2");
    TPropiedadesElemento p(gui, "VRP", "T2");
    EXPECT_EQ(p.TituloVentana(), "Editar Válvula T2");
    EXPECT_EQ(p.Valor("TIPO"), "VRP");
    EXPECT_GE(p.Fila("P_OBJETIVO"), 0);
    p.SetValor("POS_VALVULA", "150");
    EXPECT_EQ(Excepcion(p), "La posición de la válvula debe estar entre 0 y 100");
    EXPECT_DOUBLE_EQ(Red().GetTubo("T2")->ComoValvula()->GetPosicion(), 50.0); // sin cambios
    p.SetValor("POS_VALVULA", "100");
    p.SetValor("P_OBJETIVO", "25");
    EXPECT_EQ(Excepcion(p), "");
    EXPECT_DOUBLE_EQ(Red().GetTubo("T2")->ComoValvula()->GetPosicion(), 100.0);

    // Una clase equivocada no abre la ventana.
    EXPECT_THROW(TPropiedadesElemento(gui, "VCC", "T2"), TExcepcion);
}

// Curva de la bomba: falta un punto sólo si su caudal y su cabeza son 0; el
// eje de caudales va del menor al mayor con un quinto del rango de paso.
TEST_F(TPropiedadesElementoTest, CurvaDeLaBomba)
{
    Construir();
    fachada.AddBomba("T1");
    TPropiedadesElemento p(gui, "BOMBA", "T1");
    EXPECT_EQ(p.TituloVentana(), "Editar Bomba T1");

    struct Caso
    {
        const char* q[3];
        const char* h[3];
        bool faltan;
        double qMin, qMax, paso;
    };

    const Caso casos[] = {
        {{"10", "50", "100"}, {"60", "50", "30"}, false, 10, 100, 18},
        {{"10", "50", "0"}, {"60", "50", "0"}, true, 0, 0, 0},
        {{"0", "0.05", "0.1"}, {"50", "45", "30"}, false, 0, 0.1, 0.02}, // punto de cierre
        {{"5", "5", "5"}, {"60", "50", "30"}, false, 4, 6, 0.4},         // rango nulo
        {{"10", "x", "100"}, {"60", "50", "30"}, true, 0, 0, 0}};
    for (const Caso& c : casos)
    {
        for (int i = 0; i < 3; ++i)
        {
            p.SetValor("Q" + std::to_string(i + 1), c.q[i]);
            p.SetValor("H" + std::to_string(i + 1), c.h[i]);
        }
        const TCurvaBombaGrafica g = p.CurvaBomba();
        SCOPED_TRACE(std::string(c.q[0]) + " " + c.q[2]);
        EXPECT_EQ(g.faltanPuntos, c.faltan);
        EXPECT_EQ(g.puntos.size(), c.faltan ? 0u : 3u);
        if (!c.faltan)
        {
            EXPECT_DOUBLE_EQ(g.qMin, c.qMin);
            EXPECT_DOUBLE_EQ(g.qMax, c.qMax);
            EXPECT_DOUBLE_EQ(g.paso, c.paso);
        }
    }
}

// Tras un cálculo cada ventana muestra, sólo para leer, los resultados del
// elemento; antes, ninguno. "Aceptar" no los toma como datos.
TEST_F(TPropiedadesElementoTest, ResultadosTrasElCalculo)
{
    Construir();
    EXPECT_LT(TPropiedadesElemento(gui, "NODO", "J").Fila("PRESION"), 0);
    gui.CalcularEstatico();

    const struct
    {
        const char* clase;
        const char* id;
        const char* variable;
    } casos[] = {{"NODO", "J", "PRESION"}, {"TUBO", "T1", "CAUDAL"}};

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.variable);
        TPropiedadesElemento p(gui, c.clase, c.id);
        const int f = p.Fila(c.variable);
        ASSERT_GE(f, 0);
        const TFilaPropiedad& fila = p.Filas()[static_cast<std::size_t>(f)];
        EXPECT_EQ(fila.editor, TEditorPropiedad::SoloLectura);
        const THidraObjeto* e = std::string(c.clase) == "NODO"
                                    ? static_cast<const THidraObjeto*>(Red().GetNodo(c.id))
                                    : static_cast<const THidraObjeto*>(Red().GetTubo(c.id));
        const double esperado = fachada.GetControlVariable().ConvertirDeSI(
            c.clase, c.variable, e->GetValorVariable(c.variable));
        EXPECT_NEAR(std::stod(fila.valor), esperado, 1e-2 * std::max(1.0, std::fabs(esperado)));
        EXPECT_GT(std::fabs(std::stod(fila.valor)), 0.0);
    }
    TPropiedadesElemento nudo(gui, "NODO", "J");
    EXPECT_EQ(Excepcion(nudo), "");
    EXPECT_DOUBLE_EQ(Red().GetNodo("J")->GetZ(), 0.0);
}

// La gráfica de la bomba dibuja la curva que usará el cálculo: la del archivo
// (aquí por tramos) mientras la ventana muestre sus puntos, la parábola por
// los puntos escritos si no. Sin curva posible, ninguna línea.
TEST_F(TPropiedadesElementoTest, CurvaDelCalculoDeLaBomba)
{
    Construir();
    fachada.AddBomba("T1");
    TBomba* b = Red().GetTubo("T1")->ComoBomba();
    b->SetPuntos(50, 0.0, 45, 0.05, 30, 0.1);
    b->SetCurva(TBomba::TFormaCurva::Tramos, {{0.0, 50.0}, {0.05, 45.0}, {0.1, 30.0}});
    const TControlVariable& v = fachada.GetControlVariable();
    // Altura de la curva muestreada en q (m³/s), interpolada entre muestras.
    const auto altura = [&](const TCurvaBombaGrafica& g, double q)
    {
        const double x = v.ConvertirDeSI("BOMBA", "Q1", q);
        for (std::size_t k = 1; k < g.curva.size(); ++k)
        {
            const TPuntoGrafica& a = g.curva[k - 1];
            const TPuntoGrafica& c = g.curva[k];
            if (a.x <= x && x <= c.x)
            {
                return v.ConvertirASI("BOMBA", "H1", a.y + (c.y - a.y) * (x - a.x) / (c.x - a.x));
            }
        }
        return std::nan("");
    };

    TPropiedadesElemento p(gui, "BOMBA", "T1");
    TCurvaBombaGrafica g = p.CurvaBomba();
    ASSERT_FALSE(g.curva.empty());
    EXPECT_DOUBLE_EQ(g.curva.front().x, 0.0);
    EXPECT_NEAR(altura(g, 0.025), 47.5, 1e-6); // por tramos, no la parábola (48.75)
    EXPECT_NEAR(altura(g, 0.1), 30.0, 1e-6);

    // Otro punto: la parábola por los tres, h = 50 − 2000·q² + 0·q.
    p.SetValor("Q2", std::to_string(v.ConvertirDeSI("BOMBA", "Q2", 0.05 * 1.001)));
    g = p.CurvaBomba();
    ASSERT_FALSE(g.curva.empty());
    EXPECT_NEAR(altura(g, 0.0), 50.0, 1e-6);
    EXPECT_NEAR(altura(g, 0.025), 48.75, 0.05);
    EXPECT_NEAR(altura(g, 0.1), 30.0, 0.01); // entre dos muestras de la parábola

    // Puntos que no dan una curva (caudales repetidos): sólo los puntos.
    p.SetValor("Q2", p.Valor("Q1"));
    g = p.CurvaBomba();
    EXPECT_FALSE(g.faltanPuntos);
    EXPECT_TRUE(g.curva.empty());
}

// "Ruta" desde J, alimentado por R a través de J1: "Num = 3", luego R, J1, J.
// "Trazar" escribe el trazador del embalse, lo lleva aguas abajo y lo deja
// como variable de nudos y embalses.
TEST_F(TPropiedadesElementoTest, RutaYTrazador)
{
    Construir();
    gui.CalcularEstatico();
    TPropiedadesElemento p(gui, "NODO", "J");
    EXPECT_EQ(p.Ruta(), "Num = 3\nR\nJ1\nJ");

    // El trazador sale del valor escrito en la ventana.
    TPropiedadesElemento r(gui, "EMBALSE", "R");
    r.SetValor("TRAZADOR", "100");
    r.Trazar();
    const TControlVariable& v = fachada.GetControlVariable();
    EXPECT_EQ(v.GetVariableActual("NODO"), "TRAZADOR");
    EXPECT_EQ(v.GetVariableActual("EMBALSE"), "TRAZADOR");
    EXPECT_GT(Red().GetNodo("J")->GetValorVariable("TRAZADOR"), 0.0);
}
} // namespace
