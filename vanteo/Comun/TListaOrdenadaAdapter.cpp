/*
 * Implements the ordered list over the shared sequence. It keeps a 0-based cursor that the 1-based
 * interface maps with a shift of one, inserts by appending or, when sorted, by key, and either
 * destroys owned items on removal or parks them in the base's retained store. Sorting and the key
 * index exclude each other: a sorted list searches by bisection over the sequence, an unsorted one
 * through the index. Add seals Consecutivo from a counter that only grows; Insert never seals.
 */
#include "Comun/TListaOrdenadaAdapter.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"

// Only another ordered list is accepted; the sort flag and the counter come over, but the cursor
// starts unset at -1.
TListaOrdenadaAdapter::TListaOrdenadaAdapter(const TGenericLista& otra, bool profunda)
{
    const auto* origen = dynamic_cast<const TListaOrdenadaAdapter*>(&otra);
    if (origen == nullptr)
    {
        throw TExcepcion("TListaOrdenadaAdapter.Copia: Lista1 No es TListaOrdenadaAdapter");
    }
    CopiarDe(*origen, profunda);
    ordenada = origen->ordenada;
    contador = origen->contador;
}

void TListaOrdenadaAdapter::SetSorted(bool valor)
{
    // Sorting happens only on the switch from unsorted to sorted, comparing keys in std::string
    // byte order; turning sorting on disables the key index and turning it off enables it again.
    if (valor && !ordenada)
    {
        secuencia.Ordenar([](const TItem& a, const TItem& b) { return a.GetID() < b.GetID(); });
    }
    ordenada = valor;
    secuencia.UsarIndice(!ordenada);
}

// Posición de inserción ordenada: bisección entre el primero y el último hasta
// dar con una clave igual (se inserta delante) o quedar dos objetos.
std::size_t TListaOrdenadaAdapter::PosicionOrdenada(const std::string& clave) const
{
    const std::size_t n = secuencia.Tamano();
    if (n == 0)
    {
        return 0;
    }
    const std::size_t cota = secuencia.CotaInferior(clave);
    if (cota == n || secuencia.En(cota)->GetID() != clave)
    {
        // Sin claves iguales la bisección acaba en la cota inferior.
        return cota;
    }
    // With equal keys present, the bisection returns the first equal key it probes, which is not
    // always the first of the run: keys a,b,b,b,b with clave b give medio 2, so the new item goes
    // at index 2 while the lower bound is 1.
    std::size_t bajo = 0;
    std::size_t alto = n - 1;
    while (alto - bajo > 1)
    {
        const std::size_t medio = (bajo + alto) / 2;
        const std::string& km = secuencia.En(medio)->GetID();
        if (clave == km)
        {
            return medio;
        }
        if (clave < km)
        {
            alto = medio;
        }
        else
        {
            bajo = medio;
        }
    }
    // The loop ended with at most two candidates and no hit: place before bajo, between bajo and
    // alto, or after alto.
    if (clave <= secuencia.En(bajo)->GetID())
    {
        return bajo;
    }
    if (clave < secuencia.En(alto)->GetID())
    {
        return alto;
    }
    return alto + 1;
}

std::size_t TListaOrdenadaAdapter::PosicionBuscada(const std::string& clave) const
{
    const std::size_t n = secuencia.Tamano();
    // Unsorted: the index gives the first position holding the key, or n when the key is absent.
    if (!ordenada)
    {
        return secuencia.PrimeraPosicion(clave).value_or(n);
    }
    const auto [primera, ultima] = secuencia.RangoOrdenado(clave);
    // Zero or one match in the sorted range is answered directly, with n meaning not found.
    if (ultima - primera <= 1)
    {
        return ultima > primera ? primera : n;
    }
    // Claves repetidas: la bisección decide cuál de ellas se encuentra.
    std::size_t bajo = 0;
    std::size_t alto = n;
    // Probing here matches PosicionOrdenada: searching b in a,b,b,b,b stops at index 2, the first
    // midpoint.
    while (bajo < alto)
    {
        const std::size_t medio = bajo + (alto - bajo) / 2;
        const std::string& km = secuencia.En(medio)->GetID();
        if (km == clave)
        {
            return medio;
        }
        if (km < clave)
        {
            bajo = medio + 1;
        }
        else
        {
            alto = medio;
        }
    }
    return n;
}

void TListaOrdenadaAdapter::Anadir(TItem* item, std::unique_ptr<TItem> dueno, bool sellar)
{
    // Sorted lists place the item by key; unsorted ones append it.
    const std::size_t pos = ordenada ? PosicionOrdenada(item->GetID()) : secuencia.Tamano();
    Agregar(pos, item, std::move(dueno));
    if (sellar)
    {
        ++contador;
        item->SetConsecutivo(contador);
    }
    // The cursor steps forward one place, capped at Count(): on an empty list it goes from -1 to
    // 0, the new item; otherwise it need not land on the item just added.
    cursor = std::min(cursor + 1, Count());
}

void TListaOrdenadaAdapter::Add(TItem* item)
{
    Anadir(item, nullptr, true);
}

void TListaOrdenadaAdapter::Add(std::unique_ptr<TItem> item)
{
    TItem* crudo = item.get();
    Anadir(crudo, std::move(item), true);
}

void TListaOrdenadaAdapter::CursorTrasQuitar()
{
    // After a removal, the same index holds the following item; the cursor steps back only when
    // the removed item was last, and an empty list resets it to -1.
    if (Count() == 0)
    {
        cursor = -1;
    }
    else if (cursor >= Count())
    {
        cursor = Count() - 1;
    }
}

