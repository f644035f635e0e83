/*
 * Holds the operations that both list classes share over the item sequence: bounds-checked 1-based
 * access, key membership, saving keys to a text file, copying, and the two ways of taking items
 * out. Owned items removed without freeing are moved into retirados, so pointers handed out
 * earlier stay valid until the list is destroyed.
 */
#include "Comun/TListaBase.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/TItem.h"

void TListaBase::SaveToFile(const std::string& archivo) const
{
    std::vector<std::string> lineas;
    lineas.reserve(secuencia.Tamano());
    for (std::size_t i = 0; i < secuencia.Tamano(); ++i)
    {
        lineas.push_back(secuencia.En(i)->GetID());
    }
    EscribirLineasTexto(archivo, lineas);
}

bool TListaBase::Contains(const std::string& clave) const
{
    // Indexed (unsorted) sequences count the key in the index; sorted ones test for a non-empty
    // range of equal keys.
    if (secuencia.Indexada())
    {
        return secuencia.CuantosConClave(clave) > 0;
    }
    const auto [primera, ultima] = secuencia.RangoOrdenado(clave);
    return ultima > primera;
}

TItem* TListaBase::En(int posicion) const
{
    if (posicion < 1 || posicion > Count())
    {
        return nullptr;
    }
    return secuencia.En(static_cast<std::size_t>(posicion - 1));
}

void TListaBase::Agregar(std::size_t pos, TItem* item, std::unique_ptr<TItem> dueno)
{
    secuencia.Insertar(pos, item, std::move(dueno));
}

void TListaBase::QuitarSinLiberar(std::size_t pos)
{
    // Quitar hands back ownership only for items the list owned; a borrowed item returns null and
    // is simply dropped from the sequence.
    if (auto propio = secuencia.Quitar(pos))
    {
        retirados.push_back(std::move(propio));
    }
}

void TListaBase::QuitarLiberando(std::size_t pos)
{
    secuencia.Quitar(pos); // el objeto propio se destruye aquí
}

void TListaBase::VaciarSinLiberar()
{
    for (auto& propio : secuencia.Vaciar())
    {
        retirados.push_back(std::move(propio));
    }
}

void TListaBase::CopiarDe(const TListaBase& otra, bool profunda)
{
    for (std::size_t i = 0; i < otra.secuencia.Tamano(); ++i)
    {
        TItem* item = otra.secuencia.En(i);
        // A deep copy owns a polymorphic Copia of each item, while a shallow copy holds the same
        // pointers without owning them; both append in source order.
        if (profunda)
        {
            auto copia = item->Copia();
            TItem* crudo = copia.get();
            secuencia.Insertar(secuencia.Tamano(), crudo, std::move(copia));
        }
        else
        {
            secuencia.Insertar(secuencia.Tamano(), item, nullptr);
        }
    }
}
