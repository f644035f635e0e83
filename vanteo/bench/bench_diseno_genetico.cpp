// Banco de medida del diseño genético: cálculos por segundo con "EPANET" (la
// biblioteca propia) y con "SPARSE_SOLVER" en uno y dos hilos, con una firma
// del archivo de los diez mejores que debe ser la misma en uno y dos hilos.
//
// Hanói: cotas 0, los seis diámetros de su enunciado clásico, costo
// 0.0085929465·L·D[mm]^1.5, "HAZEN-WILLIAMS", 30 m de presión mínima, todos los
// tubos a 1.016 m al empezar y semilla 20070101. Con "largo", además la corrida
// de población 100 y 1000 generaciones. Después, una red generada de nudos
// (por omisión 10000) en malla, con población 10 y una generación.
//
//   bench_diseno_genetico [largo] [nudos]
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/TNotificador.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "bench/Medidas.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr std::uint64_t kSemilla = 20070101;

struct TModo
{
    const char* calculador;
    int hilos;
};

const TModo kModos[] = {{"EPANET", 1}, {"SPARSE_SOLVER", 1}, {"SPARSE_SOLVER", 2}};

// FNV-1a de costos, déficits y genes del archivo, rango a rango.
std::uint64_t Firma(const TControlDisenoGenetico& ag)
{
    std::uint64_t h = 1469598103934665603ull;
    const auto mezclar = [&h](double x)
    {
        unsigned char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        for (unsigned char c : b)
        {
            h = (h ^ c) * 1099511628211ull;
        }
    };
    for (int r = 1; r <= ag.NumeroMejores(); ++r)
    {
        const TIndividuo& ind = ag.GetMejores()->GetIndividuoRankeado(r);
        mezclar(ind.GetCosto());
        mezclar(ind.GetDeficit());
        for (const TAlelo& a : ind.GetAlelos())
        {
            mezclar(a.diametro);
        }
    }
    return h;
}

double PresionMinima(const TRed& red)
{
    int posicion = 0;
    return red.GetPresionMinimaEn(0, posicion);
}

// Una corrida; imprime cálculos por segundo, firma y el diseño más barato sin
// déficit con su presión mínima calculada con "SPARSE_SOLVER".
std::uint64_t Correr(TControladora& f,
                     const TControlCalculoHidraulico& calculo,
                     const char* red,
                     const TModo& modo,
                     int poblacion,
                     int generaciones)
{
    TNotificadorRegistro avisos;
    const TNotificadorTemporal instalado(avisos);
    TRed& r = f.GetControlRed().GetRedActual();
    std::vector<double> antes;
    for (int i = 1; i <= r.GetCountTubos(); ++i)
    {
        antes.push_back(r.GetTubo(i)->GetDiametro());
    }
    f.SetOpcionesDisenoGenetico(modo.calculador, kSemilla);
    TVO_ParamDisenoGenetico p;
    p.tamanoPoblacion = poblacion;
    p.numeroGeneraciones = generaciones;
    p.hilos = modo.hilos;
    const auto inicio = std::chrono::steady_clock::now();
    const int n = f.DisenoGenetico(p);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const TControlDisenoGenetico& ag = f.GetControlDisenoGenetico();
    const std::uint64_t firma = Firma(ag);
    const int rango = ag.RangoRecomendado();
    const TStatsIndividuo st = ag.DarStatsMejorIndividuo(rango);
    f.AplicarMejorDisenoGenetico(rango);
    f.CalcularEstatico();
    std::printf("%-8s %-13s %d hilo(s)  P=%d G=%d: %d cálculos en %.2f s = %.0f cálculos/s; "
                "firma %016llx\n",
                red, modo.calculador, ag.GetHilosUsados(), poblacion, generaciones, n, s, n / s,
                static_cast<unsigned long long>(firma));
    std::printf("         rango %d (generación %d, %d nudos con déficit): costo %.0f, presión "
                "mínima %.3f m (\"HIDRA_EST\" con %s)\n",
                rango, st.generacion, st.nodosDeficit, st.costo, PresionMinima(r),
                calculo.GetCalculadoraActual().c_str());
    for (int i = 1; i <= r.GetCountTubos(); ++i)
    {
        r.GetTubo(i)->SetDiametro(antes[static_cast<std::size_t>(i - 1)]);
    }
    return firma;
}

