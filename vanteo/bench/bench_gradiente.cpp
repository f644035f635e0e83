// Banco de medida del cálculo hidráulico en régimen permanente.
//
// 1. Núcleo: el sistema de alturas de una rejilla (laplaciano ponderado con dos
//    fuentes) con el Cholesky disperso: análisis simbólico, factorización y
//    solución por pasada, entradas del factor.
// 2. Calculador por omisión ("SPARSE_SOLVER", Darcy–Weisbach) sobre redes
//    malladas en rejilla generadas: tiempo por cálculo, pasadas, tiempo por
//    pasada, pico de memoria y firma (suma de alturas y de caudales).
// Tamaños: 1 000, 10 000, 100 000 y 300 000 nudos. Se imprime una firma del
// resultado (suma de alturas) junto al tiempo, para que una mejora de tiempo
// que cambie la respuesta se vea. La memoria es el pico del proceso (VmHWM), por
// eso los tamaños van de menor a mayor.
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TSparseSolver.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Vertice/TGrafo.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// Pico de memoria residente del proceso en MB (VmHWM de /proc/self/status).
double PicoMemoriaMB()
{
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
    {
        if (linea.rfind("VmHWM:", 0) == 0)
        {
            const auto kb = LeerNumero(Recortar(linea.substr(6, linea.size() - 6 - 3)));
            return kb / 1024.0;
        }
    }
    return -1.0;
}

std::string Num(double v, int decimales = 3)
{
    double escala = 1.0;
    for (int i = 0; i < decimales; ++i)
    {
        escala *= 10.0;
    }
    return FormatearNumero(static_cast<double>(static_cast<long long>(v * escala + 0.5)) / escala);
}

struct TTamano
{
    int filas;
    int columnas;
};

const std::vector<TTamano> kTamanos = {{25, 40}, {100, 100}, {250, 400}, {500, 600}};

// Sistema de alturas de una rejilla de filas × columnas nudos: D de cada arco
// entre 1 y 50, fuentes unidas a dos esquinas opuestas, F cualquiera.
void BancoNucleo()
{
    std::cout << "-- Nucleo: Cholesky disperso sobre el sistema de alturas de una rejilla\n";
    std::cout
        << "nudos\tarcos\tanalisis_s\tfactor+solucion_s\tentradas_L\toperaciones\tpico_MB\tfirma\n";
    for (const auto& t : kTamanos)
    {
        const int n = t.filas * t.columnas;
        TTablaIndices indices;
        std::vector<double> D;
        auto arco = [&](int a, int b)
        {
            indices.ini.push_back(a);
            indices.fin.push_back(b);
            D.push_back(1.0 + static_cast<double>((indices.ini.size() * 7919) % 50));
        };
        arco(-1, 0);
        arco(n - 1, -1);
        for (int f = 0; f < t.filas; ++f)
        {
            for (int c = 0; c < t.columnas; ++c)
            {
                const int k = f * t.columnas + c;
                if (c + 1 < t.columnas)
                {
                    arco(k, k + 1);
                }
                if (f + 1 < t.filas)
                {
                    arco(k, k + t.columnas);
                }
            }
        }
        std::vector<double> F(static_cast<std::size_t>(n));
        for (std::size_t j = 0; j < F.size(); ++j)
        {
            F[j] = 1e-3 * static_cast<double>(j % 13) - 6e-3;
        }
        const std::vector<double> E(static_cast<std::size_t>(n), 0.0);
        std::vector<double> H(static_cast<std::size_t>(n));

        TSparseSolver solver;
        auto t0 = Reloj::now();
        solver.InitHydraulicSystem(indices, n);
        const double analisis = Segundos(t0);
        const int repeticiones = n >= 100000 ? 5 : 20;
        t0 = Reloj::now();
        for (int r = 0; r < repeticiones; ++r)
        {
            solver.SolveSystem(D, F, E, H);
        }
        const double porPasada = Segundos(t0) / repeticiones;
        double firma = 0.0;
        for (const double h : H)
        {
            firma += h;
        }
        std::cout << n << '\t' << indices.NumeroArcos() << '\t' << Num(analisis, 4) << '\t'
                  << Num(porPasada, 4) << '\t' << solver.GetMatriz().GetNoCeros() << '\t'
                  << solver.GetMatriz().GetOperaciones() << '\t' << Num(PicoMemoriaMB(), 1) << '\t'
                  << FormatearNumero(firma) << '\n';
    }
}

