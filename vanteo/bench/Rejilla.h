#pragma once

// Red en rejilla de los bancos del cálculo hidráulico: filas × columnas nudos
// (cota 0, demanda base 0,1 l/s cada uno), tubos de 100 m y 0,1 mm de
// rugosidad con diámetros de 0,1 a 0,3 m, y un embalse (59 a 60 m) cada 5 000
// nudos (al menos dos) unido a la rejilla por un tubo de 0,5 m. Aclarada: sin
// una fracción de sus tubos y con 0,1 m más de diámetro en los que quedan (para
// que las presiones sigan siendo las de una red real). Cada banco construye
// los elementos a su manera (red de cálculo, red de la ventana) recorriendo la
// misma descripción, así que todos calculan la misma red.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace bench
{
struct TTamano
{
    int filas;
    int columnas;
};

inline constexpr double kDemandaRejilla = 1e-4;   // m³/s
inline constexpr double kLongitudRejilla = 100.0; // m
inline constexpr double kRugosidadRejilla = 1e-4; // m

// Generador congruencial fijo: la misma red en cualquier plataforma.
class TAzar
{
public:
    std::uint64_t Siguiente()
    {
        estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return estado >> 33;
    }

private:
    std::uint64_t estado = 12345;
};

// Tubos de una rejilla de filas × columnas nudos como pares de nudos. Con
// fraccionQuitada > 0 se quitan al azar esa fracción de los tubos entre los que
// cierran mallas (los de un árbol generador aleatorio se conservan, así que la
// red sigue conectada); el orden de los que quedan es el de la rejilla.
inline std::vector<std::pair<int, int>> TubosRejilla(const TTamano& t, double fraccionQuitada)
{
    std::vector<std::pair<int, int>> tubos;
    for (int f = 0; f < t.filas; ++f)
    {
        for (int c = 0; c < t.columnas; ++c)
        {
            const int k = f * t.columnas + c;
            if (c + 1 < t.columnas)
            {
                tubos.emplace_back(k, k + 1);
            }
            if (f + 1 < t.filas)
            {
                tubos.emplace_back(k, k + t.columnas);
            }
        }
    }
    if (fraccionQuitada <= 0.0)
    {
        return tubos;
    }
    // Orden aleatorio (Fisher–Yates) y árbol generador por unión de conjuntos.
    std::vector<std::size_t> orden(tubos.size());
    std::iota(orden.begin(), orden.end(), 0);
    TAzar azar;
    for (std::size_t i = orden.size(); i > 1; --i)
    {
        std::swap(orden[i - 1], orden[azar.Siguiente() % i]);
    }
    std::vector<int> padre(static_cast<std::size_t>(t.filas * t.columnas));
    std::iota(padre.begin(), padre.end(), 0);
    auto raiz = [&padre](int a)
    {
        while (padre[static_cast<std::size_t>(a)] != a)
        {
            padre[static_cast<std::size_t>(a)] =
                padre[static_cast<std::size_t>(padre[static_cast<std::size_t>(a)])];
            a = padre[static_cast<std::size_t>(a)];
        }
        return a;
    };
    std::vector<bool> quitar(tubos.size(), false);
    auto porQuitar = static_cast<std::size_t>(fraccionQuitada * static_cast<double>(tubos.size()));
    for (const std::size_t i : orden)
    {
        const int a = raiz(tubos[i].first);
        const int b = raiz(tubos[i].second);
        if (a != b)
        {
            padre[static_cast<std::size_t>(a)] = b; // del árbol: se queda
        }
        else if (porQuitar > 0)
        {
            quitar[i] = true;
            --porQuitar;
        }
    }
    std::vector<std::pair<int, int>> quedan;
    quedan.reserve(tubos.size());
    for (std::size_t i = 0; i < tubos.size(); ++i)
    {
        if (!quitar[i])
        {
            quedan.push_back(tubos[i]);
        }
    }
    return quedan;
}

// Recorre los elementos de la rejilla en este orden:
//  - nudo(id, fila, columna) de cada nudo, fila a fila;
//  - por cada embalse, embalse(id, carga en m, índice del nudo al que se une) y
//    el tubo que lo une, tubo(id del embalse, id del nudo, 0.5, -1, -1);
//  - tubo(id, id, diámetro en m, índice, índice) de cada tubo de la rejilla
//    (índice de nudo = fila · columnas + columna).
// Los tubos tienen kLongitudRejilla y kRugosidadRejilla, los nudos cota 0 y
// kDemandaRejilla; los ID de los tubos los pone quien construye.
template <class FNudo, class FEmbalse, class FTubo>
void RecorrerRejilla(
    const TTamano& t, double fraccionQuitada, FNudo&& nudo, FEmbalse&& embalse, FTubo&& tubo)
{
    auto id = [](int k)
    {
        return "N" + std::to_string(k);
    };
    for (int f = 0; f < t.filas; ++f)
    {
        for (int c = 0; c < t.columnas; ++c)
        {
            nudo(id(f * t.columnas + c), f, c);
        }
    }
    const int n = t.filas * t.columnas;
    const int embalses = std::max(2, n / 5000);
    for (int e = 0; e < embalses; ++e)
    {
        const int unido =
            static_cast<int>((static_cast<long long>(2 * e + 1) * n) / (2 * embalses));
        const std::string eid = "E" + std::to_string(e);
        embalse(eid, 60.0 - 0.5 * (e % 3), unido);
        tubo(eid, id(unido), 0.5, -1, -1);
    }
    const double extra = fraccionQuitada > 0.0 ? 0.1 : 0.0;
    for (const auto& [a, b] : TubosRejilla(t, fraccionQuitada))
    {
        const int f = a / t.columnas;
        const int c = a % t.columnas;
        tubo(id(a), id(b), 0.1 + extra + 0.1 * ((f + c) % 3), a, b);
    }
}
} // namespace bench
