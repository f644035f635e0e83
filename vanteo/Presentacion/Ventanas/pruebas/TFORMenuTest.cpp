// La ventana principal sin pantalla: botones y paneles, clics sintéticos en el
// mapa, abrir, calcular y la ventana "Tiempos", con un controlador y una
// fachada propios y las preguntas contestadas por la prueba.
#include "Presentacion/Ventanas/TFORMenu.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TForImportar.h"
#include "Presentacion/Ventanas/TForMaxMin.h"
#include "Presentacion/Ventanas/TForTiempos.h"
#include "Presentacion/Ventanas/TVistaMapa.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <deque>
#include <memory>

namespace
{
class TPreguntasPrueba : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return Sacar(archivos);
    }

    std::optional<std::string> ArchivoGuardar(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return Sacar(archivos);
    }

    std::optional<int> Elegir(const std::string& t, const std::vector<std::string>&) override
    {
        hechas.push_back(t);
        return 0;
    }

    std::optional<std::string> Texto(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return std::string("Marca");
    }

    bool Confirmar(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return confirmar;
    }

    std::optional<bool> SiNoCancelar(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return guardar;
    }

    std::deque<std::optional<std::string>> archivos;
    std::vector<std::string> hechas;
    bool confirmar = false;
    std::optional<bool> guardar; // cancelar

private:
    static std::optional<std::string> Sacar(std::deque<std::optional<std::string>>& c)
    {
        if (c.empty())
        {
            return std::nullopt;
        }
        auto r = c.front();
        c.pop_front();
        return r;
    }
};

struct TEntorno
{
    TEntorno()
    {
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        ventana.resize(1000, 700);
        ventana.show();
        expuesta = QTest::qWaitForWindowExposed(&ventana);
    }

    QPoint Pixel(double x, double y) const
    {
        const TPuntoVista p = gui.GetTransformacion().AVista(x, y);
        return QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }

    void Clic(double x, double y)
    {
        QTest::mouseClick(ventana.GetMapa(), Qt::LeftButton, {}, Pixel(x, y));
    }

    bool expuesta = false;
    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
    TPreguntasPrueba preguntas;
    TFORMenu ventana{gui, &preguntas};
};
} // namespace

class TFORMenuTest : public QObject
{
    Q_OBJECT

private slots:

