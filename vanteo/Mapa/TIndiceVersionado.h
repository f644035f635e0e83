#pragma once

#include "Mapa/TIndiceEspacial.h"

#include <array>
#include <cstdint>
#include <optional>

// Índice espacial que se rehace cuando cambia su clave: los contadores de
// versión de lo indexado (altas y bajas, movimientos). Como guarda ids y cajas
// y no punteros, un índice viejo nunca apunta a un elemento liberado; la clave
// hace que tampoco se use uno viejo.
class TIndiceVersionado
{
public:
    using TClave = std::array<std::uint64_t, 4>;

    // construir() devuelve las cajas de los elementos en el orden de sus ids.
    template <class Construir>
    const TIndiceEspacial& Obtener(const TClave& clave, Construir&& construir) const
    {
        if (!indice || clave != claveIndice)
        {
            indice.reset(); // si construir lanza, se rehará en la próxima llamada
            indice.emplace(construir());
            claveIndice = clave;
        }
        return *indice;
    }

private:
    mutable std::optional<TIndiceEspacial> indice;
    mutable TClave claveIndice{};
};
