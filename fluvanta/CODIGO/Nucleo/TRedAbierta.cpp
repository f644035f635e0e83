/*
 * Solves an open network of nodes joined by pipes to reservoirs and to one another, correcting
 * node heads until the flows meet the lateral demands. ValidarDatos checks the tables. The
 * constructor copies them into nodos_ and tuberias_, and each node lists the indices of its pipes.
 * Resolver sweeps the nodes in order; each CorregirNodo updates one head in place, so later nodes
 * in the same sweep already see it. Resolver also stores the pipe flows that LlenarResultado
 * reports with their direction.
 */
#include "Nucleo/TRedAbierta.h"

#include "Nucleo/HidraUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <string>

namespace
{
// Marked noreturn so callers such as Resolver need no return statement after it.
[[noreturn]] void Error(const std::string& texto)
{
    throw TErrorFluvanta(texto);
}

std::string Fila(std::size_t r)
{
    return "Fila " + std::to_string(r + 1);
}

// Comprueba los datos comunes de una tubería de cualquiera de las dos tablas.
void ValidarTubo(std::size_t r, double D, double L, double ks, double km, bool conDiametros)
{
    // The diameter is checked only when diameters are given; in design mode it is ignored.
    if (conDiametros && !(D > 0))
    {
        Error(Fila(r) + " el diámetro debe ser mayor a 0");
    }
    if (!(L > 0))
    {
        Error(Fila(r) + " la longitud debe ser mayor a 0");
    }
    if (!(ks >= 0))
    {
        Error(Fila(r) + " la rugosidad debe ser mayor a 0");
    }
    if (!(km >= 0))
    {
        Error(Fila(r) + ": El coeficiente de pérdidas menores debe ser mayor o igual a 0");
    }
}
} // namespace

void TRedAbierta::ValidarDatos(const TDatosRedAbierta& d, bool conDiametros)
{
    if (!(d.densidad.SI() > 0))
    {
        Error("La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        Error("La viscosidad debe ser mayor a 0");
    }
    const std::size_t n = d.nodos.size();
    // Checked first because node 1 is read after the loop.
    if (n == 0)
    {
        Error("Debe existir al menos un nodo");
    }
    std::size_t totalEmbalses = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        const auto& nodo = d.nodos[k];
        const std::string error = "Error en el nodo " + std::to_string(k + 1);
        if (!(nodo.caudalLateral >= 0))
        {
            Error(error + "\nEl caudal lateral debe ser mayor o igual a 0");
        }
        if (!(nodo.cabezaSupuesta >= 0))
        {
            Error(error + "\nLa cabeza del nodo debe ser mayor o igual a 0");
        }
        if (nodo.embalses < 0)
        {
            Error(error + ": El número de embalses debe ser mayor o igual a 0");
        }
        totalEmbalses += static_cast<std::size_t>(nodo.embalses);
    }
    if (d.nodos[0].embalses < 1)
    {
        Error("Error en el nodo 1: debe tener al menos un embalse, el embalse alimentador");
    }
    // Reservoir pipe rows are handed to nodes in node order, so their count must equal the sum of
    // embalses.
    if (d.tubosEmbalse.size() != totalEmbalses)
    {
        Error("El número de tuberías a embalses no coincide con el número de embalses de los "
              "nodos");
    }
    // Rows here are numbered within the reservoir table; the node pipe table below counts its rows
    // from 1 again.
    for (std::size_t r = 0; r < d.tubosEmbalse.size(); ++r)
    {
        const auto& t = d.tubosEmbalse[r];
        ValidarTubo(r, t.diametro, t.longitud, t.rugosidad, t.coefMenores, conDiametros);
        if (!std::isfinite(t.cabezaEmbalse))
        {
            Error(Fila(r) + " la cabeza del embalse no es un número");
        }
        // Demand is read only in design mode.
        if (!conDiametros && !(t.caudalDemanda >= 0))
        {
            Error(Fila(r) + " el caudal demandado debe ser mayor o igual a 0");
        }
    }
    // Counts the pipes at each node, starting with its reservoir pipes, so a node with neither
    // kind is reported.
    std::vector<int> tuberiasPorNodo(n, 0);
    for (std::size_t k = 0; k < n; ++k)
    {
        tuberiasPorNodo[k] = d.nodos[k].embalses;
    }
    for (std::size_t r = 0; r < d.tubosNodos.size(); ++r)
    {
        const auto& t = d.tubosNodos[r];
        ValidarTubo(r, t.diametro, t.longitud, t.rugosidad, t.coefMenores, conDiametros);
        const auto valido = [n](int nodo)
        {
            return nodo >= 1 && static_cast<std::size_t>(nodo) <= n;
        };
        // Node numbers are 1-based, and a pipe cannot join a node to itself.
        if (!valido(t.nodoInicial) || !valido(t.nodoFinal) || t.nodoInicial == t.nodoFinal)
        {
            Error(Fila(r) + ": los nodos de la tubería deben ser dos nodos distintos entre 1 y "
                  + std::to_string(n));
        }
        ++tuberiasPorNodo[static_cast<std::size_t>(t.nodoInicial - 1)];
        ++tuberiasPorNodo[static_cast<std::size_t>(t.nodoFinal - 1)];
    }
    for (std::size_t k = 0; k < n; ++k)
    {
        if (tuberiasPorNodo[k] == 0)
        {
            Error("El nodo " + std::to_string(k + 1) + " no tiene tuberías");
        }
    }
}

