// Las dos vistas en 3D con un contexto OpenGL (pantalla virtual, plataforma
// xcb): órdenes, alturas, rotación, imagen del gráfico y archivo PNG. Sin
// pantalla (plataforma offscreen) sólo corre el caso sin contexto.
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/PintorLeyenda.h"
#include "Presentacion/Ventanas/TFORMapa3D.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TForTopografia3D.h"
#include "Presentacion/Ventanas/TGrafico3D.h"

#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QSurface3DSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <dlfcn.h>

namespace
{
class TPreguntasArchivo : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<std::string> ArchivoGuardar(const std::string& t, const std::string&) override
    {
        hechas.push_back(t);
        return archivo;
    }

    std::optional<int> Elegir(const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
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

    std::optional<std::string> archivo;
    std::vector<std::string> hechas;
};

// Una red pequeña: la extensión va de (100, 200) a (300, 400) y el nudo A
// está en (xmín + 5, ymín + 7) con Z 50.
struct TEntorno
{
    TEntorno()
    {
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        fachada.AddEmbalse("R", 100, 200, 80, 90);
        fachada.AddNodo("A", 105, 207, 50, 0.01);
        fachada.AddNodo("B", 300, 400, 40, 0.01);
        fachada.AddNodo("C", 300, 200, 10, 0.01);
        fachada.AddNodo("D", 200, 300, 25, 0.01);
        fachada.AddTubo("1", "R", "A", 0.3, 100, 0.1, 0);
        fachada.AddTubo("2", "A", "B", 0.2, 100, 0.1, 0);
        fachada.AddTubo("3", "A", "C", 0.1, 100, 0.1, 0);
        fachada.AddTubo("4", "C", "D", 0.15, 100, 0.1, 0);
        fachada.AddVertice("V1", "2", 105, 400, 0);
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
    TPreguntasArchivo preguntas;
};

bool ConPantalla()
{
    return QGuiApplication::platformName() == "xcb";
}

// Colores distintos de una imagen (hasta un tope).
int Colores(const QImage& imagen)
{
    QSet<QRgb> vistos;
    for (int y = 0; y < imagen.height(); y += 3)
    {
        for (int x = 0; x < imagen.width(); x += 3)
        {
            vistos.insert(imagen.pixel(x, y));
            if (vistos.size() > 200)
            {
                return int(vistos.size());
            }
        }
    }
    return int(vistos.size());
}
} // namespace

class Vistas3DQtTest : public QObject
{
    Q_OBJECT

private slots:

    void SinContexto()
    {
        if (ConPantalla())
        {
            QSKIP("con contexto OpenGL");
        }
        TEntorno e;
        TForTopografia3D v(e.gui, &e.preguntas);
        v.show();
        QVERIFY(!v.GetGrafico()->Listo());
        QVERIFY(v.findChild<QLabel*>("AvisoSinContexto") != nullptr);
        QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                 QString("No se pudo iniciar la vista en 3D"));
        // Las órdenes siguen sin gráfico.
        v.Accion("Zoom In")->trigger();
        v.Accion("Animar Rotando a la derecha")->trigger();
        QVERIFY(!v.GetGrafico()->Rotando());

        // La ventana principal crea "Topografía 3D" oculta y enciende las
        // entradas de las dos vistas; mostrarla sin contexto sólo avisa.
        TEntorno otro;
        TFORMenu menu(otro.gui, &otro.preguntas);
        QVERIFY(menu.GetTopografia() != nullptr);
        QVERIFY(!menu.GetTopografia()->isVisible());
        QVERIFY(menu.GetMapa3D() == nullptr);
        QVERIFY(menu.Accion("BtnTopografia")->isEnabled());
        QVERIFY(menu.Accion("BtnGraficas3D")->isEnabled());
        otro.mensajes.Limpiar();
        menu.Accion("BtnGraficas3D")->trigger();
        QVERIFY(menu.GetMapa3D() != nullptr && menu.GetMapa3D()->isVisible());
        QCOMPARE(QString::fromStdString(otro.mensajes.Mensajes().at(0).texto),
                 QString("No se pudo iniciar la vista en 3D"));
    }

