#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TProgreso.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TGrupo.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TPropiedadesElemento.h"
#include "Presentacion/pruebas/EntornoGUI.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
namespace fs = std::filesystem;

class TControlGUITest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        carpeta =
            fs::temp_directory_path()
            / ("vanteo_gui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta);
    }

    void TearDown() override { fs::remove_all(carpeta); }

    fs::path carpeta;
};

// Un calculador que agota las iteraciones sin converger.
class TCalculoSinConvergencia : public TGenericCalculoHidraulico
{
public:
    TCalculoSinConvergencia()
        : TGenericCalculoHidraulico("EPANET")
    {
    }

    bool GetConvergio() const override { return false; }

protected:
    int CalcularEnPaso(int,
                       const TRedCalculo&,
                       const TGenericEcuacionFriccion&,
                       const TPasoCalculo&) override
    {
        return 100;
    }
};

TEST(TControlGUIExtension, ExtensionVntSoloSiLaUltimaParteNoLoEs)
{
    const struct
    {
        const char* nombre;
        const char* esperado;
    } casos[] = {{"net1", "net1.vnt"},
                 {"net1.vnt", "net1.vnt"},
                 {"net1.VNT", "net1.VNT.vnt"},
                 {"dir.v/net1", "dir.v/net1.vnt"},
                 {"", ""}};

    for (const auto& c : casos)
    {
        EXPECT_EQ(TControlGUI::ConExtension(c.nombre), c.esperado) << c.nombre;
    }
    EXPECT_EQ(TControlGUI::ConExtension("red", "inp"), "red.inp");
}

// Guardar sin archivo pregunta el nombre y le pone la extensión; el título
// lleva la última parte de la ruta.
TEST_F(TControlGUITest, GuardarPonerExtensionYTitulo)
{
    EXPECT_EQ(gui.GetTitulo(), "Vanteo 2007");
    fachada.AddNodo("A", 0, 0, 0, 0);
    preguntas.archivos = {(carpeta / "net1").string()};
    ASSERT_TRUE(gui.Guardar(preguntas));
    EXPECT_TRUE(fs::exists(carpeta / "net1.vnt"));
    EXPECT_EQ(gui.GetTitulo(), "Vanteo 2007 - net1.vnt");
    // Con archivo ya no pregunta.
    preguntas.hechas.clear();
    ASSERT_TRUE(gui.Guardar(preguntas));
    EXPECT_TRUE(preguntas.hechas.empty());
    // Un diálogo cancelado no escribe ni cambia el nombre.
    preguntas.archivos = {std::nullopt};
    EXPECT_FALSE(gui.GuardarComo(preguntas));
    EXPECT_EQ(gui.GetTitulo(), "Vanteo 2007 - net1.vnt");
}

// Un archivo dañado deja la red en pantalla como estaba y olvida el archivo
// actual: "Guardar Red" pregunta el nombre en lugar de pisar el archivo.
TEST_F(TControlGUITest, AperturaFallidaConservaLaRedYOlvidaElArchivo)
{
    gui.Abrir(RED_MUESTRA);
    EXPECT_EQ(gui.GetTitulo(), "Vanteo 2007 - red-muestra.vnt");
    const int nodos = Red().GetCountNodos();
    ASSERT_GT(nodos, 0);
    const fs::path danado = carpeta / "danado.vnt";
    std::ofstream(danado) << "[UNION]\n<ID\tX\tY\tZ>\nN1\tuno\t0\t0\n";
    EXPECT_THAT([&] { gui.Abrir(danado.string()); },
                ThrowsMessage<std::exception>(StartsWith("No se pudo abrir el archivo ")));
    EXPECT_EQ(Red().GetCountNodos(), nodos);
    EXPECT_EQ(gui.GetArchivo(), "");
    EXPECT_EQ(gui.GetTitulo(), "Vanteo 2007");
    preguntas.archivos = {std::nullopt};
    EXPECT_FALSE(gui.Guardar(preguntas));
    EXPECT_THAT(preguntas.hechas, ElementsAre("Guardar Red"));
}

