// Banco de medida del mapa sobre una malla de 300 000 nudos y unos 600 000
// tubos: construcción de los índices espaciales, búsqueda por clic (media de
// muchos clics al azar, comparada en una muestra con el recorrido de la lista
// entera), lista de dibujo de la vista entera y de una vista de cerca, y
// memoria máxima. Los tiempos son informativos: dependen de la carga.

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TEmbalse.h"
#include "Logica/TMapaRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TVista.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/THerramientaMapa.h"
#include "Presentacion/TLienzoMapa.h"
#include "Presentacion/Ventanas/PintorMapa.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TArco.h"
#include "Vertice/TUnion.h"
#include "bench/Medidas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace
{
using bench::MemoriaActualMB;
using bench::MemoriaMaximaMB;
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

// Búsqueda de un nudo recorriendo la lista, como se hacía antes del índice.
int NodoRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    // Positions run from 1 to GetCountNodos(). The first node within tolerance wins, not the
    // nearest, and -1 means none. This matches how the index result is compared further down.
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        const TNodo* n = red.GetNodo(i);
        // The distance is measured in view units, after transforming the node's map coordinates,
        // so tol is in pixels whatever the zoom.
        if (std::hypot(t.VistaX(n->GetX()) - p.x, t.VistaY(n->GetY()) - p.y) <= tol)
        {
            return i;
        }
    }
    return -1;
}

// Results of one batch of random clicks: mean microseconds per lookup, hit counts and a firma that
// keeps the results in use.
struct TMedidaClics
{
    double microsNodo = 0.0;
    double microsTubo = 0.0;
    // Sum of every returned position, with -1 for misses, so it changes if any lookup gives a
    // different answer.
    long firma = 0;
    int aciertosNodo = 0;
    int aciertosTubo = 0;
};

TMedidaClics Clics(const TRed& red, const TVista& vista, double tol, int n)
{
    std::mt19937_64 azar(16);
    std::uniform_real_distribution<double> ux(0.0, vista.ancho);
    std::uniform_real_distribution<double> uy(0.0, vista.alto);
    // All clicks are drawn before the clock starts, so random number generation is not counted in
    // the lookup time.
    std::vector<TPuntoVista> clics(static_cast<std::size_t>(n));
    for (auto& c : clics)
    {
        c = {ux(azar), uy(azar)};
    }
    TMedidaClics m;
    auto t0 = Reloj::now();
    for (const auto& c : clics)
    {
        const int i = red.BuscarNodo(vista.transformacion, tol, c);
        m.firma += i;
        // The bool converts to 0 or 1, counting only clicks that found something.
        m.aciertosNodo += i != -1;
    }
    // The total seconds are turned into microseconds per click; for example, 0.4 s over 200 000
    // clicks gives 2 us.
    m.microsNodo = 1e6 * Segundos(t0) / n;
    t0 = Reloj::now();
    for (const auto& c : clics)
    {
        const int i = red.BuscarTubo(vista.transformacion, tol, c);
        m.firma += i;
        m.aciertosTubo += i != -1;
    }
    m.microsTubo = 1e6 * Segundos(t0) / n;
    return m;
}

// Builds the draw list for a view several times and prints the mean milliseconds; the sizes
// printed come from the last build.
void Dibujo(const char* nombre, const TRed& red, const TVista& vista, int repeticiones)
{
    TListaDibujo l;
    const auto t0 = Reloj::now();
    for (int r = 0; r < repeticiones; ++r)
    {
        // Each pass assigns over the previous list, so the timing includes replacing its contents.
        l = red.GetMapa().GetListaDibujo(vista);
    }
    std::printf("  lista de dibujo, %s: %.2f ms; %zu nudos, %zu tubos%s\n", nombre,
                1e3 * Segundos(t0) / repeticiones, l.nodos.size(), l.tubos.size(),
                l.adelgazada ? " (con nivel de detalle)" : "");
}
} // namespace

