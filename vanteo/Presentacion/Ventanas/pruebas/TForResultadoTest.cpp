// "RESULTADOS" sin pantalla, sobre una fachada propia: modos, unidades,
// gráfica, portapapeles y la reducción de la línea con muchos puntos.
#include "Presentacion/Ventanas/TForResultado.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORMenu.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

namespace
{
// Contesta "Unidades" con la unidad pedida por su nombre.
class TPreguntasUnidad : public TPreguntas
{
public:
    // Only Elegir ever gives an answer. File and text prompts return no value, Confirmar returns
    // false and SiNoCancelar returns no value, so any other question the window asks acts as
    // cancelled.
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    // Records each title it is asked with. It then answers with the position of unidad among the
    // offered options, or with no value when unidad is not among them, which the caller treats as
    // a cancelled choice.
    std::optional<int> Elegir(const std::string& titulo,
                              const std::vector<std::string>& opciones) override
    {
        hechas.push_back(titulo);
        const auto it = std::find(opciones.begin(), opciones.end(), unidad);
        return it == opciones.end() ? std::nullopt
                                    : std::optional<int>(static_cast<int>(it - opciones.begin()));
    }

    std::optional<std::string> Texto(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    bool Confirmar(const std::string&, const std::string&) override { return false; }

    std::optional<bool> SiNoCancelar(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    // Option text to pick. Set it before the action that asks, as HoraFijaPermanente does just
    // before clicking the unit cell.
    std::string unidad;
    // Title of every Elegir call, in call order.
    std::vector<std::string> hechas;
};

// Reads the cell text through the grid's model, so it works on rows that are scrolled out of view.
QString Celda(const TForResultado& v, int fila, int columna)
{
    return v.Grilla()->model()->index(fila, columna).data().toString();
}

// Returns the chart's first series if it is a line series, and null if it is another kind or the
// chart has none. This lets a test tell a line chart from a bar chart.
QLineSeries* Linea(const TForResultado& v)
{
    const auto series = v.Grafica()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QLineSeries*>(series.front());
}

QBarSeries* Barras(const TForResultado& v)
{
    const auto series = v.Grafica()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(series.front());
}

// Returns the first horizontal axis only when it is a category axis. The bar checks dereference it
// without a null test, so a line chart here would crash the test rather than fail it.
QBarCategoryAxis* Categorias(const TForResultado& v)
{
    const auto ejes = v.Grafica()->axes(Qt::Horizontal);
    return ejes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(ejes.front());
}

// AlignBottom selects the horizontal axes and any other alignment the vertical ones. The first
// axis of that direction is returned only if it is a value axis, so a category axis gives null.
QValueAxis* Eje(const TForResultado& v, Qt::Alignment lado)
{
    const auto ejes = v.Grafica()->axes(lado == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return ejes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(ejes.front());
}
} // namespace

class TForResultadoTest : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order. The facade comes after the controllers it refers to,
    // gui after the facade and ids, and the temporary notifier after the register it writes to.
    // Moving a member up would hand an unbuilt object to a constructor.
    struct Entorno
    {
        TControladoresPropios propios;
        TControladora fachada{propios.Referencias()};
        TGeneradorIDs ids;
        TControlGUI gui{fachada, ids};
        TPreguntasUnidad preguntas;
        TNotificadorRegistro mensajes;
        TNotificadorTemporal instalado{mensajes};

        Entorno()
        {
            // The constructor body runs once every member exists, so the new network and the
            // solver and friction settings act on a fully built gui and facade.
            gui.NuevaRed();
            fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
            fachada.SetEcuacionFriccion("DARCY-WEISSBACH");
        }

        // Un embalse de 100 m y los nudos dados sin demanda, en cadena.
        void Cadena(const std::vector<std::string>& nodos, bool calcular = true)
        {
            // The reservoir is the start of the chain and the first tube's upstream end.
            fachada.AddEmbalse("R", 0, 0, 0, 100);
            std::string anterior = "R";
            int n = 0;
            for (const std::string& id : nodos)
            {
                ++n;
                // Node n lies at x = 10·n and its fourth argument is n, which MuchosPuntos reads
                // back as Z. With nodes "1", "2" and "3" these values are 1, 2 and 3.
                fachada.AddNodo(id, 10.0 * n, 0, n, 0);
                // Each tube joins the previous element to this one, giving R–1–2–3. Every tube
                // gets the same values, so equal results per element are expected.
                fachada.AddTubo("T" + id, anterior, id, 0.3, 100, 0.0001, 0);
                anterior = id;
            }
            // Skipping the calculation leaves only input values. MuchosPuntos does this for 6000
            // nodes and plots Z, which is an input.
            if (calcular)
            {
                gui.CalcularEstatico();
            }
        }

        // Exact text match against every message in the register.
        bool Mensaje(const std::string& texto) const
        {
            const auto& m = mensajes.Mensajes();
            return std::any_of(m.begin(), m.end(), [&](const auto& x) { return x.texto == texto; });
        }
    };

private slots:

    // Tras un cálculo permanente: sin serie, "00:00", tres puntos en x = 1, 2, 3
    // con eje "ID"; la unidad "Pies" convierte; el portapapeles lleva 5 líneas.
    void HoraFijaPermanente()
    {
        Entorno e;
        e.Cadena({"1", "2", "3"});
        TForResultado v(e.gui, e.preguntas);
        v.show();
        QVERIFY(!v.Serie()->isEnabled());
        QVERIFY(v.HoraFija()->isChecked());
        QCOMPARE(v.Horas()->count(), 1);
        QCOMPARE(v.Horas()->itemText(0), QString("00:00"));
        QVERIFY(!v.ListaIDs()->isEnabled());
        QCOMPARE(v.Variables()->currentText(), QString("LGH"));
        QCOMPARE(e.fachada.GetControlVariable().GetVariableActual("TUBO"), std::string("CAUDAL"));
        // Row 0 holds the column titles and row 1 the units, so elements start at row 2 and cell
        // (2,1) is the first element's value.
        QCOMPARE(Celda(v, 0, 0), QString("ID"));
        QCOMPARE(Celda(v, 2, 1), QString("100"));

        // Pocos elementos: una barra por elemento, con su ID como categoría.
        QBarSeries* b = Barras(v);
        QVERIFY(b != nullptr);
        QCOMPARE(b->barSets().size(), 1);
        QCOMPARE(b->barSets().front()->count(), 3);
        QCOMPARE(b->barSets().front()->at(0), 100.0);
        QCOMPARE(b->barSets().front()->color(), QColor(Qt::blue));
        QCOMPARE(Categorias(v)->categories(), QStringList({"1", "2", "3"}));
        QCOMPARE(Categorias(v)->titleText(), QString("ID"));
        QCOMPARE(Eje(v, Qt::AlignLeft)->titleText(), QString("LGH"));

        // Must be set before the click, because clicking the unit cell asks Elegir for "Unidades"
        // at once.
        e.preguntas.unidad = "Pies";
        const QRect celda = v.Grilla()->visualRect(v.Grilla()->model()->index(1, 1));
        QTest::mouseClick(v.Grilla()->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(Celda(v, 1, 1), QString("Pies"));
        // 100 × 3.28084 = 328.084, the same value shown in feet.
        QCOMPARE(Celda(v, 2, 1), QString("328.084"));

        v.findChild<QPushButton*>("Copiar al Portapapeles")->click();
        const QString texto = QApplication::clipboard()->text();
        // Five newlines: the title line, the unit line and one line per element, each ending in a
        // newline.
        QCOMPARE(texto.count('\n'), 5);
        QVERIFY(texto.startsWith("ID\tLGH\n\tPies\n1\t328.084\n"));
        QVERIFY(e.mensajes.Mensajes().empty());
    }

    // "Tabla de Resultados" se enciende tras calcular y abre "RESULTADOS".
    void BotonDeLaVentanaPrincipal()
    {
        Entorno e;
        TFORMenu menu(e.gui, &e.preguntas);
        menu.show();
        QVERIFY(!menu.Accion("BtnResultados")->isEnabled());
        e.Cadena({"1", "2"});
        menu.RefrescarBotones();
        QVERIFY(menu.Accion("BtnResultados")->isEnabled());
        QString titulo;
        // The zero-delay timer fires inside the modal dialog's event loop started by trigger
        // below. It records the title and rejects, which lets trigger return. With no modal dialog
        // open, titulo stays empty and the check fails.
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* d =
                                       qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                               {
                                   titulo = d->windowTitle();
                                   d->reject();
                               }
                           });
        menu.Accion("BtnResultados")->trigger();
        QCOMPARE(titulo, QString("RESULTADOS"));
    }

