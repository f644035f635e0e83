#pragma once

#include "Comun/TItem.h"

// Un vértice de un polígono (o de un tubo) que se está dibujando en el mapa,
// en las unidades del mapa.
class TVerticeVO : public TItem
{
public:
    TVerticeVO(std::string id_, double x_, double y_)
        : TItem(std::move(id_))
        , x(x_)
        , y(y_)
    {
    }

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TVerticeVO>(*this); }

    double GetX() const { return x; }

    double GetY() const { return y; }

private:
    double x;
    double y;
};
