/*
 * Implements undoable network edits on top of TControlGUI's undo stack. Each public method runs
 * the edit inside Hacer, or inside its own guard in Valores, while a TGrabacion keeps the history
 * alive. It then registers an action made of a name, an undo closure, a redo closure and the data
 * flag. Additions and removals move TPiezaRed pieces out of and back into TRed, and TEnGrupo
 * records put the objects back into user groups. The two closures of one action share state
 * through shared_ptr vectors: one direction fills them and the other consumes them.
 */
#include "Presentacion/TCambiosRed.h"

#include "Aplicacion/TControladora.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TGrupo.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPilaDeshacer.h"
#include "Vertice/TUnion.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_set>

namespace
{
using TClase = TElementoCambio::TClase;

std::string TipoUnion(const TUnion& u)
{
    // Nodes are tested first. Any union that is neither a node nor a tank is treated as a
    // reservoir.
    if (dynamic_cast<const TNodo*>(&u) != nullptr)
    {
        return "NODO";
    }
    return dynamic_cast<const TTanque*>(&u) != nullptr ? "TANQUE" : "EMBALSE";
}

// Lo que cambia con cualquier alta o baja: si una orden fallida ya había
// tocado la red.
std::tuple<std::uint64_t, int, int> Firma(const TRed& red)
{
    // Compares the graph version and the vertex and mark counts taken before and after a failed
    // order, to tell whether that order touched the network.
    return {red.GetGrafo().GetVersion(), red.GetCountVertices(), red.GetCountMarcas()};
}

std::vector<TPiezaRed> Sacar(TRed& red, const std::vector<TElementoCambio>& elementos)
{
    std::vector<TPiezaRed> piezas;
    piezas.reserve(elementos.size());
    for (const TElementoCambio& e : elementos)
    {
        switch (e.clase)
        {
            case TClase::Union:
                // The union type is read from the live object before removal, because SacarUnion
                // needs it.
                piezas.push_back(red.SacarUnion(TipoUnion(*red.GetUnion(e.id)), e.id));
                break;
            case TClase::Arco:
                piezas.push_back(red.SacarArco(e.id));
                break;
            case TClase::Marca:
                piezas.push_back(red.SacarMarca(e.posicion));
                break;
        }
    }
    return piezas;
}

void Poner(TRed& red, std::vector<TPiezaRed>& piezas)
{
    // Puts pieces back in the reverse order of removal: removing A then B restores B then A.
    // Clearing afterwards leaves the vector empty for the next Sacar.
    for (std::size_t i = piezas.size(); i-- > 0;)
    {
        red.Reponer(piezas[i]);
    }
    piezas.clear();
}

// Un elemento en un grupo del usuario, y dónde.
struct TEnGrupo
{
    std::string grupo;
    std::size_t posicion;
    TAgrupableItem* elemento;
};

std::vector<TEnGrupo> Pertenencias(const TControlGrupo& grupos,
                                   const std::unordered_set<const TAgrupableItem*>& elementos)
{
    std::vector<TEnGrupo> r;
    // An empty set skips the walk over every group.
    if (elementos.empty())
    {
        return r;
    }
    for (TGrupo* g : grupos.GetGrupos())
    {
        const std::vector<TAgrupableItem*>& m = g->Miembros();
        for (std::size_t i = 0; i < m.size(); ++i)
        {
            if (elementos.count(m[i]) > 0)
            {
                // Within each group, entries are recorded in increasing index order. Devolver
                // relies on that order.
                r.push_back({g->GetID(), i, m[i]});
            }
        }
    }
    return r;
}

// Devuelve cada elemento a su sitio en los grupos que aún existen (en orden
// de posición, cada uno queda donde estaba).
void Devolver(const TControlGrupo& grupos, const std::vector<TEnGrupo>& en)
{
    for (const TEnGrupo& e : en)
    {
        // Groups deleted since the removal are skipped, and a member that is already present is
        // not inserted twice.
        if (!grupos.ExisteGrupo(e.grupo))
        {
            continue;
        }
        TGrupo& g = grupos.GetGrupo(e.grupo);
        if (!g.Contains(e.elemento))
        {
            g.Insertar(e.posicion, e.elemento);
        }
    }
}

std::unordered_set<const TAgrupableItem*> Objetos(const TRed& red,
                                                  const std::vector<TElementoCambio>& elementos)
{
    std::unordered_set<const TAgrupableItem*> r;
    for (const TElementoCambio& e : elementos)
    {
        // Only elements still in the graph are collected. Marks never take part in group
        // membership here.
        if (e.clase == TClase::Union && red.GetGrafo().ExisteUnion(e.id))
        {
            r.insert(red.GetUnion(e.id));
        }
        else if (e.clase == TClase::Arco && red.GetGrafo().ExisteArco(e.id))
        {
            r.insert(red.GetTubo(e.id));
        }
    }
    return r;
}

// Ejecuta la orden como una edición que se va a registrar. Si falla después de
// tocar la red, el historial ya no le corresponde.
template <class F> void Hacer(TControlGUI& gui, const F& orden)
{
    TPilaDeshacer& pila = gui.GetDeshacer();
    // The signature must be taken before the order runs.
    const auto firma = Firma(gui.GetRed());
    // While the recording guard lives, MarcarModificada does not clear the stack. Calls made
    // inside the order therefore leave the history intact.
    const TPilaDeshacer::TGrabacion grabacion(pila);
    try
    {
        orden();
    }
    catch (...)
    {
        // If a failed order left the network unchanged, the history is kept and only the exception
        // propagates.
        if (Firma(gui.GetRed()) != firma)
        {
            pila.Limpiar();
            gui.MarcarModificada();
        }
        throw;
    }
    // Still inside the recording scope, so marking the network modified here keeps the history.
    gui.MarcarModificada();
}

// Saca los elementos anotando antes sus sitios en los grupos.
void SacarConGrupos(TControlGUI& gui,
                    const std::vector<TElementoCambio>& elementos,
                    std::vector<TPiezaRed>& fuera,
                    std::vector<TEnGrupo>& en)
{
    TRed& red = gui.GetRed();
    // Memberships are read first, while Objetos can still find the elements in the network.
    en = Pertenencias(gui.GetFachada().GetControlGrupo(), Objetos(red, elementos));
    fuera = Sacar(red, elementos);
}

void PonerConGrupos(TControlGUI& gui,
                    std::vector<TPiezaRed>& fuera,
                    const std::vector<TEnGrupo>& en)
{
    Poner(gui.GetRed(), fuera);
    Devolver(gui.GetFachada().GetControlGrupo(), en);
}
} // namespace

