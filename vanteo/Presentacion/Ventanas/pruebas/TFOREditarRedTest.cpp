// "Editar Red" sin pantalla: altas y bajas con sus mensajes, las ventanas de
// valor de las celdas, la fila de unidades y el portapapeles, sobre una
// fachada propia por prueba.
#include "Presentacion/Ventanas/TFOREditarRed.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEdicionRed.h"
#include "Presentacion/TTablaEdicion.h"
#include "Presentacion/Ventanas/TFORCrearValvula.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TFORValor.h"
#include "Presentacion/Ventanas/TModeloTablaRed.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// Una fachada y un controlador de interfaz nuevos.
struct TEntorno
{
    // The constructor body runs only after every member below is built, so NuevaRed is called on a
    // complete gui; each test therefore starts from a new, empty network.
    TEntorno() { gui.NuevaRed(); }

    TControladoresPropios propios;
    // Built from propios, so propios must stay declared above it: members are constructed in
    // declaration order.
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    // Built from fachada and ids, so it is declared after both; members are destroyed in reverse
    // order, so gui goes before them.
    TControlGUI gui{fachada, ids};
};

// Reads the display text that the view would show for the cell. In these tables row 0 is the unit
// row (see DiametroEnMilimetros), so the first data row is 1.
std::string TextoCelda(TModeloTablaRed* m, int fila, int columna)
{
    return m->index(fila, columna).data().toString().toStdString();
}

// Linear search over the table's header titles; gives the first matching column, or -1 when no
// header equals titulo. Callers pass the result straight to index() without checking it.
int Columna(TModeloTablaRed* m, const std::string& titulo)
{
    for (int c = 0; c < m->columnCount(); ++c)
    {
        if (m->GetTabla().Encabezado(c) == titulo)
        {
            return c;
        }
    }
    return -1;
}

// Contesta la ventana de valor que abra la próxima acción.
void AlAbrirValor(std::function<void(TFORValor&)> responder)
{
    // A zero-delay single shot runs on a later pass of the event loop. The next action opens a
    // modal window with its own loop, and that loop runs this lambda while the window is the
    // active modal widget. It must therefore be armed before the click that opens the window;
    // responder is captured by value so it outlives this call.
    QTimer::singleShot(0,
                       [responder]
                       {
                           // Null when no modal window is open or when it is not a TFORValor;
                           // QVERIFY then leaves only this lambda, so the failure is recorded and
                           // nothing is closed.
                           auto* v = qobject_cast<TFORValor*>(QApplication::activeModalWidget());
                           QVERIFY(v != nullptr);
                           responder(*v);
                           // If the responder left the window open (every value rejected),
                           // reject() ends its modal loop so the click that opened it returns
                           // instead of hanging.
                           if (v->isVisible())
                           {
                               v->reject();
                           }
                       });
}

// Clic en la celda (abre su editor).
void Clic(QTableView* vista, const QModelIndex& i)
{
    // Scroll first so that visualRect gives the cell's place inside the viewport and the click
    // lands on the cell.
    vista->scrollTo(i);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
}
} // namespace

// QtTest runs init before each slot and cleanup after it, so every test gets a cleared message
// recorder and a TEntorno of its own.
class TFOREditarRedTest : public QObject
{
    Q_OBJECT

private slots:

    void init()
    {
        // Drop messages left by the previous test so that empty() and back() only see this test's
        // messages.
        mensajes.Limpiar();
        // The recorder is installed before the environment is built, so messages raised while
        // building it are caught too; the previous notifier is kept so it can be restored.
        anterior = InstalarNotificador(&mensajes);
        e = std::make_unique<TEntorno>();
    }

    void cleanup()
    {
        // Destroy the environment while the recorder is still installed, and only then put the
        // previous notifier back.
        e.reset();
        InstalarNotificador(anterior);
    }

    // Additions go into the network at once: after reject the two nodes and the pipe remain, so
    // cancel does not undo them.
    void TuboEntreDosNodosNuevosQuedaTrasCancelar()
    {
        {
            TFOREditarRed v(e->gui);
            v.show();
            v.Pestanas()->setCurrentIndex(1); // NODOS
            QCOMPARE(v.TipoActual(), std::string("NODO"));
            v.BotonAgregar("NODO")->click();
            v.BotonAgregar("NODO")->click();
            TModeloTablaRed* nodos = v.Modelo("NODO");
            // 3 rows: the unit row plus the two new nodes.
            QCOMPARE(nodos->rowCount(), 3);
            QCOMPARE(TextoCelda(nodos, 1, 5), std::string("CONSTANTE"));
            const std::string primero = TextoCelda(nodos, 1, 0);
            const std::string segundo = TextoCelda(nodos, 2, 0);
            v.Pestanas()->setCurrentIndex(2);
            v.BotonAgregar("TUBO")->click();
            TModeloTablaRed* tubos = v.Modelo("TUBO");
            // The new pipe runs from the second new node (column 1) to the first (column 2). Going
            // by the CopiarTubos header, its DIAMETRO (column 3) starts at 0 and its ESTADO
            // (column 7) is ABIERTO.
            QCOMPARE(tubos->rowCount(), 2);
            QCOMPARE(TextoCelda(tubos, 1, 1), segundo);
            QCOMPARE(TextoCelda(tubos, 1, 2), primero);
            QCOMPARE(TextoCelda(tubos, 1, 3), std::string("0"));
            QCOMPARE(TextoCelda(tubos, 1, 7), std::string("ABIERTO"));
            QVERIFY(mensajes.Mensajes().empty());
            v.reject();
        }
        QCOMPARE(e->gui.GetRed().GetListaNodos().Count(), 2);
        QCOMPARE(e->gui.GetRed().GetListaTubos().Count(), 1);
    }

