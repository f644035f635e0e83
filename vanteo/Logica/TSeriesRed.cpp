/*
 * Snapshots the per-step series of every node, pipe and source of a network into three flat deques
 * and later writes them back. Guardar appends an element's series count, each series' length and
 * its values. Restaurar replays the elements in the same order of nodes, pipes and sources, with
 * Leer moving three cursors together. Only the element counts are checked, so the network must
 * keep its element order between snapshot and restore.
 */
#include "Logica/TSeriesRed.h"

#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <limits>

TSeriesRed::TSeriesRed(const TRed& red)
    : nodos(red.GetCountNodos())
    , tubos(red.GetCountTubos())
    , fuentes(red.GetCountFuentes())
{
    for (int i = 1; i <= nodos; ++i)
    {
        Guardar(red.GetNodo(i)->GuardarSeries());
    }
    for (int i = 1; i <= tubos; ++i)
    {
        Guardar(red.GetTubo(i)->GuardarSeries());
    }
    for (int i = 1; i <= fuentes; ++i)
    {
        Guardar(red.GetFuente(i)->GuardarSeries());
    }
}

void TSeriesRed::Guardar(const TSeriesPaso& s)
{
    // The count is stored in one byte, so an element holds at most 255 series. Each length is
    // stored in 32 bits.
    Asegurar(s.size() <= std::numeric_limits<std::uint8_t>::max(), "Demasiadas series",
             "Logica/SeriesRed");
    cuantas.push_back(static_cast<std::uint8_t>(s.size()));
    for (const std::vector<double>& serie : s)
    {
        Asegurar(serie.size() <= std::numeric_limits<std::uint32_t>::max(), "Serie demasiado larga",
                 "Logica/SeriesRed");
        largos.push_back(static_cast<std::uint32_t>(serie.size()));
        valores.insert(valores.end(), serie.begin(), serie.end());
    }
}

TSeriesPaso TSeriesRed::Leer(std::size_t& elemento, std::size_t& serie, std::size_t& valor) const
{
    // The element cursor moves once, the series cursor once per series, and the value cursor by
    // each length: series of lengths 3 and 1 move them by 1, 2 and 4.
    TSeriesPaso s(cuantas[elemento++]);
    for (std::vector<double>& v : s)
    {
        const std::size_t n = largos[serie++];
        const auto desde = valores.begin() + static_cast<std::ptrdiff_t>(valor);
        v.assign(desde, desde + static_cast<std::ptrdiff_t>(n));
        valor += n;
    }
    return s;
}

bool TSeriesRed::Restaurar(TRed& red) const
{
    // The counts are checked before any element is written, so a mismatch leaves the network
    // unchanged.
    if (red.GetCountNodos() != nodos || red.GetCountTubos() != tubos
        || red.GetCountFuentes() != fuentes)
    {
        return false;
    }
    std::size_t elemento = 0;
    std::size_t serie = 0;
    std::size_t valor = 0;
    for (int i = 1; i <= nodos; ++i)
    {
        red.GetNodo(i)->RestaurarSeries(Leer(elemento, serie, valor));
    }
    for (int i = 1; i <= tubos; ++i)
    {
        red.GetTubo(i)->RestaurarSeries(Leer(elemento, serie, valor));
    }
    for (int i = 1; i <= fuentes; ++i)
    {
        red.GetFuente(i)->RestaurarSeries(Leer(elemento, serie, valor));
    }
    return true;
}
