/*
 * Implements the congruential step and the single process-wide state behind TUnif01Persist; a
 * mutex guards every read, write-back, seeding and reset of that shared state.
 */
#include "DisenoGenetico/TUnif01Persist.h"

#include <cmath>
#include <mutex>

namespace
{
std::mutex& Cerrojo()
{
    static std::mutex m;
    return m;
}

TUniforme01::TEstado& EstadoProceso()
{
    static TUniforme01::TEstado e;
    return e;
}
} // namespace

double TUniforme01::Uniforme()
{
    // s·m recovers the previous integer state before applying a and c.
    double x = std::fmod(estado.a * estado.s * estado.m + estado.c, estado.m);
    if (x < 0.0)
    {
        x += estado.m;
    }
    estado.s = x / estado.m;
    // El redondeo de la división no debe dar 1.
    if (!(estado.s < 1.0))
    {
        estado.s = 0.0;
    }
    return estado.s;
}

TUnif01Persist::TUnif01Persist()
    : TUniforme01(GetEstadoProceso())
{
}

TUnif01Persist::~TUnif01Persist()
{
    const std::lock_guard<std::mutex> bloqueo(Cerrojo());
    // Writing the state back on destruction lets the next instance continue the same sequence.
    EstadoProceso() = estado;
}

void TUnif01Persist::SetSemilla(std::uint64_t semilla)
{
    const std::lock_guard<std::mutex> bloqueo(Cerrojo());
    TEstado& e = EstadoProceso();
    const auto m = static_cast<std::uint64_t>(e.m);
    // The seed is reduced modulo m first: seed 7 gives s = 7/2097152.
    e.s = static_cast<double>(semilla % m) / e.m;
}

void TUnif01Persist::Reiniciar()
{
    const std::lock_guard<std::mutex> bloqueo(Cerrojo());
    EstadoProceso() = TEstado{};
}

TUniforme01::TEstado TUnif01Persist::GetEstadoProceso()
{
    const std::lock_guard<std::mutex> bloqueo(Cerrojo());
    return EstadoProceso();
}
