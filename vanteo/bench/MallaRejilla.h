#pragma once

// Rejilla de los bancos del período extendido: filas × columnas uniones a
// 100 m unas de otras (cota 0, 5 o 10 m; demanda base 2, 4 o 6 cm³/s) unidas
// en filas y columnas por tubos de 100 m y 0.3 a 0.5 m de diámetro. El embalse,
// los tanques y sus tubos los añade cada banco.
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "bench/Medidas.h"

#include <string>

namespace bench
{
// Uniones "Nf_c" en orden de filas; patron(k) da el patrón de la unión k.
template <class FPatron> void UnionesRejilla(TRed& red, int filas, int columnas, FPatron patron)
{
    int k = 0;
    for (int f = 0; f < filas; ++f)
    {
        for (int c = 0; c < columnas; ++c, ++k)
        {
            TNodo* n = red.AddNodo(Nudo(f, c), 100.0 * f, 100.0 * c, 10.0 * (k % 3) / 2.0,
                                   0.000002 * (1 + k % 3));
            n->SetPatron(patron(k));
        }
    }
}

// Tubos "T0", "T1", … de cada unión a la de su derecha y a la de abajo;
// devuelve cuántos.
inline int TubosRejilla(TRed& red, int filas, int columnas)
{
    int t = 0;
    for (int f = 0; f < filas; ++f)
    {
        for (int c = 0; c < columnas; ++c)
        {
            const double d = 0.3 + 0.1 * (t % 3);
            if (c + 1 < columnas)
            {
                red.AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f, c + 1), d, 100, 1e-4, 0);
            }
            if (f + 1 < filas)
            {
                red.AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f + 1, c), d, 100, 1e-4, 0);
            }
        }
    }
    return t;
}
} // namespace bench
