/*
 * Enforces a non-empty key both on construction and on renaming, and both throw the same
 * TExcepcion. The base Copia builds a plain TItem from this object's key and consecutive number.
 */
#include "Comun/TItem.h"

#include "Comun/Excepciones.h"

TItem::TItem(std::string id_)
    : id(std::move(id_))
{
    if (id.empty())
    {
        throw TExcepcion("[TItem.Init]: Imposible crear TItem sin ID");
    }
}

std::unique_ptr<TItem> TItem::Copia() const
{
    return std::make_unique<TItem>(*this);
}

void TItem::CambiarID(std::string nuevo)
{
    if (nuevo.empty())
    {
        throw TExcepcion("[TItem.Init]: Imposible crear TItem sin ID");
    }
    id = std::move(nuevo);
}
