#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>

// Material de tubería con su rugosidad absoluta; la clave es el nombre.
class TMaterial : public TItem
{
public:
    TMaterial(std::string nombre, double rugosidad_)
        : TItem(std::move(nombre))
        , rugosidad(rugosidad_)
    {
    }

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TMaterial>(*this); }

    double GetRugosidad() const { return rugosidad; }

private:
    double rugosidad; // mm
};
