#include "Diseno/TGeneradorUniforme.h"

#include <cmath>

TGeneradorUniforme::TGeneradorUniforme(std::uint64_t semilla)
    : motor(semilla)
{
}

void TGeneradorUniforme::SetSemilla(std::uint64_t semilla)
{
    motor.seed(semilla);
}

double TGeneradorUniforme::Uniforme()
{
    // 53 bits del motor: la misma secuencia en toda biblioteca estándar.
    return static_cast<double>(motor() >> 11) * 0x1.0p-53;
}

int TGeneradorUniforme::Indice(int n)
{
    const double u = Uniforme();
    return static_cast<int>(std::nearbyint(u * static_cast<double>(n - 1)));
}
