// Vistas en 3D de una red de 300 000 nudos y 300 000 tubos: tiempo de la
// escena (puntos, colores, mallas), de la superficie y de los archivos de las
// mallas, y cuántos objetos recibe el gráfico. Con pantalla (xvfb-run ... env
// QT_QPA_PLATFORM=xcb) mide además mostrar las dos ventanas con su primer
// dibujo; sin ella, sólo la parte sin ventanas.
//   bench_vistas3d [LADO [CARPETA]]   (LADO x LADO nudos, 548 por omisión; las
//                                      imágenes de las ventanas en CARPETA)
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/Ventanas/TFORMapa3D.h"
#include "Presentacion/Ventanas/TForTopografia3D.h"
#include "Presentacion/Ventanas/TGrafico3D.h"
#include "bench/Medidas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

// Malla de lado × lado nudos con cotas onduladas: tubos en cada fila y en la
// primera columna, un vértice cada cien tubos.
void Generar(const std::string& archivo, int lado)
{
    // The network is built in a document and saved as text, so that main later times opening it
    // from the file.
    TDocumentoRed d;
    TRed& r = *d.red;
    r.AddEmbalse("E", -100.0, -100.0, 150.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            // Nodes are spaced 100 m apart, and the elevation waves around 50 by up to 20.
            r.AddNodo(Nudo(i, j), 100.0 * j, 100.0 * i,
                      50.0 + 20.0 * std::sin(i * 0.05) * std::cos(j * 0.04), 0.001);
        }
    }
    // n counts the tubes after T0: lado*(lado-1) in the rows plus lado-1 down the first column.
    // For lado 548 this is 299756 + 547 = 300303, plus T0, matching 548² = 300304 nodes.
    int n = 0;
    // T0 links the reservoir E to the first node.
    r.AddTubo("T0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j + 1 < lado; ++j)
        {
            ++n;
            r.AddTubo("T" + std::to_string(n), Nudo(i, j), Nudo(i, j + 1), 0.1 + 0.01 * (n % 20),
                      100.0, 1e-4, 0.0);
        }
        if (i + 1 < lado)
        {
            r.AddTubo("T" + std::to_string(++n), Nudo(i, 0), Nudo(i + 1, 0), 0.3, 100.0, 1e-4, 0.0);
        }
    }
    // Vertices go on T1, T101, T201 and so on. For n = 300303 the last is T300301, which gives
    // 3004 vertices.
    for (int k = 1; k <= n; k += 100)
    {
        const TTubo* t = r.GetTubo("T" + std::to_string(k));
        r.AddVertice("V" + std::to_string(k), t->GetID(), t->GetXMedio() + 10.0,
                     t->GetYMedio() + 10.0, 0.0);
    }
    TDao().SaveToTextFile(archivo, d.Contenido());
}

// Builds the scene for one mode and prints its counts. Each mesh that is not empty is then written
// as OBJ to the temporary folder to time the export and measure the file size, and the file is
// deleted afterwards.
void Escena(TControlGUI& gui, TEscena3D::TModo modo, const char* nombre)
{
    const auto t0 = Reloj::now();
    const TEscena3D e = gui.Escena3D(modo);
    const double tEscena = Segundos(t0);
    std::printf("  %s: escena %.2f s; %zu nudos, %zu fuentes, %zu tramos de tubo; %zu colores%s\n",
                nombre, tEscena, e.GetNudos().size(), e.GetFuentes().size(), e.GetTramos(),
                e.GetPaleta().size(), e.GetAdelgazada() ? "; mallas adelgazadas" : "");
    const std::filesystem::path carpeta = std::filesystem::temp_directory_path();
    // The object count starts at 1 when there is a surface and adds one for each mesh that is not
    // empty. For example, a surface plus only a tube mesh gives 2.
    int objetos = e.GetSuperficie() != nullptr ? 1 : 0;
    for (const auto& [malla, clase] :
         {std::pair{&e.GetMallaNudos(), "nudos"}, std::pair{&e.GetMallaTubos(), "tubos"},
          std::pair{&e.GetMallaCurvas(), "curvas"}})
    {
        if (malla->Vacia())
        {
            continue;
        }
        ++objetos;
        // The file names are fixed per mesh class, so each call reuses the same paths. The size is
        // read before the file is removed.
        const std::filesystem::path archivo = carpeta / (std::string("bench-3d-") + clase + ".obj");
        const auto t1 = Reloj::now();
        e.EscribirOBJ(*malla, archivo);
        std::printf("    malla de %s: %zu vértices, %zu triángulos, archivo %.1f MB en %.2f s\n",
                    clase, malla->GetVertices(), malla->triangulos.size(),
                    std::filesystem::file_size(archivo) / 1e6, Segundos(t1));
        std::filesystem::remove(archivo);
    }
    std::printf("    objetos del gráfico: %d (series y mallas) y %zu rótulos\n", objetos,
                e.GetRotulos().size());
}

