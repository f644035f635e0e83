// Ventanas de grupos, buscador, vértices, geometría de tanques, escalas de
// colores y materiales sin pantalla, cada prueba con su fachada propia y los
// mensajes en un registro.
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TEscala.h"
#include "Logica/TRed.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/Ventanas/TFORColor.h"
#include "Presentacion/Ventanas/TFORGeometria.h"
#include "Presentacion/Ventanas/TFORMateriales.h"
#include "Presentacion/Ventanas/TForBrowser.h"
#include "Presentacion/Ventanas/TForGrupo.h"
#include "Presentacion/Ventanas/TForNuevoGrupo.h"
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"
#include "Presentacion/Ventanas/TFormEditarVertice.h"
#include "Presentacion/Ventanas/TModeloIDs.h"
#include "Presentacion/Ventanas/TPaginaDegrade.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace
{
struct TEntorno
{
    // The body runs after all members are built, so NuevaRed acts on a complete gui.
    TEntorno() { gui.NuevaRed(); }

    // Tests see only the newest message, so an earlier one can be hidden by a later one. With no
    // messages this returns an empty string.
    QString UltimoMensaje() const
    {
        return mensajes.Mensajes().empty()
                   ? QString()
                   : QString::fromStdString(mensajes.Mensajes().back().texto);
    }

    // Textos de las filas de una vista.
    static QStringList Filas(const QAbstractItemView* vista)
    {
        QStringList r;
        const QAbstractItemModel* m = vista->model();
        // Only column 0 of the top-level rows is read.
        for (int i = 0; i < m->rowCount(); ++i)
        {
            r << m->index(i, 0).data().toString();
        }
        return r;
    }

    // The register and its temporary installer are declared first. Messages from the facade and
    // gui therefore reach the register from construction on. Since members are destroyed in
    // reverse order, the installer also outlives them.
    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
};
} // namespace

class VentanasElementosTest : public QObject
{
    Q_OBJECT

private slots:

    // Un cilindro pasa a prisma 2 x 3 x 4; un alto 0 se rechaza y la ventana
    // sigue abierta con la geometría de antes.
    void GeometriaDeTanque()
    {
        TEntorno e;
        e.fachada.AddTanque("T1", "ENTRADA", 0, 0, 10);
        TControlRed& red = e.fachada.GetControlRed();
        // Starting from a cylinder of 5 and 6 makes the window open in cylinder mode with those
        // two fields filled and the prism fields empty.
        red.SetCilindro("T1", 5, 6);
        {
            // The inner block destroys the window before the network is read below. This shows the
            // prism values were written by Aplicar and are not held only by the window.
            TFORGeometria g(e.gui, "T1");
            QVERIFY(g.Cilindrico()->isChecked());
            QCOMPARE(g.Campo("Diametro")->text(), QString("5"));
            QCOMPARE(g.Campo("AltoCilindro")->text(), QString("6"));
            QVERIFY(g.Campo("Ancho")->text().isEmpty());
            g.show();
            // Visibility is only checked after show, since a hidden parent makes every field
            // report invisible.
            QVERIFY(!g.Campo("Ancho")->isVisible());
            g.Prismatico()->setChecked(true);
            QVERIFY(g.Campo("Ancho")->isVisible() && !g.Campo("Diametro")->isVisible());
            g.Campo("AltoPrisma")->setText("0");
            g.Campo("Ancho")->setText("3");
            g.Campo("Largo")->setText("4");
            // A zero height is refused. The message names the height and the stored type stays
            // CILINDRO, so nothing is partly written.
            QVERIFY(!g.Aplicar());
            QCOMPARE(e.UltimoMensaje(), QString("El valor de alto del prisma no es válido"));
            QCOMPARE(QString::fromStdString(g.GetTipoGeometria()), QString("CILINDRO"));
            g.Campo("AltoPrisma")->setText("2");
            g.Campo("Largo")->setText("x");
            // A non-numeric length is refused in the same way, even though the height is now
            // valid.
            QVERIFY(!g.Aplicar());
            QCOMPARE(e.UltimoMensaje(), QString("El valor del largo del prisma no es válido"));
            g.Campo("Largo")->setText("4");
            QVERIFY(g.Aplicar());
            QCOMPARE(QString::fromStdString(g.GetTipoGeometria()), QString("PRISMA_PLANO"));
        }
        QCOMPARE(red.GetAlturaPrisma("T1"), 2.0);
        QCOMPARE(red.GetAnchoPrisma("T1"), 3.0);
        QCOMPARE(red.GetLargoPrisma("T1"), 4.0);
        // El número se lee en la unidad elegida a su lado, que queda como la actual.
        TFORGeometria g(e.gui, "T1");
        QVERIFY(g.Prismatico()->isChecked());
        // At least two units are needed so that index 1 is a different unit from the current one.
        QVERIFY(g.Unidad("Largo")->count() > 1);
        const QString otra = g.Unidad("Largo")->itemText(1);
        g.Unidad("Largo")->setCurrentIndex(1);
        g.Campo("AltoPrisma")->setText("0");
        // Aplicar fails on the zero height, yet the unit chosen next to Largo is already stored in
        // the facade.
        QVERIFY(!g.Aplicar());
        QCOMPARE(QString::fromStdString(e.fachada.GetUnidad("PRISMA_PLANO", "LARGO")), otra);
    }

