#include "Comun/TSecuenciaItems.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"

namespace
{
constexpr std::size_t kMaxBloque = 1024; // al superarlo, el bloque se parte en dos
}

TSecuenciaItems::TSecuenciaItems() = default;
TSecuenciaItems::~TSecuenciaItems() = default;

void TSecuenciaItems::ReconstruirFenwick()
{
    const std::size_t nb = bloques.size();
    fenwick.assign(nb + 1, 0);
    for (std::size_t i = 0; i < nb; ++i)
    {
        bloques[i]->indice = i;
        fenwick[i + 1] += bloques[i]->nodos.size();
        const std::size_t padre = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (padre <= nb)
        {
            fenwick[padre] += fenwick[i + 1];
        }
    }
}

void TSecuenciaItems::SumarFenwick(std::size_t bloque, long delta)
{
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
    while (paso * 2 < fenwick.size())
    {
        paso *= 2;
    }
    for (; paso > 0; paso /= 2)
    {
        const std::size_t siguiente = idx + paso;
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
    Asegurar(pos < tamano, "Posición fuera de la secuencia", "Comun/SecuenciaItems");
    const auto [b, d] = Localizar(pos);
    return *bloques[b]->nodos[d];
}

void TSecuenciaItems::IndexarClave(Nodo* nodo)
{
    porClave[nodo->item->GetID()].push_back(nodo);
}

void TSecuenciaItems::DesindexarClave(const Nodo* nodo)
{
    auto it = porClave.find(nodo->item->GetID());
    if (it == porClave.end())
    {
        return;
    }
    auto& v = it->second;
    v.erase(std::find(v.begin(), v.end(), nodo));
    if (v.empty())
    {
        porClave.erase(it);
    }
}

void TSecuenciaItems::Insertar(std::size_t pos, TItem* item, std::unique_ptr<TItem> dueno)
{
    Asegurar(pos <= tamano && item != nullptr, "Inserción fuera de la secuencia", "Comun/SecuenciaItems");
    auto nodo = std::make_unique<Nodo>();
    nodo->item = item;
    nodo->dueno = std::move(dueno);
    Nodo* crudo = nodo.get();

    std::size_t b = 0;
    std::size_t d = 0;
    if (bloques.empty())
    {
        bloques.push_back(std::make_unique<Bloque>());
        ReconstruirFenwick();
    }
    else if (pos == tamano)
    {
        b = bloques.size() - 1;
        d = bloques[b]->nodos.size();
    }
    else
    {
        std::tie(b, d) = Localizar(pos);
    }
    Bloque& bloque = *bloques[b];
    crudo->bloque = &bloque;
    bloque.nodos.insert(bloque.nodos.begin() + static_cast<long>(d), std::move(nodo));
    ++tamano;
    SumarFenwick(b, 1);
    IndexarClave(crudo);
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
    for (std::size_t i = mitad; i < origen.size(); ++i)
    {
        origen[i]->bloque = nuevo.get();
        nuevo->nodos.push_back(std::move(origen[i]));
    }
    origen.resize(mitad);
    bloques.insert(bloques.begin() + static_cast<long>(b) + 1, std::move(nuevo));
    ReconstruirFenwick();
}

std::unique_ptr<TItem> TSecuenciaItems::Quitar(std::size_t pos)
{
    Asegurar(pos < tamano, "Borrado fuera de la secuencia", "Comun/SecuenciaItems");
    const auto [b, d] = Localizar(pos);
    auto& nodos = bloques[b]->nodos;
    std::unique_ptr<Nodo> nodo = std::move(nodos[d]);
    nodos.erase(nodos.begin() + static_cast<long>(d));
    --tamano;
    DesindexarClave(nodo.get());
    if (nodos.empty())
    {
        bloques.erase(bloques.begin() + static_cast<long>(b));
        ReconstruirFenwick();
    }
    else
    {
        SumarFenwick(b, -1);
    }
    return std::move(nodo->dueno);
}

std::vector<std::unique_ptr<TItem>> TSecuenciaItems::Vaciar()
{
    std::vector<std::unique_ptr<TItem>> propios;
    for (auto& b : bloques)
    {
        for (auto& n : b->nodos)
        {
            if (n->dueno)
            {
                propios.push_back(std::move(n->dueno));
            }
        }
    }
    bloques.clear();
    fenwick.clear();
    porClave.clear();
    tamano = 0;
    return propios;
}

std::size_t TSecuenciaItems::PosicionDe(const Nodo& nodo) const
{
    const Bloque& b = *nodo.bloque;
    std::size_t antes = 0;
    for (std::size_t i = b.indice; i > 0; i -= i & (~i + 1))
    {
        antes += fenwick[i];
    }
    for (std::size_t d = 0; d < b.nodos.size(); ++d)
    {
        if (b.nodos[d].get() == &nodo)
        {
            return antes + d;
        }
    }
    throw AssertionException("Nodo sin bloque", "Comun/SecuenciaItems");
}

std::optional<std::size_t> TSecuenciaItems::PrimeraPosicion(const std::string& clave) const
{
    const auto it = porClave.find(clave);
    if (it == porClave.end())
    {
        return std::nullopt;
    }
    std::size_t mejor = tamano;
    for (const Nodo* n : it->second)
    {
        mejor = std::min(mejor, PosicionDe(*n));
    }
    return mejor;
}

std::size_t TSecuenciaItems::CuantosConClave(const std::string& clave) const
{
    const auto it = porClave.find(clave);
    return it == porClave.end() ? 0 : it->second.size();
}

std::optional<std::size_t> TSecuenciaItems::PosicionDeObjeto(const TItem& item) const
{
    const auto it = porClave.find(item.GetID());
    if (it == porClave.end())
    {
        return std::nullopt;
    }
    std::optional<std::size_t> mejor;
    for (const Nodo* n : it->second)
    {
        if (n->item == &item)
        {
            const std::size_t p = PosicionDe(*n);
            if (!mejor || p < *mejor)
            {
                mejor = p;
            }
        }
    }
    return mejor;
}

std::size_t TSecuenciaItems::CotaInferior(const std::string& clave) const
{
    // Primer bloque cuyo último objeto no es menor que la clave.
    const auto bloque = std::partition_point(bloques.begin(),
                                             bloques.end(),
                                             [&](const std::unique_ptr<Bloque>& b)
                                             { return b->nodos.back()->item->GetID() < clave; });
    if (bloque == bloques.end())
    {
        return tamano;
    }
    const auto& nodos = (*bloque)->nodos;
    const auto dentro = std::partition_point(nodos.begin(),
                                             nodos.end(),
                                             [&](const std::unique_ptr<Nodo>& n)
                                             { return n->item->GetID() < clave; });
    std::size_t antes = 0;
    for (std::size_t i = (*bloque)->indice; i > 0; i -= i & (~i + 1))
    {
        antes += fenwick[i];
    }
    return antes + static_cast<std::size_t>(dentro - nodos.begin());
}

void TSecuenciaItems::ReconstruirBloques(std::vector<std::unique_ptr<Nodo>> todos)
{
    bloques.clear();
    const std::size_t porBloque = kMaxBloque / 2;
    for (std::size_t i = 0; i < todos.size(); ++i)
    {
        if (i % porBloque == 0)
        {
            bloques.push_back(std::make_unique<Bloque>());
        }
        todos[i]->bloque = bloques.back().get();
        bloques.back()->nodos.push_back(std::move(todos[i]));
    }
    ReconstruirFenwick();
}
