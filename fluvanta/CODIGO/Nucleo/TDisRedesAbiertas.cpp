/*
 * Designs an open (tree) pipe network from a list of diameters. Vecinos and Recorrido turn the
 * node-to-node pipes into an adjacency list, then a depth-first order from node 1 with each node's
 * parent. Validar uses them to require a tree. CaudalesDemandados walks the order backwards to add
 * up the flow each pipe must carry. Calcular attaches those demands to TRedAbierta's pipes and
 * lets Resolver choose each diameter through disenarDiametro. It then sums the cost law over all
 * pipes and fills the result.
 */
#include "Nucleo/TDisRedesAbiertas.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/Unidades.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <string>
#include <utility>

namespace
{
constexpr double DIAMETRO_INICIAL = 0.051; // m, sin uso al diseñar de la lista

// Vecinos de cada nodo por las tuberías entre nodos: (nodo vecino, fila).
using Adyacencia = std::vector<std::vector<std::pair<std::size_t, std::size_t>>>;

Adyacencia Vecinos(const TDatosRedAbierta& red)
{
    Adyacencia vecinos(red.nodos.size());
    for (std::size_t r = 0; r < red.tubosNodos.size(); ++r)
    {
        // Pipe ends are node numbers starting at 1; they are turned into indices starting at 0.
        const auto a = static_cast<std::size_t>(red.tubosNodos[r].nodoInicial - 1);
        const auto b = static_cast<std::size_t>(red.tubosNodos[r].nodoFinal - 1);
        // Each pipe is listed at both ends, so the walk can leave a node along any pipe regardless
        // of its stated direction.
        vecinos[a].emplace_back(b, r);
        vecinos[b].emplace_back(a, r);
    }
    return vecinos;
}

// Orden en profundidad desde el nodo 1 y el padre de cada nodo (-1 en el 1 o
// si no se alcanza). Cada nodo entra una sola vez.
void Recorrido(const Adyacencia& vecinos, std::vector<std::size_t>& orden, std::vector<int>& padre)
{
    const std::size_t n = vecinos.size();
    std::vector<bool> visto(n, false);
    padre.assign(n, -1);
    orden.clear();
    std::vector<std::size_t> pila{0};
    visto[0] = true;
    while (!pila.empty())
    {
        const std::size_t k = pila.back();
        pila.pop_back();
        orden.push_back(k);
        for (const auto& [vecino, fila] : vecinos[k])
        {
            // A node is marked when pushed, not when popped, so it enters the stack once and its
            // parent is the first node that reached it.
            if (!visto[vecino])
            {
                visto[vecino] = true;
                padre[vecino] = static_cast<int>(k);
                pila.push_back(vecino);
            }
        }
    }
}

int NumeroNodo(std::size_t indice)
{
    return static_cast<int>(indice) + 1;
}
} // namespace

void TCaudalesDemandados::Agregar(int desde, int hasta, double caudal)
{
    // Stored in both directions, so GetQd finds the pipe whichever end the caller names first.
    // With duplicates, the first stored entry wins.
    caudales_.push_back({desde, hasta, caudal});
    caudales_.push_back({hasta, desde, caudal});
}

double TCaudalesDemandados::GetQd(int desde, int hasta) const
{
    for (const auto& c : caudales_)
    {
        if (c.desde == desde && c.hasta == hasta)
        {
            return c.caudal;
        }
    }
    // This also fires for pipes whose demand was at or below CAUDAL_MINIMO, since those were never
    // registered.
    throw TErrorFluvanta(" [GetQd] No hay caudal demandado para la tubería " + std::to_string(desde)
                         + "-" + std::to_string(hasta));
}

TDisRedesAbiertas::TDisRedesAbiertas(TDatosDisRedesAbiertas datos)
    : datos_(std::move(datos))
{
}

void TDisRedesAbiertas::Validar() const
{
    const auto& red = datos_.red;
    TRedAbierta::ValidarDatos(red, false);
    Unidades::ValidarDiametros(datos_.diametros);
    if (!std::isfinite(datos_.constanteCosto) || !std::isfinite(datos_.exponenteCosto))
    {
        throw TErrorFluvanta("La constante y el exponente del costo deben ser números");
    }
    // El diseño recorre la red como árbol desde el nodo 1.
    std::vector<std::size_t> orden;
    std::vector<int> padre;
    Recorrido(Vecinos(red), orden, padre);
    // Every node must be reached from node 1, and there must be exactly one pipe fewer than nodes.
    // A connected graph with n − 1 edges has no loops, so 4 nodes need exactly 3 pipes.
    if (orden.size() != red.nodos.size() || red.tubosNodos.size() + 1 != red.nodos.size())
    {
        throw TErrorFluvanta("Las tuberías entre nodos deben formar una red abierta: un solo "
                             "camino desde el nodo 1 hasta cada nodo");
    }
    // El alimentador por encima del nodo 1; los demás embalses por debajo
    // de su nodo.
    std::size_t fila = 0;
    // Reservoir pipe rows follow node order, each node taking as many consecutive rows as it has
    // reservoirs. Row 0 is treated as the feeder.
    for (std::size_t k = 0; k < red.nodos.size(); ++k)
    {
        const double cabezaNodo = red.nodos[k].cabezaSupuesta;
        for (int e = 0; e < red.nodos[k].embalses; ++e, ++fila)
        {
            const double cabezaEmbalse = red.tubosEmbalse[fila].cabezaEmbalse;
            if (fila == 0 && !(cabezaEmbalse > cabezaNodo))
            {
                throw TErrorFluvanta("Alguna cota supuesta es incorrecta.  Nodo 1 ");
            }
            if (fila > 0 && !(cabezaEmbalse < cabezaNodo))
            {
                throw TErrorFluvanta("Alguna cota supuesta es incorrecta.  Nodo: "
                                     + std::to_string(k + 1));
            }
        }
    }
}

