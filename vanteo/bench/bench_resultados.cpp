// Banco de medida de "RESULTADOS" (sin pantalla): abrir la ventana con la
// pestaña "Hora Fija" de una malla de 300 000 nudos llena y su gráfica
// dibujada, pintar la tabla tras ir a la última fila, ordenar por valor, una
// serie de tiempo de un período extendido de muchos pasos, memoria máxima y
// una firma (suma de la columna de valores). Los tiempos son informativos:
// dependen de la carga de la máquina.

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TTablaResultados.h"
#include "Presentacion/Ventanas/TForResultado.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"
#include "bench/Medidas.h"

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace
{
using bench::MemoriaMaximaMB;
using bench::Reloj;

// Wall-clock milliseconds since `desde`. It is printed next to CpuMs so that time spent waiting on
// a busy machine can be told apart from the process's own work.
double Ms(Reloj::time_point desde)
{
    return 1e3 * std::chrono::duration<double>(Reloj::now() - desde).count();
}

// Tiempo de CPU del proceso: la máquina puede estar cargada por otros.
double CpuMs(std::clock_t desde)
{
    // std::clock counts CPU time used by this process only. The tick difference divided by
    // CLOCKS_PER_SEC gives seconds, and the factor 1e3 turns them into milliseconds.
    return 1e3 * static_cast<double>(std::clock() - desde) / CLOCKS_PER_SEC;
}

// The ID is i*1000+j+1, so (0,0) gives "1" and (2,5) gives "2006". IDs stay distinct only while
// the grid side is at most 1000.
std::string Nudo(int i, int j)
{
    return std::to_string(i * 1000 + j + 1);
}

// Suma de la columna de valores de la tabla (como se muestra).
double Firma(const TTablaResultados& t)
{
    double s = 0.0;
    // Data rows of the table start at index 2, so the loop visits Filas() rows beginning there.
    // Column 1 holds the value, and a cell that does not read as a number adds 0.
    for (int f = 2; f < t.Filas() + 2; ++f)
    {
        s += IntentarLeerNumero(t.Celda(f, 1)).value_or(0.0);
    }
    return s;
}

// Counts the points of the chart's first series. It returns 0 when there is no series or when the
// first one is not a QLineSeries.
int PuntosGrafica(TForResultado& v)
{
    const auto series = v.Grafica()->series();
    const auto* l = series.isEmpty() ? nullptr : qobject_cast<QLineSeries*>(series.front());
    return l == nullptr ? 0 : static_cast<int>(l->count());
}

// Builds the grid through the facade and marks the variables as statically calculated. It then
// times opening the results window, switching variable, painting, sorting and copying.
void Malla(int lado)
{
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    gui.NuevaRed();
    auto t0 = Reloj::now();
    fachada.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            // Elevation varies between 10.00 and 11.00 so that sorting by value has work to do.
            // For example, i=1, j=3 gives (7+3)%101 = 10, so 10.10.
            fachada.AddNodo(Nudo(i, j), 100.0 * i, 100.0 * j, 10.0 + 0.01 * ((i * 7 + j) % 101),
                            0.001);
        }
    }
    int n = 0;
    // This single pipe joins reservoir E to node (0,0). Every grid node hangs off it through the
    // neighbour pipes below.
    fachada.AddTubo("T0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            // Each node links down and right, which gives 2·lado·(lado−1) pipes. Adding T0 gives
            // n+1; for lado 548 that is 599 513.
            if (i + 1 < lado)
            {
                fachada.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i + 1, j), 0.2, 100.0,
                                1e-4, 0.0);
            }
            if (j + 1 < lado)
            {
                fachada.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i, j + 1), 0.2, 100.0,
                                1e-4, 0.0);
            }
        }
    }
    std::printf("Malla %d x %d: %d nudos, %d tubos, hecha en %.0f ms; memoria máxima %ld MB\n",
                lado, lado, lado * lado, n + 1, Ms(t0), MemoriaMaximaMB());
    // Resultados a la vista sin calcular: la tabla lee las mismas variables.
    propios.Referencias().variables.SetCalculadoEstatico();

    t0 = Reloj::now();
    std::clock_t c0 = std::clock();
    TPreguntasFijas preguntas;
    TForResultado v(gui, preguntas);
    const double abrir = Ms(t0);
    const double abrirCPU = CpuMs(c0);
    v.resize(1100, 600);
    t0 = Reloj::now();
    c0 = std::clock();
    // Selecting "Z" in the combo refills both the table and the chart, and that refill is what
    // this step times.
    v.Variables()->setCurrentText("Z");
    const double variable = Ms(t0);
    const double variableCPU = CpuMs(c0);
    std::printf("  abrir \"RESULTADOS\" (IDs ordenados, lista de IDs, \"NODOS\" lleno con su "
                "gráfica): %.0f ms (CPU %.0f ms)\n  elegir la variable Z (tabla y gráfica de "
                "nuevo): %.0f ms (CPU %.0f ms); %d filas, %d puntos dibujados\n",
                abrir, abrirCPU, variable, variableCPU, v.GetTabla().Filas(), PuntosGrafica(v));
    t0 = Reloj::now();
    v.show();
    // Scrolling first and then grab() forces a real paint of the last rows, so the rendering cost
    // falls inside the timing.
    v.Grilla()->scrollToBottom();
    const QImage imagen = v.grab().toImage();
    std::printf("  pintar la ventana en la última fila: %.0f ms (%dx%d)\n", Ms(t0), imagen.width(),
                imagen.height());
    t0 = Reloj::now();
    v.GetTabla().OrdenarPorValor(true);
    // After the sort, row 2 is the first data row and column 0 holds its ID.
    std::printf("  ordenar por valor: %.0f ms; primera fila %s\n", Ms(t0),
                v.GetTabla().Celda(2, 0).c_str());
    t0 = Reloj::now();
    const std::string texto = v.GetTabla().TextoPortapapeles();
    std::printf("  texto del portapapeles: %.0f ms, %zu bytes\n", Ms(t0), texto.size());
    std::printf("  firma (suma de Z): %s; memoria máxima %ld MB\n",
                FormatearNumero(Firma(v.GetTabla())).c_str(), MemoriaMaximaMB());
}

