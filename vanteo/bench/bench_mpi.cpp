// Banco de medida de vanteo_mpi: el diseño genético de Hanói repartido con 1, 2
// y 3 procesos bajo mpirun (los núcleos de la máquina repartidos entre los
// procesos, como hilos de cada uno). Imprime cálculos hidráulicos por segundo, el tiempo de
// intercambio por generación (envío de genes y espera de las presiones que no es cálculo de ningún
// proceso) y una firma del archivo de los mejores, que debe ser la misma con cualquier número de
// procesos.
//
//   bench_mpi [generaciones] [población]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::string Leer(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

double NumeroTras(const std::string& texto, const std::string& marca)
{
    const std::size_t p = texto.rfind(marca);
    return p == std::string::npos ? -1.0 : std::atof(texto.c_str() + p + marca.size());
}

unsigned long long Firma(const std::string& s)
{
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : s)
    {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}
} // namespace

int main(int argc, char* argv[])
{
    const int generaciones = argc > 1 ? std::atoi(argv[1]) : 100;
    const int poblacion = argc > 2 ? std::atoi(argv[2]) : 100;
    const fs::path hanoi = fs::path(REDES_REFERENCIA) / "Hanoi.inp";
    if (!fs::exists(hanoi))
    {
        std::printf("bench_mpi: no está %s; nada que medir\n", hanoi.c_str());
        return 0;
    }
    const fs::path raiz = fs::temp_directory_path() / ("bench_mpi_" + std::to_string(::getpid()));
    std::printf("Diseño genético de Hanói, población %d, %d generaciones, SPARSE_SOLVER\n",
                poblacion, generaciones);
    std::printf("%8s %14s %14s %22s %18s\n", "procesos", "cálculos", "cálculos/s",
                "intercambio/gen (ms)", "firma");
    for (int n = 1; n <= 3; ++n)
    {
        const fs::path dir = raiz / std::to_string(n) / "run";
        fs::create_directories(dir);
        {
            std::ofstream g(dir / "guion.mcl", std::ios::binary);
            g << "IMPORTAR\tINP\t" << hanoi.string() << "\r\n"
              << "SET_ECUACION_FRICC\tHAZEN-WILLIAMS\r\n"
              << "SET_PRESMIN_DISENO\t30\r\n"
              << "SET_OPCIONES_AG\tSPARSE_SOLVER\t20070101\r\n"
              << "DISENO_AG\t" << poblacion << "\t" << generaciones
              << "\t0.05\t100\tVERDADERO\tVERDADERO\t6\r\n"
              << "REPORT_AG\tmejores.txt\r\n";
        }
        const std::string orden =
            "cd '" + dir.string()
            + "' && OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 VANTEO_MPI_TIEMPOS=1 "
              "'"
            + MPIEXEC + "' --oversubscribe --mca btl self,vader"
            + " --mca btl_vader_single_copy_mechanism none --bind-to none -x VANTEO_MPI_TIEMPOS "
              "-np "
            + std::to_string(n) + " '" + VANTEO_MPI + "' red guion.mcl > salida.txt 2> errores.txt";
        if (std::system(orden.c_str()) != 0)
        {
            std::printf("%8d  falló: %s\n", n, Leer(dir / "errores.txt").c_str());
            continue;
        }
        const std::string registro = Leer(dir.parent_path() / "MCL_LOG.txt");
        const double calculos = NumeroTras(registro, "Simulaciones Hidráulicas = ");
        const double ms = NumeroTras(registro, "Tiempo de Cálculo = ");
        const double intercambio =
            NumeroTras(Leer(dir / "errores.txt"), "intercambio por generación: ");
        std::printf("%8d %14.0f %14.0f %22.3f %18llx\n", n, calculos,
                    ms > 0 ? calculos / (ms / 1000.0) : 0.0, intercambio,
                    Firma(Leer(dir / "mejores.txt")));
    }
    fs::remove_all(raiz);
    return 0;
}
