// Capturas de las ventanas de grupos, buscador, vértices, geometría de
// tanques, escalas de colores ("Color"), materiales y bienvenida, sobre la red
// ya abierta y calculada por capturas_vanteo.
#include "Aplicacion/TControladora.h"
#include "Comun/TGenericLista.h"
#include "GuardarCaptura.h"
#include "Logica/TRed.h"
#include "Presentacion/TBuscador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORColor.h"
#include "Presentacion/Ventanas/TFORGeometria.h"
#include "Presentacion/Ventanas/TFORMateriales.h"
#include "Presentacion/Ventanas/TForBrowser.h"
#include "Presentacion/Ventanas/TForGrupo.h"
#include "Presentacion/Ventanas/TForNuevoGrupo.h"
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"
#include "Presentacion/Ventanas/TFormEditarVertice.h"
#include "Presentacion/Ventanas/TPaginaDegrade.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <iostream>

// Each window is built on the stack, partly filled in and handed to GuardarCaptura, which shows
// it, saves the PNG and hides it again. All windows stay alive until the function returns, so
// later steps run while earlier windows still exist in a hidden state.
void CapturarVentanasElementos(TControlGUI& gui,
                               TPreguntas& preguntas,
                               QWidget* padre,
                               const QString& carpeta)
{
    TRed& red = gui.GetRed();
    // The tank IDs are copied once, before any vertex is added. An empty network leaves the list
    // empty, and then only the geometry capture is skipped.
    const std::vector<std::string> tanques = red.GetIDsTanques();

    TForNuevoGrupo nuevo(gui, padre);
    nuevo.ID()->setText("ALTOS");
    nuevo.Variable()->setCurrentText("PRESION");
    nuevo.Operador()->setCurrentText("ENTRE");
    nuevo.A()->setText("30");
    nuevo.B()->setText("60");
    GuardarCaptura(nuevo, carpeta, "vanteo-nuevo-grupo");
    // The first PNG is taken before Crear(). The second PNG shows the form after these further
    // steps: classification DETERMINADA, ID ELEGIDOS, all of Disponibles selected and "UNO"
    // clicked, then the first row of Elegidos selected and "VOLVER" clicked.
    nuevo.Crear();
    nuevo.Clasificacion()->setCurrentText("DETERMINADA");
    nuevo.ID()->setText("ELEGIDOS");
    nuevo.Disponibles()->selectAll();
    nuevo.findChild<QPushButton*>("UNO")->click();
    nuevo.Disponibles()->clearSelection();
    nuevo.Elegidos()->selectionModel()->select(nuevo.Elegidos()->model()->index(0, 0),
                                               QItemSelectionModel::Select);
    nuevo.findChild<QPushButton*>("VOLVER")->click();
    GuardarCaptura(nuevo, carpeta, "vanteo-nuevo-grupo-determinada");

    TForGrupo grupos(gui, padre);
    grupos.Valor()->setText("1.1");
    grupos.Variable()->setCurrentText("DEMANDA_BASE");
    GuardarCaptura(grupos, carpeta, "vanteo-grupos");

    TForBrowser buscador(gui, {}, padre);
    buscador.Abrir();
    buscador.Tiempo()->setText("3");
    GuardarCaptura(buscador, carpeta, "vanteo-buscador");
    buscador.close();

    // Dos vértices en el primer tubo, junto a su punto medio.
    if (red.GetCountTubos() > 0)
    {
        // Both vertices sit 80 units above the tube's located point and 50 units to either side.
        // For example, a point at (100, 200) gives V1 at (50, 280) and V2 at (150, 280). On a
        // network without tubes no vertices are added, but the vertex editor is still captured.
        const std::string tubo = red.GetListaTubos().En(1)->GetID();
        const TPuntoVista medio = TBuscador(gui).Ubicar("TUBO", tubo);
        gui.GetFachada().AddVertice("V1", tubo, medio.x - 50, medio.y + 80, 0);
        gui.GetFachada().AddVertice("V2", tubo, medio.x + 50, medio.y + 80, 0);
    }
    TFormEditarVertice vertices(gui, {}, padre);
    GuardarCaptura(vertices, carpeta, "vanteo-editar-vertices");

    if (!tanques.empty())
    {
        TFORGeometria geometria(gui, tanques.front(), padre);
        GuardarCaptura(geometria, carpeta, "vanteo-geometria");
    }

    TForPropiedadesGraficas graficas(gui, padre, &preguntas);
    // d refers to the page held by graficas. The three Concatenar clicks use the pairs Azul-Verde,
    // Verde-Amarillo and Amarillo-Rojo, and each pair starts at the previous end color.
    TPaginaDegrade& d = *graficas.GetDegrade();
    d.Variable()->setCurrentText("PRESION");
    d.ColorIni()->setCurrentText("Azul");
    d.ColorFin()->setCurrentText("Verde");
    d.Boton("Concatenar")->click();
    d.ColorIni()->setCurrentText("Verde");
    d.ColorFin()->setCurrentText("Amarillo");
    d.Boton("Concatenar")->click();
    d.ColorIni()->setCurrentText("Amarillo");
    d.ColorFin()->setCurrentText("Rojo");
    d.Boton("Concatenar")->click();
    // The resize comes before GuardarCaptura, so the saved image is drawn at 900x560.
    graficas.resize(900, 560);
    GuardarCaptura(graficas, carpeta, "vanteo-degrade");

    TFORColor color(65535, preguntas, padre);
    // Qt::Dialog makes the widget a window of its own even though it has a parent, so show() in
    // GuardarCaptura opens it separately.
    color.setWindowFlags(Qt::Dialog);
    GuardarCaptura(color, carpeta, "vanteo-color");

    TFORMateriales materiales(gui, padre);
    GuardarCaptura(materiales, carpeta, "vanteo-materiales");
}
