/*
 * Combines the process's simulation settings with a pattern set it does not own, to give the step
 * count, the clock time of each step and each pattern's multiplier at every step. SetPatrones must
 * be called before any multiplier request, or Patrones throws. MultiplicadoresCache stores each
 * pattern's vector by id in a map that both SetPatrones and VaciarCache empty.
 */
#include "Logica/TControlDinamico.h"

#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"

TControlDinamico::TControlDinamico(const TSimulacion& simulacion_)
    : simulacion(simulacion_)
{
}

TControlDinamico& TControlDinamico::Instance()
{
    // Function-local static, built on the first call and bound by reference to the process
    // simulation, which must therefore outlive it.
    static TControlDinamico instancia(TSimulacion::GetInstance());
    return instancia;
}

void TControlDinamico::SetPatrones(const TPatrones* p)
{
    patrones = p;
    // Cached vectors belong to the previous pattern set; keeping them would return multipliers
    // from the wrong patterns.
    cache.clear();
}

const TPatrones& TControlDinamico::Patrones() const
{
    if (patrones == nullptr)
    {
        throw TExcepcion("[TControlDinamico] No hay patrones asignados");
    }
    return *patrones;
}

int TControlDinamico::NumeroPasos() const
{
    return simulacion.NumeroPasos();
}

std::string TControlDinamico::HoraDePaso(int i) const
{
    // For example, with delta 60, inicio 360 and i = 2 this gives 480 minutes, which MinutosATexto
    // formats.
    return MinutosATexto(simulacion.GetDelta() * i + simulacion.GetInicio());
}

double TControlDinamico::GetDelta() const
{
    return simulacion.GetDelta();
}

double TControlDinamico::GetInicio() const
{
    return simulacion.GetInicio();
}

double TControlDinamico::GetPasoHidraulico() const
{
    return simulacion.GetPasoHidraulico();
}

std::vector<double> TControlDinamico::Multiplicadores(const std::string& idPatron) const
{
    // The step count is read once, so the vector size and the loop bound always agree; with n = 0
    // the pattern is still looked up and an empty vector results.
    const int n = simulacion.NumeroPasos();
    try
    {
        const TPatron& patron = Patrones().GetPatron(idPatron);
        std::vector<double> valores(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
        {
            valores[static_cast<std::size_t>(k)] =
                patron.ValorEn(simulacion.GetInicio() + k * simulacion.GetDelta());
        }
        return valores;
    }
    catch (...)
    {
        // Every exception, including a missing pattern set, goes to RelanzarConEtiqueta with this
        // tag.
        RelanzarConEtiqueta("[TControlDinamico.Multiplicadores]");
    }
}

const std::vector<double>& TControlDinamico::MultiplicadoresCache(const std::string& idPatron)
{
    auto it = cache.find(idPatron);
    if (it == cache.end())
    {
        // The entry is inserted only after Multiplicadores returns, so a pattern that throws
        // leaves nothing cached. References to unordered_map elements survive rehashing, so the
        // returned reference stays valid until the cache is cleared.
        it = cache.emplace(idPatron, Multiplicadores(idPatron)).first;
    }
    return it->second;
}
