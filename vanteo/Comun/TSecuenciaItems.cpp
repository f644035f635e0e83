/*
 * Keeps a sequence of item references in blocks of at most kMaxBloque slots, with a Fenwick tree
 * over the block sizes so that a position maps to a block and offset in logarithmic steps. Each
 * slot pairs an 8-byte key prefix with a pooled Nodo. Nodes live in a deque and are recycled
 * through libres, so their addresses stay valid in blocks, ultimas and the key index. Insertar and
 * Quitar update the block, ultimas and the tree, splitting overfull blocks and dropping empty
 * ones. CotaInferior and RangoOrdenado bisect over ultimas and assume key order, while porClave
 * serves lookups in unsorted sequences.
 */
#include "Comun/TSecuenciaItems.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"

namespace
{
// A block that reaches 257 slots splits into halves of 128 and 129. ReconstruirBloques fills
// blocks to half this size so they can grow before splitting.
constexpr std::size_t kMaxBloque = 256; // al superarlo, el bloque se parte en dos

// a < b en orden ordinal, con el prefijo ya calculado de b.
bool Menor(const TSecuenciaItems::Ranura& a, const TSecuenciaItems::Prefijo& pb, std::string_view b)
{
    // Because the prefix packs bytes big-endian, differing prefixes already give byte-wise order.
    // Equal prefixes, as in "ABCDEFGH1" against "ABCDEFGH2", fall back to comparing the full ID.
    if (a.prefijo != pb)
    {
        return a.prefijo < pb;
    }
    return std::string_view(a.nodo->item->GetID()) < b;
}

// Un bloque crece de a un cuarto (no al doble) y al partirse devuelve lo que
// sobra: con cientos de miles de objetos por lista, la holgura de los bloques
// pesaría tanto como lo que guardan.
void Crecer(std::vector<TSecuenciaItems::Ranura>& nodos)
{
    // Capacity grows only when the block is full. At size 8 it reserves 8+4=12, and at 100 it
    // reserves 125. At 256 the cap of 257 leaves room for exactly the slot that triggers a split.
    if (nodos.size() == nodos.capacity())
    {
        nodos.reserve(
            std::min(kMaxBloque + 1, nodos.size() + std::max<std::size_t>(4, nodos.size() / 4)));
    }
}

TSecuenciaItems::Ranura RanuraDe(TSecuenciaItems::Nodo* nodo)
{
    return {TSecuenciaItems::Prefijo::De(nodo->item->GetID()), nodo};
}
} // namespace

TSecuenciaItems::Prefijo TSecuenciaItems::Prefijo::De(std::string_view clave)
{
    Prefijo p;
    for (std::size_t i = 0; i < 8; ++i)
    {
        // Keys shorter than 8 bytes are padded with zero bytes, so "AB" gives 0x4142000000000000
        // and sorts before "ABC", whose third byte is nonzero.
        const std::uint64_t byte = i < clave.size() ? static_cast<unsigned char>(clave[i]) : 0;
        p.alto = (p.alto << 8) | byte;
    }
    return p;
}

TSecuenciaItems::TSecuenciaItems() = default;
TSecuenciaItems::~TSecuenciaItems() = default;

void TSecuenciaItems::ReconstruirFenwick()
{
    const std::size_t nb = bloques.size();
    // Rebuilds the whole tree in linear time and renumbers each block's indice, which PosicionDe
    // reads. It is needed whenever a block is added or removed, because later blocks shift.
    fenwick.assign(nb + 1, 0);
    for (std::size_t i = 0; i < nb; ++i)
    {
        bloques[i]->indice = i;
        fenwick[i + 1] += bloques[i]->nodos.size();
        // Each cell also adds itself into its parent i + lowbit(i), since ~x+1 equals -x. Block
        // sizes [3,5,2] give fenwick = [0,3,8,2].
        const std::size_t padre = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (padre <= nb)
        {
            fenwick[padre] += fenwick[i + 1];
        }
    }
}

void TSecuenciaItems::SumarFenwick(std::size_t bloque, long delta)
{
    // Walks upward through every cell that covers this block; the long cast lets Quitar pass -1.
    for (std::size_t i = bloque + 1; i < fenwick.size(); i += i & (~i + 1))
    {
        fenwick[i] = static_cast<std::size_t>(static_cast<long>(fenwick[i]) + delta);
    }
}

