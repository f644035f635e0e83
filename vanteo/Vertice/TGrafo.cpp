/*
 * Keeps the graph's unions and arcs in two ID-sorted lists that it owns. Each add or remove bumps
 * version through Modificado. That counter invalidates the vectors from Uniones and Arcos, and
 * together with versionGeometria it invalidates the spatial indexes, which view searches use to
 * pick candidates before an exact distance test. CalcularGrafo and CalcularGrafoNoDirigido drive a
 * calculator over those vectors using each union's mark. Failing mutators and traversals rethrow
 * through RelanzarConEtiqueta with a method tag.
 */
#include "Vertice/TGrafo.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Vertice/GrafoException.h"
#include "Vertice/TArco.h"
#include "Vertice/TGeneric_ARI_Calculator.h"
#include "Vertice/TUnion.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
// Pila de uniones con pertenencia en O(1): el recorrido no se vuelve cuadrático
// en cadenas largas. Mismo mensaje que la pila de claves de Comun.
class TPilaUniones
{
public:
    // A union already on the stack is refused with PilaException before anything is stored. In
    // CalcularGrafo a directed cycle ends here, because a union still waiting on the stack gets
    // pushed again as an unmarked predecessor.
    void Push(TUnion* u)
    {
        if (!dentro.insert(u).second)
        {
            throw PilaException("[TPila.Push] El Elemento " + u->GetID() + " ya está en la Pila.");
        }
        pila.push_back(u);
    }

    // Precondition: the stack is not empty, as every caller tests Vacia first. Erasing from the
    // set as well lets the same union be pushed again later, which CalcularGrafo relies on when it
    // re-pushes a union behind its predecessor.
    TUnion* Pop()
    {
        TUnion* u = pila.back();
        pila.pop_back();
        dentro.erase(u);
        return u;
    }

    bool Vacia() const { return pila.empty(); }

    bool Contiene(TUnion* u) const { return dentro.count(u) > 0; }

private:
    std::vector<TUnion*> pila;
    std::unordered_set<TUnion*> dentro;
};
} // namespace

TGrafo::TGrafo(const TGenericListFactory& fabrica_)
    : fabrica(fabrica_)
    , uniones(fabrica_.NewList())
    , arcos(fabrica_.NewList())
{
    uniones->SetSorted(true);
    arcos->SetSorted(true);
}

TGrafo::~TGrafo()
{
    // Primero los arcos (se sueltan de sus uniones), después las uniones.
    arcos->Liberar();
    arcos.reset();
    uniones->Liberar();
    uniones.reset();
}

// Every check runs before the move, so on any throw u still owns the union and frees it as the
// exception propagates. The graph and its version are left untouched.
TUnion* TGrafo::AddUnion(std::unique_ptr<TUnion> u)
{
    try
    {
        if (!u)
        {
            throw ObjectIsNull("El Objeto es NULL");
        }
        if (u->GetOwner() != this)
        {
            throw UnionFromOtherGrafo("La Union es de otro Grafo");
        }
        // Duplicates are judged by ID, so a different object with a taken ID is refused.
        if (uniones->Contains(u->GetID()))
        {
            throw UnionAlreadyExists("La Union " + u->GetID() + " ya existe");
        }
        if (u->CountArcos() > 0)
        {
            throw UnionCanNotHaveArcos("La Union no puede tener Arcos: " + u->GetID());
        }
        TUnion* crudo = u.get();
        uniones->Add(std::move(u));
        Modificado();
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.AddUnion]");
    }
}

// The checks run in this order: null, owner, both endpoints set, endpoints owned by this graph,
// arc ID free, endpoints registered, endpoints distinct. As in AddUnion, all of them run before
// ownership moves.
TArco* TGrafo::AddArco(std::unique_ptr<TArco> a)
{
    try
    {
        if (!a)
        {
            throw ObjectIsNull("El Objeto es NULL");
        }
        if (a->GetOwner() != this)
        {
            throw ArcoFromOtherGrafo("Arco de otro Grafo: " + a->GetID());
        }
        TUnion* ini = a->GetUnionIni();
        TUnion* fin = a->GetUnionFin();
        if (ini == nullptr || fin == nullptr)
        {
            throw ArcoNotPointUnion("El Arco No apunta al Union.");
        }
        if (ini->GetOwner() != this)
        {
            throw UnionFromOtherGrafo(ini->GetID());
        }
        if (fin->GetOwner() != this)
        {
            throw UnionFromOtherGrafo(fin->GetID());
        }
        if (arcos->Contains(a->GetID()))
        {
            throw ArcoAlreadyExists("Ya existe el Arco");
        }
        // Contains alone would accept another object that merely shares the ID. Comparing the Find
        // result with ini requires the arc to point at the very union the list holds.
        if (!uniones->Contains(ini->GetID()) || uniones->Find(ini->GetID()) != ini)
        {
            throw UnionNotFound("No se encuentra la Union " + ini->GetID());
        }
        if (!uniones->Contains(fin->GetID()) || uniones->Find(fin->GetID()) != fin)
        {
            throw UnionNotFound("No se encuentra la Union" + fin->GetID());
        }
        if (ini->GetID() == fin->GetID())
        {
            throw ArcoWithEqualIniFin("Mismo Ini y Fin");
        }
        TArco* crudo = a.get();
        arcos->Add(std::move(a));
        Modificado();
        return crudo;
    }
    catch (...)
    {
        // El arco rechazado se destruye aquí y se suelta (por identidad) de sus
        // uniones: el grafo queda como estaba.
        RelanzarConEtiqueta("[TGrafo.AddArco]");
    }
}

