#include "Logica/TEscala.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TEscalaItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Texto de la posición de un tramo fuera de la escala, como lo da MoveTo.
[[noreturn]] [[gnu::cold]] void TramoFueraDeRango(double tramo)
{
    std::string posicion;
    if (std::isnan(tramo))
    {
        posicion = "NaN";
    }
    else if (std::isinf(tramo))
    {
        posicion = tramo > 0 ? "INF" : "-INF";
    }
    else if (std::fabs(tramo) < 1e15)
    {
        posicion = std::to_string(static_cast<long long>(tramo));
    }
    else
    {
        posicion = FormatearNumero(tramo);
    }
    throw TExcepcion("[TListaOrdenadaAdapter.MoveTo]: Index(" + posicion + ") Fuera del rango.");
}
} // namespace

TEscala::TEscala(std::string nombre)
    : TItem(std::move(nombre))
    , segmentos(TListaOrdenadaFactory::GetInstance().NewList())
{
}

TEscala::TEscala(const TEscala& otra)
    : TEscala(otra.GetID())
{
    for (const TEscalaItem* s : otra.tramos)
    {
        AddSegmento(s->GetID(), s->GetColorInicio(), s->GetColorFin());
    }
}

void TEscala::AddSegmento(const std::string& nombre,
                          std::int64_t colorInicio,
                          std::int64_t colorFin)
{
    auto tramo = std::make_unique<TEscalaItem>(nombre, colorInicio, colorFin);
    tramos.reserve(tramos.size() + 1);
    const TEscalaItem* referencia = tramo.get();
    segmentos->Add(std::move(tramo));
    tramos.push_back(referencia);
}

const TEscalaItem& TEscala::GetSegmento(int k) const
{
    if (k < 1 || k > GetNumSegmentos())
    {
        TramoFueraDeRango(k);
    }
    return *tramos[static_cast<std::size_t>(k - 1)];
}

TColor TEscala::GetColor(double x) const
{
    const std::size_t n = tramos.size();
    const double a = static_cast<double>(n) * x;
    // La negación también atrapa NaN.
    if (!(x >= 0.0 && x <= 1.0) || n == 0) [[unlikely]]
    {
        TramoFueraDeRango(std::floor(a) + 1.0);
    }
    // a está en [0, n]: el tramo ⌊a⌋ + 1 sólo pasa de n cuando a == n (x = 1, o
    // una x algo menor que 1 cuyo producto redondea a n), y entonces es el último.
    const auto k = std::min(static_cast<std::size_t>(a) + 1, n);
    const double t = a - static_cast<double>(k - 1);
    return tramos[k - 1]->Interpolar(t);
}