    // IDs que no son números (los de casi todas las redes): sin diálogos, una
    // barra por elemento con su ID; la tabla llena.
    void IDsDeTexto()
    {
        Entorno e;
        e.Cadena({"J1", "N11", "N2"});
        TForResultado v(e.gui, e.preguntas);
        QVERIFY(e.mensajes.Mensajes().empty());
        // Two header rows plus three elements.
        QCOMPARE(v.Grilla()->model()->rowCount(), 5);
        QCOMPARE(Categorias(v)->categories(), QStringList({"J1", "N11", "N2"}));
        QCOMPARE(Barras(v)->barSets().front()->count(), 3);
        QVERIFY(v.EstadoGrafica()->text().isEmpty());
    }

    // Período extendido de 12 horas cada 30 minutos: la serie de un nudo da 25
    // filas y la gráfica va de 0 a 720 minutos.
    void SerieDeTiempo()
    {
        Entorno e;
        e.gui.Abrir(RED_MUESTRA);
        e.fachada.SetInicio("00:00");
        e.fachada.SetDuracion("12:00");
        e.fachada.SetDelta("00:30");
        TProgreso progreso;
        e.gui.CalcularDinamico(&progreso);
        TForResultado v(e.gui, e.preguntas);
        v.show();
        // 12 hours every 30 minutes gives 24 steps plus the starting step, 25 in all.
        QCOMPARE(v.Horas()->count(), 25);
        QVERIFY(v.Serie()->isEnabled());
        v.Serie()->click();
        QVERIFY(v.ListaIDs()->isEnabled());
        QVERIFY(!v.Horas()->isEnabled());
        // In series mode with no ID picked, only the two header rows remain and no line is drawn.
        QCOMPARE(v.Grilla()->model()->rowCount(), 2);
        QVERIFY(Linea(v) == nullptr);

        // The filter leaves the one ID matching "33", so its row is index 0 of the list.
        v.FiltroIDs()->setText("33");
        QCOMPARE(v.ListaIDs()->model()->rowCount(), 1);
        const QModelIndex n33 = v.ListaIDs()->model()->index(0, 0);
        QTest::mouseClick(v.ListaIDs()->viewport(), Qt::LeftButton, {},
                          v.ListaIDs()->visualRect(n33).center());
        // 2 header rows + 25 time rows = 27, and the last row, 26, is the 12:00 step.
        QCOMPARE(v.Grilla()->model()->rowCount(), 27);
        QCOMPARE(Celda(v, 0, 0), QString("HORA"));
        QCOMPARE(Celda(v, 26, 0), QString("12:00"));
        QLineSeries* l = Linea(v);
        QVERIFY(l != nullptr);
        QCOMPARE(l->count(), 25);
        QCOMPARE(Eje(v, Qt::AlignBottom)->titleText(), QString("Minutos"));
        QCOMPARE(Eje(v, Qt::AlignBottom)->min(), 0.0);
        // 12 hours × 60 = 720 minutes.
        QCOMPARE(Eje(v, Qt::AlignBottom)->max(), 720.0);

        // Una hora elegida en "Hora Fija" pasa a ser el paso actual.
        v.HoraFija()->click();
        // Index 4 at 30-minute steps is 4 × 30 = 120 minutes, shown as 02:00.
        v.Horas()->setCurrentIndex(4);
        QCOMPARE(e.gui.GetPasoActual(), 4);
        QCOMPARE(e.gui.GetTextoTiempo(), std::string("02:00"));
    }

