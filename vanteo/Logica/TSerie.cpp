/*
 * Builds measured series: each value checks its minute of the day when constructed, and a series
 * appends values keyed by their 1-based position.
 */
#include "Logica/TSerie.h"

#include "Comun/Excepciones.h"

TValorItem::TValorItem(std::string id_, int tiempo_, double valor_)
    : TItem(std::move(id_))
    , tiempo(tiempo_)
    , valor(valor_)
{
    // The time is in minutes, so 23:59 is 1439 and 1440 is rejected.
    Asegurar(tiempo >= 0 && tiempo < 1440, "La hora del valor debe estar entre 00:00 y 23:59",
             "Logica/ValorItem");
}

TSerie::TSerie(std::string id_,
               std::string descripcion_,
               std::string tipo_,
               std::string variable_,
               std::string objeto_)
    : TItem(std::move(id_))
    , descripcion(std::move(descripcion_))
    , tipo(std::move(tipo_))
    , variable(std::move(variable_))
    , objeto(std::move(objeto_))
{
}

void TSerie::AddValor(int tiempo, double valor)
{
    // The key is the size after appending, so the first value gets "1".
    valores.emplace_back(std::to_string(valores.size() + 1), tiempo, valor);
}
