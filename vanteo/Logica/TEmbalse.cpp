/*
 * Builds a reservoir with its head, and clones it under a new ID into another graph.
 */
#include "Logica/TEmbalse.h"

#include "Vertice/TGrafo.h"

TEmbalse::TEmbalse(std::string id_, TGrafo* owner_, double x_, double y_, double z_, double lgh_)
    : TFuente(std::move(id_), owner_, x_, y_, z_)
    , lgh(lgh_)
{
}

std::unique_ptr<TFuente> TEmbalse::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto e = std::make_unique<TEmbalse>(id_, &grafo, GetX(), GetY(), GetZ(), lgh);
    e->presion = presion;
    e->demanda = demanda;
    e->patronCarga = patronCarga;
    e->cargaBase = cargaBase;
    // Base-class state is copied by CopiarFuenteEn after this class's own fields.
    CopiarFuenteEn(*e);
    return e;
}