    // With a single junction a pipe cannot be added: the same message goes to the notifier and to
    // the status label's tooltip, and the pipe table keeps only its unit row.
    void TuboSinDosUniones()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        TFOREditarRed v(e->gui);
        v.Agregar("TUBO");
        const std::string esperado = "Hay que definir por lo menos 2 Uniones\nEmbalses o Nodos.";
        QCOMPARE(mensajes.Mensajes().back().texto, esperado);
        QCOMPARE(v.Estado()->toolTip().toStdString(), esperado);
        QCOMPARE(v.Modelo("TUBO")->rowCount(), 1);
    }

    void EliminarNodoConTubos()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 1, 0, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.1, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.show();
        QTableView* vista = v.Vista("NODO");
        // The row is made current before the delete button is pressed; the delete buttons are only
        // pressed after such a selection.
        vista->setCurrentIndex(v.Modelo("NODO")->index(1, 0));
        v.BotonEliminar("NODO")->click();
        // Still 3 rows (units plus two nodes), because node 1 still has pipe T attached.
        QCOMPARE(v.Modelo("NODO")->rowCount(), 3);
        QVERIFY(mensajes.Mensajes().back().texto.starts_with("El Nodo tiene tubos conectados. "));
        QVERIFY(v.Estado()->text().startsWith("El Nodo tiene tubos conectados."));

        // Sin sus tubos el nodo se va y su fila también.
        vista = v.Vista("TUBO");
        vista->setCurrentIndex(v.Modelo("TUBO")->index(1, 0));
        v.BotonEliminar("TUBO")->click();
        QCOMPARE(v.Modelo("TUBO")->rowCount(), 1);
        v.Vista("NODO")->setCurrentIndex(v.Modelo("NODO")->index(1, 0));
        v.BotonEliminar("NODO")->click();
        // Once T is gone, node 1 is removed and node 2 moves up into row 1.
        QCOMPARE(v.Modelo("NODO")->rowCount(), 2);
        QCOMPARE(TextoCelda(v.Modelo("NODO"), 1, 0), std::string("2"));
    }

    // Longitudes -0.001 y 0 rechazadas (un tubo de longitud 0 no se puede
    // calcular), 7 aceptada; diámetros "abc" y -150 rechazados y la celda
    // conserva su valor.
    void VentanasDeValor()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        // Nodes at (0,0) and (3,4) are 5 apart (sqrt(9+16)), which is the value that the
        // LongitudDibujada button writes into the field.
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.1, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.show();
        v.Pestanas()->setCurrentIndex(2);
        TModeloTablaRed* tubos = v.Modelo("TUBO");
        const QModelIndex longitud = tubos->index(1, Columna(tubos, "LONGITUD"));

        AlAbrirValor(
            [this](TFORValor& w)
            {
                w.GetCampo()->setText("-0.001");
                // A rejected value makes Aceptar return false, sends the message to the notifier
                // and leaves the window open for another try.
                QVERIFY(!w.Aceptar());
                QCOMPARE(mensajes.Mensajes().back().texto,
                         std::string("La longitud es inferior a la longitud minima posible\n"
                                     "LONGITUD: se espera un número mayor que 0."));
                auto* dibujada = w.findChild<QPushButton*>("LongitudDibujada");
                QVERIFY(dibujada != nullptr);
                dibujada->click();
                QCOMPARE(w.Texto(), QString("5"));
                w.GetCampo()->setText("0");
                QVERIFY(!w.Aceptar());
                w.GetCampo()->setText("7");
                QVERIFY(w.Aceptar());
            });
        // The click returns only when the modal window has closed; here that happens because 7 was
        // accepted.
        Clic(v.Vista("TUBO"), longitud);
        QCOMPARE(longitud.data().toString(), QString("7"));
        // An edited cell is shown in bold, and the counter label counts edited rows.
        QVERIFY(longitud.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(v.findChild<QLabel*>("Conteo")->text(), QString("Filas editadas: 1"));

        const QModelIndex diametro = tubos->index(1, Columna(tubos, "DIAMETRO"));
        AlAbrirValor(
            [this](TFORValor& w)
            {
                // El campo se nombra: en el título y en el rechazo, con lo que admite.
                QCOMPARE(w.windowTitle(), QString("DIAMETRO"));
                w.GetCampo()->setText("abc");
                QVERIFY(!w.Aceptar());
                QCOMPARE(mensajes.Mensajes().back().texto, std::string("Valor No válido"));
                w.GetCampo()->setText("-150");
                QVERIFY(!w.Aceptar());
                QCOMPARE(mensajes.Mensajes().back().texto,
                         std::string("El valor debe ser mayor que Cero\n"
                                     "DIAMETRO: se espera un número mayor que 0."));
                // Every value was rejected and the window is still open; AlAbrirValor then rejects
                // it, so the cell keeps 0.1.
                QVERIFY(w.isVisible());
            });
        Clic(v.Vista("TUBO"), diametro);
        QCOMPARE(diametro.data().toString(), QString("0.1"));
        // The status label shows the last rejection with its line break turned into a space.
        QCOMPARE(v.Estado()->text(),
                 QString("El valor debe ser mayor que Cero DIAMETRO: se espera un número "
                         "mayor que 0."));

        // Only accept writes the edits into the network: the length becomes 7 and the diameter
        // stays 0.1.
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(e->gui.GetRed().GetTubo("T")->GetLongitud(), 7.0);
        QCOMPARE(e->gui.GetRed().GetTubo("T")->GetDiametro(), 0.1);
    }

    // La fila de unidades cambia lo mostrado; "Aceptar" sin volver a escribir
    // deja los diámetros.
    void DiametroEnMilimetros()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.3, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        TModeloTablaRed* tubos = v.Modelo("TUBO");
        const int c = Columna(tubos, "DIAMETRO");
        QCOMPARE(tubos->index(0, c).data().toString(), QString("Metros"));
        // In the unit row only the variable columns can be edited; column 1 (NODO1) cannot.
        QVERIFY(tubos->flags(tubos->index(0, c)) & Qt::ItemIsEditable);
        QVERIFY(!(tubos->flags(tubos->index(0, 1)) & Qt::ItemIsEditable));
        // Un clic en la fila de unidades despliega las unidades de la variable.
        v.show();
        v.Pestanas()->setCurrentIndex(2);
        Clic(v.Vista("TUBO"), tubos->index(0, c));
        // The unit editor is a combo box created as a child of the table's viewport.
        auto* lista = v.Vista("TUBO")->viewport()->findChild<QComboBox*>("EditorLista");
        QVERIFY(lista != nullptr);
        QCOMPARE(lista->currentText(), QString("Metros"));
        const int mm = lista->findText("Milimetros");
        QVERIFY(mm >= 0);
        lista->setCurrentIndex(mm);
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
        // emits it itself.
        emit lista->activated(mm);
        QCOMPARE(tubos->index(0, c).data().toString(), QString("Milimetros"));
        // The stored 0.3 m is now shown as 300 mm.
        QCOMPARE(TextoCelda(tubos, 1, c), std::string("300"));
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // A change of unit changes only what is shown: the diameter stays 0.3 m, and the chosen
        // unit is stored in the fachada.
        QCOMPARE(e->gui.GetRed().GetTubo("T")->GetDiametro(), 0.3);
        QCOMPARE(e->fachada.GetUnidad("TUBO", "DIAMETRO"), std::string("Milimetros"));
    }

    // "Editar Propiedades" de la ventana principal abre "Editar Red".
    void AbreDesdeLaVentanaPrincipal()
    {
        TFORMenu menu(e->gui);
        bool abierta = false;
        // Armed before trigger, because trigger blocks while the modal editor is open.
        QTimer::singleShot(0,
                           [&abierta]
                           {
                               auto* v =
                                   qobject_cast<TFOREditarRed*>(QApplication::activeModalWidget());
                               abierta = v != nullptr && v->windowTitle() == "Editar Red";
                               if (v != nullptr)
                               {
                                   v->reject();
                               }
                           });
        QAction* boton = menu.Accion("BtnEditar");
        QVERIFY(boton->isEnabled());
        boton->trigger();
        QVERIFY(abierta);
    }

    void CopiarTubos()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddNodo("3", 6, 8, 0, 0);
        e->fachada.AddTubo("T1", "1", "2", 0.3, 10, 0.001, 0);
        e->fachada.AddTubo("T2", "2", "3", 0.3, 10, 0.001, 0);
        e->fachada.AddTubo("T3", "1", "3", 0.3, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.Pestanas()->setCurrentIndex(2);
        QVERIFY(v.CopiarAlPortapapeles());
        const QStringList lineas =
            QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        // 5 lines: the header, the unit row and the three pipes.
        QCOMPARE(lineas.size(), 5);
        QCOMPARE(lineas[0],
                 QString("ID\tNODO1\tNODO2\tDIAMETRO\tLONGITUD\tRUGOSIDAD\tCOEF_MENORES\tESTADO"
                         "\tCOEFICIENTE_HW"));
    }

    // Una fila que no se graba deja la ventana abierta con su edición.
    void AceptarConFilaFallidaSigueAbierta()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.3, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.show();
        TModeloTablaRed* tubos = v.Modelo("TUBO");
        // Setting NODO2 to "1" gives the pipe the same node at both ends. The model takes the
        // value, so the failure only shows on accept, which keeps the window open, reports it and
        // leaves the row marked as edited.
        QVERIFY(tubos->setData(tubos->index(1, Columna(tubos, "NODO2")), "1", Qt::EditRole));
        v.accept();
        QVERIFY(v.isVisible());
        QVERIFY(!mensajes.Mensajes().empty());
        QVERIFY(tubos->GetTabla().FilaEditada(0));
    }

    void ValvulaEnTuboExistente()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.3, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.Pestanas()->setCurrentIndex(3); // VRP
        // Turns the existing pipe T into a VRP: the VRP table shows it under the same ID, and the
        // pipe becomes a valve.
        v.AgregarEn("VRP", std::string("T"));
        QCOMPARE(v.Modelo("VRP")->rowCount(), 2);
        QCOMPARE(TextoCelda(v.Modelo("VRP"), 1, 0), std::string("T"));
        QCOMPARE(TextoCelda(v.Modelo("VRP"), 1, 1), std::string("VRP"));
        QVERIFY(e->gui.GetRed().GetTubo("T")->ComoValvula() != nullptr);
        v.Vista("VRP")->setCurrentIndex(v.Modelo("VRP")->index(1, 0));
        v.BotonEliminar("VRP")->click();
        // Deleting the VRP row turns the valve back into a plain pipe: the pipe table still has
        // the unit row and T.
        QCOMPARE(v.Modelo("VRP")->rowCount(), 1);
        QCOMPARE(v.Modelo("TUBO")->rowCount(), 2);
        QVERIFY(e->gui.GetRed().GetTubo("T")->ComoValvula() == nullptr);
    }

    // "Agregar Bomba" con "Crear un tubo con una bomba": un tubo nuevo entre las
    // últimas uniones, hecho bomba, en "TUBOS" y en "BOMBAS".
    void BombaEnTuboNuevo()
    {
        e->fachada.AddNodo("1", 0, 0, 0, 0);
        e->fachada.AddNodo("2", 3, 4, 0, 0);
        e->fachada.AddTubo("T", "1", "2", 0.3, 10, 0.001, 0);
        TFOREditarRed v(e->gui);
        v.Pestanas()->setCurrentIndex(9); // BOMBAS
        QTimer::singleShot(0,
                           []
                           {
                               auto* d = qobject_cast<TFORCrearValvula*>(
                                   QApplication::activeModalWidget());
                               QVERIFY(d != nullptr);
                               // The window opens with "existing pipe" chosen; the test switches
                               // it to "new pipe" before accepting.
                               QVERIFY(d->OpcionExistente()->isChecked());
                               d->OpcionNuevo()->setChecked(true);
                               d->accept();
                           });
        v.BotonAgregar("BOMBA")->click();
        QCOMPARE(v.Modelo("BOMBA")->rowCount(), 2);
        const std::string id = TextoCelda(v.Modelo("BOMBA"), 1, 0);
        QVERIFY(id != "T");
        QVERIFY(e->gui.GetRed().GetTubo(id)->ComoBomba() != nullptr);
        // The new pipe adds a third row to the pipe table next to the unit row and T.
        QCOMPARE(v.Modelo("TUBO")->rowCount(), 3);
        QVERIFY(mensajes.Mensajes().empty());
    }

    void BuscarSaltaAlID()
    {
        for (int i = 1; i <= 50; ++i)
        {
            e->fachada.AddNodo(std::to_string(i), i, 0, 0, 0);
        }
        TFOREditarRed v(e->gui);
        v.show();
        v.Pestanas()->setCurrentIndex(1);
        QTest::keyClicks(v.Buscar(), "37");
        // Node "37" is the 37th node added; because of the unit row it sits at model row 37.
        QCOMPARE(v.Vista("NODO")->currentIndex().row(), 37);
    }

private:
    TNotificadorRegistro mensajes;
    TNotificador* anterior = nullptr;
    std::unique_ptr<TEntorno> e;
};

QTEST_MAIN(TFOREditarRedTest)
#include "TFOREditarRedTest.moc"