void Serie(const char* red)
{
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    gui.NuevaRed();
    // A start of 00:00, a duration of 23:59 and a delta of 00:01 give a one-minute extended
    // period. The number of steps actually computed is printed from GetTiempos().
    gui.Abrir(red);
    fachada.SetInicio("00:00");
    fachada.SetDuracion("23:59");
    fachada.SetDelta("00:01");
    auto t0 = Reloj::now();
    TProgreso progreso;
    gui.CalcularDinamico(&progreso);
    std::printf("Serie de tiempo (red de muestra, %zu pasos): período extendido %.0f ms\n",
                gui.GetTiempos().size(), Ms(t0));
    TPreguntasFijas preguntas;
    TForResultado v(gui, preguntas);
    // The radio button switches the window to time-series mode, so ElegirID then fills one row per
    // instant for N33.
    v.Serie()->click();
    t0 = Reloj::now();
    v.ElegirID("N33");
    std::printf("  serie de N33 con su gráfica: %.1f ms; %d filas, %d puntos; firma %s\n", Ms(t0),
                v.GetTabla().Filas(), PuntosGrafica(v),
                FormatearNumero(Firma(v.GetTabla())).c_str());
}
} // namespace

int main(int argc, char* argv[])
{
    // An overwrite flag of 0 keeps any platform already set in the environment. This must run
    // before QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication aplicacion(argc, argv);
    TNotificadorRegistro mensajes;
    // Installs the message registry for the whole run; the collected messages are printed at the
    // end.
    const TNotificadorTemporal instalado(mensajes);
    // atoi returns 0 for text that is not a number. Any side of 1 or less therefore falls back to
    // 548.
    const int lado = argc > 1 ? std::atoi(argv[1]) : 548;
    Malla(lado > 1 ? lado : 548);
    Serie(RED_MUESTRA);
    for (const auto& m : mensajes.Mensajes())
    {
        std::printf("  mensaje: %s\n", m.texto.c_str());
    }
    return 0;
}