std::pair<std::size_t, std::size_t> TSecuenciaItems::Localizar(std::size_t pos) const
{
    // Descenso de Fenwick: el mayor prefijo de bloques cuya suma es <= pos.
    std::size_t idx = 0;
    std::size_t resto = pos;
    std::size_t paso = 1;
    // paso becomes the largest power of two below fenwick.size(), the first bit of the descent.
    while (paso * 2 < fenwick.size())
    {
        paso *= 2;
    }
    for (; paso > 0; paso /= 2)
    {
        const std::size_t siguiente = idx + paso;
        // A jump is taken only when the whole covered range fits in what remains, so idx ends as
        // the count of blocks entirely before pos. With sizes [3,5,2], pos 9 gives block 2 offset
        // 1, and pos 3 gives block 1 offset 0.
        if (siguiente < fenwick.size() && fenwick[siguiente] <= resto)
        {
            idx = siguiente;
            resto -= fenwick[siguiente];
        }
    }
    return {idx, resto};
}

TItem* TSecuenciaItems::En(std::size_t pos) const
{
    return NodoEn(pos).item;
}

const TSecuenciaItems::Nodo& TSecuenciaItems::NodoEn(std::size_t pos) const
{
    // The bound is checked first because for pos >= tamano the descent would return bloques.size()
    // as the block index.
    Asegurar(pos < tamano, "Posición fuera de la secuencia", "Comun/SecuenciaItems");
    const auto [b, d] = Localizar(pos);
    return *bloques[b]->nodos[d].nodo;
}

TSecuenciaItems::Nodo* TSecuenciaItems::NuevoNodo()
{
    // Reused nodes come back already cleared by LiberarNodo. Adding at the end of a deque does not
    // move its existing elements.
    if (!libres.empty())
    {
        Nodo* n = libres.back();
        libres.pop_back();
        return n;
    }
    return &almacen.emplace_back();
}

void TSecuenciaItems::LiberarNodo(Nodo* nodo)
{
    nodo->item = nullptr;
    nodo->dueno.reset();
    nodo->bloque = nullptr;
    libres.push_back(nodo);
}

void TSecuenciaItems::UsarIndice(bool usar)
{
    if (usar == indexada)
    {
        return;
    }
    indexada = usar;
    // Switching either way drops the map. Switching on re-adds nodes in sequence order, so each
    // key's primero starts as its earliest node.
    porClave.clear();
    if (usar)
    {
        for (const auto& b : bloques)
        {
            for (const Ranura& r : b->nodos)
            {
                IndexarClave(r.nodo);
            }
        }
    }
}

std::pair<std::size_t, std::size_t> TSecuenciaItems::RangoOrdenado(const std::string& clave) const
{
    const std::size_t primera = CotaInferior(clave);
    if (primera == tamano)
    {
        return {primera, primera};
    }
    // Avanza por las ranuras comparando prefijos; el texto sólo se lee si coinciden.
    const Prefijo pc = Prefijo::De(clave);
    auto [b, d] = Localizar(primera);
    std::size_t ultima = primera;
    while (b < bloques.size())
    {
        const Ranura& r = bloques[b]->nodos[d];
        // Comparing prefixes rejects most different keys without reading the item's text. The walk
        // stops at the first different key or after the last block.
        if (r.prefijo != pc || r.nodo->item->GetID() != clave)
        {
            break;
        }
        ++ultima;
        if (++d == bloques[b]->nodos.size())
        {
            ++b;
            d = 0;
        }
    }
    return {primera, ultima};
}

void TSecuenciaItems::IndexarClave(Nodo* nodo)
{
    if (!indexada)
    {
        return;
    }
    // operator[] creates the Entrada on a key's first node; duplicates go to resto.
    Entrada& e = porClave[std::string_view(nodo->item->GetID())];
    if (e.primero == nullptr)
    {
        e.primero = nodo;
    }
    else
    {
        e.resto.push_back(nodo);
    }
}

void TSecuenciaItems::DesindexarClave(const Nodo* nodo)
{
    if (!indexada)
    {
        return;
    }
    auto it = porClave.find(std::string_view(nodo->item->GetID()));
    if (it == porClave.end())
    {
        return;
    }
    Entrada& e = it->second;
    // Removing primero promotes the last node of resto in constant time. After that primero need
    // not be the earliest node, which is why PrimeraPosicion checks them all.
    if (e.primero == nodo)
    {
        if (e.resto.empty())
        {
            porClave.erase(it);
            return;
        }
        e.primero = e.resto.back();
        e.resto.pop_back();
    }
    else
    {
        e.resto.erase(std::find(e.resto.begin(), e.resto.end(), nodo));
    }
}

