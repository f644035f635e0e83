#pragma once

#include "Comun/CanalesColor.h"
#include "Comun/TGenericLista.h"
#include "Comun/TItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEscalaItem;

// Escala de colores: una cadena de tramos en orden (lista ordenada sin
// ordenar). La clave es el nombre de la escala, que puede repetirse.
class TEscala : public TItem
{
public:
    explicit TEscala(std::string nombre);
    TEscala(const TEscala& otra);

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TEscala>(*this); }

    // Añade un tramo al final.
    void AddSegmento(const std::string& nombre, std::int64_t colorInicio, std::int64_t colorFin);

    const TGenericLista& GetSegmentos() const { return *segmentos; }

    int GetNumSegmentos() const { return static_cast<int>(tramos.size()); }

    // Tramo k (desde 1); fuera de 1..n lanza el mensaje de MoveTo de la lista.
    const TEscalaItem& GetSegmento(int k) const;

    // Color de la fracción x: con n tramos, a = n·x; el tramo es ⌊a⌋ + 1 y
    // t = a − (tramo − 1). Una x <= 1 cuyo producto redondea a n toma el tramo n
    // (así x = 1). Una x fuera de [0, 1] o no finita nombra un tramo fuera de la
    // escala y lanza TExcepcion "[TListaOrdenadaAdapter.MoveTo]: Index(<tramo>)
    // Fuera del rango." Orden constante y sin reservas de memoria si no falla.
    TColor GetColor(double x) const;

private:
    std::unique_ptr<TGenericLista> segmentos;
    std::vector<const TEscalaItem*> tramos; // los de la lista, en orden, para el acceso directo
};
