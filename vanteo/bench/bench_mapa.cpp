// Banco de medida del mapa sobre una malla de 300 000 nudos y unos 600 000
// tubos: construcción de los índices espaciales, búsqueda por clic (media de
// muchos clics al azar, comparada en una muestra con el recorrido de la lista
// entera), lista de dibujo de la vista entera y de una vista de cerca, y
// memoria máxima. Los tiempos son informativos: dependen de la carga.

#include "Comun/TListFactory.h"
#include "Logica/TMapaRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Mapa/TVista.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TArco.h"
#include "Vertice/TUnion.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <sys/resource.h>

namespace
{
using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

long MemoriaMaximaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024; // ru_maxrss en KB en Linux
}

std::string IDNudo(int i, int j)
{
    return "N" + std::to_string(i) + "_" + std::to_string(j);
}

// Búsqueda de un nudo recorriendo la lista, como se hacía antes del índice.
int NodoRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        const TNodo* n = red.GetNodo(i);
        if (std::hypot(t.VistaX(n->GetX()) - p.x, t.VistaY(n->GetY()) - p.y) <= tol)
        {
            return i;
        }
    }
    return -1;
}

struct TMedidaClics
{
    double microsNodo = 0.0;
    double microsTubo = 0.0;
    long firma = 0;
    int aciertosNodo = 0;
    int aciertosTubo = 0;
};

TMedidaClics Clics(const TRed& red, const TVista& vista, double tol, int n)
{
    std::mt19937_64 azar(16);
    std::uniform_real_distribution<double> ux(0.0, vista.ancho);
    std::uniform_real_distribution<double> uy(0.0, vista.alto);
    std::vector<TPuntoVista> clics(static_cast<std::size_t>(n));
    for (auto& c : clics)
    {
        c = {ux(azar), uy(azar)};
    }
    TMedidaClics m;
    auto t0 = Reloj::now();
    for (const auto& c : clics)
    {
        const int i = red.BuscarNodo(vista.transformacion, tol, c);
        m.firma += i;
        m.aciertosNodo += i != -1;
    }
    m.microsNodo = 1e6 * Segundos(t0) / n;
    t0 = Reloj::now();
    for (const auto& c : clics)
    {
        const int i = red.BuscarTubo(vista.transformacion, tol, c);
        m.firma += i;
        m.aciertosTubo += i != -1;
    }
    m.microsTubo = 1e6 * Segundos(t0) / n;
    return m;
}

void Dibujo(const char* nombre, const TRed& red, const TVista& vista, int repeticiones)
{
    TListaDibujo l;
    const auto t0 = Reloj::now();
    for (int r = 0; r < repeticiones; ++r)
    {
        l = red.GetMapa().GetListaDibujo(vista);
    }
    std::printf("  lista de dibujo, %s: %.2f ms; %zu nudos, %zu tubos%s\n", nombre,
                1e3 * Segundos(t0) / repeticiones, l.nodos.size(), l.tubos.size(),
                l.adelgazada ? " (con nivel de detalle)" : "");
}
} // namespace

int main()
{
    constexpr int lado = 548; // 300 304 nudos
    std::printf("Malla %d x %d (%d nudos) a 100 m\n", lado, lado, lado * lado);
    TRed red("malla", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("E", -100.0, -100.0, 0.0, 200.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            red.AddNodo(IDNudo(i, j), 100.0 * i, 100.0 * j, 10.0, 0.001);
        }
    }
    int n = 0;
    red.AddTubo("T0", "E", IDNudo(0, 0), 1.0, 100.0, 1e-4, 0.0);
    for (int i = 0; i < lado; ++i)
    {
        for (int j = 0; j < lado; ++j)
        {
            if (i + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), IDNudo(i, j), IDNudo(i + 1, j), 0.2, 100.0,
                            1e-4, 0.0);
            }
            if (j + 1 < lado)
            {
                red.AddTubo("T" + std::to_string(++n), IDNudo(i, j), IDNudo(i, j + 1), 0.2, 100.0,
                            1e-4, 0.0);
            }
        }
    }
    std::printf("  %d nudos, %d tubos; memoria máxima con la red: %ld MB\n", red.GetCountNodos(),
                red.GetCountTubos(), MemoriaMaximaMB());

    auto t0 = Reloj::now();
    red.GetGrafo().IndiceUniones();
    const double tUniones = Segundos(t0);
    t0 = Reloj::now();
    red.GetGrafoVertices().IndicePoligonales();
    const double tTubos = Segundos(t0);
    t0 = Reloj::now();
    red.BuscarNodo({}, 1.0, {0.0, 0.0}); // índice de la lista de nudos
    const double tNudos = Segundos(t0);
    std::printf("  construcción de índices: uniones %.0f ms, tubos %.0f ms, nudos %.0f ms; "
                "memoria máxima: %ld MB\n",
                1e3 * tUniones, 1e3 * tTubos, 1e3 * tNudos, MemoriaMaximaMB());

    const TExtension extension{-100.0, 100.0 * (lado - 1), -100.0, 100.0 * (lado - 1)};
    const TVista entera{TTransformacion::Ajustar(extension, 1000.0, 800.0, 10.0), 1000.0, 800.0};
    const TExtension barrio{20000.0, 24000.0, 20000.0, 23200.0}; // 40 x 32 nudos
    const TVista cerca{TTransformacion::Ajustar(barrio, 1000.0, 800.0), 1000.0, 800.0};
    constexpr int kClics = 200000;
    for (const auto& [nombre, vista] :
         {std::pair{"vista entera", entera}, {"vista de cerca", cerca}})
    {
        const TMedidaClics m = Clics(red, vista, 5.0, kClics);
        std::printf("  clic (%s, tolerancia 5 px, %d clics): nudo %.2f us, tubo %.2f us; "
                    "aciertos %d / %d; firma %ld\n",
                    nombre, kClics, m.microsNodo, m.microsTubo, m.aciertosNodo, m.aciertosTubo,
                    m.firma);
    }

    // Muestra frente al recorrido de la lista entera.
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> u(0.0, 800.0);
    int iguales = 0;
    constexpr int kMuestra = 200;
    t0 = Reloj::now();
    for (int k = 0; k < kMuestra; ++k)
    {
        const TPuntoVista c{u(azar), u(azar)};
        iguales += NodoRecorriendo(red, entera.transformacion, 5.0, c)
                   == red.BuscarNodo(entera.transformacion, 5.0, c);
    }
    std::printf("  recorrido de la lista (lo de antes): %.2f ms por clic; %d de %d clics dan lo "
                "mismo que el índice\n",
                1e3 * Segundos(t0) / kMuestra, iguales, kMuestra);

    Dibujo("vista entera", red, entera, 5);
    Dibujo("vista de cerca", red, cerca, 200);
    std::printf("  memoria máxima al final: %ld MB\n", MemoriaMaximaMB());
    return iguales == kMuestra ? 0 : 1;
}