    // "NUEVO GRUPO BASE" elige a mano y por condición; "GRUPOS" lista, opera,
    // deshace y no borra "X".
    void Grupos()
    {
        TEntorno e;
        // The IDs are added out of order, and the lists show "9", "10", "A1". So the order is not
        // plain text order, where "10" would come before "9".
        for (const char* id : {"10", "9", "A1"})
        {
            e.fachada.AddNodo(id, 0, 0, 100, 0);
        }
        TForNuevoGrupo nuevo(e.gui);
        nuevo.Clasificacion()->setCurrentText("DETERMINADA");
        QCOMPARE(TEntorno::Filas(nuevo.Disponibles()), QStringList({"9", "10", "A1"}));
        // With nothing selected, UNO and VOLVER give the same message. CREAR with no chosen
        // element gives a different one.
        nuevo.findChild<QPushButton*>("UNO")->click();
        QCOMPARE(e.UltimoMensaje(), QString("No seleccionó ningún elemento"));
        nuevo.findChild<QPushButton*>("VOLVER")->click();
        QCOMPARE(e.UltimoMensaje(), QString("No seleccionó ningún elemento"));
        nuevo.ID()->setText("G1");
        nuevo.findChild<QPushButton*>("CREAR")->click();
        QCOMPARE(e.UltimoMensaje(), QString("No añadió ningún elemento"));
        // Row 1 of the shown order is "10", so only that ID moves to the chosen list.
        nuevo.Disponibles()->selectionModel()->select(nuevo.Disponibles()->model()->index(1, 0),
                                                      QItemSelectionModel::Select);
        nuevo.findChild<QPushButton*>("UNO")->click();
        QCOMPARE(TEntorno::Filas(nuevo.Elegidos()), QStringList({"10"}));
        nuevo.findChild<QPushButton*>("TODOS")->click();
        QCOMPARE(TEntorno::Filas(nuevo.Elegidos()), QStringList({"9", "10", "A1"}));
        QVERIFY(TEntorno::Filas(nuevo.Disponibles()).isEmpty());
        QVERIFY(nuevo.Crear());
        QCOMPARE(e.UltimoMensaje(),
                 QString("GRUPO CREADO!\nID = G1\nDescripción = NODO: 3 elementos"));
        nuevo.Clasificacion()->setCurrentText("OPERACION");
        nuevo.ID()->setText("E");
        nuevo.Variable()->setCurrentText("Z");
        nuevo.Operador()->setCurrentText("ENTRE");
        nuevo.A()->setText("5");
        nuevo.B()->setText("3");
        // ENTRE with A = 5 and B = 3 is refused because B is below A, and the message repeats both
        // values.
        QVERIFY(!nuevo.Crear());
        QCOMPARE(e.UltimoMensaje(),
                 QString("El parámetro B debe ser Mayor o igual al parámetro A:\nA = 5\nB = 3"));

        TForGrupo grupos(e.gui);
        QCOMPARE(grupos.Grupos()->count(), 1);
        QCOMPARE(grupos.Descripcion()->text(), QString("NODO: 3 elementos"));
        QCOMPARE(TEntorno::Filas(grupos.Elementos()), QStringList({"9", "10", "A1"}));
        // With Z in feet, adding 10 adds 10 × 0.3048 = 3.048 to the stored 100, as checked below.
        e.fachada.SetUnidad("NODO", "Z", "Pies");
        grupos.Variable()->setCurrentText("Z");
        grupos.Valor()->setText("10");
        // Deshacer is off until an operation is applied. One undo restores 100 and turns it off
        // again.
        QVERIFY(!grupos.Boton("Deshacer")->isEnabled());
        grupos.Boton("Sumar")->click();
        QCOMPARE(e.UltimoMensaje(),
                 QString("A cada Elemento del Grupo G1 se le sumó 10 en la variable Z"));
        QCOMPARE(e.gui.GetRed().GetUnion("9")->GetValorVariable("Z"), 100 + 3.048);
        grupos.Boton("Deshacer")->click();
        QCOMPARE(e.gui.GetRed().GetUnion("9")->GetValorVariable("Z"), 100.0);
        QVERIFY(!grupos.Boton("Deshacer")->isEnabled());
        // Un miembro borrado en el mapa deja la lista al volver a mostrarla.
        e.fachada.DeleteObjeto("A1", "NODO");
        grupos.Refrescar();
        QCOMPARE(TEntorno::Filas(grupos.Elementos()), QStringList({"9", "10"}));
        grupos.Boton("Multiplicar")->click();
        // Deleting the only group leaves the group, element and variable lists empty.
        grupos.Boton("BORRAR GRUPO")->click();
        QCOMPARE(grupos.Grupos()->count(), 0);
        QVERIFY(TEntorno::Filas(grupos.Elementos()).isEmpty());
        QCOMPARE(grupos.Variable()->count(), 0);
    }

