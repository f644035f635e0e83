/*
 * Takes the table entry at index r/5 when T rounds to a multiple of 5 within 0..100, and otherwise
 * evaluates the quartic at the unrounded T.
 */
#include "base/ViscosidadAgua.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace
{
// Viscosidad cinemática del agua (1e-6 m²/s) cada 5 °C de 0 a 100.
constexpr std::array<double, 21> VISCOSIDAD_TABLA{1.792, 1.519, 1.308, 1.141, 1.007, 0.897, 0.804,
                                                  0.727, 0.661, 0.605, 0.556, 0.513, 0.477, 0.444,
                                                  0.415, 0.390, 0.367, 0.347, 0.328, 0.311, 0.292};
} // namespace

double ViscosidadAgua(double T)
{
    // With the default rounding mode, T = 20.3 rounds to 20 and returns entry 4, which is
    // 1.007e-6.
    const double r = std::nearbyint(T);
    if (r >= 0.0 && r <= 100.0 && static_cast<long>(r) % 5 == 0)
    {
        return VISCOSIDAD_TABLA[static_cast<std::size_t>(r) / 5] * 1e-6;
    }
    return 3.244e-14 * std::pow(T, 4) - 9.02e-12 * std::pow(T, 3) + 9.785e-10 * T * T - 5.485e-8 * T
           + 1.779e-6;
}