void TCambiosRed::Alta(const std::string& nombre,
                       const std::vector<TElementoCambio>& elementos,
                       const std::function<void()>& alta)
{
    // The addition runs first. The undo closure removes the elements in reverse order from a
    // reversed copy of the list.
    Hacer(gui, alta);
    TControlGUI* g = &gui;
    // Undo fills fuera and en with the removed pieces and memberships. Redo consumes them, and
    // Poner empties fuera.
    auto fuera = std::make_shared<std::vector<TPiezaRed>>();
    auto en = std::make_shared<std::vector<TEnGrupo>>();
    std::vector<TElementoCambio> inverso(elementos.rbegin(), elementos.rend());
    gui.GetDeshacer().Registrar(
        {nombre, [g, fuera, en, inverso] { SacarConGrupos(*g, inverso, *fuera, *en); },
         [g, fuera, en] { PonerConGrupos(*g, *fuera, *en); }, true});
}

void TCambiosRed::Baja(const std::string& nombre, const std::vector<TElementoCambio>& elementos)
{
    TControlGUI* g = &gui;
    auto fuera = std::make_shared<std::vector<TPiezaRed>>();
    auto en = std::make_shared<std::vector<TEnGrupo>>();
    // The removal runs immediately and fills fuera and en for the undo closure. The redo closure
    // keeps its own copy of elementos.
    Hacer(gui, [&] { SacarConGrupos(gui, elementos, *fuera, *en); });
    gui.GetDeshacer().Registrar(
        {nombre, [g, fuera, en] { PonerConGrupos(*g, *fuera, *en); },
         [g, fuera, en, elementos] { SacarConGrupos(*g, elementos, *fuera, *en); }, true});
}

