#include "Vertice/GrafoVertice.h"

#include "Comun/Excepciones.h"
#include "Vertice/TArco.h"
#include "Vertice/TVertice.h"

#include <algorithm>

namespace
{
const std::vector<TVertice*> kSinVertices;
}

GrafoVertice::GrafoVertice(const TGenericListFactory& fabrica, const TGrafo& base_)
    : TGrafo(fabrica)
    , base(base_)
{
}

void GrafoVertice::AddVertice(TVertice& v)
{
    Asegurar(porID.count(v.GetID()) == 0, "Ya existe el vértice " + v.GetID(),
             "Vertice/GrafoVertice");
    porID.emplace(v.GetID(), &v);
    porArco[v.GetTuboID()].push_back(&v);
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
    auto lista = porArco.find(v->GetTuboID());
    if (lista != porArco.end())
    {
        auto& vs = lista->second;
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
}

int GrafoVertice::BuscarArco(const TTransformacion& t,
                             double tolerancia,
                             TPuntoVista punto,
                             bool* enUnion) const
{
    if (enUnion != nullptr)
    {
        *enUnion = false;
    }
    const std::vector<TArco*>& arcos = base.Arcos();
    for (std::size_t i = 0; i < arcos.size(); ++i)
    {
        const TArco* a = arcos[i];
        std::vector<TPuntoVista> puntos;
        puntos.push_back({t.VistaX(a->GetUnionIni()->GetX()), t.VistaY(a->GetUnionIni()->GetY())});
        for (const TVertice* v : GetVerticesDeArco(a->GetID()))
        {
            puntos.push_back({t.VistaX(v->GetX()), t.VistaY(v->GetY())});
        }
        puntos.push_back({t.VistaX(a->GetUnionFin()->GetX()), t.VistaY(a->GetUnionFin()->GetY())});
        for (std::size_t k = 0; k + 1 < puntos.size(); ++k)
        {
            if (DistanciaASegmento(punto, puntos[k], puntos[k + 1]) <= tolerancia)
            {
                if (enUnion != nullptr)
                {
                    *enUnion = base.BuscarUnion(t, tolerancia, punto) != -1;
                }
                return static_cast<int>(i) + 1;
            }
        }
    }
    return -1;
}
