/*
 * Builds the strip-packed tree. Widened boxes that are finite become the leaves, in strip order;
 * non-finite ones go to aparte. Each level groups the nodes of the level below, themselves
 * reordered by strips, 16 at a time until a single root remains. posicion links each caller id to
 * its slot in hojas and cajasHojas. Visibles returns the ids a view covers in ascending order, and
 * Adelgazar thins out the small ones to one per pixel cell.
 */
#include "Mapa/TIndiceEspacial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_set>

namespace
{
constexpr int kHijos = 16;
constexpr double kMargen = 1e-9;
// Celdas de detalle que se marcan en un vector; más allá, en una tabla.
constexpr std::int64_t kCeldasEnVector = std::int64_t{1} << 26;

TExtension Ensanchada(const TExtension& c)
{
    const double magnitud =
        std::max({std::fabs(c.xMin), std::fabs(c.xMax), std::fabs(c.yMin), std::fabs(c.yMax)});
    // Example: box 0..10 x 0..10 gives a margin of 1e-9·(10 + 10 + 10) = 3e-8. The magnitude term
    // keeps the margin above rounding for tiny boxes far from the origin.
    const double margen = kMargen * (magnitud + c.Ancho() + c.Alto());
    return {c.xMin - margen, c.xMax + margen, c.yMin - margen, c.yMax + margen};
}

double Centro(double a, double b)
{
    return 0.5 * a + 0.5 * b; // sin desbordar con valores enormes
}

// Orden por franjas: por x del centro, en franjas de S·16 elementos (S = raíz
// del número de grupos) y cada franja por y, para que los grupos de 16
// consecutivos queden compactos.
void OrdenarPorFranjas(std::vector<int>& v, const std::vector<TExtension>& cajas)
{
    const std::size_t n = v.size();
    // Pairs sort by key and then by id, so equal centres come out in a fixed order.
    std::vector<std::pair<double, int>> claves(n);
    for (std::size_t k = 0; k < n; ++k)
    {
        claves[k] = {Centro(cajas[v[k]].xMin, cajas[v[k]].xMax), v[k]};
    }
    std::sort(claves.begin(), claves.end());
    // Example: n = 1000 gives 63 groups and ceil(√63) = 8, so strips of 128 elements: seven full
    // strips and one of 104.
    const std::size_t grupos = (n + kHijos - 1) / kHijos;
    const auto franjas =
        static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(grupos))));
    // The max keeps the strip step above zero.
    const std::size_t porFranja = std::max<std::size_t>(1, franjas) * kHijos;
    for (std::size_t inicio = 0; inicio < n; inicio += porFranja)
    {
        const std::size_t fin = std::min(n, inicio + porFranja);
        for (std::size_t k = inicio; k < fin; ++k)
        {
            const int id = claves[k].second;
            // Only this strip's keys are replaced by the y centre and sorted, so the x order
            // between strips is kept.
            claves[k].first = Centro(cajas[id].yMin, cajas[id].yMax);
        }
        std::sort(claves.begin() + static_cast<std::ptrdiff_t>(inicio),
                  claves.begin() + static_cast<std::ptrdiff_t>(fin));
    }
    for (std::size_t k = 0; k < n; ++k)
    {
        v[k] = claves[k].second;
    }
}

int Celda(double pixel, double celda, std::int64_t cuantas)
{
    // Cells are clamped to 0..cuantas−1, and the comparisons happen in double before the cast, so
    // huge values are clamped rather than converted. Example: cell size 8 with 100 cells sends
    // pixel −3 to cell 0 and pixel 900 (cell 112) to 99.
    const double c = std::floor(pixel / celda);
    if (!(c >= 0.0))
    {
        return 0; // también NaN
    }
    if (!(c < static_cast<double>(cuantas)))
    {
        return static_cast<int>(cuantas - 1);
    }
    return static_cast<int>(c);
}
} // namespace

TIndiceEspacial::TIndiceEspacial(const std::vector<TExtension>& cajas)
    : posicion(cajas.size(), -1)
{
    std::vector<int> ids;
    ids.reserve(cajas.size());
    for (int id = 0; id < static_cast<int>(cajas.size()); ++id)
    {
        // A finite box can become non-finite once widened (values near the double limit), hence
        // the second check.
        const TExtension e = cajas[id].EsFinita() ? Ensanchada(cajas[id]) : TExtension::Vacia();
        if (e.EsFinita())
        {
            ids.push_back(id);
        }
        else
        {
            aparte.push_back(id);
        }
    }
    Empaquetar(std::move(ids), cajas);
}