// Find's result is discarded because it is called to put the list cursor on id. Delete then
// removes and frees the current element, so the two calls must stay adjacent and in this order.
void TGrafo::DelArco(const std::string& id)
{
    try
    {
        if (!arcos->Contains(id))
        {
            throw ArcoNotFound("No se encontro el Arco");
        }
        arcos->Find(id);
        arcos->Delete();
        Modificado();
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.DelArco]");
    }
}

void TGrafo::DelUnion(const std::string& id)
{
    try
    {
        if (!uniones->Contains(id))
        {
            throw UnionNotFound("No se encontro la Union");
        }
        // Find also places the cursor used by Delete below. The arc check keeps any arc from
        // pointing at a freed union.
        auto* u = Como<TUnion>(uniones->Find(id));
        if (u->CountArcos() > 0)
        {
            throw UnionCanNotHaveArcos("La Union no puede tener Arcos");
        }
        uniones->Delete();
        Modificado();
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.DelUnion]");
    }
}

std::unique_ptr<TUnion> TGrafo::ExtraerUnion(const std::string& id)
{
    try
    {
        if (!uniones->Contains(id))
        {
            throw UnionNotFound("No se encontro la Union");
        }
        // This uses the same cursor pattern as DelUnion: Find sets the current element, and
        // Extraer removes it without freeing it.
        if (Como<TUnion>(uniones->Find(id))->CountArcos() > 0)
        {
            throw UnionCanNotHaveArcos("La Union no puede tener Arcos");
        }
        std::unique_ptr<TItem> item = uniones->Extraer();
        Modificado();
        // Ownership passes from the list to the caller: the TItem is released and re-wrapped as a
        // TUnion.
        return std::unique_ptr<TUnion>(Como<TUnion>(item.release()));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.ExtraerUnion]");
    }
}

std::unique_ptr<TArco> TGrafo::ExtraerArco(const std::string& id)
{
    try
    {
        if (!arcos->Contains(id))
        {
            throw ArcoNotFound("No se encontro el Arco");
        }
        arcos->Find(id);
        std::unique_ptr<TArco> a(Como<TArco>(arcos->Extraer().release()));
        Modificado();
        // The arc is detached after it leaves the list and after the version bump, so the caller
        // receives an arc already released from both unions.
        a->Desconectar();
        return a;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.ExtraerArco]");
    }
}

TUnion* TGrafo::GetUnion(const std::string& id) const
{
    if (!uniones->Contains(id))
    {
        throw UnionNotFound("[TGrafo.GetUnion]\nNo se encontro la Union " + id);
    }
    return Como<TUnion>(uniones->Find(id));
}

TArco* TGrafo::GetArco(const std::string& id) const
{
    if (!arcos->Contains(id))
    {
        throw ArcoNotFound("[TGrafo.GetArco]\nNo se encontro el Arco " + id);
    }
    return Como<TArco>(arcos->Find(id));
}

bool TGrafo::ExisteUnion(const std::string& id) const
{
    return uniones->Contains(id);
}

bool TGrafo::ExisteArco(const std::string& id) const
{
    return arcos->Contains(id);
}

void TGrafo::FirstArco()
{
    arcos->First();
}

void TGrafo::NextArco()
{
    arcos->Next();
}

bool TGrafo::EOFArco() const
{
    return arcos->Eof();
}

TArco* TGrafo::GetArco() const
{
    if (arcos->Eof())
    {
        throw EmptyListaArcos("[TGrafo.GetArco]\nLista de Arcos Vacia. ");
    }
    return Como<TArco>(arcos->Current());
}

void TGrafo::FirstUnion()
{
    uniones->First();
}

void TGrafo::NextUnion()
{
    uniones->Next();
}

bool TGrafo::EOFUnion() const
{
    return uniones->Eof();
}

TUnion* TGrafo::GetUnion() const
{
    if (uniones->Eof())
    {
        throw EmptyListaArcos("[TGrafo.GetUnion]\nLa lista de Uniones esta vacia.");
    }
    return Como<TUnion>(uniones->Current());
}

