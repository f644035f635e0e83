/*
 * Builds contour lines by marching squares: TMarcha classifies each cell's corners against one
 * level and records each crossing as a segment between two side keys. It then chains segments that
 * share a side into polylines and turns side keys into interpolated points. TCurvasNivel spaces
 * the levels, picks each level's palette colour and label, and emits one TCurvaNivel per polyline.
 * Segmentos must run before Unir, which consumes the segment list.
 */
#include "Mapa/TCurvasNivel.h"

#include "Comun/NumeroTexto.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TRejillaSuperficie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace
{
// Un cruce está en un lado de la rejilla: el horizontal que sale del nudo
// (i, j) hacia (i + 1, j) o el vertical hacia (i, j + 1). Cada lado lo comparten
// a lo sumo dos celdas y, con la regla de la silla, lleva a lo sumo un
// segmento de cada una: la clave del lado une los segmentos.
using TLado = std::int64_t;

struct TSegmento
{
    TLado a;
    TLado b;
};

class TMarcha
{
public:
    TMarcha(const TRejillaSuperficie& r, double nivel_)
        : rejilla(r)
        , nivel(nivel_)
        , nx(r.GetNx())
        , ny(r.GetNy())
    {
    }

    std::vector<std::vector<TPuntoCurva>> Poligonales()
    {
        Segmentos();
        return Unir();
    }

private:
    // Side key: the node index j·(nx + 1) + i is doubled, plus 1 for vertical sides, so parity
    // gives orientation; with nx 3, node (1, 2) has horizontal key 18 and vertical key 19.
    TLado Horizontal(int i, int j) const { return 2 * (static_cast<TLado>(j) * (nx + 1) + i); }

    TLado Vertical(int i, int j) const { return 2 * (static_cast<TLado>(j) * (nx + 1) + i) + 1; }

    // A corner exactly on the level counts as above, so a crossed side always has one endpoint
    // below and the interpolation divisor is nonzero.
    bool Arriba(int i, int j) const { return rejilla.Valor(i, j) >= nivel; }

    TPuntoCurva Punto(TLado lado) const
    {
        // Decoding reverses the key: 19 gives node 9, i 1, j 2, and being odd the side runs to (1,
        // 3).
        const auto k = lado / 2;
        const int i = static_cast<int>(k % (nx + 1));
        const int j = static_cast<int>(k / (nx + 1));
        const int i2 = lado % 2 == 0 ? i + 1 : i;
        const int j2 = lado % 2 == 0 ? j : j + 1;
        const double z1 = rejilla.Valor(i, j);
        const double z2 = rejilla.Valor(i2, j2);
        // Un extremo está por encima y el otro no: z1 ≠ z2.
        const double t = std::clamp((nivel - z1) / (z2 - z1), 0.0, 1.0);
        // The crossing is linearly interpolated: z1 2, z2 6 and level 3 give t 0.25, a quarter of
        // the way along the side.
        return {rejilla.X(i) + (rejilla.X(i2) - rejilla.X(i)) * t,
                rejilla.Y(j) + (rejilla.Y(j2) - rejilla.Y(j)) * t};
    }

    void Segmentos()
    {
        for (int j = 0; j < ny; ++j)
        {
            for (int i = 0; i < nx; ++i)
            {
                Celda(i, j);
            }
        }
    }

    // Esquinas 0 (i, j), 1 (i + 1, j), 2 (i + 1, j + 1), 3 (i, j + 1); lados
    // abajo, derecha, arriba, izquierda.
    void Celda(int i, int j)
    {
        // One bit per corner at or above the level; 0 and 15 mean the level misses the cell.
        const int caso = (Arriba(i, j) ? 1 : 0) | (Arriba(i + 1, j) ? 2 : 0)
                         | (Arriba(i + 1, j + 1) ? 4 : 0) | (Arriba(i, j + 1) ? 8 : 0);
        if (caso == 0 || caso == 15)
        {
            return;
        }
        const TLado abajo = Horizontal(i, j);
        const TLado derecha = Vertical(i + 1, j);
        const TLado arriba = Horizontal(i, j + 1);
        const TLado izquierda = Vertical(i, j);
        const auto par = [this](TLado a, TLado b)
        {
            segmentos.push_back({a, b});
        };
        if (caso == 5 || caso == 10)
        {
            // In saddle cases the mean of the corners stands in for the cell centre to choose
            // which diagonal pair is joined.
            const double media = (rejilla.Valor(i, j) + rejilla.Valor(i + 1, j)
                                  + rejilla.Valor(i + 1, j + 1) + rejilla.Valor(i, j + 1))
                                 / 4.0;
            const bool centroArriba = media >= nivel;
            // Caso 5: esquinas 0 y 2 arriba. Con el centro arriba las une, y
            // los cortes aíslan las esquinas 1 y 3; si no, aíslan 0 y 2.
            if ((caso == 5) == centroArriba)
            {
                par(abajo, derecha);
                par(arriba, izquierda);
            }
            else
            {
                par(izquierda, abajo);
                par(derecha, arriba);
            }
            return;
        }
        // Un solo corte: los lados cuyos extremos difieren.
        const std::array<bool, 4> esq{(caso & 1) != 0, (caso & 2) != 0, (caso & 4) != 0,
                                      (caso & 8) != 0};
        const std::array<TLado, 4> lados{abajo, derecha, arriba, izquierda};
        TLado cortes[2]{};
        int n = 0;
        // Side k lies between corners k and k + 1; case 1 (only corner 0 above) differs on abajo
        // and izquierda, giving that segment.
        for (int k = 0; k < 4 && n < 2; ++k)
        {
            if (esq[static_cast<std::size_t>(k)] != esq[static_cast<std::size_t>((k + 1) % 4)])
            {
                cortes[n++] = lados[static_cast<std::size_t>(k)];
            }
        }
        par(cortes[0], cortes[1]);
    }

    std::vector<std::vector<TPuntoCurva>> Unir()
    {
        // Segmentos de cada lado, ordenados por lado: búsqueda binaria.
        std::vector<std::pair<TLado, std::size_t>> porLado;
        // Each segment is listed under both of its sides; sorting makes all entries of one side
        // contiguous.
        porLado.reserve(2 * segmentos.size());
        for (std::size_t s = 0; s < segmentos.size(); ++s)
        {
            porLado.emplace_back(segmentos[s].a, s);
            porLado.emplace_back(segmentos[s].b, s);
        }
        std::sort(porLado.begin(), porLado.end());
        const auto otro = [&](TLado lado, std::size_t s) -> std::ptrdiff_t
        {
            // Returns an unused segment other than s that touches the side, or -1; a side carries
            // at most two segments, so the scan is short.
            auto it = std::lower_bound(porLado.begin(), porLado.end(), std::make_pair(lado, 0UL));
            for (; it != porLado.end() && it->first == lado; ++it)
            {
                if (it->second != s && !usado[it->second])
                {
                    return static_cast<std::ptrdiff_t>(it->second);
                }
            }
            return -1;
        };
        usado.assign(segmentos.size(), false);
        std::vector<std::vector<TPuntoCurva>> r;
        for (std::size_t s0 = 0; s0 < segmentos.size(); ++s0)
        {
            if (usado[s0])
            {
                continue;
            }
            usado[s0] = true;
            // Hacia delante desde b y hacia atrás desde a; cada segmento se usa una vez.
            std::vector<TLado> adelante{segmentos[s0].a, segmentos[s0].b};
            // Walks forward from side b, appending the far side of each newly joined segment until
            // no unused neighbour remains.
            for (std::ptrdiff_t s = otro(adelante.back(), s0); s >= 0;
                 s = otro(adelante.back(), static_cast<std::size_t>(s)))
            {
                const auto us = static_cast<std::size_t>(s);
                usado[us] = true;
                adelante.push_back(segmentos[us].a == adelante.back() ? segmentos[us].b
                                                                      : segmentos[us].a);
            }
            std::vector<TLado> atras;
            // If the forward walk came back to the start side, the chain is closed and needs no
            // backward walk.
            if (adelante.back() != adelante.front())
            {
                TLado extremo = adelante.front();
                for (std::ptrdiff_t s = otro(extremo, s0); s >= 0;
                     s = otro(extremo, static_cast<std::size_t>(s)))
                {
                    const auto us = static_cast<std::size_t>(s);
                    usado[us] = true;
                    extremo = segmentos[us].a == extremo ? segmentos[us].b : segmentos[us].a;
                    atras.push_back(extremo);
                }
            }
            std::vector<TPuntoCurva> linea;
            linea.reserve(atras.size() + adelante.size());
            // Backward sides are collected outward, so reversing them makes the line run
            // continuously through the starting segment.
            for (auto it = atras.rbegin(); it != atras.rend(); ++it)
            {
                linea.push_back(Punto(*it));
            }
            for (const TLado lado : adelante)
            {
                linea.push_back(Punto(lado));
            }
            r.push_back(std::move(linea));
        }
        return r;
    }

    const TRejillaSuperficie& rejilla;
    double nivel;
    int nx;
    int ny;
    std::vector<TSegmento> segmentos;
    std::vector<bool> usado;
};
} // namespace