// Abrir ajusta la vista a la red y los ejes son automáticos.
TEST_F(TControlGUITest, AbrirAjustaLaVistaALaRed)
{
    gui.Abrir(RED_MUESTRA);
    const TExtension r = gui.GetEjes().GetRango();
    EXPECT_TRUE(gui.GetEjes().EsAutomatico());
    EXPECT_DOUBLE_EQ(r.xMin, -100.0);
    EXPECT_DOUBLE_EQ(r.xMax, 400.0);
    EXPECT_DOUBLE_EQ(r.yMin, -400.0);
    EXPECT_DOUBLE_EQ(r.yMax, 0.0);
    EXPECT_TRUE(gui.GetPuntosExtension().empty());
}

// Una red de un nudo no tiene extensión: los puntos de extensión quedan en las
// esquinas de la vista.
TEST_F(TControlGUITest, UnNudoDejaLosPuntosDeExtensionEnLaVista)
{
    Pulsar("BtnNodo");
    Clic(300, 300);
    const auto puntos = gui.GetPuntosExtension();
    ASSERT_EQ(puntos.size(), 2u);
    EXPECT_DOUBLE_EQ(puntos[0].x, 0.0);
    EXPECT_DOUBLE_EQ(puntos[0].y, 0.0);
    EXPECT_DOUBLE_EQ(puntos[1].x, 1000.0);
    EXPECT_DOUBLE_EQ(puntos[1].y, 1000.0);
    EXPECT_DOUBLE_EQ(gui.GetEjes().GetRango().xMax, 1000.0);
}

TEST_F(TControlGUITest, TextosDeLaBarraDeEstadoTrasNuevo)
{
    EXPECT_EQ(gui.GetTextoVariables(),
              "NODO.DEMANDA_BASE(m^3/s)  ::  EMBALSE.LGH(Metros)  ::  TUBO.DIAMETRO(Metros)");
    EXPECT_EQ(gui.GetTextoTiempo(), "00:00");
    EjesFijos();
    EXPECT_EQ(gui.GetTextoPosicion(Pixel(123.456, 7.001)), "[X = 123.46 , Y = 7]");
    gui.SetTuboProp("LONGITUD");
    EXPECT_THAT(gui.GetTextoVariables(), HasSubstr("TUBO.LONGITUD("));
    EXPECT_THAT(
        [&] { gui.SetTuboProp("DEMANDA_BASE"); },
        ThrowsMessage<std::exception>(HasSubstr(
            "[TControlGUI.SetTuboProp]:DEMANDA_BASE NO es una variable valida para los Tubos")));
}

TEST_F(TControlGUITest, DecimalesEntreUnoYOnce)
{
    for (int i = 0; i < 20; ++i)
    {
        gui.AumentarDecimales();
    }
    EXPECT_EQ(gui.GetDecimales(), 11);
    for (int i = 0; i < 20; ++i)
    {
        gui.DisminuirDecimales();
    }
    EXPECT_EQ(gui.GetDecimales(), 1);
}

TEST_F(TControlGUITest, PropiedadesGraficasInvalidasNoCambianNada)
{
    const struct
    {
        int nodo, alto, ancho, grosor;
        const char* mensaje;
    } casos[] = {{0, 6, 7, 1, "El tamaño de los Nodos debe ser mayor a 0"},
                 {4, 0, 7, 1, "El alto de las felchas debe ser mayor a 0"},
                 {4, 6, -1, 1, "El ancho de las flechas debe ser mayor a 0"},
                 {4, 6, 7, 0, "El grosor de los tubos debe ser mayor a 0"}};

    for (const auto& c : casos)
    {
        EXPECT_THAT([&] { gui.SetPropiedadesGraficas(c.nodo, c.alto, c.ancho, c.grosor); },
                    ThrowsMessage<std::exception>(HasSubstr(c.mensaje)));
    }
    EXPECT_EQ(gui.GetAjustes().tamanoNodo, 4);
    EXPECT_EQ(gui.GetAjustes().altoFlecha, 6);
    gui.SetPropiedadesGraficas(6, 8, 9, 2);
    EXPECT_EQ(gui.GetAjustes().anchoFlecha, 9);
}

