// Ventanas de grupos, buscador, vértices y "Degradé" sobre una red grande (Qt
// sin pantalla): tiempo de abrir el buscador en "TUBO", el editor de vértices,
// "GRUPOS" con un grupo de todos los nudos, pasar todos los nudos a la
// elección de "NUEVO GRUPO BASE" y recalcular los cortes de "Degradé".
//
//   bench_ventanas_elementos [nudos] [vertices]   (300000 y 100000 por omisión)
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Logica/TRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TForBrowser.h"
#include "Presentacion/Ventanas/TForGrupo.h"
#include "Presentacion/Ventanas/TForNuevoGrupo.h"
#include "Presentacion/Ventanas/TFormEditarVertice.h"
#include "Presentacion/Ventanas/TPaginaDegrade.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Runs the callable once and returns its elapsed time in seconds from the monotonic steady clock,
// so a change of the system clock during a run cannot skew the figure.
template <class F> double Segundos(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

int main(int argc, char** argv)
{
    // This must run before QApplication is built so that Qt picks the offscreen platform and the
    // windows can be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A node count below 10 is raised to 10, and atoi gives 0 for text that is not a number, so a
    // bad first argument also yields 10 nodes; a negative vertex count becomes 0.
    const int nudos = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300000;
    const int vertices = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100000;
    QApplication app(argc, argv);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    gui.NuevaRed();

    // Una cadena de nudos con IDs numéricos desordenados y un tubo entre
    // cada dos; los vértices, dos por tubo desde el principio.
    const double t0 = Segundos(
        [&]
        {
            TRed& r = gui.GetRed();
            for (int i = 0; i < nudos; ++i)
            {
                // The product is taken in long long so that i times 7919 cannot overflow int for
                // large counts. With 10 nodes, i = 1 gives ID 9 and i = 2 gives ID 8.
                const int k = static_cast<int>((static_cast<long long>(i) * 7919) % nudos);
                r.AddNodo(std::to_string(k), k, k % 100, k % 37, 0.001);
            }
            for (int i = 1; i < nudos; ++i)
            {
                // Tube Ti joins the nodes whose IDs are the numbers i-1 and i, which chains
                // nudos-1 tubes.
                r.AddTubo("T" + std::to_string(i), std::to_string(i - 1), std::to_string(i), 0.2,
                          100.0, 1e-4, 0.0);
            }
            for (int v = 0; v < vertices; ++v)
            {
                // Two consecutive vertices share a tube, cycling over T1 to T(nudos-1). With 10
                // nodes, v = 16 and v = 17 fall on T9, and v = 18 wraps back to T1.
                const int t = 1 + (v / 2) % (nudos - 1);
                r.AddVertice("V" + std::to_string(v), "T" + std::to_string(t), t + 0.3,
                             v % 2 == 0 ? 1.0 : 2.0, 0.0);
            }
        });
    std::printf("red: %d nudos, %d tubos, %d vértices (%.2f s)\n", nudos, nudos - 1, vertices, t0);

    TForBrowser buscador(gui, {});
    // The browser is built outside the lambda, so only Abrir is timed.
    const double tBuscador = Segundos([&] { buscador.Abrir(); });
    std::printf("Buscador en \"TUBO\" (%lld IDs):            %.3f s\n",
                static_cast<long long>(buscador.Buscador().GetLista().size()), tBuscador);
    buscador.close();

    double tVertices = 0;
    {
        // The editor is a local of the lambda, so the measured time covers both its construction
        // and its destruction.
        tVertices = Segundos([&] { TFormEditarVertice v(gui, {}); });
    }
    std::printf("Editar Vertices:                           %.3f s\n", tVertices);

    std::vector<std::string> todos;
    todos.reserve(std::size_t(nudos));
    for (int i = 0; i < nudos; ++i)
    {
        todos.push_back(std::to_string(i));
    }
    const double tGrupo =
        Segundos([&] { fachada.NewGrupoPorElementos("G", "todos", todos, "NODO"); });
    std::printf("grupo de %d nudos (núcleo):              %.3f s\n", nudos, tGrupo);
    // The time covers building and destroying the groups window while the network holds the group
    // of every node.
    const double tGrupos = Segundos([&] { TForGrupo g(gui); });
    std::printf("GRUPOS con el grupo de %d miembros:      %.3f s\n", nudos, tGrupos);

    TForNuevoGrupo nuevo(gui);
    // The classification is set before timing starts. The button is then looked up by its object
    // name.
    nuevo.Clasificacion()->setCurrentText("DETERMINADA");
    const double tTodos = Segundos([&] { nuevo.findChild<QPushButton*>("TODOS")->click(); });
    std::printf("NUEVO GRUPO BASE, pasar todos (%zu):     %.3f s\n",
                nuevo.Listas().Elegidos().size(), tTodos);
    const double tVolver = Segundos(
        [&]
        {
            // Every chosen item is selected first so that VOLVER moves all of them back.
            nuevo.Elegidos()->selectAll();
            nuevo.findChild<QPushButton*>("VOLVER")->click();
        });
    std::printf("NUEVO GRUPO BASE, devolver todos:          %.3f s\n", tVolver);

    TPreguntasFijas preguntas;
    TPaginaDegrade degrade(gui, preguntas);
    degrade.Variable()->setCurrentText("Z");
    // Two untimed clicks come first, so the timed click measures adding the third section, as the
    // printed label says.
    for (int i = 0; i < 2; ++i)
    {
        degrade.Boton("Concatenar")->click();
    }
    const double tDegrade = Segundos([&] { degrade.Boton("Concatenar")->click(); });
    std::printf("Degradé, un tramo más (3 tramos):         %.3f s\n", tDegrade);
    return 0;
}
