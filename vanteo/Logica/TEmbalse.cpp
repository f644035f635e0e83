#include "Logica/TEmbalse.h"

#include "Vertice/TGrafo.h"

TEmbalse::TEmbalse(std::string id, TGrafo* owner, double x, double y, double z, double lgh_)
    : TFuente(std::move(id), owner, x, y, z)
    , lgh(lgh_)
{
}

std::unique_ptr<TFuente> TEmbalse::Clonar(const std::string& id, TGrafo& grafo) const
{
    auto e = std::make_unique<TEmbalse>(id, &grafo, GetX(), GetY(), GetZ(), lgh);
    e->presion = presion;
    e->demanda = demanda;
    e->patronCarga = patronCarga;
    e->cargaBase = cargaBase;
    CopiarFuenteEn(*e);
    return e;
}