int BancoIndices()
{
    // 548 × 548 = 300 304 nodes, set 100 m apart on both axes.
    constexpr int lado = 548; // 300 304 nudos
    std::printf("Malla %d x %d (%d nudos) a 100 m\n", lado, lado, lado * lado);
    TRed red("malla", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            red.AddNodo(Nudo(i, j), 100.0 * i, 100.0 * j, 10.0, 0.001);
        }
    }
    // Each node gets a tube down and a tube right when a neighbour exists. That makes 2 × 548 ×
    // 547 = 599 512 tubes, plus T0 from the reservoir.
    int n = 0;
    red.AddTubo("T0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            if (i + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i + 1, j), 0.2, 100.0, 1e-4,
                            0.0);
            }
            if (j + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i, j + 1), 0.2, 100.0, 1e-4,
                            0.0);
            }
        }
    }
    std::printf("  %d nudos, %d tubos; memoria máxima con la red: %ld MB\n", red.GetCountNodos(),
                red.GetCountTubos(), MemoriaMaximaMB());

    // The three indices are built in separate timed steps, so that the click timings below do not
    // include their construction.
    auto t0 = Reloj::now();
    red.GetGrafo().IndiceUniones();
    const double tUniones = Segundos(t0);
    t0 = Reloj::now();
    red.GetGrafoVertices().IndicePoligonales();
    const double tTubos = Segundos(t0);
    t0 = Reloj::now();
    // The result is thrown away; the call is only there to make the node list build its index.
    red.BuscarNodo({}, 1.0, {0.0, 0.0}); // índice de la lista de nudos
    const double tNudos = Segundos(t0);
    std::printf("  construcción de índices: uniones %.0f ms, tubos %.0f ms, nudos %.0f ms; "
                "memoria máxima: %ld MB\n",
                1e3 * tUniones, 1e3 * tTubos, 1e3 * tNudos, MemoriaMaximaMB());

    // The extent covers the whole mesh plus the reservoir at (-100, -100). The full view fits it
    // into 1000 × 800 with a margin of 10.
    const TExtension extension{-100.0, 100.0 * (lado - 1), -100.0, 100.0 * (lado - 1)};
    const TVista entera{TTransformacion::Ajustar(extension, 1000.0, 800.0, 10.0), 1000.0, 800.0};
    // A 4000 × 3200 m window at 100 m spacing holds about 40 × 32 nodes, giving a close view with
    // few elements.
    const TExtension barrio{20000.0, 24000.0, 20000.0, 23200.0}; // 40 x 32 nudos
    const TVista cerca{TTransformacion::Ajustar(barrio, 1000.0, 800.0), 1000.0, 800.0};
    constexpr int kClics = 200000;
    for (const auto& [nombre, vista] :
         {std::pair{"vista entera", entera}, {"vista de cerca", cerca}})
    {
        const TMedidaClics m = Clics(red, vista, 5.0, kClics);
        std::printf("  clic (%s, tolerancia 5 px, %d clics): nudo %.2f us, tubo %.2f us; "
                    "aciertos %d / %d; firma %ld\n",
                    nombre, kClics, m.microsNodo, m.microsTubo, m.aciertosNodo, m.aciertosTubo,
                    m.firma);
    }

    // Muestra frente al recorrido de la lista entera.
    std::mt19937_64 azar(7);
    // Both coordinates are drawn from 0 to 800, so the sample only covers the left 800 columns of
    // the 1000-wide view.
    std::uniform_real_distribution<double> u(0.0, 800.0);
    int iguales = 0;
    constexpr int kMuestra = 200;
    t0 = Reloj::now();
    for (int k = 0; k < kMuestra; ++k)
    {
        const TPuntoVista c{u(azar), u(azar)};
        // A match means both searches give the same position, or both give -1. The linear search
        // returns the first node in list order, so this also checks that the index picks the same
        // one when several are in range.
        iguales += NodoRecorriendo(red, entera.transformacion, 5.0, c)
                   == red.BuscarNodo(entera.transformacion, 5.0, c);
    }
    std::printf("  recorrido de la lista (lo de antes): %.2f ms por clic; %d de %d clics dan lo "
                "mismo que el índice\n",
                1e3 * Segundos(t0) / kMuestra, iguales, kMuestra);

    Dibujo("vista entera", red, entera, 5);
    Dibujo("vista de cerca", red, cerca, 200);
    std::printf("  memoria máxima al final: %ld MB\n", MemoriaMaximaMB());
    // The exit code is 1 if any sampled click differs between the linear search and the index.
    return iguales == kMuestra ? 0 : 1;
}

