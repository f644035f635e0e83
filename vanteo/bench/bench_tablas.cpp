// "Editar Red" sobre una rejilla grande (lado x lado nudos con IDs de texto,
// unos 2 · lado² tubos con IDs enteros), sin pantalla: hacer la pestaña de nudos y la de tubos,
// pintar tras saltar a la última fila, grabar 1 000 ediciones, copiar la pestaña de tubos al
// portapapeles, la memoria y una firma (la suma de la columna DIAMETRO tal como la muestra la
// tabla).
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TTablaEdicion.h"
#include "Presentacion/Ventanas/TFOREditarRed.h"
#include "Presentacion/Ventanas/TModeloTablaRed.h"
#include "bench/Medidas.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTableView>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace
{
using bench::MemoriaActualMB;
using bench::MemoriaMaximaMB;
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

// Pipe IDs are plain integers "0", "1", …, unlike the text node IDs. Vertical pipes all have
// diameter 0.2, while horizontal ones cycle from 0.10 to 0.29.
void Generar(TRed& r, int lado)
{
    r.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            // The (i*7+j)%97 term spreads elevations over 10.00–10.96.
            r.AddNodo(Nudo(i, j), 100.0 * i, 100.0 * j, 10.0 + 0.01 * ((i * 7 + j) % 97), 0.001);
        }
    }
    int n = 0;
    r.AddTubo("0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            if (i + 1 < lado)
            {
                r.AddTubo(std::to_string(++n), Nudo(i, j), Nudo(i + 1, j), 0.2, 100.0, 1e-4, 0.0);
            }
            if (j + 1 < lado)
            {
                // n is incremented before the call so that the ID and the diameter use the same n.
                // For example, n=2 gives ID "2" and diameter 0.12.
                ++n;
                r.AddTubo(std::to_string(n), Nudo(i, j), Nudo(i, j + 1), 0.1 + 0.01 * (n % 20),
                          100.0, 1e-4, 0.0);
            }
        }
    }
}

// Muestra la pestaña y la pinta; devuelve los segundos.
double MostrarPestana(TFOREditarRed& v, int pestana)
{
    const auto t0 = Reloj::now();
    v.Pestanas()->setCurrentIndex(pestana);
    // processEvents runs the deferred work of the tab switch, so building the tab is counted
    // before the repaint.
    QApplication::processEvents();
    v.repaint();
    return Segundos(t0);
}

double PintarFinal(QTableView* vista)
{
    const auto t0 = Reloj::now();
    vista->scrollToBottom();
    QApplication::processEvents();
    vista->viewport()->repaint();
    return Segundos(t0);
}

void Banco(int lado)
{
    TNotificadorRegistro mensajes;
    const TNotificadorTemporal instalado(mensajes);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    fachada.NuevaRed();
    TRed& red = fachada.GetControlRed().GetRedActual();
    auto t0 = Reloj::now();
    Generar(red, lado);
    const double tGenerar = Segundos(t0);
    std::printf("red de %d nudos y %d tubos (generada en %.2f s)\n", red.GetListaNodos().Count(),
                red.GetListaTubos().Count(), tGenerar);

    // La tabla sola (orden por ID), sin la vista.
    t0 = Reloj::now();
    {
        // The block scope destroys the table at once. The time covers building it sorted by ID
        // plus freeing it.
        const TTablaEdicion sola(fachada, "TUBO");
    }
    std::printf("  tabla TUBO sin vista: %.3f s\n", Segundos(t0));

    // Differences of current memory attribute growth to each tab separately.
    const long memoriaAntes = MemoriaActualMB();
    t0 = Reloj::now();
    TFOREditarRed v(gui);
    v.resize(1000, 700);
    v.show();
    QApplication::processEvents();
    const double tAbrir = Segundos(t0);
    // Index 1 is the nodes tab and 2 is the pipes tab; the window opens on reservoirs.
    const double tNudos = MostrarPestana(v, 1);
    const double tFinNudos = PintarFinal(v.Vista("NODO"));
    const long memoriaNudos = MemoriaActualMB();
    const double tTubos = MostrarPestana(v, 2);
    const double tFinTubos = PintarFinal(v.Vista("TUBO"));
    const long memoriaTubos = MemoriaActualMB();
    std::printf("  abrir (EMBALSES): %.3f s\n", tAbrir);
    std::printf("  pestaña NODOS: %.3f s; a la última fila y pintar: %.3f s; +%ld MB\n", tNudos,
                tFinNudos, memoriaNudos - memoriaAntes);
    std::printf("  pestaña TUBOS: %.3f s; a la última fila y pintar: %.3f s; +%ld MB\n", tTubos,
                tFinTubos, memoriaTubos - memoriaNudos);

    // 1 000 diámetros editados repartidos por la tabla, a través del modelo.
    TModeloTablaRed* tubos = v.Modelo("TUBO");
    TTablaEdicion& tabla = tubos->GetTabla();
    const int filas = tabla.CountFilas();
    // The step spreads the edits over the whole table. For 599 513 rows the step is 599, so the 1
    // 000 edits end at row 599 001. With fewer than 1 000 rows the step is 1 and the edits stop at
    // the last row.
    const int paso = std::max(filas / 1000, 1);
    t0 = Reloj::now();
    int editadas = 0;
    for (int f = 0; f < filas && editadas < 1000; f += paso, ++editadas)
    {
        // Column 3 is DIAMETRO, the same column the signature reads. FilaModelo maps a table row
        // to its model row.
        tubos->setData(tubos->index(TModeloTablaRed::FilaModelo(f), 3), "0.25", Qt::EditRole);
    }
    const double tEditar = Segundos(t0);
    t0 = Reloj::now();
    const bool grabado = v.Aplicar();
    const double tGrabar = Segundos(t0);
    std::printf("  %d ediciones: %.3f s; grabar: %.3f s (%s)\n", editadas, tEditar, tGrabar,
                grabado ? "bien" : "con fallos");

    t0 = Reloj::now();
    const bool copiado = v.CopiarAlPortapapeles();
    const double tCopiar = Segundos(t0);
    std::printf("  copiar TUBOS al portapapeles: %.3f s (%lld caracteres, %s)\n", tCopiar,
                static_cast<long long>(QGuiApplication::clipboard()->text().size()),
                copiado ? "bien" : "falló");

    double firma = 0.0;
    for (int f = 0; f < filas; ++f)
    {
        // The signature reads column 3 back as displayed text, so the edited 0.25 values are
        // included.
        firma += LeerNumero(tabla.Texto(f, 3));
    }
    std::printf("  firma (suma de DIAMETRO): %s\n", FormatearNumero(firma).c_str());
    std::printf("  memoria: actual %ld MB, máxima %ld MB\n", MemoriaActualMB(), MemoriaMaximaMB());
}
} // namespace

// bench_tablas        300 304 nudos (lado 548)
// bench_tablas LADO   LADO x LADO nudos
int main(int argc, char* argv[])
{
    // Unlike setenv with overwrite 0, qputenv replaces any value already set for the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    // Set after QApplication so that numbers are written and read with a decimal point whatever
    // the environment's locale is.
    std::setlocale(LC_NUMERIC, "C");
    Banco(argc >= 2 ? std::max(std::atoi(argv[1]), 2) : 548);
    return 0;
}