void TListaOrdenadaAdapter::Delete()
{
    // Without a current item (cursor at -1 or past the end), Delete does nothing.
    if (!HayActual())
    {
        return;
    }
    QuitarLiberando(static_cast<std::size_t>(cursor));
    CursorTrasQuitar();
}

void TListaOrdenadaAdapter::DeleteAt(int posicion)
{
    // MoveTo throws for a position outside 1..Count() before anything is removed.
    MoveTo(posicion);
    Delete();
}

int TListaOrdenadaAdapter::Remove()
{
    // Remove returns the count left, whether or not anything was removed.
    if (HayActual())
    {
        QuitarSinLiberar(static_cast<std::size_t>(cursor));
        CursorTrasQuitar();
    }
    return Count();
}

int TListaOrdenadaAdapter::RemoveAt(int posicion)
{
    MoveTo(posicion);
    return Remove();
}

std::unique_ptr<TItem> TListaOrdenadaAdapter::Extraer()
{
    if (!HayActual())
    {
        return nullptr;
    }
    // Ownership leaves the list entirely: unlike Remove, nothing is kept in the retained store,
    // and a borrowed item yields null.
    auto propio = secuencia.Quitar(static_cast<std::size_t>(cursor));
    CursorTrasQuitar();
    return propio;
}

TItem* TListaOrdenadaAdapter::MoveTo(int posicion)
{
    if (posicion < 1 || posicion > Count())
    {
        throw TExcepcion("[TListaOrdenadaAdapter.MoveTo]: Index(" + std::to_string(posicion)
                         + ") Fuera del rango.");
    }
    // Positions are 1-based; the cursor stores them 0-based.
    cursor = posicion - 1;
    return secuencia.En(static_cast<std::size_t>(cursor));
}

TItem* TListaOrdenadaAdapter::Current()
{
    return HayActual() ? secuencia.En(static_cast<std::size_t>(cursor)) : nullptr;
}

TItem* TListaOrdenadaAdapter::Find(const std::string& clave)
{
    // On success the cursor moves to the found item; a miss throws and leaves the cursor where it
    // was.
    const std::size_t pos = PosicionBuscada(clave);
    if (pos >= secuencia.Tamano())
    {
        throw TExcepcion("No se encontró el Item con ID = " + clave);
    }
    cursor = static_cast<int>(pos);
    return secuencia.En(pos);
}

TItem* TListaOrdenadaAdapter::Locate(const TItem& item)
{
    std::optional<std::size_t> pos;
    // Locate matches by identity: in a sorted list only the range of equal keys is scanned,
    // comparing addresses.
    if (ordenada)
    {
        auto [p, ultima] = secuencia.RangoOrdenado(item.GetID());
        for (; p < ultima && !pos; ++p)
        {
            if (secuencia.En(p) == &item)
            {
                pos = p;
            }
        }
    }
    else
    {
        pos = secuencia.PosicionDeObjeto(item);
    }
    if (!pos)
    {
        // MoveTo(0) is below the valid range, so an item not in the list ends in MoveTo's
        // out-of-range TExcepcion.
        return MoveTo(0);
    }
    cursor = static_cast<int>(*pos);
    return secuencia.En(*pos);
}

void TListaOrdenadaAdapter::Insert(TItem* item)
{
    // Sorted lists ignore the cursor and place by key, as Add does, but without sealing
    // Consecutivo.
    if (ordenada)
    {
        Anadir(item, nullptr, false);
        return;
    }
    if (!HayActual())
    {
        throw TExcepcion("No hay elementos en la Lista");
    }
    // The new item takes the cursor's index, so the cursor keeps its value and now points at it,
    // with the old current item one place later.
    Agregar(static_cast<std::size_t>(cursor), item, nullptr);
}

void TListaOrdenadaAdapter::Insert(std::unique_ptr<TItem> item)
{
    TItem* crudo = item.get();
    if (ordenada)
    {
        Anadir(crudo, std::move(item), false);
        return;
    }
    if (!HayActual())
    {
        throw TExcepcion("No hay elementos en la Lista");
    }
    Agregar(static_cast<std::size_t>(cursor), crudo, std::move(item));
}

TItem* TListaOrdenadaAdapter::BuscarSiguiente(const std::string&)
{
    // Both directional searches always throw.
    throw TExcepcion("[TListaOrdenadaAdapter.Find]::Este metodo NO esta definido");
}

TItem* TListaOrdenadaAdapter::BuscarAnterior(const std::string&)
{
    throw TExcepcion("[TListaOrdenadaAdapter.Find]::Este metodo NO esta definido");
}

void TListaOrdenadaAdapter::First()
{
    // On an empty list the cursor is left unchanged.
    if (Count() > 0)
    {
        cursor = 0;
    }
}

void TListaOrdenadaAdapter::Next()
{
    // Next stops at Count(), one past the last item, where Eof is true.
    cursor = std::min(cursor + 1, Count());
}

bool TListaOrdenadaAdapter::Eof() const
{
    return !HayActual();
}

void TListaOrdenadaAdapter::Last()
{
    // Last on an empty list gives -1.
    cursor = Count() - 1;
}

void TListaOrdenadaAdapter::Prior()
{
    // Prior stops at -1, where Bof is true.
    cursor = std::max(cursor - 1, -1);
}

bool TListaOrdenadaAdapter::Bof() const
{
    return cursor < 0;
}

void TListaOrdenadaAdapter::Clear()
{
    // Owned items stay alive in the retained store until the list is destroyed.
    VaciarSinLiberar();
    cursor = -1;
}

void TListaOrdenadaAdapter::Liberar()
{
    // La lista ordenada no libera sus objetos.
    Clear();
}