    // El buscador señala, cambia el periodo con "Aceptar", filtra y al
    // cerrarse apaga el marcador.
    void Buscador()
    {
        TEntorno e;
        e.fachada.AddNodo("N1", 0, 0, 0, 0);
        // Counts calls of the redraw callback given to the window.
        int redibujos = 0;
        TForBrowser b(e.gui, [&] { ++redibujos; });
        b.Abrir();
        // With no tubes yet, the default type lists nothing and the marker stays off, even after
        // Aceptar.
        QVERIFY(TEntorno::Filas(b.IDs()).isEmpty());
        QVERIFY(!e.gui.GetMarcador().activo);
        b.Tiempo()->setText("3");
        b.Aceptar();
        QVERIFY(!e.gui.GetMarcador().activo);
        b.close();
        // Exactly one redraw has been counted by the time the window closes.
        QCOMPARE(redibujos, 1);

        e.fachada.AddNodo("N2", 100, 0, 0, 0);
        // Tube IDs are added out of order and are shown as 9, 10, 100.
        for (const char* id : {"10", "9", "100"})
        {
            e.fachada.AddTubo(id, "N1", "N2", 0.1, 100, 0.1, 0);
        }
        b.Abrir();
        QCOMPARE(TEntorno::Filas(b.IDs()), QStringList({"9", "10", "100"}));
        QVERIFY(e.gui.GetMarcador().activo);
        // The marker is on the first listed tube, between N1 at x 0 and N2 at x 100: (0 + 100) / 2
        // = 50.
        QCOMPARE(e.gui.GetMarcador().x, 50.0);
        b.Tiempo()->setText("3");
        b.Aceptar();
        QCOMPARE(e.gui.GetMarcador().periodo, 6);
        // A zero time is refused. The period keeps its earlier value, 6, and the message asks for
        // a value greater than 0.
        b.Tiempo()->setText("0");
        b.Aceptar();
        QCOMPARE(e.gui.GetMarcador().periodo, 6);
        QVERIFY(e.UltimoMensaje().contains("mayor que 0"));
        // The filter keeps IDs containing "10", so "10" and "100" stay and "9" goes.
        b.Filtro()->setText("10");
        QCOMPARE(TEntorno::Filas(b.IDs()), QStringList({"10", "100"}));
        b.Elementos()->setCurrentText("NODO"); // otro tipo vacía el filtro
        QCOMPARE(TEntorno::Filas(b.IDs()), QStringList({"N1", "N2"}));
        QVERIFY(b.Filtro()->text().isEmpty());
        b.close();
        // Closing turns the marker off. Reopening returns to TUBO, an empty filter and period 2,
        // so nothing carries over from the last session.
        QVERIFY(!e.gui.GetMarcador().activo);
        b.Abrir();
        QCOMPARE(b.Elementos()->currentText(), QString("TUBO"));
        QVERIFY(b.Filtro()->text().isEmpty());
        QCOMPARE(e.gui.GetMarcador().periodo, 2);
    }

