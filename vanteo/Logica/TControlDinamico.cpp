#include "Logica/TControlDinamico.h"

#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Logica/TControlTime.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"

TControlDinamico& TControlDinamico::Instance()
{
    static TControlDinamico instancia;
    TControlTime::Instance().SetNumeroPasos(TSimulacion::GetInstance().NumeroPasos());
    return instancia;
}

void TControlDinamico::SetPatrones(const TPatrones* p)
{
    patrones = p;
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
    return TSimulacion::GetInstance().NumeroPasos();
}

int TControlDinamico::PasoActual() const
{
    return TControlTime::Instance().GetPasoActual();
}

void TControlDinamico::SetPaso(int i)
{
    TControlTime::Instance().SetPasoActual(i);
}

std::string TControlDinamico::HoraDePaso(int i) const
{
    const TSimulacion& s = TSimulacion::GetInstance();
    return MinutosATexto(s.GetDelta() * i + s.GetInicio());
}

double TControlDinamico::GetDelta() const
{
    return TSimulacion::GetInstance().GetDelta();
}

std::vector<double> TControlDinamico::Multiplicadores(const std::string& idPatron)
{
    const TSimulacion& s = TSimulacion::GetInstance();
    const int n = s.NumeroPasos();
    TControlTime& reloj = TControlTime::Instance();
    reloj.SetNumeroPasos(n);
    reloj.SetPasoActual(0);
    try
    {
        const TPatron& patron = Patrones().GetPatron(idPatron);
        std::vector<double> valores(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
        {
            valores[static_cast<std::size_t>(k)] = patron.ValorEn(s.GetInicio() + k * s.GetDelta());
        }
        return valores;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlDinamico.Multiplicadores]");
    }
}

const std::vector<double>& TControlDinamico::MultiplicadoresCache(const std::string& idPatron)
{
    auto it = cache.find(idPatron);
    if (it == cache.end())
    {
        it = cache.emplace(idPatron, Multiplicadores(idPatron)).first;
    }
    return it->second;
}