void TCambiosRed::Sustitucion(const std::string& nombre,
                              const std::string& id,
                              const std::function<void(TPiezaRed&)>& sustituir)
{
    TControlGUI* g = &gui;
    // Memberships are read before the substitution, while the group still holds the outgoing
    // object.
    const std::vector<TEnGrupo> en = Pertenencias(gui.GetFachada().GetControlGrupo(),
                                                  Objetos(gui.GetRed(), {{TClase::Arco, id, 0}}));
    auto pieza = std::make_shared<TPiezaRed>();
    Hacer(gui, [&] { sustituir(*pieza); });
    // Without an outgoing arc nothing is registered.
    if (!pieza->arco)
    {
        return; // nada salió de la red
    }
    gui.GetDeshacer().Registrar({nombre,
                                 [g, pieza, en]
                                 {
                                     *pieza = g->GetRed().Sustituir(*pieza);
                                     Devolver(g->GetFachada().GetControlGrupo(), en);
                                 },
                                 [g, pieza] { *pieza = g->GetRed().Sustituir(*pieza); }, true});
}

void TCambiosRed::Valores(const std::string& nombre,
                          const std::function<void()>& cambio,
                          const std::function<std::function<void()>()>& foto)
{
    TPilaDeshacer& pila = gui.GetDeshacer();
    // foto is called twice: here for the undo snapshot, and after the change for the redo
    // snapshot.
    std::function<void()> antes = foto();
    {
        // This scope closes the recording guard before Registrar runs.
        const TPilaDeshacer::TGrabacion grabacion(pila);
        try
        {
            cambio();
        }
        catch (...)
        {
            try
            {
                // On failure, the earlier snapshot is written back. If that write also fails, the
                // history is cleared. Either way the original exception is rethrown.
                antes();
            }
            catch (...)
            {
                pila.Limpiar();
            }
            throw;
        }
        gui.MarcarModificada();
    }
    pila.Registrar({nombre, std::move(antes), foto(), true});
}

void TCambiosRed::Diametros(const std::string& nombre, const std::function<void()>& cambio)
{
    TRed& red = gui.GetRed();
    const int n = red.GetCountTubos();
    // The diameters are stored by 1-based tube position, so the later comparison is by position.
    std::vector<double> antes(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
    {
        antes[static_cast<std::size_t>(i - 1)] = red.GetTubo(i)->GetDiametro();
    }
    Hacer(gui, cambio);

    struct TCambio
    {
        std::string id;
        double antes;
        double despues;
    };

    auto cambios = std::make_shared<std::vector<TCambio>>();
    // A changed tube count makes the comparison by position meaningless, so the history is cleared
    // and nothing is registered.
    if (red.GetCountTubos() != n)
    {
        gui.GetDeshacer().Limpiar();
        return;
    }
    for (int i = 1; i <= n; ++i)
    {
        const TTubo* t = red.GetTubo(i);
        const double a = antes[static_cast<std::size_t>(i - 1)];
        // Distintos también si uno era NaN y el otro no.
        if (!(t->GetDiametro() == a))
        {
            // Only changed tubes are kept. For example, 0.3 before and 0.25 after is recorded,
            // while an unchanged 0.3 is skipped.
            cambios->push_back({t->GetID(), a, t->GetDiametro()});
        }
    }
    if (cambios->empty())
    {
        return;
    }
    TControlGUI* g = &gui;
    // Tubes are looked up by ID when the action runs. Passing true writes the new diameters, false
    // the old ones.
    const auto poner = [g, cambios](bool despues)
    {
        TRed& r = g->GetRed();
        for (const TCambio& c : *cambios)
        {
            r.GetTubo(c.id)->SetDiametro(despues ? c.despues : c.antes);
        }
    };
    gui.GetDeshacer().Registrar(
        {nombre, [poner] { poner(false); }, [poner] { poner(true); }, true});
}
