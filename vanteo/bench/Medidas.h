#pragma once

// Medidas comunes de los bancos: tiempo transcurrido, memoria del proceso y el
// nombre de los nudos de las mallas generadas.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace bench
{
using Reloj = std::chrono::steady_clock;

inline double Segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// Pico de memoria residente del proceso, MB.
inline long MemoriaMaximaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024; // ru_maxrss en KB en Linux
}

// Memoria residente de ahora, MB (−1 si no se puede leer).
inline long MemoriaActualMB()
{
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
    {
        if (linea.rfind("VmRSS:", 0) == 0)
        {
            return std::atol(linea.c_str() + 6) / 1024;
        }
    }
    return -1;
}

inline std::string Nudo(int fila, int columna)
{
    return "N" + std::to_string(fila) + "_" + std::to_string(columna);
}
} // namespace bench