// Red en rejilla de filas × columnas nudos (cota 0, demanda 0,02 l/s cada uno),
// tubos de 100 m con diámetros de 0,1 a 0,3 m y un embalse (59 a 60 m) cada
// 5 000 nudos.
void BancoCalculador()
{
    std::cout << "-- Calculador SPARSE_SOLVER (Darcy-Weisbach) sobre redes en rejilla\n";
    std::cout << "nudos\ttubos\tcalculo_s\tpasadas\ts_por_pasada\tpico_MB\tfirma_H\tfirma_Q\n";
    for (const auto& t : kTamanos)
    {
        TGrafo grafo(TListaOrdenadaFactory::GetInstance());
        TRedCalculo red;
        auto embalse = [&](const std::string& id, double carga)
        {
            red.fuentes.push_back(static_cast<TEmbalse*>(
                grafo.AddUnion(std::make_unique<TEmbalse>(id, &grafo, 0.0, 0.0, 0.0, carga))));
        };
        auto id = [&](int f, int c)
        {
            return "N" + std::to_string(f * t.columnas + c);
        };
        for (int f = 0; f < t.filas; ++f)
        {
            for (int c = 0; c < t.columnas; ++c)
            {
                auto* n = static_cast<TNodo*>(
                    grafo.AddUnion(std::make_unique<TNodo>(id(f, c), &grafo, 0.0, 0.0, 0.0, 1e-4)));
                n->SetDemandaEn(0, 1.0);
                red.nodos.push_back(n);
            }
        }
        int k = 0;
        auto tubo = [&](const std::string& a, const std::string& b, double d)
        {
            auto* p = static_cast<TTubo*>(
                grafo.AddArco(std::make_unique<TTubo>("T" + std::to_string(k++), grafo, a, b)));
            p->SetValores(d, 100.0, 1e-4, 0.0);
            red.arcos.push_back(p);
        };
        // Un embalse cada 5 000 nudos (al menos dos), repartidos por la rejilla.
        const int n = t.filas * t.columnas;
        const int embalses = std::max(2, n / 5000);
        for (int e = 0; e < embalses; ++e)
        {
            const int nudo =
                static_cast<int>((static_cast<long long>(2 * e + 1) * n) / (2 * embalses));
            embalse("E" + std::to_string(e), 60.0 - 0.5 * (e % 3));
            tubo("E" + std::to_string(e), "N" + std::to_string(nudo), 0.5);
        }
        for (int f = 0; f < t.filas; ++f)
        {
            for (int c = 0; c < t.columnas; ++c)
            {
                const double d = 0.1 + 0.1 * ((f + c) % 3);
                if (c + 1 < t.columnas)
                {
                    tubo(id(f, c), id(f, c + 1), d);
                }
                if (f + 1 < t.filas)
                {
                    tubo(id(f, c), id(f + 1, c), d);
                }
            }
        }
        TCalculoSparseSolver calculador;
        const auto& dw = TEcuacionDarcy_Weissbach::Instance();
        calculador.Calcular(0, red, dw); // primer cálculo: análisis simbólico incluido
        const auto t0 = Reloj::now();
        const int pasadas = calculador.Calcular(0, red, dw);
        const double calculo = Segundos(t0);
        double firmaH = 0.0;
        for (const double h : calculador.GetH())
        {
            firmaH += h;
        }
        double firmaQ = 0.0;
        for (const double q : calculador.GetQ())
        {
            firmaQ += q;
        }
        std::cout << red.nodos.size() << '\t' << red.arcos.size() << '\t' << Num(calculo, 4) << '\t'
                  << pasadas << (calculador.GetConvergio() ? "" : "(sin converger)") << '\t'
                  << Num(calculo / pasadas, 4) << '\t' << Num(PicoMemoriaMB(), 1) << '\t'
                  << FormatearNumero(firmaH) << '\t' << FormatearNumero(firmaQ) << '\n';
    }
}
} // namespace

int main()
{
    BancoNucleo();
    BancoCalculador();
    return 0;
}