void Modos(TControladora& f,
           const TControlCalculoHidraulico& calculo,
           const char* red,
           int poblacion,
           int generaciones)
{
    std::uint64_t firmas[3] = {};
    for (int k = 0; k < 3; ++k)
    {
        firmas[k] = Correr(f, calculo, red, kModos[k], poblacion, generaciones);
    }
    std::printf("         archivo en 1 y 2 hilos: %s\n",
                firmas[1] == firmas[2] ? "igual" : "DISTINTO");
}

void Hanoi(const std::string& carpeta, bool largo)
{
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    f.ImportarINP(carpeta + "/Hanoi.inp");
    TRed& red = f.GetControlRed().GetRedActual();
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        red.GetNodo(i)->SetZ(0.0);
    }
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        red.GetTubo(i)->SetDiametro(1.016);
    }
    f.SetEcuacionFriccion("HAZEN-WILLIAMS");
    f.GetControlDiseno().SetDiametrosComerciales({0.3048, 0.4064, 0.508, 0.6096, 0.762, 1.016});
    f.SetCoeficientesCosto(0.0085929465, 1.5);
    f.SetPresionMinimaDiseno(30.0);
    std::printf("Hanói: %d tubos a 1.016 m, costo %.0f; semilla %llu\n", red.GetCountTubos(),
                f.CostoRed(), static_cast<unsigned long long>(kSemilla));
    Modos(f, propios.Referencias().calculador, "Hanói", 50, 100);
    if (largo)
    {
        Modos(f, propios.Referencias().calculador, "Hanói", 100, 1000);
    }
}

using bench::Nudo;

// Malla de filas × columnas nudos: tubos horizontales en cada fila y
// verticales cada diez columnas y en la primera; un embalse en una esquina.
void Generada(int nudos)
{
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    TRed& red = f.GetControlRed().GetRedActual();
    const int columnas = 100;
    const int filas = std::max(1, nudos / columnas);
    red.AddEmbalse("E", -10, 0, 0, 120);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            red.AddNodo(Nudo(i, j), 10.0 * j, 10.0 * i, 5.0 + ((i * 7 + j * 3) % 11),
                        1e-5 * (1 + (i + j) % 3));
        }
    }
    int k = 0;
    red.AddTubo("T" + std::to_string(++k), "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            if (j + 1 < columnas)
            {
                red.AddTubo("T" + std::to_string(++k), Nudo(i, j), Nudo(i, j + 1), 0.2032, 100,
                            1e-4, 0);
            }
            if (i + 1 < filas && j % 10 == 0)
            {
                red.AddTubo("T" + std::to_string(++k), Nudo(i, j), Nudo(i + 1, j), 0.3048, 100,
                            1e-4, 0);
            }
        }
    }
    f.SetPresionMinimaDiseno(20.0);
    std::printf("Red generada: %d nudos, %d tubos\n", red.GetCountNodos(), red.GetCountTubos());
    Modos(f, propios.Referencias().calculador, "Generada", 10, 1);
}
} // namespace

int main(int argc, char** argv)
{
    bool largo = false;
    int nudos = 10000;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "largo") == 0)
        {
            largo = true;
        }
        else
        {
            nudos = std::atoi(argv[i]);
        }
    }
    if (std::getenv(TBibliotecaEpanet::kVariableEntorno) == nullptr)
    {
        setenv(TBibliotecaEpanet::kVariableEntorno, BIBLIOTECA_EPANET, 1);
    }
    const char* redes = std::getenv("VANTEO_REDES");
    const std::string carpeta = redes != nullptr ? redes : REDES_REFERENCIA;
    try
    {
        Hanoi(carpeta, largo);
        if (nudos > 0)
        {
            Generada(nudos);
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