    void OrdenesDelMapa3D()
    {
        if (!ConPantalla())
        {
            QSKIP("sin pantalla: no hay contexto OpenGL");
        }
        TEntorno e;
        TFORMapa3D v(e.gui, &e.preguntas);
        QCOMPARE(v.windowTitle(), QString("Vista en 3D de la Red y las Propiedades de los Nodos"));
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.GetGrafico()->Listo());
        Q3DSurface* g = v.GetGrafico()->GetGrafico();
        // La serie de la superficie, las mallas de tubos y nudos y el rótulo
        // del embalse (el mapa rotula los embalses): nunca un objeto por
        // elemento.
        QCOMPARE(v.GetGrafico()->GetObjetos(), 4);
        QCOMPARE(g->axisX()->max(), 200.0f);
        QCOMPARE(g->axisZ()->max(), 200.0f);

        for (int i = 0; i < 3; ++i)
        {
            v.Accion("Zoom In")->trigger();
        }
        QCOMPARE(e.gui.GetVista3D().GetZoomEntero(), 133);
        QCOMPARE(g->scene()->activeCamera()->zoomLevel(), 133.0f);
        v.Accion("Zoom Extend")->trigger();
        QCOMPARE(g->scene()->activeCamera()->zoomLevel(), 100.0f);

        // Transparencia: 97 → 99, a 98 nada, a 1 no baja.
        int& t = e.gui.GetAjustes().transparencia;

        const struct
        {
            int inicial;
            const char* orden;
            int final;
        } casos[] = {{97, "Aumentar transparencia de la Superficie", 99},
                     {98, "Aumentar transparencia de la Superficie", 98},
                     {1, "Disminuir Transparencia de la superficie", 1},
                     {40, "Disminuir Transparencia de la superficie", 38}};

        for (const auto& c : casos)
        {
            t = c.inicial;
            v.Accion(c.orden)->trigger();
            QCOMPARE(t, c.final);
        }

        // Velocidad: 20 ms → cuatro "Aumentar la Velocidad" dan 0.
        for (int i = 0; i < 4; ++i)
        {
            v.Accion("Aumentar la Velocidad")->trigger();
        }
        QCOMPARE(e.gui.GetVista3D().GetRetardo(), 0);

        // Superficie de la variable Z de los nudos sobre la red plana.
        const QImage sinSuperficie = v.GetGrafico()->Imagen(QSize(400, 300));
        v.GetVariables()->setCurrentText("Z");
        emit v.GetVariables()->textActivated("Z");
        QVERIFY(v.windowTitle().startsWith("NODO.Z("));
        v.Accion("Mostrar/Ocultar Superficie")->trigger();
        QVERIFY(e.gui.GetVista3D().superficie);
        QVERIFY(g->seriesList().at(0)->isVisible());
        QCOMPARE(g->seriesList().at(0)->dataProxy()->rowCount(), 26);
        QVERIFY(g->axisY()->max() >= 80.0f); // la superficie llega a la cota del embalse
        const QImage conSuperficie = v.GetGrafico()->Imagen(QSize(400, 300));
        QVERIFY(!conSuperficie.isNull());
        QVERIFY(Colores(conSuperficie) > 20);
        QVERIFY(conSuperficie != sinSuperficie);

        // Curvas de nivel en lugar de la superficie: una malla más.
        v.Accion("Mostrar/Ocultar Superficie")->trigger();
        v.Accion("Mostrar/Ocultar Curvas de Nivel")->trigger();
        QVERIFY(!g->seriesList().at(0)->isVisible());
        QCOMPARE(v.GetGrafico()->GetObjetos(), 5);

        // La leyenda (tubos, nudos coloreados y curvas), junto al gráfico y en su imagen;
        // "Ley" la quita de los dos.
        auto* panel = v.findChild<TPanelLeyenda*>();
        QVERIFY(panel != nullptr && panel->isVisible());
        QCOMPARE(panel->GetLeyendas().size(), std::size_t(3));
        QVERIFY(QString::fromStdString(panel->GetLeyendas().back().titulo)
                    .startsWith("Superficie: Cota"));
        const QImage conLeyenda = v.GetGrafico()->Imagen(QSize(400, 300));
        v.Accion("Mostrar/Ocultar la Leyenda de Colores")->trigger();
        QVERIFY(!panel->isVisible());
        const QImage sinLeyenda = v.GetGrafico()->Imagen(QSize(400, 300));
        const QSize tamano = TamanoLeyendas(panel->GetLeyendas());
        const QRect caja(400 - 8 - tamano.width(), 300 - 8 - tamano.height(), tamano.width(),
                         tamano.height());
        QVERIFY(conLeyenda.copy(caja) != sinLeyenda.copy(caja));
        v.Accion("Mostrar/Ocultar la Leyenda de Colores")->trigger();

