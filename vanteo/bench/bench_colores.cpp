// Banco de medida de las escalas de colores: el mapa pide un color por
// elemento en cada redibujo. 630 000 llamadas a GetColor por la fachada
// (300 000 nudos y 330 000 tubos de una red grande) con fracciones al azar,
// con una escala de franjas planas (12) y una de tramos interpolados (11).
// Cuenta además las reservas de memoria hechas durante las llamadas.
#include "Aplicacion/TControladora.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>
#include <random>
#include <vector>

namespace
{
std::size_t reservas = 0; // operator new llamados en este proceso

// Tiempo de procesador del hilo (s): no cuenta las esperas de una máquina cargada.
double SegundosCPU()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

void* operator new(std::size_t n)
{
    ++reservas;
    if (void* p = std::malloc(n == 0 ? 1 : n))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main()
{
    constexpr int llamadas = 630'000;
    constexpr int rondas = 20;
    std::mt19937 azar(2026);
    std::uniform_real_distribution<double> fraccion(0.0, 1.0);
    std::vector<double> x(llamadas);
    for (double& v : x)
    {
        v = fraccion(azar);
    }
    x[0] = 0.0;
    x[1] = 1.0;

    TControladora& c = TControladora::GetInstance();
    for (int escala : {12, 11})
    {
        c.GetEscala(escala);
        double mejor = 1e300;
        double mejorCPU = 1e300;
        double total = 0;
        long long firma = 0;
        const std::size_t reservasAntes = reservas;
        for (int r = 0; r < rondas; ++r)
        {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = SegundosCPU();
            long long suma = 0;
            for (double v : x)
            {
                suma += c.GetColor(v);
            }
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            mejor = std::min(mejor, s);
            mejorCPU = std::min(mejorCPU, SegundosCPU() - c0);
            total += s;
            firma = suma;
        }
        std::cout << "escala " << escala << ": " << llamadas << " llamadas a GetColor en "
                  << mejor * 1e3 << " ms (media " << total / rondas * 1e3 << " ms, "
                  << mejor / llamadas * 1e9 << " ns por llamada; " << mejorCPU * 1e3
                  << " ms de procesador), reservas de memoria: " << reservas - reservasAntes
                  << ", firma " << firma << "\n";
    }
    return 0;
}
