// Banco de medida de las bases de datos: guarda la red generada del banco del
// archivo de red (30 000 y 300 000 nudos) en SQLite (papel de Access) y en
// Firebird incrustado (papel de InterBase), la vuelve a abrir y la guarda como
// .vnt. Imprime, para el .vnt y para cada base de datos, los tiempos de guardar
// y abrir, las filas por segundo, el tamaño del archivo, el pico de memoria de
// cada fase, la firma de lo leído y si el .vnt escrito desde lo leído es
// idéntico byte a byte al original (lo que comprueba el orden de las filas).
// Los tiempos dependen de la carga de la máquina.
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TInterBaseConcreteDB.h"
#include "bench/RedGenerada.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using bench::MemoriaMaximaMB;
using bench::Reloj;
using bench::Segundos;

// Tiempo de procesador del proceso (todos sus hilos, el motor de Firebird incluido).
double Procesador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Pone a cero el pico de memoria residente del proceso (Linux).
void ReiniciarPico()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Pico de memoria residente desde el último reinicio (MB), de /proc/self/status.
std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Filas de datos de un .vnt: las líneas menos las cuatro de cada una de las 42 tablas.
long FilasVnt(const std::string& texto)
{
    long lineas = 0;
    for (const char c : texto)
    {
        lineas += c == '\n' ? 1 : 0;
    }
    return lineas - 4 * 42;
}

double MB(const std::string& ruta)
{
    return static_cast<double>(fs::file_size(ruta)) / (1024.0 * 1024.0);
}

struct TTipo
{
    const char* nombre;
    const char* plantilla;
    void (*crear)(const std::string&);
    void (TDao::*guardar)(const std::string&,
                          const std::string&,
                          const std::string&,
                          const std::string&,
                          const TContenidoRed&);
    std::unique_ptr<TDocumentoRed> (TDao::*cargar)(const std::string&,
                                                   const std::string&,
                                                   const std::string&);
};

void Medir(int filas, int columnas, const fs::path& dir)
{
    std::printf("\n=== %d nudos ===\n", filas * columnas);
    TDocumentoRed original;
    bench::Generar(original, filas, columnas);
    std::printf("Red: %s\n", bench::Firma(original).c_str());

    TDao dao;
    const std::string vnt = (dir / "red.vnt").string();
    ReiniciarPico();
    auto t0 = Reloj::now();
    double c0 = Procesador();
    dao.SaveToTextFile(vnt, original.Contenido());
    const double guardarVnt = Segundos(t0);
    const double cpuGuardarVnt = Procesador() - c0;
    const long picoGuardarVnt = MemoriaMaximaMB();
    const std::string texto = Leer(vnt);
    const long filasRed = FilasVnt(texto);
    ReiniciarPico();
    t0 = Reloj::now();
    c0 = Procesador();
    dao.CargarRed(vnt);
    const double abrirVnt = Segundos(t0);
    const double cpuAbrirVnt = Procesador() - c0;
    std::printf(
        ".vnt      : guardar %6.2f s (procesador %.2f s), abrir %6.2f s (procesador %.2f s), "
        "%ld filas (%.0f y %.0f filas/s), %.1f MB, pico %ld / %ld MB\n",
        guardarVnt, cpuGuardarVnt, abrirVnt, cpuAbrirVnt, filasRed, filasRed / guardarVnt,
        filasRed / abrirVnt, MB(vnt), picoGuardarVnt, MemoriaMaximaMB());

    const TTipo tipos[] = {{"SQLite   ", "VanteoAcD.dll", &TAccessConcreteDB::CrearBaseDeDatos,
                            &TDao::SaveToAccessDB, &TDao::CargarRedAccess},
                           {"Firebird ", "VanteoIbD.dll", &TInterBaseConcreteDB::CrearBaseDeDatos,
                            &TDao::SaveToInterBaseDB, &TDao::CargarRedInterBase}};
    for (const TTipo& tipo : tipos)
    {
        const std::string plantilla = (dir / tipo.plantilla).string();
        if (!fs::exists(plantilla))
        {
            tipo.crear(plantilla);
        }
        const std::string base = (dir / (std::string("red_") + tipo.plantilla)).string();
        fs::remove(base);
        ReiniciarPico();
        t0 = Reloj::now();
        c0 = Procesador();
        (dao.*tipo.guardar)(base, plantilla, "", "", original.Contenido());
        const double guardar = Segundos(t0);
        const double cpuGuardar = Procesador() - c0;
        const long picoGuardar = MemoriaMaximaMB();
        ReiniciarPico();
        t0 = Reloj::now();
        c0 = Procesador();
        const auto leida = (dao.*tipo.cargar)(base, "", "");
        const double abrir = Segundos(t0);
        const double cpuAbrir = Procesador() - c0;
        const long picoAbrir = MemoriaMaximaMB();
        t0 = Reloj::now();
        (dao.*tipo.guardar)(base, plantilla, "", "", leida->Contenido());
        const double guardarOtraVez = Segundos(t0);
        const std::string vuelta = (dir / "vuelta.vnt").string();
        dao.SaveToTextFile(vuelta, leida->Contenido());
        std::printf("%s: guardar %6.2f s (procesador %.2f s, %.0f filas/s; otra vez sobre la "
                    "misma base %.2f s), abrir %6.2f s (procesador %.2f s, %.0f filas/s), %.1f MB, "
                    "pico %ld / %ld MB\n",
                    tipo.nombre, guardar, cpuGuardar, filasRed / guardar, guardarOtraVez, abrir,
                    cpuAbrir, filasRed / abrir, MB(base), picoGuardar, picoAbrir);
        std::printf("           firma leída: %s; .vnt idéntico byte a byte: %s\n",
                    bench::Firma(*leida).c_str(), Leer(vuelta) == texto ? "sí" : "NO");
        fs::remove(base);
        fs::remove(vuelta);
    }
    fs::remove(vnt);
}
} // namespace

// Sin argumentos mide 30 000 y 300 000 nudos; con argumentos, esos números de
// nudos (múltiplos de 600).
int main(int argc, char* argv[])
{
    std::vector<int> nudos = {30000, 300000};
    if (argc > 1)
    {
        nudos.clear();
        for (int i = 1; i < argc; ++i)
        {
            nudos.push_back(std::atoi(argv[i]));
        }
    }
    const fs::path dir =
        fs::temp_directory_path() / ("vanteo_bench_bd_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    try
    {
        for (const int n : nudos)
        {
            Medir(std::max(1, n / 600), 600, dir);
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << "bench_bases_datos: " << e.what() << std::endl;
        fs::remove_all(dir);
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}
