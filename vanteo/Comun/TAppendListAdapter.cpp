/*
 * Keeps items in arrival order in the base sequence and tracks a 1-based cursor over them, with -1
 * meaning unset, 0 before the first item and Count()+1 past the last. Appends, inserts and
 * removals change the sequence through the base helpers and then correct the cursor. Removals go
 * through CursorTrasQuitar so the cursor never lands beyond the shrunken list. Positional calls
 * check the position through MoveTo or HayActual and throw TExcepcion when it is outside
 * 1..Count().
 */
#include "Comun/TAppendListAdapter.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"

TAppendListAdapter::TAppendListAdapter(const TGenericLista& otra, bool profunda)
{
    const auto* origen = dynamic_cast<const TAppendListAdapter*>(&otra);
    if (origen == nullptr)
    {
        throw TExcepcion("TAppendListAdapter.Copia: Lista1 No es TAppendListAdapter");
    }
    CopiarDe(*origen, profunda);
}

// Appends at the end, then moves the cursor one step forward, capped at one past the end: with 3
// items and cursor 2, the list grows to 4 and the cursor becomes 3; an unset cursor becomes 1.
void TAppendListAdapter::Anadir(TItem* item, std::unique_ptr<TItem> dueno)
{
    Agregar(secuencia.Tamano(), item, std::move(dueno));
    cursor = cursor < 0 ? 1 : std::min(cursor + 1, Count() + 1);
}

void TAppendListAdapter::Add(TItem* item)
{
    Anadir(item, nullptr);
}

void TAppendListAdapter::Add(std::unique_ptr<TItem> item)
{
    TItem* crudo = item.get();
    Anadir(crudo, std::move(item));
}

// The cursor keeps its number, which now names the following item; removing the last item moves it
// to the new last one, and an emptied list resets it to -1.
void TAppendListAdapter::CursorTrasQuitar()
{
    if (Count() == 0)
    {
        cursor = -1;
    }
    else if (cursor > Count())
    {
        cursor = Count();
    }
}

void TAppendListAdapter::Delete()
{
    // Checks the cursor by moving to it, so an unset cursor, 0 or one past the end throws before
    // anything is removed.
    MoveTo(cursor);
    QuitarLiberando(static_cast<std::size_t>(cursor - 1));
    CursorTrasQuitar();
}

void TAppendListAdapter::DeleteAt(int posicion)
{
    MoveTo(posicion);
    Delete();
}

void TAppendListAdapter::ComprobarQuitable() const
{
    if (!HayActual())
    {
        throw TExcepcion("No se puede eliminar un elemento fuera de los limites de la Lista.");
    }
}

int TAppendListAdapter::Remove()
{
    ComprobarQuitable();
    QuitarSinLiberar(static_cast<std::size_t>(cursor - 1));
    CursorTrasQuitar();
    return Count();
}

int TAppendListAdapter::RemoveAt(int posicion)
{
    MoveTo(posicion);
    return Remove();
}

std::unique_ptr<TItem> TAppendListAdapter::Extraer()
{
    ComprobarQuitable();
    // Hands the sequence's unique_ptr to the caller, and the cursor is corrected as for the other
    // removals.
    auto propio = secuencia.Quitar(static_cast<std::size_t>(cursor - 1));
    CursorTrasQuitar();
    return propio;
}

TItem* TAppendListAdapter::MoveTo(int posicion)
{
    // The upper bound is tested first, so on an empty list any position of 1 or more gets the
    // upper-limit message.
    if (posicion > Count())
    {
        throw TExcepcion("La posición " + std::to_string(posicion)
                         + " está por encima del lìmite superior de la Lista");
    }
    if (posicion < 1)
    {
        throw TExcepcion("La posición " + std::to_string(posicion)
                         + " está por debajo del lìmite inferior de la Lista");
    }
    cursor = posicion;
    return secuencia.En(static_cast<std::size_t>(cursor - 1));
}

TItem* TAppendListAdapter::Current()
{
    if (!HayActual())
    {
        throw TExcepcion("No hay elementos en la Lista");
    }
    return secuencia.En(static_cast<std::size_t>(cursor - 1));
}

TItem* TAppendListAdapter::Find(const std::string& clave)
{
    const auto pos = secuencia.PrimeraPosicion(clave);
    if (!pos)
    {
        throw TExcepcion("El Item con ID = " + clave + " NO está en la Lista");
    }
    cursor = static_cast<int>(*pos) + 1;
    return secuencia.En(*pos);
}

TItem* TAppendListAdapter::Locate(const TItem& item)
{
    return Find(item.GetID());
}

void TAppendListAdapter::Insertar(TItem* item, std::unique_ptr<TItem> dueno)
{
    if (!HayActual())
    {
        throw TExcepcion("No hay elementos en la Lista");
    }
    // Inserts before the current item: with [A,B,C] and cursor 2, X goes to index 1, giving
    // [A,X,B,C], and the cursor drops to 1; inserting at position 1 leaves the cursor at 0, before
    // the start.
    Agregar(static_cast<std::size_t>(cursor - 1), item, std::move(dueno));
    cursor -= 1; // el cursor queda en el objeto anterior al insertado
}

void TAppendListAdapter::Insert(TItem* item)
{
    Insertar(item, nullptr);
}

void TAppendListAdapter::Insert(std::unique_ptr<TItem> item)
{
    TItem* crudo = item.get();
    Insertar(crudo, std::move(item));
}

TItem* TAppendListAdapter::BuscarSiguiente(const std::string&)
{
    throw TExcepcion("TAppendListAdapter.Find: Este método NO está definido");
}

TItem* TAppendListAdapter::BuscarAnterior(const std::string&)
{
    throw TExcepcion("TAppendListAdapter.Find: Este método NO está definido");
}

void TAppendListAdapter::First()
{
    if (Count() > 0)
    {
        cursor = 1;
    }
}

void TAppendListAdapter::Next()
{
    // Desde el último pasa más allá del final (Eof); pasado el final no hace nada.
    if (Count() == 0)
    {
        return;
    }
    if (cursor < 0)
    {
        cursor = 1;
    }
    else if (cursor <= Count())
    {
        ++cursor;
    }
}

bool TAppendListAdapter::Eof() const
{
    // A cursor of 0 is Bof but not Eof.
    return Count() == 0 || cursor < 0 || cursor > Count();
}

void TAppendListAdapter::Last()
{
    if (Count() > 0)
    {
        cursor = Count();
    }
}

void TAppendListAdapter::Prior()
{
    // Desde el primero pasa antes del principio (Bof); ahí no hace nada.
    if (cursor >= 1)
    {
        --cursor;
    }
}

bool TAppendListAdapter::Bof() const
{
    return Count() == 0 || cursor < 1;
}

void TAppendListAdapter::Clear()
{
    VaciarSinLiberar();
    cursor = -1;
}

// Unlike Clear, this empties the sequence through Vaciar and also empties retirados.
void TAppendListAdapter::Liberar()
{
    // La lista de anexión libera sus objetos.
    secuencia.Vaciar();
    retirados.clear();
    cursor = -1;
}
