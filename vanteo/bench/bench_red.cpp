// Banco de medida de la red a escala de ciudad: construye elemento a elemento
// una malla de 300 000 nudos con lazos, comprueba la conexión, orienta los
// tubos, recorre el grafo ordenado por el flujo y recorre una cadena de
// 300 000 tubos. Imprime tiempos, memoria máxima y una firma del resultado.
// Los tiempos son informativos: dependen de la carga de la máquina.

#include "Comun/TListFactory.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Vertice/TGeneric_ARI_Calculator.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"
#include "bench/Medidas.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace
{
using bench::MemoriaMaximaMB;
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

void Malla(int lado)
{
    std::printf("Malla %d x %d (%d nudos)\n", lado, lado, lado * lado);
    TRed red("malla", TListaOrdenadaFactory::GetInstance());
    auto t0 = Reloj::now();
    red.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            red.AddNodo(Nudo(i, j), 100.0 * i, 100.0 * j, 10.0, 0.001);
        }
    }
    const double tNudos = Segundos(t0);
    t0 = Reloj::now();
    int n = 0;
    red.AddTubo("T0", "E", Nudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            if (i + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i + 1, j), 0.2, 100.0, 1e-4,
                            0.0);
            }
            if (j + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), Nudo(i, j), Nudo(i, j + 1), 0.2, 100.0, 1e-4,
                            0.0);
            }
        }
    }
    const double tTubos = Segundos(t0);
    std::printf("  alta de %d nudos: %.3f s; alta de %d tubos: %.3f s\n", red.GetCountNodos(),
                tNudos, red.GetCountTubos(), tTubos);

    t0 = Reloj::now();
    const bool conexa = red.EsConexa();
    std::printf("  EsConexa: %s en %.3f s\n", conexa ? "sí" : "no", Segundos(t0));

    // Cargas que bajan con la distancia al embalse: orientación sin ciclos.
    for (int k = 1; k <= red.GetCountNodos(); ++k)
    {
        TNodo* nodo = red.GetNodo(k);
        nodo->SetLGHEn(0, 200.0 - 1e-3 * (nodo->GetX() + nodo->GetY()) - 1e-9 * nodo->GetX());
    }
    t0 = Reloj::now();
    red.OrientarTubos();
    std::printf("  OrientarTubos: %.3f s\n", Segundos(t0));

    TGeneric_ARI_Calculator calc(red.GetGrafo());
    t0 = Reloj::now();
    red.CalcularGrafoRed(calc);
    const double tRecorrido = Segundos(t0);
    int evaluadas = 0;
    for (const TUnion* u : red.GetGrafo().Uniones())
    {
        evaluadas += u->IsMarcada() ? 1 : 0;
    }
    int aFavor = 0;
    for (int k = 1; k <= red.GetCountTubos(); ++k)
    {
        aFavor += red.GetTubo(k)->GetSentido() ? 1 : 0;
    }
    std::printf("  CalcularGrafo aguas abajo: %.3f s (firma: %d uniones evaluadas, %d tubos de ini "
                "a fin)\n",
                tRecorrido, evaluadas, aFavor);
    std::printf("  memoria máxima hasta aquí: %ld MB\n", MemoriaMaximaMB());
}

void Cadena(int n)
{
    std::printf("Cadena de %d tubos\n", n);
    TGrafo grafo(TListaOrdenadaFactory::GetInstance());
    auto t0 = Reloj::now();
    std::vector<TUnion*> u;
    u.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
    {
        u.push_back(
            grafo.AddUnion(std::make_unique<TUnion>("U" + std::to_string(i), &grafo, i, 0, 0)));
    }
    for (int i = 0; i < n; ++i)
    {
        grafo.AddArco(std::make_unique<TArco>("A" + std::to_string(i), *u[i], *u[i + 1], grafo));
    }
    std::printf("  alta: %.3f s\n", Segundos(t0));
    TGeneric_ARI_Calculator calc(grafo);
    t0 = Reloj::now();
    grafo.CalcularGrafo({u[0]}, calc);
    std::printf("  CalcularGrafo: %.3f s (valor del final = %g)\n", Segundos(t0),
                u.back()->GetValor());
    t0 = Reloj::now();
    grafo.CalcularGrafoNoDirigido({u[0]}, calc);
    std::printf("  CalcularGrafoNoDirigido: %.3f s\n", Segundos(t0));
    std::printf("  memoria máxima hasta aquí: %ld MB\n", MemoriaMaximaMB());
}
} // namespace

int main()
{
    const auto t0 = Reloj::now();
    Malla(274); // 75 076 nudos: la cuarta parte, para ver que el coste crece lineal
    Malla(548); // 300 304 nudos, 599 513 tubos
    Cadena(300000);
    std::printf("Total: %.3f s; memoria máxima: %ld MB\n", Segundos(t0), MemoriaMaximaMB());
    return 0;
}