std::vector<double> TCurvasNivel::Niveles(double minimo, double maximo, int L)
{
    std::vector<double> r;
    // The negated comparison also rejects NaN bounds; the finiteness test rejects a range whose
    // width overflows.
    if (!(maximo > minimo) || !std::isfinite(maximo - minimo) || L < 1)
    {
        return r;
    }
    r.reserve(static_cast<std::size_t>(L));
    for (int k = 1; k <= L; ++k)
    {
        // Levels exclude both bounds: minimum 0, maximum 10 and L 4 give 2, 4, 6, 8.
        r.push_back(minimo + k * (maximo - minimo) / (L + 1));
    }
    return r;
}

std::vector<std::vector<TPuntoCurva>> TCurvasNivel::Poligonales(const TRejillaSuperficie& rejilla,
                                                                double nivel)
{
    return TMarcha(rejilla, nivel).Poligonales();
}

std::vector<TCurvaNivel> TCurvasNivel::Calcular(const TRejillaSuperficie& rejilla,
                                                const TAjustesSuperficie& ajustes)
{
    ajustes.Comprobar();
    const std::vector<double> niveles =
        Niveles(rejilla.GetMinimo(), rejilla.GetMaximo(), ajustes.niveles);
    // The same step Niveles uses, passed to Etiqueta to choose the number of decimals.
    const double espaciado = (rejilla.GetMaximo() - rejilla.GetMinimo()) / (ajustes.niveles + 1);
    std::vector<TCurvaNivel> r;
    for (std::size_t k = 0; k < niveles.size(); ++k)
    {
        // Fraction of level k + 1 within the range; with 20 levels the first has t 1/21 and falls
        // in palette step 0.
        const double t = static_cast<double>(k + 1) / (ajustes.niveles + 1);
        const TColor color = ajustes.ColorPaleta(t);
        const std::string etiqueta = Etiqueta(niveles[k], espaciado);
        for (auto& puntos : Poligonales(rejilla, niveles[k]))
        {
            TCurvaNivel c;
            c.nivel = niveles[k];
            c.color = color;
            c.etiqueta = etiqueta;
            // A closed chain ends on its starting side, so its last point equals the first
            // exactly.
            c.cerrada = puntos.size() > 2 && puntos.front() == puntos.back();
            c.puntos = std::move(puntos);
            r.push_back(std::move(c));
        }
    }
    return r;
}

std::string TCurvasNivel::Etiqueta(double nivel, double espaciado)
{
    int decimales = 0;
    if (espaciado > 0.0 && std::isfinite(espaciado))
    {
        // Decimals come from the spacing's magnitude: 0.25 gives ceil(0.60) = 1, and spacing 50
        // gives a negative value clamped to 0; the cap is 6.
        decimales = std::clamp(static_cast<int>(std::ceil(-std::log10(espaciado))), 0, 6);
    }
    const double escala = std::pow(10.0, decimales);
    double v = std::round(nivel * escala) / escala;
    // If the scaled level overflows, the unrounded level is formatted instead.
    if (!std::isfinite(v))
    {
        v = nivel;
    }
    // Mapping v == 0 to 0.0 turns a rounded negative zero into positive zero.
    return FormatearNumero(v == 0.0 ? 0.0 : v);
}