    // "Aceptar" con un número que no vale cierra sin escribir; otro tubo
    // elegido escribe su primer vértice.
    void EditorDeVertices()
    {
        TEntorno e;
        e.fachada.AddNodo("N1", 0, 0, 0, 0);
        e.fachada.AddNodo("N2", 100, 0, 0, 0);
        e.fachada.AddTubo("T1", "N1", "N2", 0.1, 100, 0.1, 0);
        e.fachada.AddTubo("T2", "N2", "N1", 0.1, 100, 0.1, 0);
        e.fachada.AddVertice("a", "T1", 1, 2, 3);
        e.fachada.AddVertice("b2", "T2", 4, 5, 6);
        e.fachada.AddVertice("b1", "T2", 7, 8, 9);
        int redibujos = 0;
        // Counts calls of the redraw callback.
        TFormEditarVertice v(e.gui, [&] { ++redibujos; });
        // The window opens on T1 and its only vertex, a, with field 0 holding its X of 1.
        QCOMPARE(v.Campo(0)->text(), QString("1"));
        v.Tubos()->setCurrentText("T2");
        // T2's vertices are listed b1 before b2, though b2 was added first. b1 is selected, so
        // field 1 shows its value 8.
        QCOMPARE(TEntorno::Filas(v.Vertices()), QStringList({"b1", "b2"}));
        QCOMPARE(v.Campo(1)->text(), QString("8"));
        v.Campo(0)->setText("70");
        // Guardar writes the edited X to the vertex.
        QVERIFY(v.Guardar());
        QCOMPARE(e.gui.GetRed().GetVertice("b1")->GetValorVariable("X"), 70.0);
        v.show();
        // With an invalid number, Aceptar closes the window without writing, so X stays 70.
        v.Campo(0)->setText("x");
        v.findChild<QPushButton*>("Aceptar")->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(e.gui.GetRed().GetVertice("b1")->GetValorVariable("X"), 70.0);
        // One redraw in total over Guardar and the refused Aceptar.
        QCOMPARE(redibujos, 1);
    }

