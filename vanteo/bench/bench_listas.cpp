// Banco de medida de las listas: lista ordenada de 1 000 000 objetos añadidos
// en orden aleatorio de clave y búsqueda de cada uno por clave; lista de
// anexión con búsqueda por clave; pila con prueba de pertenencia.
#include "Comun/TItem.h"
#include "Comun/TListFactory.h"
#include "Comun/TPila.h"
#include "bench/Medidas.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

namespace
{
using bench::Segundos;

} // namespace

int main()
{
    constexpr int n = 1'000'000;
    std::vector<std::string> claves;
    claves.reserve(n);
    for (int i = 1; i <= n; ++i)
    {
        claves.push_back(std::to_string(i));
    }
    // The fixed seed gives every run the same shuffled key order, so timings and the firma can be
    // compared between runs; keys are "1" to "1000000" as text.
    std::mt19937 azar(2026);
    std::shuffle(claves.begin(), claves.end(), azar);

    // The same adding and lookup loops time both kinds of list, so only the factory and the sorted
    // flag differ between the two passes.
    for (bool ordenada : {true, false})
    {
        auto lista = ordenada ? TListaOrdenadaFactory::GetInstance().NewList()
                              : TAppendListFactory::GetInstance().NewList();
        lista->SetSorted(ordenada);
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& k : claves)
        {
            lista->Add(std::make_unique<TItem>(k));
        }
        const double tAlta = Segundos(t0);
        t0 = std::chrono::steady_clock::now();
        long long firma = 0;
        for (const auto& k : claves)
        {
            // Using each Find result and the position it leaves keeps the lookups from being
            // optimised away; the sum also gives a check value to compare between runs.
            firma += lista->Find(k)->GetID().size() + lista->GetPosition() % 7;
        }
        const double tBusca = Segundos(t0);
        std::cout << (ordenada ? "lista ordenada" : "lista de anexión") << ": " << n << " altas en "
                  << tAlta << " s, " << n << " búsquedas en " << tBusca
                  << " s (primera clave: " << lista->MoveTo(1)->GetID() << ", firma " << firma
                  << ")\n";
    }

    TPila pila(TListaOrdenadaFactory::GetInstance());
    auto t0 = std::chrono::steady_clock::now();
    for (const auto& k : claves)
    {
        pila.Push(k);
    }
    // Popping until empty means the timing covers both halves of each element's life in the stack.
    while (!pila.IsEmpty())
    {
        pila.Pop();
    }
    std::cout << "pila: " << n << " Push y Pop en " << Segundos(t0) << " s\n";
    return 0;
}