// Sin resultados, "Tabla" avisa y los botones de resultados están apagados;
// el período extendido de 00:00 a 12:00 cada 00:30 da 25 horas en "Tiempos".
TEST_F(TControlGUITest, BotonesTablaYTiemposSiguenAlCalculo)
{
    gui.Abrir(RED_MUESTRA);
    EXPECT_EQ(gui.GetAvisoTabla(),
              std::optional<std::string>(
                  "Hay que calcular la Hidráulica de la red para ver los resultados"));
    EXPECT_FALSE(gui.GetEstadoBotones().resultados);

    const TResultadoCalculo estatico = gui.CalcularEstatico();
    EXPECT_EQ(estatico.tipo, TTipoMensaje::Informacion);
    EXPECT_THAT(estatico.texto, StartsWith("CALCULO EXITOSO\nIteraciones = "));
    const TEstadoBotones b = gui.GetEstadoBotones();
    EXPECT_TRUE(b.calidad && b.edad && b.resultados);
    EXPECT_FALSE(b.tiempos);
    EXPECT_EQ(gui.GetAvisoTabla(), std::nullopt);
    EXPECT_THAT(gui.GetTiempos(), ElementsAre("00:00"));

    EXPECT_EQ(gui.GetAvisoSinPatrones(), std::nullopt);
    fachada.SetInicio("00:00");
    fachada.SetDuracion("12:00");
    fachada.SetDelta("00:30");
    TProgreso progreso;
    const TResultadoCalculo dinamico = gui.CalcularDinamico(&progreso);
    EXPECT_THAT(dinamico.texto, StartsWith("CALCULO EXITOSO\nNúmero de Simulaciones = 25\n"));
    EXPECT_TRUE(gui.GetEstadoBotones().tiempos);
    const auto horas = gui.GetTiempos();
    ASSERT_EQ(horas.size(), 25u);
    EXPECT_EQ(horas.back(), "12:00");
    gui.SetPasoActual(3);
    EXPECT_EQ(gui.GetTextoTiempo(), "01:30");

    // "Nuevo" vuelve a "00:00" y sin resultados.
    gui.NuevaRed();
    EXPECT_THAT(gui.GetTiempos(), ElementsAre("00:00"));
    EXPECT_FALSE(gui.GetEstadoBotones().calidad);
}

// Un cálculo que no convergió es un aviso con las cifras, nunca "CALCULO
// EXITOSO"; el período extendido nombra los pasos.
TEST_F(TControlGUITest, SinConvergenciaAvisaEnLugarDeExito)
{
    gui.Abrir(RED_MUESTRA);
    TControlCalculoHidraulico& calculador = propios.Referencias().calculador;
    calculador.RegistrarCalculadora("EPANET",
                                    [] { return std::make_unique<TCalculoSinConvergencia>(); });
    calculador.SetCalculator("EPANET");
    const TResultadoCalculo estatico = gui.CalcularEstatico();
    EXPECT_EQ(estatico.tipo, TTipoMensaje::Aviso);
    EXPECT_THAT(estatico.texto, StartsWith("ADVERTENCIA: El cálculo no convergió"));
    EXPECT_THAT(estatico.texto, HasSubstr("\nIteraciones = 100\nTiempo de Cálculo = "));

    fachada.SetInicio("00:00");
    fachada.SetDuracion("01:00");
    fachada.SetDelta("00:30");
    TProgreso progreso;
    const TResultadoCalculo dinamico = gui.CalcularDinamico(&progreso);
    EXPECT_EQ(dinamico.tipo, TTipoMensaje::Aviso);
    EXPECT_THAT(dinamico.texto, StartsWith("ADVERTENCIA: El cálculo no convergió en "));
    EXPECT_THAT(dinamico.texto, HasSubstr("00:00, 00:30, 01:00"));
    EXPECT_THAT(dinamico.texto, HasSubstr("Número de Simulaciones = 3"));
}

