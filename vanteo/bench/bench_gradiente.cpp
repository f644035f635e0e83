// Banco de medida del cálculo hidráulico en régimen permanente.
//
// 1. Núcleo: el sistema de alturas de una rejilla (laplaciano ponderado con dos
//    fuentes) con el Cholesky disperso: análisis simbólico, factorización y
//    solución por pasada, entradas del factor. Para comparar, el mismo sistema
//    con la factorización por columnas de SPARSPAK y grado mínimo (el método
//    del solucionador público de referencia, que ordena con grado mínimo
//    múltiple y factoriza columna a columna).
// 2. Calculador por omisión ("SPARSE_SOLVER", Darcy–Weisbach) sobre redes
//    malladas generadas de dos formas: la rejilla completa (grado medio 4) y
//    una rejilla aclarada, sin un 35 % de sus tubos elegidos al azar sin
//    desconectarla (grado medio 2,6, como una red de ciudad). Tiempo del primer
//    cálculo (con el análisis simbólico), tiempo por cálculo, pasadas, tiempo
//    por pasada, pico de memoria y firma (suma de alturas y de caudales); y
//    el mismo cálculo arrancado en caliente desde los caudales del anterior.
// Tamaños: 1 000, 10 000, 100 000 y 300 000 nudos. Se imprime una firma del
// resultado (suma de alturas) junto al tiempo, para que una mejora de tiempo
// que cambie la respuesta se vea. La memoria es el pico del proceso (VmHWM), por
// eso los tamaños van de menor a mayor.
//
// 3. La rejilla aclarada con un 1 % de sus tubos como reductoras de presión.
// 4. La rejilla aclarada con uno de cada mil tubos como bomba de potencia
//    constante (2 kW): mide la revisión de su estado en cada pasada.
//
// Uso: bench_gradiente [nucleo|rejilla|aclarada|reductoras|potencia]... [nudos]... (sin argumentos,
// todo; por ejemplo "bench_gradiente rejilla 300000" para perfilar un caso).
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TSparseSolver.h"
#include "CholeskyColumnas.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TGrafo.h"
#include "bench/Medidas.h"
#include "bench/Rejilla.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using bench::Reloj;
using bench::Segundos;

// Tiempo de procesador del proceso (todos sus hilos), s: en una máquina
// compartida y cargada es más estable que el tiempo de reloj.
double SegundosCPU()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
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

using bench::TTamano;

const std::vector<TTamano> kTamanos = {{25, 40}, {100, 100}, {250, 400}, {500, 600}};

// Tamaños pedidos en la línea de órdenes (vacío: todos).
std::vector<int> tamanosPedidos;

bool Pedido(const TTamano& t)
{
    return tamanosPedidos.empty()
           || std::find(tamanosPedidos.begin(), tamanosPedidos.end(), t.filas * t.columnas)
                  != tamanosPedidos.end();
}

// Sistema de alturas de una rejilla de filas × columnas nudos: D de cada arco
// entre 1 y 50, fuentes unidas a dos esquinas opuestas, F cualquiera.
void BancoNucleo()
{
    std::cout << "-- Nucleo: Cholesky disperso sobre el sistema de alturas de una rejilla\n";
    std::cout << "metodo\tnudos\tarcos\tanalisis_s\tfactor+solucion_s\tcpu_s\tentradas_"
                 "L\toperaciones\tpico_MB\tfirma\n";
    for (const auto& t : kTamanos)
    {
        if (!Pedido(t))
        {
            continue;
        }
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

        // El método del calculador (supernodal, con el mejor orden) y, para
        // comparar, la factorización por columnas de SPARSPAK con grado mínimo:
        // el método del solucionador público de referencia.
        auto medir = [&](const char* metodo, auto& solver, const auto& factor)
        {
            auto t0 = Reloj::now();
            solver.InitHydraulicSystem(indices, n);
            const double analisis = Segundos(t0);
            const int repeticiones = n >= 100000 ? 5 : 20;
            t0 = Reloj::now();
            const double cpu0 = SegundosCPU();
            for (int r = 0; r < repeticiones; ++r)
            {
                solver.SolveSystem(D, F, E, H);
            }
            const double porPasada = Segundos(t0) / repeticiones;
            const double cpuPorPasada = (SegundosCPU() - cpu0) / repeticiones;
            double firma = 0.0;
            for (const double h : H)
            {
                firma += h;
            }
            std::cout << metodo << '\t' << n << '\t' << indices.NumeroArcos() << '\t'
                      << Num(analisis, 4) << '\t' << Num(porPasada, 4) << '\t'
                      << Num(cpuPorPasada, 4) << '\t' << factor.GetNoCeros() << '\t'
                      << factor.GetOperaciones() << '\t' << Num(PicoMemoriaMB(), 1) << '\t'
                      << FormatearNumero(firma) << '\n';
        };
        TSparseSolver supernodal;
        medir("supernodal", supernodal, supernodal.GetFactor());
        TCholeskyColumnas columnas;
        medir("columnas_grado_minimo", columnas, columnas);
    }
}