    // Muchos elementos: el perfil de los valores de menor a mayor; con más de
    // 5.000 puntos la línea pierde los círculos y se reduce por columnas;
    // ordenar la tabla por valor no cambia la gráfica; "Buscar" salta.
    void MuchosPuntosOrdenYBusqueda()
    {
        Entorno e;
        std::vector<std::string> nodos;
        for (int i = 1; i <= 6000; ++i)
        {
            nodos.push_back(std::to_string(i));
        }
        e.Cadena(nodos, false);
        TForResultado v(e.gui, e.preguntas);
        v.resize(1000, 560);
        v.show();
        v.Variables()->setCurrentText("Z");
        // 6000 nodes plus the two header rows.
        QCOMPARE(v.Grilla()->model()->rowCount(), 6002);
        QLineSeries* l = Linea(v);
        QVERIFY(l != nullptr);
        QVERIFY(!l->pointsVisible());
        QVERIFY(l->count() < 6000);
        // Node n has Z = n, so the ascending profile runs from (1,1) to (6000,6000). Both ends
        // survive the reduction while the point count drops below 6000.
        QCOMPARE(l->at(0), QPointF(1, 1));
        QCOMPARE(l->at(l->count() - 1), QPointF(6000, 6000));

        // Clicking the value column's title cell sorts the table: the first click ascending, the
        // second descending.
        const QRect titulo = v.Grilla()->visualRect(v.Grilla()->model()->index(0, 1));
        QTest::mouseClick(v.Grilla()->viewport(), Qt::LeftButton, {}, titulo.center());
        QCOMPARE(Celda(v, 2, 0), QString("1"));
        QTest::mouseClick(v.Grilla()->viewport(), Qt::LeftButton, {}, titulo.center());
        QCOMPARE(Celda(v, 2, 0), QString("6000"));
        // The chart still starts at (1,1) after the descending sort, so its profile does not
        // follow the table's order.
        QCOMPARE(Linea(v)->at(0), QPointF(1, 1));

        v.Buscador()->setText("17");
        QTest::keyClick(v.Buscador(), Qt::Key_Return);
        // In descending order, node 17 is preceded by 6000 − 17 = 5983 larger nodes, so it sits at
        // row 2 + 5983 = 5985.
        QCOMPARE(v.Grilla()->currentIndex().row(), 2 + 6000 - 17);
    }
};

QTEST_MAIN(TForResultadoTest)
#include "TForResultadoTest.moc"
