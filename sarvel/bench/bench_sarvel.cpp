// Banco de medida de Sarvel: cálculo de todos los submódulos, archivo de un
// proyecto grande y red principal (caudales, diseño, comprobación, submódulo
// crítico). Imprime tiempos, memoria máxima y una firma de los resultados.
#include "Archivos/ArchivoProyecto.h"
#include "Modelo/Riego.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace
{
// Seconds elapsed since the given point on the monotonic clock, as a double, so wall-clock
// adjustments during a run cannot distort a timing.
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Peak resident memory of the whole process so far; being a maximum, each printed value also
// covers every earlier phase of the same run.
long MemoriaMaximaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives whole megabytes, truncated
    // (2047 kB prints as 1).
    return uso.ru_maxrss / 1024;
}

// Adds up the head and flow of every submodule and prints them with nine decimals, so that two
// runs can be compared for identical results and not only for similar timings.
void Firma(const Riego& r, const char* texto)
{
    double h = 0.0;
    double q = 0.0;
    for (const auto& s : r.Submodulos())
    {
        h += s.Cabeza();
        q += s.Caudal();
    }
    // The flow sum is multiplied by 1000 to print it in L/s, so the stored flows are in cubic
    // metres per second.
    std::printf("  %s firma: suma H = %.9f m, suma Q = %.9f L/s\n", texto, h, q * 1000.0);
}

void Submodulos(int cuantos)
{
    Riego r;
    TGeneracion g;
    for (int i = 0; i < cuantos; ++i)
    {
        // Places the submodules on a grid of 50 columns 200 m apart while reusing the same
        // generation settings: i = 73 lands at x = 200·23 = 4600, y = 200·1 = 200.
        g.x = 200.0 * (i % 50);
        g.y = 200.0 * (i / 50);
        r.GenerarSubmodulo(g, false);
    }
    // Only the calculation is timed; generating the submodules above is left out of the
    // measurement.
    const auto inicio = std::chrono::steady_clock::now();
    r.CalcularSubmodulos();
    const double t = Segundos(inicio);
    std::printf(
        "Submódulos por omisión (16 x 400): %d en %.3f s, %.3f ms por submódulo, memoria máxima "
        "%ld MB\n",
        cuantos, t, 1000.0 * t / cuantos, MemoriaMaximaMB());
    Firma(r, "");
}

void SubmoduloEnPendiente()
{
    // 100 laterales de 200 plantas que bajan un 3 %: el nodo crítico queda
    // aguas arriba y hace falta la búsqueda de la cabeza final.
    Riego r;
    TGeneracion g;
    g.laterales = 100;
    g.plantas = 20000;
    g.separacionPlantas = 2.0;
    g.diametroMultiple = 101.6;
    r.GenerarSubmodulo(g, false);
    // The submodule generated just above is the only one, so it sits at index 0; the reference
    // stays in use after the calculation to read its final head.
    SubModulo& s = r.GetSubModulo(0);
    for (int l = 0; l < s.NumLaterales(); ++l)
    {
        Lateral& lateral = s.GetLateral(l);
        for (int i = 1; i < lateral.NumNodos(); ++i)
        {
            // The node is copied before SetNodo rewrites it so that its x and y are written back
            // unchanged.
            const Nodo n = lateral.Nodos()[static_cast<std::size_t>(i)];
            // Node i lies i plant spacings (2 m) along the lateral, so z = -0.03·2·i is a 3 %
            // drop: node 100 ends at -6 m. Node 0 keeps its generated elevation because the loop
            // starts at 1.
            lateral.SetNodo(i, n.x, n.y, -0.03 * 2.0 * i);
        }
    }
    const auto inicio = std::chrono::steady_clock::now();
    r.CalcularSubmodulos();
    std::printf(
        "Submódulo 100 x 200 en pendiente: %.3f s, cabeza final %.6f m (hmin %.6f m), memoria "
        "máxima %ld MB\n",
        Segundos(inicio), s.CabezaFinal(), r.Hmin(), MemoriaMaximaMB());
    Firma(r, "");
}

