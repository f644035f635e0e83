// Banco de medida del diseño de diámetros sobre redes generadas de filas ×
// columnas nudos alimentadas por un embalse en una esquina: ramificada (un
// tubo vertical sólo en la primera columna: un peine) y mallada (además uno
// vertical cada diez columnas). Imprime el tiempo de la superficie de presión
// óptima, el de DisenoSOP, los cálculos por segundo de DisenoPresionDisminuir
// (cancelado a los pocos segundos) y una firma de los resultados.
//
//   bench_diseno [nudos ...]      (por omisión 10000 y 100000)
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TControlDiseno.h"
#include "Logica/TCalidadRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "bench/Medidas.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using bench::Nudo;
using bench::Segundos;

// Returns the process's peak resident memory (VmHWM) from /proc/self/status in KB; std::stol skips
// the spaces after the label and stops at " kB". Returns -1 if the file or the line is not there.
long MemoriaMaximaKB()
{
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
    {
        if (linea.rfind("VmHWM:", 0) == 0)
        {
            return std::stol(linea.substr(6));
        }
    }
    return -1;
}

// Node (i, j) sits at x = 10j, y = 10i. Its elevation 5 + (7i + 3j) % 11 stays between 5 and 15 m,
// and its demand is 1, 2 or 3 times 1e-5.
std::unique_ptr<TRed> Generar(int filas, int columnas, bool mallada)
{
    auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E", -10, 0, 0, 120);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            red->AddNodo(Nudo(i, j), 10.0 * j, 10.0 * i, 5.0 + ((i * 7 + j * 3) % 11),
                         1e-5 * (1 + (i + j) % 3));
        }
    }
    // Pipes are numbered T1, T2, … in creation order, so T1 is always the 1 m pipe from the
    // reservoir to corner (0, 0).
    int k = 0;
    red->AddTubo("T" + std::to_string(++k), "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            if (j + 1 < columnas)
            {
                red->AddTubo("T" + std::to_string(++k), Nudo(i, j), Nudo(i, j + 1), 0.2,
                             100 + (i + j) % 7, 1e-4, 0);
            }
            // Column 0 always gets vertical pipes of 0.6 m, forming the spine of the comb. The
            // meshed network also gets 0.2 m verticals at columns 10, 20, …; with 100 columns, ten
            // columns carry verticals.
            if (i + 1 < filas && (j == 0 || (mallada && j % 10 == 0)))
            {
                red->AddTubo("T" + std::to_string(++k), Nudo(i, j), Nudo(i + 1, j),
                             j == 0 ? 0.6 : 0.2, 100, 1e-4, 0);
            }
        }
    }
    return red;
}

// Pipes are indexed from 1 to GetCountTubos().
double SumaDiametros(const TRed& red)
{
    double s = 0;
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        s += red.GetTubo(i)->GetDiametro();
    }
    return s;
}

