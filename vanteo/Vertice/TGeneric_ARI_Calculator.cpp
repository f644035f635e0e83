/*
 * Implements the base calculator that graph traversals call for each union. Calcular pairs each
 * parent with the incoming arc at the same index and adds both values, and CalcularNoDirigido does
 * the same over neighbours and open arcs, starting from the union's own value. Inicializar seeds
 * the values before a traversal. Both calculations set the union's mark, which the traversals in
 * TGrafo also read and set.
 */
#include "Vertice/TGeneric_ARI_Calculator.h"

#include "Vertice/GrafoException.h"
#include "Vertice/TArco.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <unordered_set>

void TGeneric_ARI_Calculator::Calcular(TUnion* u)
{
    if (u == nullptr)
    {
        throw GrafoException("MyUnion NO es una union válida");
    }
    const std::vector<TUnion*> padres = u->GetUnionesPadre();
    const std::vector<TArco*> entrantes = u->GetArcosEntrantes();
    // Parents and arcs are paired only by index, so a size mismatch is reported instead of summing
    // unpaired entries.
    if (padres.size() != entrantes.size())
    {
        throw GrafoException("El numero de Arcos y Uniones debe ser identico");
    }
    double suma = 0.0;
    for (std::size_t i = 0; i < padres.size(); ++i)
    {
        suma += padres[i]->GetValor() + entrantes[i]->GetValor();
    }
    u->SetValor(suma);
    u->SetMarcada(true);
}

void TGeneric_ARI_Calculator::CalcularNoDirigido(TUnion* u)
{
    if (u == nullptr)
    {
        throw GrafoException("MyUnion NO es una union válida");
    }
    const std::vector<TUnion*> vecinas = u->GetUnionesVecinas();
    const std::vector<TArco*> abiertos = u->GetArcosAbiertos();
    if (vecinas.size() != abiertos.size())
    {
        throw GrafoException("El numero de Arcos y Uniones debe ser identico");
    }
    // Starting from u's current value, a source seeded with 100 keeps it and adds its neighbours
    // on top.
    double suma = u->GetValor();
    for (std::size_t i = 0; i < vecinas.size(); ++i)
    {
        suma += vecinas[i]->GetValor() + abiertos[i]->GetValor();
    }
    u->SetValor(suma);
    u->SetMarcada(true);
}

void TGeneric_ARI_Calculator::Inicializar(const std::vector<TUnion*>& fuentes)
{
    // The set gives a constant-time source test per union, and a source listed twice changes
    // nothing.
    const std::unordered_set<const TUnion*> esFuente(fuentes.begin(), fuentes.end());
    for (TUnion* u : grafo.Uniones())
    {
        u->SetValor(esFuente.count(u) > 0 ? 100.0 : 0.0);
    }
}
