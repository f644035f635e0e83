#include "Comun/Excepciones.h"
#include "Logica/TBomba.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/pruebas/EntornoGUI.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
class THerramientaMapaTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        fachada.AddNodo("A", 100, 100, 0, 0);
        fachada.AddNodo("B", 900, 900, 0, 0);
        EjesFijos();
        gui.DibujarRed();
    }
};

// Tubo de A a B con tres clics en vacío entre medias: tres vértices en el orden
// de los clics, la longitud dibujada y el diámetro y la rugosidad de los ajustes.
TEST_F(THerramientaMapaTest, TuboConVerticesEnElOrdenDeLosClics)
{
    Pulsar("BtnTubo");
    Clic(100, 100);
    Clic(300, 200);
    Clic(500, 450);
    Clic(700, 600);
    EXPECT_EQ(Red().GetCountTubos(), 0);
    Clic(900, 900);
    ASSERT_EQ(Red().GetCountTubos(), 1);
    const TTubo* t = Red().GetTubo(1);
    EXPECT_EQ(t->GetUnionIni()->GetID(), "A");
    EXPECT_EQ(t->GetUnionFin()->GetID(), "B");
    ASSERT_EQ(t->GetVertices().size(), 3u);
    const double esperados[3][2] = {{300, 200}, {500, 450}, {700, 600}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(t->GetVertices()[i]->GetX(), esperados[i][0], 1e-6);
        EXPECT_NEAR(t->GetVertices()[i]->GetY(), esperados[i][1], 1e-6);
    }
    // Empieza con su longitud dibujada y el diámetro y la rugosidad de los
    // ajustes, no con ceros que el cálculo rechazaría.
    const double puntos[5][2] = {{100, 100}, {300, 200}, {500, 450}, {700, 600}, {900, 900}};
    double dibujada = 0.0;
    for (int i = 1; i < 5; ++i)
    {
        dibujada += std::hypot(puntos[i][0] - puntos[i - 1][0], puntos[i][1] - puntos[i - 1][1]);
    }
    EXPECT_NEAR(fachada.GetValorFromObjeto("TUBO", "LONGITUD", t->GetID()), dibujada, 1e-6);
    EXPECT_EQ(fachada.GetValorFromObjeto("TUBO", "DIAMETRO", t->GetID()),
              gui.GetAjustes().diametroNuevo);
    EXPECT_EQ(fachada.GetValorFromObjeto("TUBO", "RUGOSIDAD", t->GetID()),
              gui.GetAjustes().rugosidadNueva);
    EXPECT_EQ(fachada.GetValorFromObjeto("TUBO", "COEF_MENORES", t->GetID()), 0.0);
    EXPECT_TRUE(gui.GetVerticesPendientes().empty());
    EXPECT_FALSE(gui.Dibujando());
    EXPECT_TRUE(gui.GetModificada());
}

// La misma unión dos veces: el mensaje del tubo con la causa y ningún tubo.
TEST_F(THerramientaMapaTest, LaMismaUnionDosVecesNoCreaTubo)
{
    Pulsar("BtnTubo");
    Clic(100, 100);
    EXPECT_THAT([&] { Clic(100, 100); },
                ThrowsMessage<std::exception>(StartsWith("No se puedo adicionar el tubo\n")));
    EXPECT_EQ(Red().GetCountTubos(), 0);
}

// Los vértices de un tubo abandonado (se vuelve a pulsar la herramienta, o Esc)
// nunca llegan al siguiente.
TEST_F(THerramientaMapaTest, LosVerticesDeUnTuboAbandonadoSeDescartan)
{
    Pulsar("BtnTubo");
    Clic(100, 100);
    Clic(300, 200);
    Clic(500, 450);
    EXPECT_EQ(gui.GetVerticesPendientes().size(), 2u);
    EXPECT_EQ(gui.Plan().borrador.size(), 2u);
    Pulsar("BtnValvula");
    EXPECT_TRUE(gui.GetVerticesPendientes().empty());
    Pulsar("BtnTubo");
    Clic(900, 900);
    Clic(300, 200);
    gui.AbandonarDibujo();
    EXPECT_TRUE(gui.GetVerticesPendientes().empty());
    Clic(100, 100);
    Clic(900, 900);
    ASSERT_EQ(Red().GetCountTubos(), 1);
    EXPECT_TRUE(Red().GetTubo(1)->GetVertices().empty());
}