void TIndiceEspacial::Empaquetar(std::vector<int> ids, const std::vector<TExtension>& cajas)
{
    // With nothing to index, niveles stays empty: GetExtension gives Vacia and Visitar returns at
    // once.
    if (ids.empty())
    {
        return;
    }
    OrdenarPorFranjas(ids, cajas);
    hojas = std::move(ids);
    cajasHojas.resize(hojas.size());
    for (std::size_t k = 0; k < hojas.size(); ++k)
    {
        cajasHojas[k] = Ensanchada(cajas[hojas[k]]);
        posicion[hojas[k]] = static_cast<int>(k);
    }
    // Cada nivel agrupa de 16 en 16 el de abajo, reordenado por franjas.
    const auto agrupar = [](const std::vector<TExtension>& abajo)
    {
        std::vector<TNodoArbol> arriba;
        arriba.reserve((abajo.size() + kHijos - 1) / kHijos);
        for (std::size_t k = 0; k < abajo.size(); k += kHijos)
        {
            TNodoArbol nodo;
            nodo.caja = TExtension::Vacia();
            nodo.primero = static_cast<int>(k);
            // The last node may have fewer than 16 children: 40 boxes give nodes of 16, 16 and 8.
            nodo.cantidad = static_cast<int>(std::min<std::size_t>(kHijos, abajo.size() - k));
            for (int j = 0; j < nodo.cantidad; ++j)
            {
                nodo.caja.Incluir(abajo[k + j]);
            }
            arriba.push_back(nodo);
        }
        return arriba;
    };
    niveles.push_back(agrupar(cajasHojas));
    // Cada nivel tiene 16 veces menos nodos que el de abajo: a lo sumo 8 niveles.
    while (niveles.back().size() > 1)
    {
        std::vector<TNodoArbol>& abajo = niveles.back();
        std::vector<TExtension> cajasAbajo(abajo.size());
        for (std::size_t k = 0; k < abajo.size(); ++k)
        {
            cajasAbajo[k] = abajo[k].caja;
        }
        std::vector<int> orden(abajo.size());
        std::iota(orden.begin(), orden.end(), 0);
        // Only the nodes move, not their children, so each node's primero still points to the
        // right range one level down.
        OrdenarPorFranjas(orden, cajasAbajo);
        std::vector<TNodoArbol> reordenado(abajo.size());
        for (std::size_t k = 0; k < orden.size(); ++k)
        {
            reordenado[k] = abajo[orden[k]];
            cajasAbajo[k] = reordenado[k].caja;
        }
        abajo = std::move(reordenado);
        niveles.push_back(agrupar(cajasAbajo));
    }
}

TExtension TIndiceEspacial::GetCaja(int id) const
{
    // at() throws std::out_of_range for an id outside 0..Count()−1.
    const int k = posicion.at(static_cast<std::size_t>(id));
    return k < 0 ? TExtension::Vacia() : cajasHojas[k];
}

TExtension TIndiceEspacial::GetExtension() const
{
    // The root's box is the union of all the widened leaf boxes.
    return niveles.empty() ? TExtension::Vacia() : niveles.back().front().caja;
}

std::vector<int> TIndiceEspacial::Visibles(const TVista& vista) const
{
    const TExtension mundo = vista.GetExtensionMundo();
    std::vector<int> ids;
    const TExtension todo = GetExtension();
    // If the view holds both corners of the whole extension, every indexed id is visible; the loop
    // over posicion already yields them in ascending order, without the ones set apart.
    if (!todo.EsVacia() && mundo.Contiene(todo.xMin, todo.yMin)
        && mundo.Contiene(todo.xMax, todo.yMax))
    {
        // La vista lo abarca todo: todos los indexados, sin recorrer el árbol.
        ids.reserve(hojas.size());
        for (int id = 0; id < Count(); ++id)
        {
            if (posicion[id] >= 0)
            {
                ids.push_back(id);
            }
        }
        return ids;
    }
    Visitar(mundo, [&](int id) { ids.push_back(id); });
    // Example: with 10000 elements, more than 1250 hits switch from sorting to an O(n) marking
    // pass.
    if (ids.size() > static_cast<std::size_t>(Count()) / 8)
    {
        // Muchos visibles: marcar y recorrer en orden es lineal.
        std::vector<char> visible(posicion.size(), 0);
        for (int id : ids)
        {
            visible[id] = 1;
        }
        ids.clear();
        for (int id = 0; id < Count(); ++id)
        {
            if (visible[id] != 0)
            {
                ids.push_back(id);
            }
        }
    }
    else
    {
        std::sort(ids.begin(), ids.end());
    }
    return ids;
}

bool TIndiceEspacial::Adelgazar(std::vector<int>& ids, const TVista& vista) const
{
    // At or below the threshold, nothing is removed.
    if (ids.size() <= vista.umbralDetalle)
    {
        return false;
    }
    vista.GetExtensionMundo(); // valida la vista
    const TTransformacion& t = vista.transformacion;
    const double celda = vista.celdaDetalle;
    // Cell counts round up: 800 pixels with cells of 3 give 267 columns.
    const auto nx = static_cast<std::int64_t>(std::ceil(vista.ancho / celda));
    const auto ny = static_cast<std::int64_t>(std::ceil(vista.alto / celda));
    const bool enVector = nx * ny <= kCeldasEnVector;
    std::vector<char> ocupadas(enVector ? static_cast<std::size_t>(nx * ny) : 0, 0);
    std::unordered_set<std::int64_t> ocupadasTabla;
    std::size_t quedan = 0;
    for (int id : ids)
    {
        const TExtension c = GetCaja(id);
        const double ancho = std::fabs(t.VistaX(c.xMax) - t.VistaX(c.xMin));
        const double alto = std::fabs(t.VistaY(c.yMax) - t.VistaY(c.yMin));
        // A box is kept if either side on screen reaches the cell size. Only boxes smaller in both
        // directions compete for a cell.
        bool conservar = !(ancho < celda && alto < celda);
        if (!conservar)
        {
            const std::int64_t i = Celda(t.VistaX(Centro(c.xMin, c.xMax)), celda, nx);
            const std::int64_t j = Celda(t.VistaY(Centro(c.yMin, c.yMax)), celda, ny);
            // Row-major key; Celda's clamping keeps it within 0..nx·ny−1.
            const std::int64_t clave = j * nx + i;
            if (enVector)
            {
                // ids arrive in ascending order, so the lowest id in a cell is kept and later ones
                // in that cell are dropped.
                conservar = ocupadas[static_cast<std::size_t>(clave)] == 0;
                ocupadas[static_cast<std::size_t>(clave)] = 1;
            }
            else
            {
                conservar = ocupadasTabla.insert(clave).second;
            }
        }
        if (conservar)
        {
            // In-place compaction: quedan never passes the read position, so the order is kept.
            ids[quedan++] = id;
        }
    }
    const bool quito = quedan < ids.size();
    ids.resize(quedan);
    return quito;
}
