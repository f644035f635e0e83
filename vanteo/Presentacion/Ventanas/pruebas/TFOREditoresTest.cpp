// Ventanas de propiedades sin pantalla, sobre una fachada propia: apertura
// desde el mapa, escritura con "Aceptar", la posición de las válvulas, la
// curva de la bomba y "Ruta".
#include "Presentacion/Ventanas/TFOREditores.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TVistaMapa.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <cmath>

namespace
{
// Answers that open nothing: the file and text questions give nullopt, Elegir picks option 0,
// Confirmar says no and SiNoCancelar gives nullopt, so the main window never waits on a real
// dialog.
class TPreguntasNada : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<int> Elegir(const std::string&, const std::vector<std::string>&) override
    {
        return 0;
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
};

struct TEntorno
{
    TEntorno()
    {
        gui.NuevaRed();
        // The solver and the friction equation are set for every test, so the calculation and the
        // Ruta path use the same settings each time.
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        fachada.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    // R (100 m) -> J1 -> J, tubos de 100 m.
    void Red()
    {
        fachada.AddEmbalse("R", 0, 0, 0, 100);
        fachada.AddNodo("J1", 100, 0, 0, 0.01);
        fachada.AddNodo("J", 200, 0, 0, 0.01);
        // Both pipes are 100 long and 0.3 in diameter; the route from R to J runs through J1,
        // which gives the three IDs checked in NudoEmisorYRuta.
        fachada.AddTubo("T1", "R", "J1", 0.3, 100, 0.0001, 0);
        fachada.AddTubo("T2", "J1", "J", 0.3, 100, 0.0001, 0);
    }

    // Message texts in the order they arrived, so back() is the most recent.
    std::vector<std::string> Textos() const
    {
        std::vector<std::string> r;
        for (const auto& m : mensajes.Mensajes())
        {
            r.push_back(m.texto);
        }
        return r;
    }

    TNotificadorRegistro mensajes;
    // Built from mensajes, so mensajes must be declared above it; in reverse order of destruction
    // it goes before mensajes.
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
};
} // namespace

class TFOREditoresTest : public QObject
{
    Q_OBJECT

private slots:

