#pragma once

#include "Comun/CanalesColor.h"
#include "Comun/TItem.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

// Tramo de una escala de colores: va de un color inicial a uno final. La clave
// es el nombre del tramo.
class TEscalaItem : public TItem
{
public:
    // Los colores se toman como bits sin signo (ver CanalesDeColor).
    TEscalaItem(std::string nombre, std::int64_t colorInicio, std::int64_t colorFin)
        : TItem(std::move(nombre))
        , inicio(CanalesDeColor(colorInicio))
        , fin(CanalesDeColor(colorFin))
    {
    }

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TEscalaItem>(*this); }

    TColor GetColorInicio() const { return ColorDeCanales(inicio); }

    TColor GetColorFin() const { return ColorDeCanales(fin); }

    // Color a la fracción t (0 <= t <= 1) del tramo: cada canal vale
    // inicio + ⌊(fin − inicio)·t⌋, con el redondeo hacia menos infinito (un canal
    // que baja también va al entero inferior). Sin reservas de memoria.
    TColor Interpolar(double t) const
    {
        return ColorDeCanales(Canal(inicio.rojo, fin.rojo, t), Canal(inicio.verde, fin.verde, t),
                              Canal(inicio.azul, fin.azul, t));
    }

private:
    static std::uint32_t Canal(int a, int b, double t)
    {
        // Con t en [0, 1] el resultado queda entre a y b.
        return static_cast<std::uint32_t>(a + static_cast<int>(std::floor((b - a) * t)));
    }

    TCanalesColor inicio;
    TCanalesColor fin;
};