// Válvulas: sobre un tubo lo convierte; sobre una válvula falla; entre dos
// uniones crea una nueva; con la misma unión dos veces no crea nada.
TEST_F(THerramientaMapaTest, ValvulasSobreTubosYEntreUniones)
{
    fachada.AddTubo("P", "A", "B", 0.3, 1000, 0.1, 0);
    gui.DibujarRed();
    Pulsar("BtnValvula");
    Clic(500, 500);
    EXPECT_TRUE(Red().EsValvula("P"));
    EXPECT_THAT([&] { Clic(500, 500); },
                ThrowsMessage<std::exception>(AllOf(StartsWith("No se pudo crear la válvula"),
                                                    HasSubstr("El tubo ya es una válvula"))));

    fachada.AddNodo("C", 100, 900, 0, 0);
    gui.DibujarRed();
    Pulsar("BtnBomba");
    Clic(100, 100);
    Clic(100, 100);
    EXPECT_EQ(Red().GetCountBombas(), 0);
    Clic(100, 100);
    Clic(100, 900);
    EXPECT_EQ(Red().GetCountBombas(), 1);
}

// Borrar: un nudo con tubos no se puede; el tubo sí, y después el nudo.
TEST_F(THerramientaMapaTest, BorrarUnNudoConTubosFallaYSinTubosNo)
{
    fachada.AddTubo("P", "A", "B", 0.3, 1000, 0.1, 0);
    gui.DibujarRed();
    Pulsar("BtnBorrar");
    EXPECT_THAT([&] { Clic(100, 100); },
                ThrowsMessage<std::exception>(StartsWith("No se pudo eliminar el elemento")));
    EXPECT_EQ(Red().GetCountNodos(), 2);
    Clic(500, 500);
    EXPECT_EQ(Red().GetCountTubos(), 0);
    Clic(100, 100);
    EXPECT_EQ(Red().GetCountNodos(), 1);
    // Un clic en vacío no hace nada ni redibuja.
    const int antes = lienzo.repintados;
    Clic(500, 100);
    EXPECT_EQ(lienzo.repintados, antes);
}

// Nudos, embalses y tanques nuevos toman IDs que no estén usados.
TEST_F(THerramientaMapaTest, UnionesNuevasConIDsLibres)
{
    fachada.AddNodo("1", 50, 50, 0, 0);
    Pulsar("BtnNodo");
    Clic(300, 300);
    EXPECT_NE(Red().GetNodo("2"), nullptr);
    Pulsar("BtnEmbalse");
    Clic(400, 300);
    EXPECT_EQ(Red().GetCountEmbalses(), 1);
    Pulsar("BtnTanque");
    preguntas.elecciones = {1};
    Clic(500, 300);
    ASSERT_EQ(Red().GetCountTanques(), 1);
    // Cancelar la elección no crea nada.
    preguntas.elecciones = {std::nullopt};
    Clic(600, 300);
    EXPECT_EQ(Red().GetCountTanques(), 1);
}

// Marcas: cancelar no crea ninguna ni cambia una existente; un texto vacío (o
// sólo de blancos) da una marca sin texto, que se guarda y vuelve a abrirse
// como tal; los tabuladores y saltos de línea pasan a blancos.
TEST_F(THerramientaMapaTest, MarcasSinTextoSeCreanYSeGuardan)
{
    Pulsar("BtnLabel");
    preguntas.textos = {std::nullopt};
    Clic(500, 300);
    EXPECT_EQ(Red().GetCountMarcas(), 0);
    preguntas.textos = {std::string("")};
    Clic(500, 300);
    ASSERT_EQ(Red().GetCountMarcas(), 1);
    EXPECT_EQ(Red().GetMarca(1)->GetTexto(), "");
    preguntas.textos = {std::string("Depósito\tnorte\r\n")};
    Clic(300, 700);
    ASSERT_EQ(Red().GetCountMarcas(), 2);
    EXPECT_EQ(Red().GetMarca(2)->GetTexto(), "Depósito norte  ");

    Pulsar("BtnNormal");
    preguntas.textos = {std::nullopt};
    Clic(300, 700);
    EXPECT_EQ(Red().GetMarca(2)->GetTexto(), "Depósito norte  ");
    preguntas.textos = {std::string("Sur")};
    Clic(500, 300);
    EXPECT_EQ(Red().GetMarca(1)->GetTexto(), "Sur");
    preguntas.textos = {std::string("  ")};
    Clic(300, 700);
    EXPECT_EQ(Red().GetMarca(2)->GetTexto(), "");

    // La marca vacía no corre las columnas de las demás al guardar y abrir.
    const std::string archivo =
        (std::filesystem::temp_directory_path() / ("marcas_" + std::to_string(::getpid()) + ".vnt"))
            .string();
    fachada.SaveToTextFile(archivo);
    fachada.LoadFromTextFile(archivo);
    std::filesystem::remove(archivo);
    ASSERT_EQ(Red().GetCountMarcas(), 2);
    EXPECT_EQ(Red().GetMarca(1)->GetTexto(), "Sur");
    EXPECT_EQ(Red().GetMarca(2)->GetTexto(), "");
}