    // Un clic con "Seleccionar Objeto" sobre un nudo abre "Editar Nodo <ID>".
    void SeleccionarAbreLaVentana()
    {
        TEntorno e;
        TPreguntasNada preguntas;
        TFORMenu ventana(e.gui, &preguntas);
        ventana.resize(1000, 700);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        e.gui.SetExtensionVista({0, 1000, 0, 1000});
        ventana.Accion("BtnNodo")->trigger();
        // World point (300, 300) turned into a pixel and rounded; the later click at the same
        // pixel hits the node just created there.
        const TPuntoVista p = e.gui.GetTransformacion().AVista(300, 300);
        const QPoint pixel(int(std::lround(p.x)), int(std::lround(p.y)));
        QTest::mouseClick(ventana.GetMapa(), Qt::LeftButton, {}, pixel);
        QCOMPARE(e.gui.GetRed().GetCountNodos(), 1);
        const std::string id = e.gui.GetRed().GetNodo(1)->GetID();

        ventana.Accion("BtnNormal")->trigger();
        QString titulo;
        // Armed before the second click because that click opens the modal editor, and the click
        // returns only after the lambda rejects it.
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* d = QApplication::activeModalWidget())
                               {
                                   titulo = d->windowTitle();
                                   qobject_cast<QDialog*>(d)->reject();
                               }
                           });
        QTest::mouseClick(ventana.GetMapa(), Qt::LeftButton, {}, pixel);
        QCOMPARE(titulo, QString::fromStdString("Editar Nodo " + id));
    }

    // El emisor escrito como 2 queda como 0,002 en SI y se ve 2 al reabrir;
    // "Ruta" muestra el camino desde el embalse y cierra la ventana.
    void NudoEmisorYRuta()
    {
        TEntorno e;
        e.Red();
        {
            TFOReditarNodo v(e.gui, "J");
            QCOMPARE(v.windowTitle(), QString("Editar Nodo J"));
            // Three columns, and row 0 holds the ID, which is read-only.
            QCOMPARE(v.Grilla()->columnCount(), 3);
            QCOMPARE(v.Grilla()->item(0, 0)->text(), QString("ID"));
            QVERIFY(!(v.Grilla()->item(0, 1)->flags() & Qt::ItemIsEditable));
            v.show();
            v.SetValor("Coeficiente_Emisor", "2");
            v.Boton("Aceptar")->click();
            QCOMPARE(v.result(), int(QDialog::Accepted));
        }
        // The 2 typed into the window is stored as 0.002, a factor of 1/1000, and reopening shows
        // 2 again.
        QCOMPARE(e.gui.GetRed().GetNodo("J")->GetCoeficienteEmisor(), 0.002);
        TFOReditarNodo otra(e.gui, "J");
        QCOMPARE(otra.Valor("Coeficiente_Emisor"), QString("2"));

        // A static calculation is run before Ruta is pressed.
        e.gui.CalcularEstatico();
        TFOReditarNodo ruta(e.gui, "J");
        ruta.show();
        ruta.Boton("Ruta")->click();
        QVERIFY(!ruta.isVisible());
        // The message gives the node count and then the IDs from the reservoir to J.
        QCOMPARE(e.Textos().back(), std::string("Num = 3\nR\nJ1\nJ"));
    }

    // VRP en un tubo de 100 m: 150 se rechaza con el mensaje, nada se escribe y
    // la ventana cierra; 100 se acepta.
    void PosicionDeLaVRP()
    {
        TEntorno e;
        e.Red();
        e.fachada.AddValvula("VRP", "T2");
        {
            TFOREditarVRP v(e.gui, "T2");
            QCOMPARE(v.windowTitle(), QString("Editar Válvula T2"));
            v.show();
            v.SetValor("POS_VALVULA", "150");
            v.Boton("Aceptar")->click();
            // The window closes even though 150 is outside 0 to 100.
            QVERIFY(!v.isVisible());
        }
        QCOMPARE(e.Textos().back(),
                 std::string("La posición de la válvula debe estar entre 0 y 100"));
        // The position is still the 50 that it had after AddValvula: the rejected value was not
        // written.
        QCOMPARE(e.gui.GetRed().GetTubo("T2")->ComoValvula()->GetPosicion(), 50.0);
        TFOREditarVRP v(e.gui, "T2");
        v.SetValor("POS_VALVULA", "100");
        v.SetValor("ESTADO", "CERRADO");
        v.Aceptar();
        QCOMPARE(e.gui.GetRed().GetTubo("T2")->ComoValvula()->GetPosicion(), 100.0);
        // With ESTADO set to CERRADO the pipe's state reads false.
        QVERIFY(!e.gui.GetRed().GetTubo("T2")->GetEstado());
    }

    // Bomba sin curva: "Faltan puntos"; con Q 10, 50, 100 se ven los tres
    // puntos sobre la curva que usará el cálculo (la parábola por ellos, desde
    // caudal 0), y el eje de caudales la abarca.
    void CurvaDeLaBomba()
    {
        TEntorno e;
        e.Red();
        e.fachada.AddBomba("T1");
        TFOREditarBomba v(e.gui, "T1");
        v.show();
        const char* filas[][2] = {{"Q1", "10"}, {"Q2", "50"}, {"Q3", "0"},
                                  {"H1", "60"}, {"H2", "50"}, {"H3", "0"}};
        for (const auto& f : filas)
        {
            v.SetValor(f[0], f[1]);
        }
        // Q3 = 0 and H3 = 0 give only two usable points, so no series is drawn.
        QVERIFY(v.FaltanPuntos()->isVisible());
        QVERIFY(v.Grafica()->series().isEmpty());

        v.SetValor("Q3", "100");
        v.SetValor("H3", "30");
        QVERIFY(!v.FaltanPuntos()->isVisible());
        QCOMPARE(v.Grafica()->series().size(), 2);
        auto* curva = qobject_cast<QLineSeries*>(v.Grafica()->series().at(0));
        auto* puntos = qobject_cast<QScatterSeries*>(v.Grafica()->series().at(1));
        QVERIFY(curva != nullptr && puntos != nullptr);
        QCOMPARE(puntos->count(), 3);
        QVERIFY(curva->count() > 10);
        QCOMPARE(curva->at(0).x(), 0.0);
        // La parábola por los tres puntos: h = 185/3 − 0.15·q − q²/600.
        const auto h = [](double q)
        {
            // Check at the three points: h(10) = 61.667 − 1.5 − 0.167 = 60, h(50) = 61.667 − 7.5 −
            // 4.167 = 50 and h(100) = 61.667 − 15 − 16.667 = 30.
            return 185.0 / 3.0 - 0.15 * q - q * q / 600.0;
        };
        for (const QPointF& p : curva->points())
        {
            // The tolerance is 1e-4 on the head.
            QVERIFY(std::fabs(p.y() - h(p.x())) < 1e-6 * 100.0);
        }
        auto* eje = qobject_cast<QValueAxis*>(v.Grafica()->axes(Qt::Horizontal).front());
        QCOMPARE(eje->titleText(), QString("Caudal"));
        // The flow axis reaches from 0 or below up to at least 100, so it covers the curve from
        // zero flow to the last point.
        QVERIFY(eje->min() <= 0.0);
        QVERIFY(eje->max() >= 100.0);
        QCOMPARE(qobject_cast<QValueAxis*>(v.Grafica()->axes(Qt::Vertical).front())->titleText(),
                 QString("Cabeza"));
    }
};

QTEST_MAIN(TFOREditoresTest)
#include "TFOREditoresTest.moc"