// Cancelada, la corrida termina como una fallida.
TEST_F(TControlGUITest, PeriodoExtendidoCancelado)
{
    gui.Abrir(RED_MUESTRA);
    TProgreso progreso;
    progreso.Cancelar();
    EXPECT_THAT([&] { gui.CalcularDinamico(&progreso); },
                ThrowsMessage<std::exception>(HasSubstr(TProgreso::kMensajeCancelado)));
}

// Cambios sin guardar: se pregunta antes de descartarlos.
TEST_F(TControlGUITest, PreguntaAntesDeDescartarCambios)
{
    EXPECT_TRUE(gui.PermiteDescartar(preguntas));
    EXPECT_TRUE(preguntas.hechas.empty());
    fachada.AddNodo("A", 0, 0, 0, 0);
    gui.MarcarModificada();
    preguntas.siNo = {std::nullopt};
    EXPECT_FALSE(gui.PermiteDescartar(preguntas));
    preguntas.siNo = {false};
    EXPECT_TRUE(gui.PermiteDescartar(preguntas));
    preguntas.siNo = {true};
    preguntas.archivos = {(carpeta / "cambios").string()};
    EXPECT_TRUE(gui.PermiteDescartar(preguntas));
    EXPECT_TRUE(fs::exists(carpeta / "cambios.vnt"));
    EXPECT_FALSE(gui.GetModificada());
}

// Importar deja la red sin archivo actual aunque falle.
TEST_F(TControlGUITest, ImportarOlvidaElArchivo)
{
    gui.Abrir(RED_MUESTRA);
    EXPECT_THAT(
        [&] { gui.Importar(TFuenteDatos::INP, (carpeta / "no-existe.inp").string(), "", ""); },
        ThrowsMessage<std::exception>(StartsWith("[TForImportar.SeleccionarFuenteDeDatos]")));
    EXPECT_EQ(gui.GetArchivo(), "");
    gui.Exportar(TFuenteDatos::INP, (carpeta / "salida").string(), "", "");
    EXPECT_TRUE(fs::exists(carpeta / "salida.inp"));
}
} // namespace

TEST_F(TControlGUITest, UnionesDesconectadasNombradasYResaltadas)
{
    // R -> J1 conectados; J2 - J3 una isla sin fuente; J4 sin tubos.
    fachada.AddEmbalse("R", 0, 0, 0, 100);
    fachada.AddNodo("J1", 10, 10, 0, 0);
    fachada.AddTubo("P1", "R", "J1", 0.2, 100, 0.0001, 0);
    EXPECT_EQ(gui.MarcarUnionesDesconectadas(), std::nullopt);
    for (const char* n : {"J2", "J3", "J4"})
    {
        fachada.AddNodo(n, 10, 10, 0, 0);
    }
    fachada.AddTubo("P2", "J2", "J3", 0.2, 100, 0.0001, 0);
    EXPECT_THAT([&] { fachada.CalcularEstatico(); },
                ThrowsMessage<TExcepcion>(HasSubstr("Hay Uniones Desconectadas")));

    const std::optional<std::string> texto = gui.MarcarUnionesDesconectadas();
    ASSERT_TRUE(texto.has_value());
    EXPECT_THAT(*texto, StartsWith("Uniones desconectadas: 3\nJ2, J3, J4\n"));
    EXPECT_TRUE(gui.GetAjustes().resaltarEspecial);
    EXPECT_EQ(fachada.GetControlGrupo().GetGrupo("GRUPO_ESPECIAL").Miembros().size(), 3U);
    // En rojo de verdad: los nudos dejan de ir coloreados por su variable.
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetColorNodo(1), TColor{0});          // J1
    EXPECT_EQ(gui.GetModelo().GetColorNodo(2), TModeloMapa::kRojo); // J2

    // Más de diez: las diez primeras (en el orden de los IDs del programa) y
    // cuántas más.
    for (int i = 0; i < 12; ++i)
    {
        fachada.AddNodo("S" + std::to_string(i), 20, 20, 0, 0);
    }
    EXPECT_THAT(
        *gui.MarcarUnionesDesconectadas(),
        StartsWith("Uniones desconectadas: 15\nJ2, J3, J4, S0, S1, S10, S11, S2, S3, S4 y 5 "
                   "más\n"));
}

