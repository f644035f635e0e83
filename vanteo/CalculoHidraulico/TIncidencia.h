#pragma once

#include "CalculoHidraulico/TTablaIndices.h"

#include <cstddef>
#include <span>
#include <vector>

// Incidencia nudo–arco (A21) por filas compactas: de cada nudo, sus arcos en el
// orden de la vista (el extremo inicial antes que el final en un arco que
// empieza y acaba en el mismo nudo) y el signo de cada uno: −1 si el arco sale
// del nudo, +1 si llega a él. Cuatro bytes por entrada y uno de signo.
class TIncidencia
{
public:
    // Rehace la incidencia de nn nudos con los extremos de la tabla (−1: fuente).
    void Construir(const TTablaIndices& indices, int nn)
    {
        inicio.assign(static_cast<std::size_t>(nn) + 1, 0);
        for (std::size_t i = 0; i < indices.ini.size(); ++i)
        {
            for (const int j : {indices.ini[i], indices.fin[i]})
            {
                if (j >= 0)
                {
                    ++inicio[static_cast<std::size_t>(j) + 1];
                }
            }
        }
        for (std::size_t j = 0; j + 1 < inicio.size(); ++j)
        {
            inicio[j + 1] += inicio[j];
        }
        arcos.assign(static_cast<std::size_t>(inicio.back()), 0);
        signos.assign(arcos.size(), 0);
        std::vector<int> siguiente(inicio.begin(), inicio.end() - 1);
        for (std::size_t i = 0; i < indices.ini.size(); ++i)
        {
            for (int lado = 0; lado < 2; ++lado)
            {
                const int j = lado == 0 ? indices.ini[i] : indices.fin[i];
                if (j >= 0)
                {
                    const auto k =
                        static_cast<std::size_t>(siguiente[static_cast<std::size_t>(j)]++);
                    arcos[k] = static_cast<int>(i);
                    signos[k] = static_cast<signed char>(lado == 0 ? -1 : 1);
                }
            }
        }
    }

    std::span<const int> Arcos(int j) const
    {
        const auto a = static_cast<std::size_t>(inicio[static_cast<std::size_t>(j)]);
        const auto b = static_cast<std::size_t>(inicio[static_cast<std::size_t>(j) + 1]);
        return std::span<const int>(arcos).subspan(a, b - a);
    }

    // (A21·Q)_j: lo que llega al nudo j menos lo que sale, en el orden de sus arcos.
    double Neto(int j, std::span<const double> Q) const
    {
        double s = 0.0;
        const auto a = static_cast<std::size_t>(inicio[static_cast<std::size_t>(j)]);
        const auto b = static_cast<std::size_t>(inicio[static_cast<std::size_t>(j) + 1]);
        for (std::size_t k = a; k < b; ++k)
        {
            s += Q[static_cast<std::size_t>(arcos[k])] * static_cast<double>(signos[k]);
        }
        return s;
    }

private:
    std::vector<int> inicio;         // por nudo, más uno
    std::vector<int> arcos;          // por entrada
    std::vector<signed char> signos; // por entrada
};