void TSecuenciaItems::Insertar(std::size_t pos, TItem* item, std::unique_ptr<TItem> dueno)
{
    Asegurar(pos <= tamano && item != nullptr, "Inserción fuera de la secuencia",
             "Comun/SecuenciaItems");
    Nodo* nodo = NuevoNodo();
    nodo->item = item;
    nodo->dueno = std::move(dueno);

    std::size_t b = 0;
    std::size_t d = 0;
    // The first insertion creates a block and a placeholder in ultimas, and sizes the tree to two
    // cells, so the shared path below can use block 0.
    if (bloques.empty())
    {
        bloques.push_back(std::make_unique<Bloque>());
        ultimas.push_back(RanuraDe(nodo));
        ReconstruirFenwick();
    }
    else if (pos == tamano)
    {
        // Appending goes to the end of the last block, because Localizar(tamano) would point past
        // every block.
        b = bloques.size() - 1;
        d = bloques[b]->nodos.size();
    }
    else
    {
        std::tie(b, d) = Localizar(pos);
    }
    Bloque& bloque = *bloques[b];
    nodo->bloque = &bloque;
    Crecer(bloque.nodos);
    bloque.nodos.insert(bloque.nodos.begin() + static_cast<long>(d), RanuraDe(nodo));
    // ultimas[b] is refreshed on every insertion because inserting at the block's end changes its
    // last key.
    ultimas[b] = bloque.nodos.back();
    ++tamano;
    // The tree is updated before DividirSiHaceFalta, which rebuilds it from scratch if the block
    // overflows.
    SumarFenwick(b, 1);
    IndexarClave(nodo);
    DividirSiHaceFalta(b);
}

void TSecuenciaItems::DividirSiHaceFalta(std::size_t b)
{
    if (bloques[b]->nodos.size() <= kMaxBloque)
    {
        return;
    }
    auto nuevo = std::make_unique<Bloque>();
    auto& origen = bloques[b]->nodos;
    const std::size_t mitad = origen.size() / 2;
    nuevo->nodos.assign(origen.begin() + static_cast<long>(mitad), origen.end());
    origen.resize(mitad);
    // Releases the slack reserved by Crecer in the half that stays.
    origen.shrink_to_fit();
    for (Ranura& r : nuevo->nodos)
    {
        // Moved nodes must point to their new block so that PosicionDe can find them.
        r.nodo->bloque = nuevo.get();
    }
    ultimas[b] = origen.back();
    ultimas.insert(ultimas.begin() + static_cast<long>(b) + 1, nuevo->nodos.back());
    bloques.insert(bloques.begin() + static_cast<long>(b) + 1, std::move(nuevo));
    ReconstruirFenwick();
}

std::unique_ptr<TItem> TSecuenciaItems::Quitar(std::size_t pos)
{
    Asegurar(pos < tamano, "Borrado fuera de la secuencia", "Comun/SecuenciaItems");
    const auto [b, d] = Localizar(pos);
    auto& nodos = bloques[b]->nodos;
    Nodo* nodo = nodos[d].nodo;
    nodos.erase(nodos.begin() + static_cast<long>(d));
    --tamano;
    // This must run before LiberarNodo, because it reads the ID through nodo->item, which
    // LiberarNodo clears.
    DesindexarClave(nodo);
    // An emptied block is removed, so no block is ever empty when Localizar or CotaInferior reads
    // it.
    if (nodos.empty())
    {
        bloques.erase(bloques.begin() + static_cast<long>(b));
        ultimas.erase(ultimas.begin() + static_cast<long>(b));
        ReconstruirFenwick();
    }
    else
    {
        ultimas[b] = nodos.back();
        SumarFenwick(b, -1);
    }
    // Ownership is taken before LiberarNodo resets dueno. For a borrowed item this yields null.
    std::unique_ptr<TItem> propio = std::move(nodo->dueno);
    LiberarNodo(nodo);
    return propio;
}

std::vector<std::unique_ptr<TItem>> TSecuenciaItems::Vaciar()
{
    std::vector<std::unique_ptr<TItem>> propios;
    // Scans the whole pool, including free nodes, whose dueno is already null. Owned items are
    // moved out before almacen is destroyed.
    for (auto& n : almacen)
    {
        if (n.dueno)
        {
            propios.push_back(std::move(n.dueno));
        }
    }
    porClave.clear();
    bloques.clear();
    ultimas.clear();
    fenwick.clear();
    libres.clear();
    almacen.clear();
    tamano = 0;
    return propios;
}

