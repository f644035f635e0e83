/*
 * Keeps one vector of entries per node and checks every index against the current size, reporting
 * errors through ESparseSolver. SetSize starts all lists over, Add appends an entry as given,
 * AddBidirectional links two nodes once with arc −1 and coefficient 1, and GetEntradas totals the
 * entries of all lists.
 */
#include "CalculoHidraulico/TAdjacencyList.h"

#include "CalculoHidraulico/ESparseSolver.h"

#include <algorithm>

void TAdjacencyList::SetSize(int n)
{
    if (n < 0)
    {
        throw ESparseSolver("[TAdjacenyList.SetSize] : Tamaño negativo");
    }
    // assign replaces every list with an empty one, so any call to SetSize, even with the same
    // size, drops all earlier entries.
    listas.assign(static_cast<std::size_t>(n), {});
}

void TAdjacencyList::Add(int i, const TAdjacencyNode& nodo)
{
    if (i < 0)
    {
        throw ESparseSolver("[TAdjacenyList.Add] : Indice negativo");
    }
    if (i >= GetSize())
    {
        throw ESparseSolver("[TAdjacenyList.Add] : Indice fuera de rango");
    }
    listas[static_cast<std::size_t>(i)].push_back(nodo);
}

void TAdjacencyList::AddBidirectional(int i, int j)
{
    if (i < 0 || j < 0)
    {
        throw ESparseSolver("[TAdjacenyList.AddBidirectional] : Indice de nodo negativo");
    }
    if (i >= GetSize() || j >= GetSize())
    {
        throw ESparseSolver("[TAdjacenyList.AddBidirectional] : Indice fuera de rango");
    }
    auto& li = listas[static_cast<std::size_t>(i)];
    // Only i's list is searched. A pair linked by this method is present on both sides, but
    // entries added through Add can be one-sided.
    const bool yaVecinos =
        std::any_of(li.begin(), li.end(), [j](const TAdjacencyNode& n) { return n.vecino == j; });
    if (!yaVecinos)
    {
        li.push_back({j, -1, 1.0L});
        listas[static_cast<std::size_t>(j)].push_back({i, -1, 1.0L});
    }
}

const std::vector<TAdjacencyNode>& TAdjacencyList::GetListaDeNodo(int i) const
{
    if (i < 0 || i >= GetSize())
    {
        throw ESparseSolver("[TAdjacenyList.GetListaDeNodo] : Indice fuera de rango");
    }
    return listas[static_cast<std::size_t>(i)];
}

int TAdjacencyList::GetEntradas() const
{
    std::size_t total = 0;
    for (const auto& l : listas)
    {
        total += l.size();
    }
    // The count is summed in size_t and only then narrowed to int.
    return static_cast<int>(total);
}