    // "Degradé": tres tramos sobre nudos de 0 a 30; "Predefinido" de
    // "Azul-Rojo"; "DEFINIR"; la ventana "Color" con el candado abierto; el
    // color de fondo del mapa.
    void Degrade()
    {
        TEntorno e;
        // Node Z values span 0 to 30, which sets the range the segments split.
        const double z[] = {0, 10, 15, 30};
        for (int i = 0; i < 4; ++i)
        {
            e.fachada.AddNodo("N" + std::to_string(i), 0, 0, z[i], 0);
        }
        TPreguntasFijas preguntas;
        TForPropiedadesGraficas ventana(e.gui, nullptr, &preguntas);
        TPaginaDegrade& d = *ventana.GetDegrade();
        QCOMPARE(ventana.GetPaginas()->currentWidget(), &d);
        QCOMPARE(d.Objeto()->currentText(), QString("NODO"));
        QCOMPARE(d.Decimales()->text(), QString("3"));
        d.Variable()->setCurrentText("Z");
        // Three Concatenar clicks split 0 to 30 into equal parts: (30 − 0) / 3 = 10, giving limits
        // 10, 20 and 30.
        for (int i = 0; i < 3; ++i)
        {
            d.Boton("Concatenar")->click();
        }
        QCOMPARE(d.Min()->text(), QString("0"));
        QCOMPARE(d.Items()->rowCount(), 3);
        QCOMPARE(d.Items()->item(0, 2)->text(), QString("10"));
        QCOMPARE(d.Items()->item(1, 2)->text(), QString("20"));
        QCOMPARE(d.Items()->item(2, 2)->text(), QString("30"));
        QCOMPARE(d.Items()->item(0, 0)->text(), QString("Azul"));

        // Con el candado cerrado la celda no abre nada; abierto, "Color".
        d.EditarColor(0, 0);
        QVERIFY(d.findChild<TFORColor*>() == nullptr);
        d.Candado()->setChecked(true);
        d.EditarColor(0, 0);
        auto* color = d.findChild<TFORColor*>();
        QVERIFY(color != nullptr);
        // The fixed prompts answer the sample's color request with preguntas.color, so it is set
        // before the click. The chosen value becomes segment 0's start and the cell's name text is
        // cleared.
        preguntas.color = 8323199;
        color->Muestra()->click();
        color->findChild<QPushButton*>("Aceptar")->click();
        QCOMPARE(d.Degrade().GetSegmentos()[0].inicio, 8323199);
        QVERIFY(d.Items()->item(0, 0)->text().isEmpty());

        const int filas = d.Predefinidos()->rowCount();
        int azulRojo = -1;
        // Scales are numbered from 1 but table rows from 0, so scale i sits at row i − 1. If
        // several scales match, the loop keeps the last one.
        for (int i = 1; i <= e.fachada.GetNumEscalas(); ++i)
        {
            if (e.fachada.GetEscala(i).GetID() == "Azul-Rojo")
            {
                azulRojo = i - 1;
            }
        }
        QVERIFY(azulRojo >= 0);
        QCOMPARE(d.Predefinidos()->item(azulRojo, 0)->background().color(), QColor(0, 0, 255));
        d.Predefinidos()->setCurrentCell(azulRojo, 0);
        // The preset replaces the three segments with a single row.
        d.Boton("Predefinido")->click();
        QCOMPARE(d.Items()->rowCount(), 1);
        QVERIFY(d.Items()->item(0, 0)->text().isEmpty());
        QCOMPARE(e.fachada.GetColor(0), 16711680);
        QCOMPARE(e.fachada.GetColor(1), 255);
        // DEFINIR adds exactly one row to the preset table.
        d.Boton("DEFINIR")->click();
        QCOMPARE(d.Predefinidos()->rowCount(), filas + 1);

        // Fondo also takes its color from the prompts, and the value is stored as the map
        // background.
        preguntas.color = 0;
        d.findChild<QPushButton*>("Fondo")->click();
        QCOMPARE(e.gui.GetAjustes().colorFondo, 0);
    }