int TGrafo::GetCountArcos() const
{
    return arcos->Count();
}

int TGrafo::GetcountUniones() const
{
    return uniones->Count();
}

TArco* TGrafo::GetArcoPorIndice(int n) const
{
    return Como<TArco>(arcos->En(n));
}

bool TGrafo::EstaAislada(const std::string& id) const
{
    // An unknown id throws UnionNotFound from GetUnion rather than counting as isolated.
    return GetUnion(id)->CountArcos() == 0;
}

const std::vector<TUnion*>& TGrafo::Uniones() const
{
    // The cache is rebuilt only when version has moved since the last build. versionUniones starts
    // at UINT64_MAX, so the first call always builds. Example: after two AddUnion calls version is
    // 2, so a cache built at 1 is rebuilt once and then reused. Moving a union does not bump
    // version.
    if (versionUniones != version)
    {
        cacheUniones.clear();
        cacheUniones.reserve(static_cast<std::size_t>(uniones->Count()));
        for (int i = 1; i <= uniones->Count(); ++i)
        {
            cacheUniones.push_back(Como<TUnion>(uniones->En(i)));
        }
        versionUniones = version;
    }
    return cacheUniones;
}

const std::vector<TArco*>& TGrafo::Arcos() const
{
    if (versionArcos != version)
    {
        cacheArcos.clear();
        cacheArcos.reserve(static_cast<std::size_t>(arcos->Count()));
        for (int i = 1; i <= arcos->Count(); ++i)
        {
            cacheArcos.push_back(Como<TArco>(arcos->En(i)));
        }
        versionArcos = version;
    }
    return cacheArcos;
}

void TGrafo::CalcularGrafo(const std::vector<TUnion*>& fuentes,
                           TGeneric_ARI_Calculator& calculador,
                           TSentidoRecorrido sentido)
{
    try
    {
        TPilaUniones pila;
        // Marks are cleared after Inicializar, so any mark a calculator sets there is discarded.
        // Sources are then marked so they are never computed.
        calculador.Inicializar(fuentes);
        const std::vector<TUnion*>& todas = Uniones();
        for (TUnion* u : todas)
        {
            u->SetMarcada(false);
        }
        const std::unordered_set<const TUnion*> esFuente(fuentes.begin(), fuentes.end());
        for (TUnion* f : fuentes)
        {
            f->SetMarcada(true);
        }
        const bool abajo = sentido == TSentidoRecorrido::AguasAbajo;
        // Each unmarked union, in list order, starts a depth-first walk. Example, walking
        // downstream on the chain S→A→B with source S and B reached first: B has the unmarked
        // parent A, so B and then A are pushed. A pops, its parent S is marked, so A is computed.
        // B pops again and is computed. A non-source with no predecessors is computed at once from
        // an empty sum.
        for (TUnion* u : todas)
        {
            if (u->IsMarcada())
            {
                continue;
            }
            // La pila siempre queda vacía al terminar el bucle de abajo: no se
            // vacía aquí (vaciar el conjunto cuesta tantos cubos como tenga).
            pila.Push(u);
            // Cada vuelta evalúa una unión o apila un padre sin marcar; cada unión
            // se evalúa una vez, así que el bucle está acotado.
            while (!pila.Vacia())
            {
                TUnion* b = pila.Pop();
                if (esFuente.count(b) > 0)
                {
                    b->SetMarcada(true);
                    continue;
                }
                if (b->IsMarcada())
                {
                    continue;
                }
                const std::vector<TUnion*> previas =
                    abajo ? b->GetUnionesPadre() : b->GetUnionesHijas();
                auto sinMarcar = std::find_if(previas.begin(), previas.end(),
                                              [](const TUnion* p) { return !p->IsMarcada(); });
                if (sinMarcar == previas.end())
                {
                    // The union is marked here as well as in the base Calcular, so an override
                    // that does not mark still ends the union's turn.
                    calculador.Calcular(b);
                    b->SetMarcada(true);
                    continue;
                }
                // b goes back under its predecessor, so the predecessor pops first and b is
                // retried after it. A cycle throws at the second Push, when that predecessor is
                // still waiting on the stack.
                pila.Push(b);
                pila.Push(*sinMarcar);
            }
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.CalcularGrafo]");
    }
}