namespace
{
// Memoria residente actual (VmRSS) en MB.
// Lienzo de 1280 x 1024 píxeles pintado en una imagen.
class TLienzoImagen : public TLienzoMapa
{
public:
    // The fixed size matches the 1280 × 1024 QImage painted in BancoVentana and the range of the
    // random clicks there.
    int GetAncho() const override { return 1280; }

    int GetAlto() const override { return 1024; }

    // Nothing is done here because every repaint in the benchmark goes through Redibujo, which
    // paints the plan into the image itself.
    void Repintar() override {}
};

// Plan de la vista actual pintado en una imagen; devuelve los milisegundos
// (y los del plan solo en plano).
double Redibujo(const TControlGUI& gui, QImage& imagen, TPlanDibujo& plan, double* plano = nullptr)
{
    // One clock covers both building the plan and painting it. When plano is given, it also gets
    // the time of the plan alone, taken before painting starts.
    const auto t0 = Reloj::now();
    plan = gui.Plan();
    if (plano != nullptr)
    {
        *plano = 1e3 * Segundos(t0);
    }
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    PintarPlan(p, plan);
    // The painter is ended before timing stops, so the time includes finishing the painting into
    // the image.
    p.end();
    return 1e3 * Segundos(t0);
}

// La ventana del mapa sobre la rejilla de bench_gradiente (lado x lado nudos,
// unos 2 · lado² tubos): abrir el .vnt, construir el modelo, recolorear,
// redibujar (entera, 1 % del área, tras desplazar), clics y un alta con redibujo.
void BancoVentana(int lado)
{
    // Resident memory is read before the network exists, so the final report can show how much the
    // network and model added.
    const long memoriaInicial = MemoriaActualMB();
    const std::string archivo = (std::filesystem::temp_directory_path()
                                 / ("vanteo_bench_mapa_" + std::to_string(lado) + ".vnt"))
                                    .string();
    {
        // The document only lives inside this block, so its network is freed after saving and does
        // not add to the memory measured while the window model is open.
        TDocumentoRed d;
        TRed& r = *d.red;
        r.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
        for (int i = 0; i < lado; ++i)
        {
            for (int j = 0; j < lado; ++j)
            {
                r.AddNodo(Nudo(i, j), 100.0 * i, 100.0 * j, 10.0 + 0.01 * ((i * 7 + j) % 97),
                          0.001);
            }
        }
        int n = 0;
        r.AddTubo("T0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
        for (int i = 0; i < lado; ++i)
        {
            for (int j = 0; j < lado; ++j)
            {
                if (i + 1 < lado)
                {
                    r.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i + 1, j), 0.2, 100.0,
                              1e-4, 0.0);
                }
                if (j + 1 < lado)
                {
                    // n is increased first so the diameter can use it, which cycles between 0.10
                    // and 0.29 over every 20 tubes.
                    ++n;
                    r.AddTubo("T" + std::to_string(n), Nudo(i, j), Nudo(i, j + 1),
                              0.1 + 0.01 * (n % 20), 100.0, 1e-4, 0.0);
                }
            }
        }
        // Vértices cada cien tubos y una marca cada mil nudos.
        for (int k = 1; k <= n; k += 100)
        {
            const TTubo* t = r.GetTubo("T" + std::to_string(k));
            r.AddVertice("V" + std::to_string(k), t->GetID(), t->GetXMedio() + 10.0,
                         t->GetYMedio() + 10.0, 0.0);
        }
        for (int k = 0; k < lado * lado; k += 1000)
        {
            // k % lado gives the column and k / lado the row, so marks follow the node rows; for
            // example, with lado 173, k = 1000 lands at (5 × 100, 5 × 100).
            r.AddMarca("M" + std::to_string(k), "Marca " + std::to_string(k), 100.0 * (k % lado),
                       100.0 * (k / lado));
        }
        TDao().SaveToTextFile(archivo, d.Contenido());
    }

