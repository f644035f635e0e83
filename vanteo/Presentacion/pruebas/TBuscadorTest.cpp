// Buscador de elementos y editor de vértices sin ventanas: orden de los IDs,
// posición señalada, periodo del marcador y escritura de vértices.
#include "Presentacion/TBuscador.h"

#include "Comun/Excepciones.h"
#include "Logica/TRed.h"
#include "Presentacion/TEditorVertices.h"
#include "Presentacion/pruebas/EntornoGUI.h"
#include "Vertice/TVertice.h"

namespace
{
using Ids = std::vector<std::string>;

class TBuscadorTest : public EntornoGUI
{
public:
    // Tubos 10 (cuatro vértices), 9 (uno) y 100 (ninguno) entre N10, N9 y
    // el embalse E; válvula V entre N9 y E.
    void CrearRed()
    {
        fachada.AddNodo("N10", 0, 0, 0, 0);
        fachada.AddNodo("N9", 100, 0, 0, 0);
        fachada.AddEmbalse("E", 100, 50, 10, 20);
        fachada.AddTubo("10", "N10", "N9", 0.1, 100, 0.1, 0);
        fachada.AddTubo("9", "N9", "E", 0.1, 100, 0.1, 0);
        fachada.AddTubo("100", "N10", "E", 0.1, 100, 0.1, 0);
        fachada.AddTubo("V", "N9", "E", 0.1, 100, 0.1, 0);
        fachada.AddValvula("VRP", "V");
        for (int i = 1; i <= 4; ++i)
        {
            fachada.AddVertice("v" + std::to_string(i), "10", 10.0 * i, 5.0 * i, 0);
        }
        fachada.AddVertice("w1", "9", 70, 80, 1);
    }

    TBuscador buscador{gui};
};
} // namespace

TEST_F(TBuscadorTest, OrdenPosicionesYMarcador)
{
    CrearRed();
    buscador.Abrir();
    EXPECT_EQ(buscador.GetLista(), (Ids{"9", "10", "100", "V"}));
    // 9 tiene un vértice: ahí se señala; 10, el tercero de cuatro; 100, el medio.
    EXPECT_EQ(gui.GetMarcador().x, 70.0);
    EXPECT_EQ(gui.GetMarcador().y, 80.0);
    EXPECT_TRUE(gui.GetMarcador().activo);
    buscador.Elegir(1);
    EXPECT_EQ(buscador.GetPosicion().x, 30.0);
    EXPECT_EQ(buscador.GetPosicion().y, 15.0);
    buscador.Elegir(2);
    EXPECT_EQ(buscador.GetPosicion().x, 50.0);
    EXPECT_EQ(buscador.GetPosicion().y, 25.0);
    buscador.Elegir(3); // la válvula entre N9 y el embalse
    EXPECT_EQ(buscador.GetPosicion().x, 100.0);
    EXPECT_EQ(buscador.GetPosicion().y, 25.0);
    // La vista va al elemento elegido, centrada en él y a lo más de una décima
    // parte de la red.
    const TExtension vista = gui.GetEjes().GetRango();
    EXPECT_DOUBLE_EQ((vista.xMin + vista.xMax) / 2.0, 100.0);
    EXPECT_DOUBLE_EQ((vista.yMin + vista.yMax) / 2.0, 25.0);
    EXPECT_LE(vista.Ancho(), 10.0 + 1e-9);
    buscador.ElegirTipo("NODO");
    EXPECT_EQ(buscador.GetLista(), (Ids{"N10", "N9"}));
    buscador.ElegirTipo("VERTICE");
    EXPECT_EQ(buscador.GetLista(), (Ids{"v1", "v2", "v3", "v4", "w1"}));
    buscador.ElegirTipo("EMBALSE");
    EXPECT_EQ(buscador.GetPosicion().x, 100.0);
    EXPECT_EQ(buscador.GetPosicion().y, 50.0);

    // Tiempo 3: periodo 6 s; 0 y un texto se rechazan sin cambiar el periodo.
    buscador.SetForma(TMarcador::Estrella);
    buscador.SetCentro(255);
    buscador.Aceptar("3");
    EXPECT_EQ(gui.GetMarcador().periodo, 6);
    EXPECT_EQ(gui.GetMarcador().forma, TMarcador::Estrella);
    EXPECT_EQ(gui.GetMarcador().centro, 255);
    EXPECT_THROW(buscador.Aceptar("0"), TExcepcion);
    EXPECT_THROW(buscador.Aceptar("-2"), TExcepcion);
    EXPECT_THROW(buscador.Aceptar("tres"), TExcepcion);
    EXPECT_EQ(gui.GetMarcador().periodo, 6);
    buscador.Aceptar("");
    EXPECT_EQ(gui.GetMarcador().periodo, 6);
    // Abrir otra vez vuelve a los ajustes de partida.
    buscador.Abrir();
    EXPECT_EQ(gui.GetMarcador().periodo, 2);
    EXPECT_EQ(gui.GetMarcador().forma, TMarcador::Circulo);
    buscador.Cerrar();
    EXPECT_FALSE(gui.GetMarcador().activo);
}

TEST_F(TBuscadorTest, RedSinTubosNoSenalaNada)
{
    fachada.AddNodo("N1", 0, 0, 0, 0);
    buscador.Abrir();
    EXPECT_TRUE(buscador.GetLista().empty());
    EXPECT_FALSE(buscador.HayPosicion());
    EXPECT_FALSE(gui.GetMarcador().activo);
    buscador.Aceptar("3");
    EXPECT_FALSE(gui.GetMarcador().activo);
    EXPECT_EQ(gui.GetMarcador().periodo, 2);
}

TEST_F(TBuscadorTest, EditorDeVertices)
{
    TEditorVertices editor(gui);
    editor.Abrir();
    EXPECT_TRUE(editor.GetTubos().empty());
    EXPECT_FALSE(editor.Guardar("1", "2", "3"));
    CrearRed();
    editor.Abrir();
    EXPECT_EQ(editor.GetTubos(), (Ids{"10", "9"}));
    EXPECT_EQ(editor.GetVertice(), "v1");
    editor.ElegirTubo("9");
    EXPECT_EQ(editor.GetVertice(), "w1");
    fachada.SetUnidad("VERTICE", "X", "Kilometros");
    EXPECT_EQ(editor.GetCoordenadas(), (std::vector<double>{0.07, 80, 1}));
    EXPECT_THROW(editor.Guardar("1", "y", "3"), TExcepcion);
    EXPECT_EQ(gui.GetRed().GetVertice("w1")->GetValorVariable("Y"), 80.0);
    EXPECT_TRUE(editor.Guardar("0.5", "60", "2"));
    const TVertice* w = gui.GetRed().GetVertice("w1");
    EXPECT_DOUBLE_EQ(w->GetValorVariable("X"), 500.0);
    EXPECT_EQ(w->GetValorVariable("Y"), 60.0);
    EXPECT_EQ(w->GetValorVariable("Z"), 2.0);
    editor.ElegirTubo("10");
    editor.ElegirVertice(3);
    EXPECT_EQ(editor.GetVertice(), "v4");
}