TCaudalesDemandados TDisRedesAbiertas::CaudalesDemandados(const TDatosRedAbierta& red)
{
    const std::size_t n = red.nodos.size();
    std::vector<std::size_t> orden;
    std::vector<int> padre;
    Recorrido(Vecinos(red), orden, padre);

    // Primera fila de tuberías a embalses de cada nodo.
    std::vector<std::size_t> primeraFila(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
    {
        // Running sums give each node's rows as [primeraFila[k], primeraFila[k+1]). Reservoir
        // counts 1, 0, 2 give 0, 1, 1, 3.
        primeraFila[k + 1] = primeraFila[k] + static_cast<std::size_t>(red.nodos[k].embalses);
    }
    TCaudalesDemandados demandas;
    auto registrar = [&demandas](int desde, int hasta, double caudal)
    {
        if (caudal > CAUDAL_MINIMO)
        {
            demandas.Agregar(desde, hasta, caudal);
        }
    };
    // Los hijos antes que el padre: recorrido en profundidad al revés. Todo lo
    // que sale del subárbol de un nodo pasa por la tubería hacia su padre.
    std::vector<double> saliente(n, 0.0);
    for (auto it = orden.rbegin(); it != orden.rend(); ++it)
    {
        const std::size_t k = *it;
        saliente[k] += red.nodos[k].caudalLateral;
        for (std::size_t fila = primeraFila[k]; fila < primeraFila[k + 1]; ++fila)
        {
            const double q = red.tubosEmbalse[fila].caudalDemanda;
            // Reservoir ends are numbered after the nodes in row order: with n = 3, row 0 is end
            // 4.
            registrar(NumeroNodo(k), static_cast<int>(n + fila + 1), q);
            if (fila > 0)
            {
                saliente[k] += q; // el alimentador entra, los demás reciben
            }
        }
        // Only node 1 (padre −1) has no pipe above it.
        if (padre[k] >= 0)
        {
            const auto p = static_cast<std::size_t>(padre[k]);
            // For a chain 1–2–3 with laterals 0.02 at node 2 and 0.01 at node 3, pipe 2–3 gets
            // 0.01 and pipe 1–2 gets 0.03.
            registrar(NumeroNodo(p), NumeroNodo(k), saliente[k]);
            saliente[p] += saliente[k];
        }
    }
    return demandas;
}

TResultadoRedAbierta TDisRedesAbiertas::Calcular() const
{
    TResultadoRedAbierta r;
    try
    {
        const auto& lista = datos_.diametros;
        const double nu = datos_.red.viscosidad.SI() / datos_.red.densidad.SI();
        const auto demandas = CaudalesDemandados(datos_.red);
        TRedAbierta red(datos_.red, false);
        for (auto& p : red.Tuberias())
        {
            // A negative otroNodo marks a pipe to a reservoir, whose end number is taken from
            // p.embalse.
            const int otro =
                p.otroNodo < 0 ? p.embalse : NumeroNodo(static_cast<std::size_t>(p.otroNodo));
            p.caudalDemanda = demandas.GetQd(NumeroNodo(p.nodo), otro);
            // Every pipe starts at the first (smallest) listed diameter before Resolver runs.
            p.diametro = lista.front();
        }
        const auto disenar = [&](TTuberiaRedAbierta& p, double h)
        {
            try
            {
                // Passes the h it receives as the head argument, along with the pipe's own length,
                // roughness, minor-loss coefficient and demanded flow.
                p.diametro =
                    HidraUtils::disenarDiametro(true, lista, h, DIAMETRO_INICIAL, p.longitud, nu,
                                                p.rugosidad, p.coefMenores, p.caudalDemanda);
            }
            catch (const TErrorFluvanta&)
            {
                RelanzarConEtiqueta(" Error al diseñar tubería: [CalcularDij] ");
            }
        };
        r.iteraciones = red.Resolver(disenar);
        for (const auto& p : red.Tuberias())
        {
            // Diameter is in metres, so 1000·D is millimetres. With the default law, 100 m of 0.1
            // m pipe costs 0.015·100·100^1.46 ≈ 1248.
            r.costo += datos_.constanteCosto * p.longitud
                       * std::pow(1000.0 * p.diametro, datos_.exponenteCosto);
        }
        r.costo = Aritmetica::Finito(r.costo);
        red.LlenarResultado(r);
    }
    catch (const TErrorFluvanta& e)
    {
        // Any error while building demands, designing or solving is returned as text; the partial
        // cost is left in the result.
        r.error = std::string("Error al Resolver ") + e.what();
    }
    return r;
}
