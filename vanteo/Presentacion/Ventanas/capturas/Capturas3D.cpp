/*
 * Captures the two 3D windows by copying the screen area under each window, because the 3D graphic
 * is painted apart from the widgets and a widget grab would miss it. Capturas3D needs the xcb
 * platform; on any other platform it prints how to run under a virtual X server and returns. The
 * surface flag in the controller's 3D view is on only while the map window is built and captured,
 * then off for the topography window.
 */
#include "Presentacion/Ventanas/capturas/Capturas3D.h"

#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORMapa3D.h"
#include "Presentacion/Ventanas/TForTopografia3D.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <iostream>

namespace
{
// El gráfico 3D se pinta aparte de los widgets: la imagen sale de la pantalla.
void DeLaPantalla(QWidget& w, const QString& ruta)
{
    w.move(0, 0);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
    {
        std::cerr << "La ventana no se mostró: " << ruta.toStdString() << std::endl;
    }
    // A fixed pause after exposure gives the 3D scene time to draw; the grab still runs if
    // exposure timed out.
    QTest::qWait(1500);
    // frameGeometry includes the window frame, so the copied area includes the title bar.
    const QRect r = w.frameGeometry();
    const QPixmap imagen = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    if (!imagen.save(ruta))
    {
        std::cerr << "No se pudo guardar " << ruta.toStdString() << std::endl;
    }
    w.hide();
}
} // namespace

void Capturas3D(TControlGUI& gui, const QString& carpeta)
{
    if (QGuiApplication::platformName() != "xcb")
    {
        std::cerr << "Las vistas en 3D se capturan con pantalla: xvfb-run -a -s \"-screen 0 "
                     "1280x1024x24\" env QT_QPA_PLATFORM=xcb capturas_vanteo ..."
                  << std::endl;
        return;
    }
    gui.GetVista3D().superficie = true;
    TFORMapa3D mapa(gui);
    mapa.resize(1000, 720);
    DeLaPantalla(mapa, carpeta + "/vanteo-mapa-3d.png");
    gui.GetVista3D().superficie = false;

    TForTopografia3D topografia(gui);
    topografia.resize(1000, 720);
    DeLaPantalla(topografia, carpeta + "/vanteo-topografia-3d.png");
}
