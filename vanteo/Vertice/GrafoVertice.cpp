/*
 * Indexes drawing vertices of the base graph's arcs both by vertex ID and by arc ID, without
 * owning them, and calls Modificado on each change so this graph's version moves.
 * IndicePoligonales caches a spatial index of every base arc's polyline, keyed on the versions of
 * both graphs. BuscarArco uses that index to hit-test a view point against each polyline segment
 * by segment. The vertices of an arc are kept in the order they were added, and that order is the
 * drawing order of the polyline.
 */
#include "Vertice/GrafoVertice.h"

#include "Comun/Excepciones.h"
#include "Vertice/TArco.h"
#include "Vertice/TVertice.h"

#include <algorithm>

namespace
{
// Returned by reference for arcs without an entry, so the reference stays valid after the call.
const std::vector<TVertice*> kSinVertices;
}

GrafoVertice::GrafoVertice(const TGenericListFactory& fabrica_, const TGrafo& base_)
    : TGrafo(fabrica_)
    , base(base_)
{
}

void GrafoVertice::AddVertice(TVertice& v)
{
    // The porID key refers to the vertex's own ID, so the vertex must outlive its entry and keep
    // its ID while it is indexed.
    Asegurar(porID.count(v.GetID()) == 0, "Ya existe el vértice " + v.GetID(),
             "Vertice/GrafoVertice");
    porID.emplace(v.GetID(), &v);
    // operator[] creates the arc's list on its first vertex; appending keeps the order BuscarArco
    // walks.
    porArco[v.GetTuboID()].push_back(&v);
    Modificado();
}

bool GrafoVertice::DelVertice(const std::string& id)
{
    auto it = porID.find(id);
    if (it == porID.end())
    {
        return false;
    }
    TVertice* v = it->second;
    porID.erase(it);
    Modificado();
    auto lista = porArco.find(v->GetTuboID());
    if (lista != porArco.end())
    {
        auto& vs = lista->second;
        // After erase-remove, an emptied list is dropped so that TieneVertices, which tests only
        // for the key, reports false again.
        vs.erase(std::remove(vs.begin(), vs.end(), v), vs.end());
        if (vs.empty())
        {
            porArco.erase(lista);
        }
    }
    return true;
}

TVertice* GrafoVertice::GetVertice(const std::string& id) const
{
    auto it = porID.find(id);
    return it == porID.end() ? nullptr : it->second;
}

bool GrafoVertice::TieneVertices(const std::string& arcoID) const
{
    return porArco.count(arcoID) > 0;
}

const std::vector<TVertice*>& GrafoVertice::GetVerticesDeArco(const std::string& arcoID) const
{
    auto it = porArco.find(arcoID);
    return it == porArco.end() ? kSinVertices : it->second;
}

void GrafoVertice::QuitarArco(const std::string& arcoID)
{
    // Drops every vertex of the arc from both indexes without freeing them; an unknown arc changes
    // nothing and leaves the version unchanged.
    auto it = porArco.find(arcoID);
    if (it == porArco.end())
    {
        return;
    }
    for (TVertice* v : it->second)
    {
        porID.erase(v->GetID());
    }
    porArco.erase(it);
    Modificado();
}

const TIndiceEspacial& GrafoVertice::IndicePoligonales() const
{
    // The index is rebuilt only when one of the four versions differs from the cached key, for
    // example after a union moves in the base graph or a vertex is added here.
    return indicePoligonales.Obtener(
        {base.GetVersion(), base.GetVersionGeometria(), GetVersion(), GetVersionGeometria()},
        [this]
        {
            const std::vector<TArco*>& arcos_ = base.Arcos();
            // Arc i gets box i; an arc missing an end keeps the empty box.
            std::vector<TExtension> cajas(arcos_.size(), TExtension::Vacia());
            for (std::size_t i = 0; i < arcos_.size(); ++i)
            {
                const TUnion* a = arcos_[i]->GetUnionIni();
                const TUnion* b = arcos_[i]->GetUnionFin();
                if (a == nullptr || b == nullptr)
                {
                    continue;
                }
                // Una coordenada no finita deja la caja vacía: el arco queda aparte.
                bool finita = cajas[i].Incluir(a->GetX(), a->GetY());
                finita = cajas[i].Incluir(b->GetX(), b->GetY()) && finita;
                // Skips the per-arc lookup when no arc has vertices.
                if (!porArco.empty())
                {
                    for (const TVertice* v : GetVerticesDeArco(arcos_[i]->GetID()))
                    {
                        finita = cajas[i].Incluir(v->GetX(), v->GetY()) && finita;
                    }
                }
                if (!finita)
                {
                    cajas[i] = TExtension::Vacia();
                }
            }
            return TIndiceEspacial(cajas);
        });
}

int GrafoVertice::BuscarArco(const TTransformacion& t,
                             double tolerancia,
                             TPuntoVista punto,
                             bool* enUnion) const
{
    // Cleared first, so a miss also leaves false.
    if (enUnion != nullptr)
    {
        *enUnion = false;
    }
    const std::vector<TArco*>& arcos_ = base.Arcos();
    // La poligonal ini -> vértices en orden de alta -> fin, tramo a tramo.
    const auto acierta = [&](int id)
    {
        const TArco* a = arcos_[id];
        if (a->GetUnionIni() == nullptr || a->GetUnionFin() == nullptr)
        {
            return false;
        }
        TPuntoVista anterior{t.VistaX(a->GetUnionIni()->GetX()),
                             t.VistaY(a->GetUnionIni()->GetY())};
        // With no vertices the loop is skipped and only the ini -> fin segment is tested; an arc
        // with two vertices is tested as three segments.
        for (const TVertice* v : porArco.empty() ? kSinVertices : GetVerticesDeArco(a->GetID()))
        {
            const TPuntoVista p{t.VistaX(v->GetX()), t.VistaY(v->GetY())};
            if (DistanciaASegmento(punto, anterior, p) <= tolerancia)
            {
                return true;
            }
            anterior = p;
        }
        const TPuntoVista fin{t.VistaX(a->GetUnionFin()->GetX()),
                              t.VistaY(a->GetUnionFin()->GetY())};
        return DistanciaASegmento(punto, anterior, fin) <= tolerancia;
    };
    // acierta receives a position in base.Arcos() and does the exact segment test.
    const int i = IndicePoligonales().Primero(t, tolerancia, punto, acierta);
    if (i == -1)
    {
        return -1;
    }
    // Only after a hit is the base graph asked whether the point also lies within tolerance of a
    // union.
    if (enUnion != nullptr)
    {
        *enUnion = base.BuscarUnion(t, tolerancia, punto) != -1;
    }
    // The position is returned one-based: the first arc gives 1, and -1 means nothing was hit.
    return i + 1;
}