TRedAbierta::TRedAbierta(const TDatosRedAbierta& d, bool conDiametros)
{
    using namespace Aritmetica;
    nu_ = Dividir(d.viscosidad.SI(), d.densidad.SI());
    const std::size_t n = d.nodos.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        const auto& datos = d.nodos[k];
        // The constructor repeats the node and pipe checks it depends on, so it still throws if
        // ValidarDatos was not called.
        if (datos.caudalLateral < 0 || datos.cabezaSupuesta < 0 || datos.embalses < 0)
        {
            Error(" [AddNodo] " + std::to_string(k + 1)
                  + " El caudal lateral y la cota supuesta "
                    "deben ser 0 o mayores");
        }
        // Each head starts at the node's supposed head, and that is the value Resolver corrects.
        nodos_.push_back({datos.caudalLateral, datos.cabezaSupuesta, {}});
    }
    // fila walks the reservoir table in node order and numbers the reservoirs after the nodes.
    // Example: three nodes with 2, 0 and 1 reservoirs give rows 0 and 1 to node 1 as reservoirs 4
    // and 5, and row 2 to node 3 as reservoir 6.
    std::size_t fila = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        for (int e = 0; e < d.nodos[k].embalses; ++e, ++fila)
        {
            if (fila >= d.tubosEmbalse.size())
            {
                Error(" [AddTuberia] " + std::to_string(k + 1) + "-" + std::to_string(n + fila + 1)
                      + " Falta la tubería del embalse");
            }
            const auto& t = d.tubosEmbalse[fila];
            TTuberiaRedAbierta p;
            p.nodo = k;
            p.embalse = static_cast<int>(n + fila + 1);
            p.diametro = conDiametros ? t.diametro : 0.0;
            p.longitud = t.longitud;
            p.rugosidad = t.rugosidad;
            p.coefMenores = t.coefMenores;
            p.caudalDemanda = t.caudalDemanda;
            // The size before push_back is the index the new pipe receives.
            nodos_[k].tuberias.push_back(tuberias_.size());
            tuberias_.push_back(p);
            cabezasEmbalses_.push_back(t.cabezaEmbalse);
        }
    }
    for (const auto& t : d.tubosNodos)
    {
        const auto a = static_cast<std::size_t>(t.nodoInicial - 1);
        const auto b = static_cast<std::size_t>(t.nodoFinal - 1);
        if (t.nodoInicial < 1 || t.nodoFinal < 1 || a >= n || b >= n || a == b)
        {
            Error(" [AddTuberia] " + std::to_string(t.nodoInicial) + "-"
                  + std::to_string(t.nodoFinal) + " Nodo inexistente");
        }
        TTuberiaRedAbierta p;
        p.nodo = a;
        // otroNodo holds a 0-based node number; Diferencia tells reservoir pipes apart by a
        // negative otroNodo.
        p.otroNodo = static_cast<int>(b);
        p.diametro = conDiametros ? t.diametro : 0.0;
        p.longitud = t.longitud;
        p.rugosidad = t.rugosidad;
        p.coefMenores = t.coefMenores;
        // A node pipe is listed at both ends, so each of those nodes uses it when it is corrected.
        nodos_[a].tuberias.push_back(tuberias_.size());
        nodos_[b].tuberias.push_back(tuberias_.size());
        tuberias_.push_back(p);
    }
}

double TRedAbierta::CabezaEmbalse(int embalse) const
{
    // Reservoir numbers come after the nodes, so with 3 nodes reservoir 4 is index 0. Numbers up
    // to the node count wrap in the unsigned subtraction and fail the bounds test.
    const auto i = static_cast<std::size_t>(embalse) - nodos_.size() - 1;
    if (embalse < 1 || i >= cabezasEmbalses_.size())
    {
        Error(" Error al leer la cota del embalse " + std::to_string(embalse));
    }
    return cabezasEmbalses_[i];
}

