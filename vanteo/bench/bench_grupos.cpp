// Banco de medida de grupos y escenarios: una red de 300 000 nudos y 330 000
// tubos; grupos especiales por ID, por número consecutivo y por X; un grupo
// "ENTRE" sobre todos los nudos; unión e intersección de dos grupos de 150 000
// miembros; "SUMA" sobre 300 000 miembros; y CorrerEscenarios con tres
// escenarios sobre 100 000 nudos. Imprime tiempos, memoria máxima y una firma.
// Los tiempos son informativos: dependen de la carga de la máquina.

#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlEscenario.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "bench/Medidas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
using bench::MemoriaMaximaMB;
using bench::Reloj;
using bench::Segundos;

// Cadena de n nudos desde un embalse, más n/10 tubos de refuerzo; los IDs son
// números (orden numérico) y las X van al revés que los IDs.
void Llenar(TRed& red, int n)
{
    red.AddEmbalse("E", 0, 0, 0, 100);
    for (int i = 1; i <= n; ++i)
    {
        red.AddNodo(std::to_string(i), static_cast<double>(n - i), static_cast<double>(i % 977), 0,
                    static_cast<double>(i % 100));
    }
    red.AddTubo("T0", "E", "1", 0.3, 100, 1e-4, 0);
    for (int i = 1; i < n; ++i)
    {
        red.AddTubo("T" + std::to_string(i), std::to_string(i), std::to_string(i + 1), 0.2, 100,
                    1e-4, 0);
    }
    for (int i = 1; i + 10 <= n; i += 10)
    {
        red.AddTubo("R" + std::to_string(i), std::to_string(i), std::to_string(i + 10), 0.1, 100,
                    1e-4, 0);
    }
}

double Medir(const char* que, const auto& f)
{
    const auto t0 = Reloj::now();
    f();
    const double s = Segundos(t0);
    std::printf("  %-44s %.3f s\n", que, s);
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    // Nudos de la red de escenarios (para ver que el tiempo crece en línea).
    const int nEscenarios = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    TControlEstado estado;
    TControlVariable variables(estado);
    const int n = 300000;
    TRed red("0", TListaOrdenadaFactory::GetInstance());
    const auto t0 = Reloj::now();
    Llenar(red, n);
    std::printf("Red de %d nudos y %d tubos: %.3f s\n", red.GetCountNodos(), red.GetCountTubos(),
                Segundos(t0));

    TControlGrupo grupos([&red]() -> TRed& { return red; }, variables);
    long firma = 0;
    Medir("especial (\"NODO\",\"ID\")",
          [&] { firma += grupos.GetGrupoOrdenado("NODO", "ID").Count(); });
    Medir("especial (\"TUBO\",\"Consecutivo\")",
          [&] { firma += grupos.GetGrupoOrdenado("TUBO", "Consecutivo").Count(); });
    Medir("especial (\"UNION\",\"X\")",
          [&] { firma += grupos.GetGrupoOrdenado("UNION", "X").Count(); });
    Medir("\"ENTRE\" 10-60 sobre todos los nudos",
          [&]
          {
              grupos.NewGrupo("G", "", 10, 60, "DEMANDA_BASE", "NODO", "ENTRE");
              firma += grupos.GetGrupo("G").Count();
          });
    std::vector<std::string> pares;
    std::vector<std::string> tercios;
    for (int i = 1; i <= n; ++i)
    {
        if (i % 2 == 0)
        {
            pares.push_back(std::to_string(i));
        }
        if (i <= n / 2)
        {
            tercios.push_back(std::to_string(i));
        }
    }
    Medir("dos grupos por elementos de 150 000",
          [&]
          {
              grupos.NewGrupoPorElementos("A", "", pares, "NODO");
              grupos.NewGrupoPorElementos("B", "", tercios, "NODO");
          });
    Medir("UNION de dos grupos de 150 000",
          [&] { firma += grupos.NewGrupoPorOperacion("UNION", "A", "B").Count(); });
    Medir("INTERSECCION de dos grupos de 150 000",
          [&] { firma += grupos.NewGrupoPorOperacion("INTERSECCION", "A", "B").Count(); });
    grupos.NewGrupo("T", "", 0, 0, "DEMANDA_BASE", "NODO", "TODOS");
    Medir("\"SUMA\" sobre 300 000 miembros",
          [&] { grupos.AplicarOperacionSobreGrupo("SUMA", "T", "DEMANDA_BASE", 1); });
    firma += static_cast<long>(red.GetNodo("7")->GetDemandaBase());
    std::printf("  firma %ld\n", firma);

    // Escenarios: tres, cada uno con un grupo por condición y una acción.
    THidraulica hidraulica;
    TControlRed control(variables, TControlTime::Instance(), TSimulacion::GetInstance(),
                        hidraulica);
    control.NuevaRed();
    Llenar(control.GetRed("0"), nEscenarios);
    TControlEscenario escenarios(control, variables);
    for (int e = 1; e <= 3; ++e)
    {
        const std::string id = escenarios.NuevoEscenario("E" + std::to_string(e), "");
        escenarios.AddGrupoCondicion(id, "C", "NODO", "", "DEMANDA_BASE", "MENOR", 50, 50);
        escenarios.AddAccion(id, "C", "DEMANDA_BASE", "MULTIPLICACION", 1.0 + e / 10.0);
    }
    std::printf("  CorrerEscenarios con %d nudos:\n", nEscenarios);
    Medir("CorrerEscenarios (3 escenarios)", [&] { escenarios.CorrerEscenarios(); });
    std::printf("  firma escenarios %.3f\n", control.GetRed("3").GetNodo("7")->GetDemandaBase());
    std::printf("Memoria máxima: %ld MB\n", MemoriaMaximaMB());
    return 0;
}