void ArchivoGrande()
{
    // La finca más grande: 500 submódulos de 40 laterales x 100 plantas.
    Riego r;
    TGeneracion g;
    g.laterales = 40;
    g.plantas = 4000;
    for (int i = 0; i < 500; ++i)
    {
        g.x = 300.0 * (i % 25);
        g.y = 600.0 * (i / 25);
        r.GenerarSubmodulo(g, false);
    }
    const auto ruta = std::filesystem::temp_directory_path() / "bench_sarvel.svl";
    auto inicio = std::chrono::steady_clock::now();
    ArchivoProyecto::Guardar(r, ruta);
    const double guardar = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    const Riego abierto = ArchivoProyecto::Abrir(ruta);
    const double abrir = Segundos(inicio);
    // Plants are counted from the reopened project, not the one saved, so the total also checks
    // the round trip: one node per lateral is not a plant, and 500 × 40 × 100 gives 2 000 000.
    long plantas = 0;
    for (const auto& s : abierto.Submodulos())
    {
        for (const auto& l : s.Laterales())
        {
            plantas += l.NumNodos() - 1;
        }
    }
    std::printf("Proyecto de 500 x 40 x 100 (%ld plantas, %.1f MB): guardar %.3f s, abrir %.3f s, "
                "memoria máxima %ld MB\n",
                plantas, static_cast<double>(std::filesystem::file_size(ruta)) / 1e6, guardar,
                abrir, MemoriaMaximaMB());
    std::filesystem::remove(ruta);
}

void Red(int tubos)
{
    // Árbol binario de nodos de la red; de cada nodo salvo la estación cuelga
    // un submódulo (0.2 L/s, 20 m): tubos = 2·(N - 1).
    Riego r;
    // With 200 tubes, N = 101: submodules 1 to 100, network nodes 1 to 101, and two tubes for each
    // of nodes 2 to 101, which gives back 200.
    const int N = tubos / 2 + 1;
    for (int i = 1; i < N; ++i)
    {
        const int k = r.AddSubModulo(0.0015, 25.4, 0.0, 10.0 * i + 5.0, 7.0 * (i % 97));
        // Submodule results are set directly, so the network phases below are measured without
        // calculating any submodule.
        r.SetResultadoSubmodulo(k, 0.0002, 20.0);
    }
    for (int i = 1; i <= N; ++i)
    {
        // Only node 1 gets 1 as its second argument; per the comment above, that is the station,
        // the one node without a submodule.
        r.AddNodoRed(i, i == 1 ? 1 : 0, 0.0, 10.0 * i, 7.0 * (i % 97) + 3.0);
    }
    for (int i = 2; i <= N; ++i)
    {
        // The first tube joins node i to i/2, building the binary tree (2 and 3 hang from 1, 4 and
        // 5 from 2); the second joins node i to position N + i - 1, which runs from N + 1 to 2N -
        // 1.
        r.AddTuboRed(i / 2, i, 0.0, 0.0015, 4);
        r.AddTuboRed(i, N + i - 1, 0.0, 0.0015, 4);
    }
    auto inicio = std::chrono::steady_clock::now();
    const std::string mensaje = r.DisenarRed(80.0);
    const double disenar = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    r.ComprobarDiseno();
    const double comprobar = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    const TCriticoRed critico = r.BuscarSubmoduloCritico();
    const double buscar = Segundos(inicio);
    double diametros = 0.0;
    double cabezas = 0.0;
    for (const auto& t : r.Red().Tubos())
    {
        diametros += t.diametro;
    }
    // LGH is summed over positions 1 to NumPosiciones and diameters over every tube, so any change
    // in the design shows up in the printed signature.
    for (int p = 1; p <= r.NumPosiciones(); ++p)
    {
        cabezas += r.Red().GetNodo(p).lgh;
    }
    std::printf(
        "Red de %d tubos: diseño %.4f s (%s), comprobación %.4f s, submódulo crítico %.4f s, "
        "memoria máxima %ld MB\n",
        r.Red().NumTubos(), disenar, mensaje.c_str(), comprobar, buscar, MemoriaMaximaMB());
    std::printf(
        "  firma: caudal total %.6f L/s, suma de diámetros %.1f pulg, suma LGH %.6f m, crítico %d "
        "(%.6f m)\n",
        r.CaudalTotal() * 1000.0, diametros, cabezas, critico.submodulo, critico.cabeza);
}
} // namespace

int main(int argc, char* argv[])
{
    // With --corto only the smallest case of each series runs, 10 submodules and the 200-tube
    // network, and the slope and large-file phases are skipped.
    const bool corto = argc > 1 && std::string(argv[1]) == "--corto";
    for (const int n : {10, 100, 500})
    {
        if (!corto || n == 10)
        {
            Submodulos(n);
        }
    }
    if (!corto)
    {
        SubmoduloEnPendiente();
        ArchivoGrande();
    }
    for (const int p : {200, 2000, 20000})
    {
        if (!corto || p == 200)
        {
            Red(p);
        }
    }
    return 0;
}