// Works for any window type that offers resize, show, GetGrafico, objectName and close. The
// elapsed time spans everything from show to the rendered image.
template <class Ventana> void Mostrar(Ventana& v, const char* nombre, const char* imagenes)
{
    QElapsedTimer reloj;
    reloj.start();
    v.resize(1000, 720);
    v.show();
    // Lets the newly shown window process its pending events before the image is taken, so the
    // first drawing falls inside the measured time.
    QApplication::processEvents();
    const QImage imagen = v.GetGrafico()->Imagen(QSize(800, 600));
    std::printf("  %s: mostrar, dibujar y primera imagen %.2f s (%d objetos, imagen %s)\n", nombre,
                reloj.elapsed() / 1000.0, v.GetGrafico()->GetObjetos(),
                imagen.isNull() ? "vacía" : "hecha");
    if (imagenes != nullptr && !imagen.isNull())
    {
        // The image is saved only when a folder was given and rendering produced an image. It is
        // named after the window's object name.
        imagen.save(QString(imagenes) + "/" + v.objectName() + ".png");
    }
    v.close();
}
} // namespace

int main(int argc, char* argv[])
{
    // The side is used as given. The default of 548 gives 548² = 300304 nodes.
    const int lado = argc > 1 ? std::atoi(argv[1]) : 548;
    const char* imagenes = argc > 2 ? argv[2] : nullptr; // carpeta de las imágenes
    QApplication aplicacion(argc, argv);
    // Set after QApplication is created so that C-library number formatting, including the text
    // file written by Generar, uses a point as the decimal separator whatever locale the
    // environment supplies.
    std::setlocale(LC_NUMERIC, "C");
    const std::string archivo =
        (std::filesystem::temp_directory_path() / "bench-vistas3d.vnt").string();
    Generar(archivo, lado);

    TNotificadorRegistro mensajes;
    // Collects the notifier's messages for as long as main runs; they are printed as warnings at
    // the end.
    const TNotificadorTemporal instalado(mensajes);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    auto t0 = Reloj::now();
    // The timing covers opening the generated file, which is deleted right after it is read.
    gui.Abrir(archivo);
    std::filesystem::remove(archivo);
    const TRed& red = gui.GetRed();
    std::printf("Vistas en 3D: %d nudos, %d tubos, %d vértices (abrir %.2f s)\n",
                red.GetCountNodos(), red.GetCountTubos(), red.GetCountVertices(), Segundos(t0));

    Escena(gui, TEscena3D::TModo::Topografia, "topografía");
    Escena(gui, TEscena3D::TModo::Mapa, "mapa sin superficie");
    gui.SetNodoProp("Z");
    // Each flag is switched on only for its own scene and then switched off, so that each scene
    // adds a single feature: the surface, then the curves.
    gui.GetVista3D().superficie = true;
    Escena(gui, TEscena3D::TModo::Mapa, "mapa con la superficie de Z (25 x 25)");
    gui.GetVista3D().superficie = false;
    gui.GetAjustes().superficie = true;
    Escena(gui, TEscena3D::TModo::Mapa, "mapa con las curvas de Z");
    gui.GetAjustes().superficie = false;

    // Windows are measured only on the xcb platform. On any other platform only the line saying so
    // is printed.
    if (QGuiApplication::platformName() == "xcb")
    {
        TForTopografia3D topografia(gui);
        Mostrar(topografia, "ventana Topografía 3D", imagenes);
        // The flag is left on so that the map window is shown with its surface.
        gui.GetVista3D().superficie = true;
        TFORMapa3D mapa(gui);
        Mostrar(mapa, "ventana del mapa en 3D con superficie", imagenes);
    }
    else
    {
        std::printf("  (sin pantalla: no se miden las ventanas)\n");
    }
    for (const auto& m : mensajes.Mensajes())
    {
        std::printf("  aviso: %s\n", m.texto.c_str());
    }
    return 0;
}
