#pragma once

#include "Comun/CanalesColor.h"
#include "Comun/TItem.h"

#include <cstdint>
#include <memory>

// Un color con sus tres canales; la clave es su número escrito en decimal.
class TColorItem : public TItem
{
public:
    // Los canales se toman del número como bits sin signo (ver CanalesDeColor).
    explicit TColorItem(std::int64_t color);

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TColorItem>(*this); }

    std::uint8_t GetRojo() const { return canales.rojo; }

    std::uint8_t GetVerde() const { return canales.verde; }

    std::uint8_t GetAzul() const { return canales.azul; }

    const TCanalesColor& GetCanales() const { return canales; }

    TColor GetColor() const { return ColorDeCanales(canales); }

private:
    TCanalesColor canales;
};