    TNotificadorRegistro mensajes;
    const TNotificadorTemporal instalado(mensajes);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    TLienzoImagen lienzo;
    gui.SetLienzo(&lienzo);
    fachada.NuevaRed();

    auto t0 = Reloj::now();
    // This timing covers reading the file and building the window model from it.
    gui.Abrir(archivo);
    const double tAbrir = Segundos(t0);
    std::filesystem::remove(archivo);
    const TRed& red = gui.GetRed();
    std::printf("Ventana del mapa: %d nudos, %d tubos, %d vértices, %d marcas (1280 x 1024)\n",
                red.GetCountNodos(), red.GetCountTubos(), red.GetCountVertices(),
                red.GetCountMarcas());
    std::printf("  abrir el .vnt y construir el modelo: %.2f s\n", tAbrir);

    t0 = Reloj::now();
    gui.DibujarRed();
    const double tColores = 1e3 * Segundos(t0);
    std::printf("  recolorear (valores y colores, sin geometría): %.0f ms\n", tColores);

    // The image size matches TLienzoImagen, so the plan and the painting cover the same 1280 ×
    // 1024 pixels.
    QImage imagen(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    TPlanDibujo plan;
    // This first repaint is not timed, so the view indices are built before the full-view repaint
    // is measured.
    Redibujo(gui, imagen, plan); // índices de la vista ya construidos
    double tPlan = 0.0;
    const double tEntera = Redibujo(gui, imagen, plan, &tPlan);
    std::printf("  redibujo de la red entera: %.0f ms, %.0f ms de ellos el plan (%zu elementos, "
                "adelgazado %s, firma de colores %llu)\n",
                tEntera, tPlan, plan.elementos, plan.adelgazado ? "sí" : "no",
                static_cast<unsigned long long>(plan.sumaColores));

    TEjesMapa& ejes = gui.GetEjes();
    // Scaling by 10 about the centre shows one tenth of the width and one tenth of the height,
    // which is 1 % of the area.
    ejes.Escalar({640.0, 512.0}, 10.0, false); // 1 % del área
    const double tCerca = Redibujo(gui, imagen, plan);
    std::printf("  redibujo del 1 %% del área: %.1f ms (%zu elementos, %zu rótulos)\n", tCerca,
                plan.elementos, plan.rotulos.size());
    ejes.Desplazar(120.0, 80.0, false);
    const double tDesplazar = Redibujo(gui, imagen, plan);
    std::printf("  redibujo tras desplazar: %.1f ms (%zu elementos)\n", tDesplazar, plan.elementos);

    // The axes are reset to the whole network before the clicks. The next two lookups are not
    // timed, so any index they build is in place first.
    gui.AjustarEjes();
    gui.BuscarNodo({1.0, 1.0}, 5.0); // índices ya construidos
    gui.BuscarTubo({1.0, 1.0}, 5.0);
    constexpr int kClics = 10000;
    std::mt19937_64 azar(23);
    std::uniform_real_distribution<double> ux(0.0, 1280.0);
    std::uniform_real_distribution<double> uy(0.0, 1024.0);
    double total = 0.0;
    double maximo = 0.0;
    int aciertos = 0;
    for (int k = 0; k < kClics; ++k)
    {
        const TPuntoVista c{ux(azar), uy(azar)};
        const auto t = Reloj::now();
        // Each timed click runs a node search and a tube search, and each one that finds something
        // adds 1 to aciertos.
        aciertos += gui.BuscarNodo(c, 5.0) != -1;
        aciertos += gui.BuscarTubo(c, 5.0) != -1;
        const double s = Segundos(t);
        total += s;
        maximo = std::max(maximo, s);
    }
    std::printf(
        "  clic (nudo y tubo, 5 px, %d clics): media %.1f us, máximo %.1f us; aciertos %d\n",
        kClics, 1e6 * total / kClics, 1e6 * maximo, aciertos);

    TPreguntasFijas preguntas = TPreguntasFijas::Descartando();
    preguntas.eleccion = 0;
    // Un clic de "Seleccionar Objeto" (la búsqueda de lo que hay bajo el
    // cursor y el texto de la selección, sin editores) con la red entera en la
    // vista, donde casi todo clic cae sobre un nudo, y al 1 % del área, donde
    // casi todos caen en un tubo o en vacío.
    const auto seleccion = CrearHerramienta("BtnNormal", gui, preguntas);
    // The lambda keeps using the same random generator, so the clicks at 1 % of the area differ
    // from those on the whole network.
    const auto clicsSeleccion = [&](const char* vista)
    {
        constexpr int kClicsSeleccion = 2000;
        double suma = 0.0;
        double peor = 0.0;
        for (int k = 0; k < kClicsSeleccion; ++k)
        {
            const TPuntoVista c{ux(azar), uy(azar)};
            const auto t = Reloj::now();
            seleccion->Clic(c);
            const double s = Segundos(t);
            suma += s;
            peor = std::max(peor, s);
        }
        std::printf("  clic de selección (%s, %d px, %d clics): media %.1f us, máximo %.1f us\n",
                    vista, gui.GetAjustes().tamanoNodo, kClicsSeleccion,
                    1e6 * suma / kClicsSeleccion, 1e6 * peor);
    };
    clicsSeleccion("red entera");
    // This zoom matches the one used for the 1 % repaint, so the selection clicks run on the same
    // view.
    ejes.Escalar({640.0, 512.0}, 10.0, false);
    clicsSeleccion("1 % del área");
    gui.AjustarEjes();

    const auto nodo = CrearHerramienta("BtnNodo", gui, preguntas);
    t0 = Reloj::now();
    // This timing covers adding the node by a click at the centre of the canvas and the repaint
    // that follows.
    ClicMapa(gui, nodo.get(), {640.5, 512.5});
    Redibujo(gui, imagen, plan);
    std::printf("  alta de un nudo con un clic y redibujo: %.0f ms (%d nudos)\n",
                1e3 * Segundos(t0), gui.GetRed().GetCountNodos());
    std::printf("  memoria: %ld MB residentes con la red y el modelo (%ld MB al empezar), "
                "máxima del proceso %ld MB\n",
                MemoriaActualMB(), memoriaInicial, MemoriaMaximaMB());
    // lienzo is declared after gui, so it is destroyed first. Clearing the pointer here stops gui
    // from holding a canvas that no longer exists.
    gui.SetLienzo(nullptr);
}
} // namespace

// bench_mapa               índices y ventana con 30 000 y 300 000 nudos
// bench_mapa ventana LADO  sólo la ventana, con LADO x LADO nudos
int main(int argc, char* argv[])
{
    // The offscreen platform lets QGuiApplication and QPainter run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    // This resets numeric formatting so printf writes decimals with a point, whatever locale is in
    // place.
    std::setlocale(LC_NUMERIC, "C");
    // With "ventana LADO", only the window benchmark runs, and it always returns 0.
    if (argc == 3 && std::strcmp(argv[1], "ventana") == 0)
    {
        BancoVentana(std::atoi(argv[2]));
        return 0;
    }
    // The result of the index check is kept and returned after both window runs, so a mismatch
    // still fails the program.
    const int r = BancoIndices();
    BancoVentana(173); // 29 929 nudos
    BancoVentana(548); // 300 304 nudos
    return r;
}