// Seleccionar: sin editor registrado, el tipo y el ID a la barra de estado; con
// él, el editor recibe el ID.
TEST_F(THerramientaMapaTest, SeleccionarAbreElEditorRegistrado)
{
    Pulsar("BtnNormal");
    Clic(900, 900);
    EXPECT_EQ(gui.GetTextoSeleccion(), "NODO B");
    EXPECT_FALSE(herramienta->PermiteZoomArrastre());
    std::string abierto;
    gui.GetEditores().Registrar("NODO",
                                [&](const std::string& id)
                                {
                                    abierto = id;
                                    return true;
                                });
    Clic(100, 100);
    EXPECT_EQ(abierto, "A");
    Clic(500, 200);
    EXPECT_TRUE(herramienta->PermiteZoomArrastre());
}

// Entre varios aciertos de un tipo gana el más cercano al clic, no el primero
// de la lista.
TEST_F(THerramientaMapaTest, GanaElMasCercano)
{
    // A 2 unidades (1,44 px en esta vista) de A, detrás de A en la lista.
    fachada.AddNodo("C", 102, 100, 0, 0);
    fachada.AddTubo("P1", "A", "B", 0.3, 1000, 0.1, 0);
    fachada.AddTubo("P2", "C", "B", 0.3, 1000, 0.1, 0);
    gui.DibujarRed();
    const TPuntoVista cerca = Pixel(101.8, 100);
    const int c = gui.BuscarNodo(cerca, 5.0);
    ASSERT_NE(c, -1);
    EXPECT_EQ(Red().GetNodo(c)->GetID(), "C");
    EXPECT_EQ(Red().GetNodo(gui.BuscarNodo(Pixel(100.2, 100), 5.0))->GetID(), "A");
    // Los dos tubos pasan a menos de 5 px de este punto; P2 está más cerca.
    const int t = gui.BuscarTubo(Pixel(302, 299), 5.0);
    ASSERT_NE(t, -1);
    EXPECT_EQ(Red().GetTubo(t)->GetID(), "P2");
    EXPECT_EQ(gui.BuscarNodo(Pixel(500, 100), 5.0), -1);

    // Lo mismo con válvulas y bombas (la más cercana de su clase) y con marcas;
    // en un empate, la posición más baja (M2 y M3 están en el mismo sitio).
    fachada.AddValvula("VRP", "P1");
    fachada.AddValvula("VRP", "P2");
    fachada.AddNodo("D", 100, 400, 0, 0);
    fachada.AddNodo("E", 102, 400, 0, 0);
    fachada.AddNodo("H", 900, 1200, 0, 0);
    fachada.AddTubo("P3", "D", "H", 0.3, 1000, 0.1, 0);
    fachada.AddTubo("P4", "E", "H", 0.3, 1000, 0.1, 0);
    fachada.AddBomba("P3");
    fachada.AddBomba("P4");
    fachada.AddMarca("M1", "abc", 500, 700);
    fachada.AddMarca("M2", "abc", 506, 700);
    fachada.AddMarca("M3", "abc", 506, 700);
    gui.DibujarRed();
    const int v = gui.BuscarValvula(Pixel(302, 299), 5.0);
    ASSERT_NE(v, -1);
    EXPECT_EQ(Red().GetValvula(v)->GetID(), "P2");
    EXPECT_EQ(gui.BuscarValvula(Pixel(302, 299), 5.0, "VBP"), -1);
    const int b = gui.BuscarBomba(Pixel(302, 599), 5.0);
    ASSERT_NE(b, -1);
    EXPECT_EQ(Red().GetBomba(b)->GetID(), "P4");
    const int m = gui.BuscarMarca(Pixel(505, 700), 5.0);
    ASSERT_NE(m, -1);
    EXPECT_EQ(Red().GetMarca(m)->GetID(), "M2");
}

// Sin herramienta: el mensaje de estado no definido.
TEST_F(THerramientaMapaTest, SinHerramientaEstadoNoDefinido)
{
    EXPECT_THAT(
        [&] {
            ClicMapa(gui, nullptr, {10, 10});
        },
        ThrowsMessage<std::exception>(
            HasSubstr("[TFORMenu.DrawNetMouseDown]\nEstado No Definido.")));
}

// "Aumentar" y "Disminuir" acercan y alejan la vista alrededor del clic.
TEST_F(THerramientaMapaTest, AumentarYDisminuir)
{
    Pulsar("BtnZoomIn");
    Clic(500, 500);
    const TExtension r = gui.GetEjes().GetRango();
    EXPECT_NEAR(r.Ancho(), 1000.0 * 200.0 / 720.0, 1e-6);
    EXPECT_NEAR((r.xMin + r.xMax) / 2.0, 500.0, 1e-6);
    Pulsar("BtnZoomOut");
    Clic(500, 500);
    EXPECT_NEAR(gui.GetEjes().GetRango().Ancho(), r.Ancho() * 1600.0 / 720.0, 1e-6);
}
} // namespace
