// Banco de medida del archivo de red: guarda y vuelve a abrir una malla
// generada de 300 000 nudos (tubos horizontales en cada fila y verticales cada
// diez columnas, un embalse, un tanque, válvulas, una bomba, patrones, emisores,
// vértices y marcas) con unidades que no son las internas. Imprime los tiempos,
// el tamaño del archivo, el pico de memoria (VmHWM) tras cada fase y una firma
// de lo leído para ver que la carga devolvió la misma red.
#include "Comun/NumeroTexto.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "bench/RedGenerada.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using bench::Segundos;

// Pico de memoria residente del proceso (kB), de /proc/self/status.
long PicoMemoriaKB()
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

} // namespace

int main()
{
    using bench::Firma;
    using bench::Generar;
    constexpr int filas = 500;
    constexpr int columnas = 600; // 300 000 nudos
    const std::string archivo =
        (std::filesystem::temp_directory_path() / "vanteo_bench_archivo_red.vnt").string();

    auto t0 = std::chrono::steady_clock::now();
    TDocumentoRed original;
    Generar(original, filas, columnas);
    std::cout << "Red generada en " << Segundos(t0) << " s: " << Firma(original) << "\n";
    std::cout << "  VmHWM tras generar: " << PicoMemoriaKB() / 1024 << " MB\n";

    TDao dao;
    t0 = std::chrono::steady_clock::now();
    dao.SaveToTextFile(archivo, original.Contenido());
    const double guardar = Segundos(t0);
    std::cout << "Guardar: " << guardar << " s, "
              << std::filesystem::file_size(archivo) / (1024 * 1024) << " MB\n";
    std::cout << "  VmHWM tras guardar: " << PicoMemoriaKB() / 1024 << " MB\n";

    t0 = std::chrono::steady_clock::now();
    const auto leida = dao.CargarRed(archivo);
    const double abrir = Segundos(t0);
    std::cout << "Abrir (lectura del almacén y carga de todas las tablas): " << abrir << " s\n";
    std::cout << "  VmHWM tras abrir: " << PicoMemoriaKB() / 1024 << " MB\n";
    std::cout << "Firma leída: " << Firma(*leida) << "\n";

    const std::string copia = archivo + ".2";
    t0 = std::chrono::steady_clock::now();
    dao.SaveToTextFile(copia, leida->Contenido());
    const auto leer = [](const std::string& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    std::cout << "Guardar lo leído: " << Segundos(t0) << " s; archivo idéntico byte a byte: "
              << (leer(copia) == leer(archivo) ? "sí" : "no") << "\n";
    std::filesystem::remove(archivo);
    std::filesystem::remove(copia);
    return 0;
}