// Red en rejilla de bench/Rejilla.h, entera o aclarada.
// reductoras: uno de cada 100 tubos de la rejilla es una reductora de presión
// (consigna 40 m de carga, con embalses a 60 m), puesta como iría el agua: del
// extremo de más carga al de menos en la misma red sin reductoras (calculada
// antes, fuera de la medida). Orientadas al azar, muchas se cerrarían por
// caudal inverso y dejarían sin alimentación bolsas de la red aclarada. Las
// bombas de potencia se orientan igual.
enum class TDispositivos
{
    Ninguno,
    Reductoras, // uno de cada 100 tubos
    Potencia    // uno de cada 1000 tubos, bomba de potencia constante
};

void BancoCalculador(double fraccionQuitada, TDispositivos dispositivos = TDispositivos::Ninguno)
{
    std::cout << "-- Calculador SPARSE_SOLVER (Darcy-Weisbach) sobre redes en rejilla"
              << (fraccionQuitada > 0.0 ? " aclarada" : "")
              << (dispositivos == TDispositivos::Reductoras ? " con 1 % de reductoras de presión"
                  : dispositivos == TDispositivos::Potencia
                      ? " con una bomba de potencia constante cada 1000 tubos"
                      : "")
              << "\n";
    const bool conDispositivos = dispositivos != TDispositivos::Ninguno;
    std::cout
        << "nudos\ttubos\tprimer_calculo_s\tcalculo_s\tpasadas\ts_por_pasada\tcpu_s_por_pasada"
           "\tpico_MB\tfirma_H\tfirma_Q\tcaliente_s\tpasadas_caliente\n";
    for (const auto& t : kTamanos)
    {
        if (!Pedido(t))
        {
            continue;
        }
        const auto& dw = TEcuacionDarcy_Weissbach::Instance();
        std::vector<double> cargasSin; // por nudo, red sin dispositivos
        for (int vuelta = conDispositivos ? 0 : 1; vuelta < 2; ++vuelta)
        {
            const bool conReductoras = vuelta == 1 && dispositivos == TDispositivos::Reductoras;
            const bool conBombas = vuelta == 1 && dispositivos == TDispositivos::Potencia;
            TGrafo grafo(TListaOrdenadaFactory::GetInstance());
            TRedCalculo red;
            auto embalse = [&](const std::string& id, double carga)
            {
                red.fuentes.push_back(static_cast<TEmbalse*>(
                    grafo.AddUnion(std::make_unique<TEmbalse>(id, &grafo, 0.0, 0.0, 0.0, carga))));
            };
            int k = 0;
            auto tubo =
                [&](const std::string& a, const std::string& b, double d, int na = -1, int nb = -1)
            {
                const std::string tid = "T" + std::to_string(k);
                TTubo* p = nullptr;
                const bool girar = (conReductoras || conBombas) && na >= 0 && nb >= 0
                                   && cargasSin[static_cast<std::size_t>(nb)]
                                          > cargasSin[static_cast<std::size_t>(na)];
                if (conBombas && k % 1000 == 500)
                {
                    auto bomba = std::make_unique<TBomba>(tid, grafo, girar ? b : a, girar ? a : b);
                    bomba->SetPotencia(2000.0);
                    p = static_cast<TTubo*>(grafo.AddArco(std::move(bomba)));
                }
                else if (conReductoras && k % 100 == 50)
                {
                    auto v = std::make_unique<TValvulaReductoraPresion>(
                        grafo, TParametrosValvula{.id = tid,
                                                  .nodoInicial = girar ? b : a,
                                                  .nodoFinal = girar ? a : b,
                                                  .diametro = d,
                                                  .longitud = 100.0,
                                                  .rugosidad = 1e-4,
                                                  .coefMenores = 0.0,
                                                  .cota = 0.0,
                                                  .posicion = 50.0});
                    v->SetPresionObjetivo(40.0 * kPascalesPorMetroAgua); // 40 m de agua
                    p = static_cast<TTubo*>(grafo.AddArco(std::move(v)));
                }
                else
                {
                    p = static_cast<TTubo*>(
                        grafo.AddArco(std::make_unique<TTubo>(tid, grafo, a, b)));
                }
                ++k;
                p->SetValores(d, bench::kLongitudRejilla, bench::kRugosidadRejilla, 0.0);
                red.arcos.push_back(p);
            };
            bench::RecorrerRejilla(
                t, fraccionQuitada,
                [&](const std::string& nid, int, int)
                {
                    auto* n = static_cast<TNodo*>(grafo.AddUnion(std::make_unique<TNodo>(
                        nid, &grafo, 0.0, 0.0, 0.0, bench::kDemandaRejilla)));
                    n->SetDemandaEn(0, 1.0);
                    red.nodos.push_back(n);
                },
                [&](const std::string& eid, double carga, int) { embalse(eid, carga); }, tubo);
            TCalculoSparseSolver calculador;
            if (vuelta == 0)
            {
                calculador.Calcular(0, red, dw);
                cargasSin.assign(calculador.GetH().begin(), calculador.GetH().end());
                continue;
            }
            auto t0 = Reloj::now();
            calculador.Calcular(0, red, dw); // primer cálculo: análisis simbólico incluido
            const double primero = Segundos(t0);
            t0 = Reloj::now();
            const double cpu0 = SegundosCPU();
            const int pasadas = calculador.Calcular(0, red, dw);
            const double calculo = Segundos(t0);
            const double cpu = SegundosCPU() - cpu0;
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
            // El mismo cálculo en caliente, desde los caudales del anterior
            // (como un paso de período extendido sin cambios).
            const std::vector<double> caudales(calculador.GetQ().begin(), calculador.GetQ().end());
            TPasoCalculo enCaliente;
            enCaliente.caudalesIniciales = caudales;
            t0 = Reloj::now();
            const int pasadasCaliente = calculador.Calcular(0, red, dw, enCaliente);
            const double caliente = Segundos(t0);
            std::cout << red.nodos.size() << '\t' << red.arcos.size() << '\t' << Num(primero, 4)
                      << '\t' << Num(calculo, 4) << '\t' << pasadas
                      << (calculador.GetConvergio() ? "" : "(sin converger)") << '\t'
                      << Num(calculo / pasadas, 4) << '\t' << Num(cpu / pasadas, 4) << '\t'
                      << Num(PicoMemoriaMB(), 1) << '\t' << FormatearNumero(firmaH) << '\t'
                      << FormatearNumero(firmaQ) << '\t' << Num(caliente, 4) << '\t'
                      << pasadasCaliente << '\n';
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> partes;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "nucleo" || a == "rejilla" || a == "aclarada" || a == "reductoras"
            || a == "potencia")
        {
            partes.push_back(a);
        }
        else
        {
            tamanosPedidos.push_back(static_cast<int>(LeerNumero(a)));
        }
    }
    auto pedida = [&partes](const std::string& parte)
    {
        return partes.empty() || std::find(partes.begin(), partes.end(), parte) != partes.end();
    };
    if (pedida("nucleo"))
    {
        BancoNucleo();
    }
    if (pedida("rejilla"))
    {
        BancoCalculador(0.0);
    }
    if (pedida("aclarada"))
    {
        BancoCalculador(0.35);
    }
    if (pedida("reductoras"))
    {
        BancoCalculador(0.35, TDispositivos::Reductoras);
    }
    if (pedida("potencia"))
    {
        BancoCalculador(0.35, TDispositivos::Potencia);
    }
    return 0;
}