    // Colores de la superficie: empiezan rojo, amarillo y azul; "Aceptar" los
    // guarda en los ajustes del mapa y la superficie del mapa y la del mapa en
    // 3D los usan; "Cancelar" no cambia nada.
    void ColoresDeLaSuperficie()
    {
        TEntorno e;
        const double nudos[][3] = {{0, 0, 10}, {100, 0, 20}, {0, 100, 30}, {100, 100, 40}};
        for (int i = 0; i < 4; ++i)
        {
            e.fachada.AddNodo("N" + std::to_string(i), nudos[i][0], nudos[i][1], nudos[i][2], 0);
        }
        e.fachada.SetVariableActual("NODO", "Z");
        TPreguntasFijas preguntas;
        // nuevos are clicked onto the three buttons named in nombres, in the same order. iniciales
        // are the values the buttons show at first.
        const TColor nuevos[] = {65280, 8323199, 0};
        const TColor iniciales[] = {255, 65535, 16711680};
        const QString nombres[] = {"Color inicial", "Color medio", "Color final"};
        {
            TForPropiedadesGraficas ventana(e.gui, nullptr, &preguntas);
            for (int i = 0; i < 3; ++i)
            {
                // Each button first shows its initial value, then the click sets the new one
                // through the prompts.
                QCOMPARE(TForPropiedadesGraficas::ColorDe(ventana.BotonColor(nombres[i])),
                         iniciales[i]);
                preguntas.color = nuevos[i];
                ventana.BotonColor(nombres[i])->click();
            }
            // reject drops the clicked colors. The block then destroys the window, and colorInicio
            // still holds 255.
            ventana.reject();
        }
        QCOMPARE(e.gui.GetAjustes().colorInicio, 255);
        TForPropiedadesGraficas ventana(e.gui, nullptr, &preguntas);
        for (int i = 0; i < 3; ++i)
        {
            preguntas.color = nuevos[i];
            ventana.BotonColor(nombres[i])->click();
            // The button shows the new color straight after the click, before Aplicar stores
            // anything.
            QCOMPARE(TForPropiedadesGraficas::ColorDe(ventana.BotonColor(nombres[i])), nuevos[i]);
        }
        QVERIFY(ventana.Aplicar());
        const TAjustesMapa& a = e.gui.GetAjustes();
        QCOMPARE(a.colorInicio, nuevos[0]);
        QCOMPARE(a.colorMedio, nuevos[1]);
        QCOMPARE(a.colorFin, nuevos[2]);

        // Turning the surface on and redrawing builds the map surface, which copies the three
        // colors from the map settings.
        e.gui.GetAjustes().superficie = true;
        e.gui.DibujarRed();
        QVERIFY(e.gui.GetSuperficie() != nullptr);
        const TAjustesSuperficie& mapa = e.gui.GetSuperficie()->GetAjustes();
        QCOMPARE(mapa.colorInicio, nuevos[0]);
        QCOMPARE(mapa.colorMedio, nuevos[1]);
        QCOMPARE(mapa.colorFin, nuevos[2]);
        // El menor valor toma el color inicial.
        QCOMPARE(mapa.Color(0.0), nuevos[0]);
        // The 3D view has its own surface flag, separate from the map's.
        e.gui.GetVista3D().superficie = true; // la superficie en el mapa en 3D
        // The scene is returned by value, and its surface carries the same colors.
        const TEscena3D escena = e.gui.Escena3D(TEscena3D::TModo::Mapa);
        QVERIFY(escena.GetSuperficie() != nullptr);
        QCOMPARE(escena.GetSuperficie()->GetAjustes().colorMedio, nuevos[1]);
        QCOMPARE(escena.GetSuperficie()->GetAjustes().colorFin, nuevos[2]);
    }

    // "MATERIALES": 20 filas de sólo lectura, la primera "Acero" 0.046, dos
    // columnas de 150 píxeles.
    void Materiales()
    {
        TEntorno e;
        TFORMateriales m(e.gui);
        m.show();
        QCOMPARE(m.windowTitle(), QString("MATERIALES"));
        QCOMPARE(m.Rejilla()->rowCount(), 20);
        QCOMPARE(m.Rejilla()->item(0, 0)->text(), QString("Acero"));
        QCOMPARE(m.Rejilla()->item(0, 1)->text(), QString("0.046"));
        QCOMPARE(m.Rejilla()->horizontalHeaderItem(1)->text(), QString("Rugosidad (mm)"));
        // The first column is 150 pixels wide, and the minimum width of at least 300 fits both
        // columns.
        QCOMPARE(m.Rejilla()->columnWidth(0), 150);
        QVERIFY(m.minimumWidth() >= 300);
        // Row 3 of the roughness column is used as a sample that cells cannot be edited.
        QVERIFY(!(m.Rejilla()->item(3, 1)->flags() & Qt::ItemIsEditable));
    }
};

QTEST_MAIN(VentanasElementosTest)
#include "VentanasElementosTest.moc"