// La leyenda del mapa: por tipo coloreado, la variable en palabras con su
// unidad y cinco clases de menor a mayor; apagada, ninguna.
TEST_F(TControlGUITest, LeyendaDeLosColoresDelMapa)
{
    gui.Abrir(RED_MUESTRA);
    gui.CalcularEstatico();
    gui.SetNodoProp("PRESION");
    gui.SetTuboProp("CAUDAL");
    gui.DibujarRed();
    const std::vector<TLeyendaMapa> leyendas = gui.Leyendas();
    ASSERT_EQ(leyendas.size(), 2U);
    // Red en L/s: presiones en m.c.a. y caudales en L/s, no en Pa y m³/s.
    EXPECT_EQ(leyendas[0].titulo, "Nudos: Presión (M.C.A.)");
    EXPECT_EQ(leyendas[1].titulo, "Tubos: Caudal (Lps)");
    for (const TLeyendaMapa& l : leyendas)
    {
        ASSERT_EQ(l.clases.size(), 5U) << l.titulo;
        EXPECT_LT(std::stod(l.clases.front().valor), std::stod(l.clases.back().valor));
        EXPECT_NE(l.clases.front().color, l.clases.back().color);
    }
    // Con la superficie (o sus curvas) bajo la red, también la suya.
    gui.GetAjustes().superficie = true;
    gui.DibujarRed();
    ASSERT_NE(gui.GetSuperficie(), nullptr);
    ASSERT_EQ(gui.Leyendas().size(), 3U);
    EXPECT_EQ(gui.Leyendas()[2].titulo, "Superficie: Presión (M.C.A.)");
    gui.GetAjustes().leyenda = false;
    EXPECT_TRUE(gui.Leyendas().empty());
}

// Las unidades de los resultados siguen a las de la red al abrirla o importarla.
TEST_F(TControlGUITest, UnidadesDeResultadosSegunLaRed)
{
    // La importación lee los patrones con la biblioteca de cálculo propia.
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    gui.Importar(TFuenteDatos::INP, std::string(REDES_PRUEBA) + "/Net1.inp", "", "");
    EXPECT_EQ(fachada.GetUnidad("NODO", "PRESION"), "PSI");
    EXPECT_EQ(fachada.GetUnidad("TUBO", "CAUDAL"), "Galones/min");
    gui.Abrir(RED_MUESTRA);
    EXPECT_EQ(fachada.GetUnidad("NODO", "PRESION"), "M.C.A.");
    EXPECT_EQ(fachada.GetUnidad("TUBO", "CAUDAL"), "Lps");
}