std::size_t TSecuenciaItems::PosicionDe(const Nodo& nodo) const
{
    const Bloque& b = *nodo.bloque;
    std::size_t antes = 0;
    // Sums the sizes of blocks 0..indice-1 by stripping low bits. For indice 2 with sizes [3,5,2]
    // it reads only fenwick[2] = 8.
    for (std::size_t i = b.indice; i > 0; i -= i & (~i + 1))
    {
        antes += fenwick[i];
    }
    const auto it = std::find_if(b.nodos.begin(), b.nodos.end(),
                                 [&](const Ranura& r) { return r.nodo == &nodo; });
    Asegurar(it != b.nodos.end(), "Nodo sin bloque", "Comun/SecuenciaItems");
    return antes + static_cast<std::size_t>(it - b.nodos.begin());
}

std::optional<std::size_t> TSecuenciaItems::PrimeraPosicion(const std::string& clave) const
{
    const auto it = porClave.find(std::string_view(clave));
    if (it == porClave.end())
    {
        return std::nullopt;
    }
    std::size_t mejor = PosicionDe(*it->second.primero);
    for (const Nodo* n : it->second.resto)
    {
        mejor = std::min(mejor, PosicionDe(*n));
    }
    return mejor;
}

std::size_t TSecuenciaItems::CuantosConClave(const std::string& clave) const
{
    const auto it = porClave.find(std::string_view(clave));
    return it == porClave.end() ? 0 : 1 + it->second.resto.size();
}

std::optional<std::size_t> TSecuenciaItems::PosicionDeObjeto(const TItem& item) const
{
    const auto it = porClave.find(std::string_view(item.GetID()));
    if (it == porClave.end())
    {
        return std::nullopt;
    }
    std::optional<std::size_t> mejor;
    const auto considerar = [&](const Nodo* n)
    {
        // Matches by identity, so another item with the same ID is skipped.
        if (n->item == &item)
        {
            const std::size_t p = PosicionDe(*n);
            if (!mejor || p < *mejor)
            {
                mejor = p;
            }
        }
    };
    considerar(it->second.primero);
    for (const Nodo* n : it->second.resto)
    {
        considerar(n);
    }
    return mejor;
}

std::size_t TSecuenciaItems::CotaInferior(const std::string& clave) const
{
    // Primer bloque cuyo último objeto no es menor que la clave.
    const std::string_view buscada(clave);
    const Prefijo pb = Prefijo::De(buscada);
    // This requires ultimas in key order. It finds the first block whose last key is not less than
    // the search key, and that block holds the lower bound. If no block qualifies, every key is
    // smaller and the result is tamano.
    const auto ultima = std::partition_point(
        ultimas.begin(), ultimas.end(), [&](const Ranura& u) { return Menor(u, pb, buscada); });
    if (ultima == ultimas.end())
    {
        return tamano;
    }
    const std::size_t b = static_cast<std::size_t>(ultima - ultimas.begin());
    const auto& nodos = bloques[b]->nodos;
    const auto dentro = std::partition_point(
        nodos.begin(), nodos.end(), [&](const Ranura& r) { return Menor(r, pb, buscada); });
    std::size_t antes = 0;
    for (std::size_t i = b; i > 0; i -= i & (~i + 1))
    {
        antes += fenwick[i];
    }
    return antes + static_cast<std::size_t>(dentro - nodos.begin());
}

void TSecuenciaItems::ReconstruirBloques(const std::vector<Nodo*>& todos)
{
    bloques.clear();
    ultimas.clear();
    // With 300 nodes this gives blocks of 128, 128 and 44. Empty input leaves no blocks and a
    // one-cell tree.
    const std::size_t porBloque = kMaxBloque / 2;
    for (std::size_t i = 0; i < todos.size(); ++i)
    {
        if (i % porBloque == 0)
        {
            bloques.push_back(std::make_unique<Bloque>());
            ultimas.emplace_back();
        }
        todos[i]->bloque = bloques.back().get();
        bloques.back()->nodos.push_back(RanuraDe(todos[i]));
        ultimas.back() = bloques.back()->nodos.back();
    }
    ReconstruirFenwick();
}