    void VentanaBotonesYPaneles()
    {
        TEntorno e;
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
        QVERIFY(e.ventana.minimumWidth() == 740 && e.ventana.minimumHeight() == 360);
        for (const char* nombre : {"BtnNuevo", "BtnAbrir", "BtnSalvar", "BtnHidraulica",
                                   "BtnNormal", "BtnZoomOut", "BtnXY", "BtnDiseno"})
        {
            QVERIFY2(e.ventana.Accion(nombre) != nullptr, nombre);
        }
        QVERIFY(e.ventana.Accion("BtnNormal")->isChecked());
        QVERIFY(!e.ventana.Accion("BtnCalidad")->isEnabled());
        QVERIFY(!e.ventana.Accion("BtnTimes")->isEnabled());
        // Las ventanas de otras partes están, apagadas y con una nota.
        QVERIFY(!e.ventana.Accion("BtnGrupos")->isEnabled());
        QVERIFY(e.ventana.Accion("BtnGrupos")->toolTip().contains("todavía no está disponible"));
        QCOMPARE(e.ventana.Panel(0)->width(), 250);
        QCOMPARE(e.ventana.Panel(1)->width(), 650);
        QCOMPARE(e.ventana.Panel(2)->width(), 88);
        QCOMPARE(e.ventana.Panel(1)->text(),
                 QString("NODO.DEMANDA_BASE(m^3/s)  ::  EMBALSE.LGH(Metros)  ::  "
                         "TUBO.DIAMETRO(Metros)"));
        QCOMPARE(e.ventana.Panel(2)->text(), QString("00:00"));
        // "Tabla" sin resultados.
        e.ventana.Accion("Tabla")->trigger();
        QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                 QString("Hay que calcular la Hidráulica de la red para ver los resultados"));
    }

    // Clics sintéticos: dos nudos, un tubo con un vértice; el puntero escribe
    // la posición en el primer panel.
    void ClicsEnElMapa()
    {
        TEntorno e;
        e.gui.SetExtensionVista({0, 1000, 0, 1000});
        e.ventana.GetMapa()->Repintar();
        e.ventana.Accion("BtnNodo")->trigger();
        e.Clic(100, 100);
        e.Clic(900, 900);
        QCOMPARE(e.gui.GetRed().GetCountNodos(), 2);
        e.ventana.Accion("BtnTubo")->trigger();
        e.Clic(100, 100);
        e.Clic(500, 200);
        e.Clic(900, 900);
        QCOMPARE(e.gui.GetRed().GetCountTubos(), 1);
        QCOMPARE(e.gui.GetRed().GetCountVertices(), 1);
        const QPoint puntero = e.Pixel(250, 750);
        QTest::mouseMove(e.ventana.GetMapa(), puntero);
        QCOMPARE(e.ventana.Panel(0)->text(), QString::fromStdString(e.gui.GetTextoPosicion(
                                                 {double(puntero.x()), double(puntero.y())})));
        QVERIFY(e.ventana.Panel(0)->text().startsWith("[X = 25"));
        // Esc abandona el tubo a medias antes de cerrar nada.
        e.Clic(100, 100);
        QVERIFY(e.gui.Dibujando());
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(!e.gui.Dibujando());
        QVERIFY(e.ventana.isVisible());
        // Con cambios, Esc pregunta si se guardan; cancelar no cierra.
        e.ventana.Accion("BtnNormal")->trigger();
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(e.ventana.isVisible());
        QCOMPARE(QString::fromStdString(e.preguntas.hechas.back()), QString("Vanteo 2007"));
        // La imagen del mapa tiene algo pintado además del blanco.
        const QImage img = e.ventana.GetMapa()->Imagen();
        bool pintado = false;
        for (int y = 0; y < img.height() && !pintado; y += 2)
        {
            for (int x = 0; x < img.width() && !pintado; x += 2)
            {
                pintado = img.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY(pintado);
    }

    // Sin cambios, Esc pide confirmación antes de cerrar.
    void EscapePideConfirmacion()
    {
        TEntorno e;
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(e.ventana.isVisible());
        e.preguntas.confirmar = true;
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(!e.ventana.isVisible());
    }

    // Abrir, período extendido de 00:00 a 12:00 cada 00:30 y "Tiempos" con 25 horas.
    void AbrirCalcularYTiempos()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007 - red-muestra.vnt"));
        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("CALCULO EXITOSO"));
        QVERIFY(e.ventana.Accion("BtnCalidad")->isEnabled());
        QVERIFY(!e.ventana.Accion("BtnTimes")->isEnabled());
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 1);

        e.fachada.SetInicio("00:00");
        e.fachada.SetDuracion("12:00");
        e.fachada.SetDelta("00:30");
        e.ventana.CorrerDinamico();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("CALCULO EXITOSO\nNúmero de Simulaciones = 25"));
        QVERIFY(e.ventana.Accion("BtnTimes")->isEnabled());
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 25);
        e.ventana.GetTiempos()->GetLista()->setCurrentRow(4);
        QCOMPARE(e.ventana.Panel(2)->text().isEmpty(), false);
        QCOMPARE(QString::fromStdString(e.gui.GetTextoTiempo()), QString("02:00"));

        // "Nuevo" deja "Tiempos" con "00:00".
        e.ventana.Accion("BtnNuevo")->trigger();
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 1);
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
    }

    // Un archivo dañado: el mensaje, la red como estaba y "Guardar Red" pide nombre.
    void AperturaFallida()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        const int nodos = e.gui.GetRed().GetCountNodos();
        e.preguntas.archivos = {std::string(DATOS_PRUEBA) + "/no-existe.vnt"};
        e.ventana.Accion("BtnAbrir")->trigger();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("No se pudo abrir el archivo "));
        QCOMPARE(e.gui.GetRed().GetCountNodos(), nodos);
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
        e.preguntas.hechas.clear();
        e.ventana.Accion("BtnSalvar")->trigger();
        QCOMPARE(e.preguntas.hechas.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(e.preguntas.hechas[0]), QString("Guardar Red"));
    }

    // Diálogos: sin fuente, "IMPORTAR" avisa; coordenadas con mínimo no menor
    // que el máximo se rechazan.
    void Dialogos()
    {
        TEntorno e;
        TForImportar importar(e.gui, e.preguntas, false, &e.ventana);
        QVERIFY(!importar.Ejecutar());
        QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                 QString("Hay que seleccionar la fuente de los Datos"));
        TForMaxMin maxmin(e.gui, &e.ventana);
        maxmin.Campo(0)->setText("500");
        maxmin.Campo(1)->setText("100");
        QVERIFY(!maxmin.Aplicar());
        maxmin.Campo(1)->setText("1500");
        QVERIFY(maxmin.Aplicar());
        QCOMPARE(e.gui.GetEjes().GetRango().xMax, 1500.0);
    }
};

QTEST_MAIN(TFORMenuTest)
#include "TFORMenuTest.moc"