// Returns the far-end head minus node k's head, so a positive value means flow toward k.
double TRedAbierta::Diferencia(std::size_t k, const TTuberiaRedAbierta& p) const
{
    std::size_t otro = p.nodo;
    if (p.otroNodo < 0)
    {
        return CabezaEmbalse(p.embalse) - nodos_[k].cabeza;
    }
    if (p.nodo == k)
    {
        otro = static_cast<std::size_t>(p.otroNodo);
    }
    return nodos_[otro].cabeza - nodos_[k].cabeza;
}

// Balances one node. entrante is the flow into k minus its lateral demand, and pendiente sums Q/h.
// With Q growing like √h, dQ/dh = Q/(2h), so the head change is 2·entrante/pendiente; extra inflow
// raises the head, which then reduces the inflow. Example: entrante = 0.01 m³/s and pendiente =
// 0.02 m²/s give +1 m.
double TRedAbierta::CorregirNodo(std::size_t k, const AntesDelCaudal& antes)
{
    using namespace Aritmetica;
    auto& nodo = nodos_[k];
    double entrante = -nodo.caudalLateral; // Σ s·Q - q
    double pendiente = 0.0;                // Σ Q/h
    for (const std::size_t i : nodo.tuberias)
    {
        auto& p = tuberias_[i];
        const double dif = Diferencia(k, p);
        const double h = std::fabs(dif);
        double Q = 0.0;
        try
        {
            // Sin desnivel no hay caudal ni término Q/h.
            if (h > 0.0)
            {
                // The callback, when set, gets the pipe and its head difference before the flow is
                // computed from the pipe's data.
                if (antes)
                {
                    antes(p, h);
                }
                Q = HidraUtils::caudalConMenores(h, p.longitud, nu_, p.rugosidad, p.coefMenores,
                                                 p.diametro);
                pendiente += Q / h;
            }
        }
        catch (const TErrorFluvanta&)
        {
            RelanzarConEtiqueta(" [CalcularQij] ");
        }
        const double entra = dif > 0.0 ? Q : -Q; // hacia el nodo k
        entrante += entra;
        // The stored flow is positive toward p.nodo. A node pipe is written again when its other
        // end is corrected, using the heads at that moment.
        p.caudal = p.nodo == k ? entra : -entra;
    }
    try
    {
        if (pendiente == 0.0)
        {
            // Todas las tuberías sin desnivel: se usa la pendiente de un
            // desnivel mínimo para que la corrección tenga sentido.
            for (const std::size_t i : nodo.tuberias)
            {
                const auto& p = tuberias_[i];
                // Pipes with no diameter yet are left out of this fallback slope.
                if (p.diametro > 0.0)
                {
                    pendiente +=
                        HidraUtils::caudalConMenores(H_MINIMA, p.longitud, nu_, p.rugosidad,
                                                     p.coefMenores, p.diametro)
                        / H_MINIMA;
                }
            }
        }
        const double cambio = Finito(Dividir(2.0 * entrante, pendiente));
        nodo.cabeza += cambio;
        return cambio;
    }
    catch (const TErrorFluvanta&)
    {
        RelanzarConEtiqueta(" [CorregirCabezasNodos] ");
    }
}

// Returns the number of sweeps used. The search stops after the first sweep in which no head moved
// more than PRECISION, and it throws once MAXIMO_BARRIDOS sweeps pass without that.
int TRedAbierta::Resolver(const AntesDelCaudal& antes)
{
    for (int barrido = 1; barrido <= MAXIMO_BARRIDOS; ++barrido)
    {
        double mayorCambio = 0.0;
        for (std::size_t k = 0; k < nodos_.size(); ++k)
        {
            mayorCambio = std::fmax(mayorCambio, std::fabs(CorregirNodo(k, antes)));
        }
        if (mayorCambio <= PRECISION)
        {
            return barrido;
        }
    }
    Error(" [CorregirCabezasNodos] Demasiadas iteraciones: las cabezas no convergen a 0.001 m en "
          + std::to_string(MAXIMO_BARRIDOS) + " iteraciones");
}

void TRedAbierta::LlenarResultado(TResultadoRedAbierta& r) const
{
    r.cabezas.clear();
    for (const auto& nodo : nodos_)
    {
        r.cabezas.push_back(nodo.cabeza);
    }
    r.tramos.clear();
    // Rows follow tuberias_: reservoir pipes in node order, then node pipes in input order. Each
    // row runs from source to destination with a non-negative flow, and a zero flow reads from the
    // pipe's node to its other end.
    for (const auto& p : tuberias_)
    {
        const std::string nodo = "Nodo " + std::to_string(p.nodo + 1);
        const std::string otro = p.otroNodo < 0 ? "Embalse " + std::to_string(p.embalse)
                                                : "Nodo " + std::to_string(p.otroNodo + 1);
        if (p.caudal > 0.0)
        {
            r.tramos.push_back({otro, nodo, p.diametro, p.caudal});
        }
        else
        {
            r.tramos.push_back({nodo, otro, p.diametro, -p.caudal});
        }
    }
}