void TGrafo::CalcularGrafoNoDirigido(const std::vector<TUnion*>& fuentes,
                                     TGeneric_ARI_Calculator& calculador)
{
    try
    {
        TPilaUniones pila;
        calculador.Inicializar(fuentes);
        for (TUnion* u : Uniones())
        {
            u->SetMarcada(false);
        }
        for (TUnion* f : fuentes)
        {
            f->SetMarcada(true);
        }
        // Contiene guards every Push, since a source listed twice or a neighbour already waiting
        // would otherwise make Push throw.
        for (TUnion* f : fuentes)
        {
            if (!pila.Contiene(f))
            {
                pila.Push(f);
            }
        }
        // Unlike CalcularGrafo, sources are computed too, and the stack sets the order. With the
        // base calculator, a source S at 100 joined to A at 0 by a zero-valued arc gives S = 100 +
        // 0 = 100, then A = 0 + 100 = 100.
        while (!pila.Vacia())
        {
            TUnion* u = pila.Pop();
            calculador.CalcularNoDirigido(u);
            u->SetMarcada(true);
            for (TUnion* v : u->GetVecinasNoMarcadas())
            {
                if (!pila.Contiene(v))
                {
                    pila.Push(v);
                }
            }
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TGrafo.CalcularGrafoNoDirigido]");
    }
}

const TIndiceEspacial& TGrafo::IndiceUniones() const
{
    // The key combines version and versionGeometria, so adds, removes and moves each give a new
    // key. Id i in the built index is position i of Uniones(), and each union is a zero-size box
    // at its point.
    return indiceUniones.Obtener({version, versionGeometria, 0, 0},
                                 [this]
                                 {
                                     const std::vector<TUnion*>& todas = Uniones();
                                     std::vector<TExtension> cajas(todas.size());
                                     for (std::size_t i = 0; i < todas.size(); ++i)
                                     {
                                         const double x = todas[i]->GetX();
                                         const double y = todas[i]->GetY();
                                         cajas[i] = {x, x, y, y};
                                     }
                                     return TIndiceEspacial(cajas);
                                 });
}

const TIndiceEspacial& TGrafo::IndiceArcos() const
{
    return indiceArcos.Obtener({version, versionGeometria, 0, 0},
                               [this]
                               {
                                   const std::vector<TArco*>& todos = Arcos();
                                   // Boxes start empty, and an arc lacking either endpoint skips
                                   // the test and keeps that empty box. Otherwise Incluir grows
                                   // the box around both endpoints, giving the arc's straight-line
                                   // extent.
                                   std::vector<TExtension> cajas(todos.size(), TExtension::Vacia());
                                   for (std::size_t i = 0; i < todos.size(); ++i)
                                   {
                                       const TUnion* a = todos[i]->GetUnionIni();
                                       const TUnion* b = todos[i]->GetUnionFin();
                                       // Un extremo no finito deja la caja
                                       // vacía: el arco queda aparte.
                                       if (a != nullptr && b != nullptr
                                           && !(cajas[i].Incluir(a->GetX(), a->GetY())
                                                && cajas[i].Incluir(b->GetX(), b->GetY())))
                                       {
                                           cajas[i] = TExtension::Vacia();
                                       }
                                   }
                                   return TIndiceEspacial(cajas);
                               });
}

int TGrafo::BuscarUnion(const TTransformacion& t, double tolerancia, TPuntoVista punto) const
{
    const std::vector<TUnion*>& todas = Uniones();
    // The index only proposes candidates, and the lambda measures the exact distance in view
    // coordinates. Primero returns a 0-based position or -1, which becomes 1-based to match list
    // positions: the first union in the list gives 0 and returns 1.
    const int i = IndiceUniones().Primero(t, tolerancia, punto,
                                          [&](int id)
                                          {
                                              const TUnion* u = todas[id];
                                              return std::hypot(t.VistaX(u->GetX()) - punto.x,
                                                                t.VistaY(u->GetY()) - punto.y)
                                                     <= tolerancia;
                                          });
    return i == -1 ? -1 : i + 1;
}

int TGrafo::BuscarArco(const TTransformacion& t,
                       double tolerancia,
                       TPuntoVista punto,
                       bool* enUnion) const
{
    // The flag is cleared first so it is defined even when nothing is hit.
    if (enUnion != nullptr)
    {
        *enUnion = false;
    }
    const std::vector<TArco*>& todos = Arcos();
    const int i =
        IndiceArcos().Primero(t, tolerancia, punto,
                              [&](int id)
                              {
                                  const TUnion* a = todos[id]->GetUnionIni();
                                  const TUnion* b = todos[id]->GetUnionFin();
                                  if (a == nullptr || b == nullptr)
                                  {
                                      return false;
                                  }
                                  const TPuntoVista pa{t.VistaX(a->GetX()), t.VistaY(a->GetY())};
                                  const TPuntoVista pb{t.VistaX(b->GetX()), t.VistaY(b->GetY())};
                                  return DistanciaASegmento(punto, pa, pb) <= tolerancia;
                              });
    if (i == -1)
    {
        return -1;
    }
    // The union search runs only on a hit, with the same transform, tolerance and point.
    if (enUnion != nullptr)
    {
        *enUnion = BuscarUnion(t, tolerancia, punto) != -1;
    }
    return i + 1;
}