        // "Guardar imagen": un PNG legible, con ".png" añadido.
        QTemporaryDir carpeta;
        e.preguntas.archivo = carpeta.filePath("mapa3d").toStdString();
        v.Accion("Guardar imagen")->trigger();
        QImage leida(carpeta.filePath("mapa3d.png"));
        QVERIFY(!leida.isNull());
        QVERIFY(leida.width() > 100);
    }

    void RotacionSeDetieneAlCerrar()
    {
        if (!ConPantalla())
        {
            QSKIP("sin pantalla: no hay contexto OpenGL");
        }
        TEntorno e;
        TFORMapa3D v(e.gui, &e.preguntas);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        TGrafico3D* g = v.GetGrafico();
        const double inicial = g->GetAngulo();
        v.Accion("Animar Rotando a la derecha")->trigger();
        QVERIFY(g->Rotando());
        QTRY_VERIFY(g->GetAngulo() != inicial);
        // Sin OpenGL gira de diez en diez y oculta las paredes.
        v.Accion("Open GL/Normal")->trigger();
        v.Accion("Animar Rotando a la izquierda")->trigger();
        QVERIFY(!g->GetGrafico()->activeTheme()->isBackgroundEnabled());
        v.close();
        QVERIFY(!g->Rotando());
        QVERIFY(!e.gui.GetVista3D().Rotando());
        QVERIFY(g->GetGrafico()->activeTheme()->isBackgroundEnabled());
        const double quieto = g->GetAngulo();
        QTest::qWait(100);
        QCOMPARE(g->GetAngulo(), quieto);
    }

    void TopografiaALaCota()
    {
        if (!ConPantalla())
        {
            QSKIP("sin pantalla: no hay contexto OpenGL");
        }
        TEntorno e;
        TForTopografia3D v(e.gui, &e.preguntas);
        QCOMPARE(v.windowTitle(), QString("Topografía 3D"));
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        Q3DSurface* g = v.GetGrafico()->GetGrafico();
        QVERIFY(g != nullptr);
        // Eje de alturas de la cota más baja (C, 10) a la del embalse (80).
        QCOMPARE(g->axisY()->min(), 10.0f);
        QCOMPARE(g->axisY()->max(), 80.0f);
        QCOMPARE(v.GetGrafico()->GetObjetos(), 4);
        QVERIFY(Colores(v.GetGrafico()->Imagen(QSize(400, 300))) > 5);

        // Gira de grado en grado también sin OpenGL, y las paredes se quedan.
        v.Accion("OpenGL Si/No")->trigger();
        v.Accion("Mostrar/Ocultar Paredes")->trigger();
        QVERIFY(!g->activeTheme()->isBackgroundEnabled());
        v.Accion("Mostrar/Ocultar Paredes")->trigger();
        const float inicial = g->scene()->activeCamera()->xRotation();
        v.Accion("Animar Rotando a la izquierda")->trigger();
        QVERIFY(g->activeTheme()->isBackgroundEnabled());
        QTRY_VERIFY(g->scene()->activeCamera()->xRotation() != inicial);
        v.Accion("Detener la animación")->trigger();
        QVERIFY(!v.GetGrafico()->Rotando());

        // Se redibuja al mostrarse otra vez: un nudo nuevo más alto.
        v.hide();
        e.fachada.AddNodo("E", 250, 250, 120, 0.01);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(g->axisY()->max(), 120.0f);
    }
};

// El controlador OpenGL de Mesa se descarga al terminar y sus fugas quedarían
// sin módulo; cargado aquí para siempre, las supresiones de LSan lo reconocen.
int main(int argc, char* argv[])
{
    for (const char* ruta : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    {
        dlopen(ruta, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    QApplication aplicacion(argc, argv);
    Vistas3DQtTest pruebas;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&pruebas, argc, argv);
}

#include "Vistas3DQtTest.moc"