// Deshacer y rehacer: un movimiento de unión y un cambio de propiedades vuelven
// exactamente a lo de antes y se repiten; un valor rechazado no cuenta, y lo
// que una edición fallida llegó a escribir vuelve atrás.
TEST_F(TControlGUITest, DeshacerYRehacerMovimientosYPropiedades)
{
    gui.Abrir(RED_MUESTRA);
    TPilaDeshacer& pila = gui.GetDeshacer();
    EXPECT_FALSE(pila.PuedeDeshacer());
    const double x0 = Red().GetNodo("N22")->GetX();
    const double y0 = Red().GetNodo("N22")->GetY();
    const double d0 = Red().GetTubo("T10")->GetDiametro();

    gui.MoverUnion("N22", {123.0, 77.0});
    const double x1 = Red().GetNodo("N22")->GetX();
    ASSERT_NE(x1, x0);
    TPropiedadesElemento tubo(gui, "TUBO", "T10");
    tubo.SetValor("DIAMETRO", "-1");
    EXPECT_THROW(tubo.Aceptar(), std::exception);
    EXPECT_EQ(pila.Hechas(), 1u);
    tubo.SetValor("DIAMETRO", "300");
    tubo.Aceptar();
    const double d1 = Red().GetTubo("T10")->GetDiametro();
    ASSERT_NE(d1, d0);
    EXPECT_EQ(pila.NombreDeshacer(), "Propiedades de Editar Tubo T10");

    // Una unión a medio escribir: X llega a la red antes de que falle el
    // exponente; vuelve a como estaba y no se registra.
    TPropiedadesElemento nudo(gui, "NODO", "N22");
    nudo.SetValor("X", "999");
    nudo.SetValor("Exponente_Emisor", "uno");
    EXPECT_THROW(nudo.Aceptar(), TExcepcion);
    EXPECT_EQ(Red().GetNodo("N22")->GetX(), x1);
    EXPECT_EQ(pila.Hechas(), 2u);

    EXPECT_EQ(gui.Deshacer(), "Propiedades de Editar Tubo T10");
    EXPECT_EQ(Red().GetTubo("T10")->GetDiametro(), d0);
    EXPECT_EQ(gui.Deshacer(), "Mover N22");
    EXPECT_EQ(Red().GetNodo("N22")->GetX(), x0);
    EXPECT_EQ(Red().GetNodo("N22")->GetY(), y0);
    EXPECT_FALSE(pila.PuedeDeshacer());
    EXPECT_THROW(gui.Deshacer(), TExcepcion);

    EXPECT_EQ(gui.Rehacer(), "Mover N22");
    EXPECT_EQ(Red().GetNodo("N22")->GetX(), x1);
    EXPECT_EQ(gui.Rehacer(), "Propiedades de Editar Tubo T10");
    EXPECT_EQ(Red().GetTubo("T10")->GetDiametro(), d1);
    EXPECT_TRUE(gui.GetModificada());

    // Una edición nueva tras deshacer borra lo que se podía rehacer.
    gui.Deshacer();
    gui.MoverUnion("N11", {10.0, 10.0});
    EXPECT_FALSE(pila.PuedeRehacer());
}

// El historial guarda las últimas ediciones (más de 50) y se vacía al abrir,
// con un cambio de datos que no se registra y con una red nueva.
TEST_F(TControlGUITest, HistorialDeDeshacerLimitadoYVaciado)
{
    gui.Abrir(RED_MUESTRA);
    TPilaDeshacer& pila = gui.GetDeshacer();
    std::vector<double> x;
    for (int i = 0; i < 120; ++i)
    {
        gui.MoverUnion("N22", {double(10 + i), 50.0});
        x.push_back(Red().GetNodo("N22")->GetX());
    }
    EXPECT_EQ(pila.Hechas(), TPilaDeshacer::kMaximo);
    EXPECT_GE(TPilaDeshacer::kMaximo, 50u);
    for (std::size_t i = 0; i < TPilaDeshacer::kMaximo; ++i)
    {
        gui.Deshacer();
    }
    // La posición tras el movimiento 20 (el primero que queda es el 21).
    EXPECT_EQ(Red().GetNodo("N22")->GetX(), x[19]);

    const struct
    {
        const char* caso;
        std::function<void()> accion;
    } casos[] = {
        {"abrir",
         [&]
         {
             gui.Abrir(RED_MUESTRA);
         }},
        {"cambio sin registro",
         [&]
         {
             gui.MarcarModificada();
         }},
        {"nueva",
         [&]
         {
             gui.NuevaRed();
         }},
    };

    for (const auto& c : casos)
    {
        gui.Abrir(RED_MUESTRA);
        gui.MoverUnion("N22", {10.0, 10.0});
        gui.Deshacer();
        gui.MoverUnion("N22", {20.0, 10.0});
        gui.MoverUnion("N22", {30.0, 10.0});
        gui.Deshacer();
        ASSERT_TRUE(pila.PuedeDeshacer() && pila.PuedeRehacer());
        c.accion();
        EXPECT_FALSE(pila.PuedeDeshacer() || pila.PuedeRehacer()) << c.caso;
    }
}