void Medir(int nudos, bool mallada)
{
    // Builds a near-square grid: for 100000 nodes, columnas = round(316.2) = 316 and filas =
    // ceil(100000 / 316) = 317, giving 100172 nodes.
    const int columnas = static_cast<int>(std::lround(std::sqrt(static_cast<double>(nudos))));
    const int filas = (nudos + columnas - 1) / columnas;
    auto red = Generar(filas, columnas, mallada);
    TControlEstado estado;
    TControlVariable variables(estado);
    TControlCalculoHidraulico calculo;
    TControlDiseno diseno(calculo, THidraulica::Instance(), variables);
    diseno.SetPresionMinimaDiseno(15);
    std::printf("%s, %d nudos, %d tubos\n", mallada ? "mallada" : "ramificada",
                red->GetCountNodos(), red->GetCountTubos());

    // Superficie sobre la solución con los diámetros generados.
    TPreparacionSimulacion(*red).PrepararEstatico();
    // Solving, orienting the pipes and computing the minimum distances all happen before t0 is
    // taken, so only CalcularSuperficie is timed.
    calculo.Calcular(0, TCalculoRed::Vista(*red));
    red->OrientarTubos();
    TCalidadRed(*red, THidraulica::Instance()).CalcularDistanciaMinimaRed();
    int terminales = 0;
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        const TNodo* n = red->GetNodo(i);
        // A node counts as terminal when every open arc is incoming; the bool adds 0 or 1.
        terminales += n->GetArcosEntrantes().size() == n->GetArcosAbiertos().size();
    }
    auto t0 = std::chrono::steady_clock::now();
    diseno.GetPlano().CalcularSuperficie(*red, diseno.GetEcuacion());
    const double tSuperficie = Segundos(t0);
    double sumaIdeal = 0;
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        sumaIdeal += red->GetNodo(i)->GetLGHIdeal();
    }
    std::printf("  CalcularSuperficie: %.3f s (%d terminales), suma de LGH ideales %.6e\n",
                tSuperficie, terminales, sumaIdeal);

    // Diseño continuo.
    auto& solver = dynamic_cast<TCalculoSparseSolver&>(calculo.GetCalculadora()).GetSolver();
    // The difference from this count gives the symbolic analyses done inside DisenoSOP alone.
    const int analisisAntes = solver.GetAnalisis();
    t0 = std::chrono::steady_clock::now();
    const int n = diseno.DisenoSOP(*red);
    const double tSOP = Segundos(t0);
    std::printf("  DisenoSOP: %.3f s, %d cálculos, %d análisis simbólicos, suma de diámetros "
                "%.6e\n",
                tSOP, n, solver.GetAnalisis() - analisisAntes, SumaDiametros(*red));

    // Reducción por presión: se cancela a los pocos segundos.
    diseno.GetAproximer().SetRed(*red);
    diseno.GetAproximer().SiguienteComercial();
    TProgreso progreso;
    std::atomic<bool> fin{false};
    // The watcher checks every 20 ms and calls Cancelar after 5 s, or at once when fin becomes
    // true. It is joined before progreso leaves scope.
    std::thread reloj(
        [&]
        {
            const auto inicio = std::chrono::steady_clock::now();
            while (!fin && Segundos(inicio) < 5.0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            progreso.Cancelar();
        });
    t0 = std::chrono::steady_clock::now();
    bool cancelado = false;
    try
    {
        // Cancellation arrives as an ECancelado exception. The elapsed time is measured either
        // way.
        diseno.DisenoPresionDisminuir(*red, &progreso);
    }
    catch (const ECancelado&)
    {
        cancelado = true;
    }
    const double tReduccion = Segundos(t0);
    // fin is set only after the reduction returns, so the watcher stops waiting and the join does
    // not hold up the next measurement.
    fin = true;
    reloj.join();
    const int solves = calculo.GetContador();
    std::printf("  DisenoPresionDisminuir: %d cálculos en %.3f s (%.1f cálculos/s)%s\n", solves,
                tReduccion, solves / tReduccion, cancelado ? ", cancelado" : "");
    std::printf("  memoria máxima %ld KB\n", MemoriaMaximaKB());
}
} // namespace

int main(int argc, char* argv[])
{
    // Design warnings go to this record while `instalado` lives, which is the whole of main.
    TNotificadorRegistro avisos; // los avisos del diseño no van a la consola
    const TNotificadorTemporal instalado(avisos);
    std::vector<int> tamanos;
    for (int i = 1; i < argc; ++i)
    {
        // Each argument is a node count; std::stoi throws on text that is not a number.
        tamanos.push_back(std::stoi(argv[i]));
    }
    if (tamanos.empty())
    {
        tamanos = {10000, 100000};
    }
    for (int nudos : tamanos)
    {
        // Each size is measured first as a branched network, then as a meshed one. Each Medir
        // builds its own network and controllers. VmHWM is a process peak, though, so a later line
        // also reflects the larger earlier runs.
        for (bool mallada : {false, true})
        {
            Medir(nudos, mallada);
        }
    }
    return 0;
}
