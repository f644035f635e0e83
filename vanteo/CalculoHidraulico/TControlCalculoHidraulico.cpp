/*
 * Implements the process-wide control for hydraulic calculations. It keeps a registry of friction
 * equations keyed by their own IDs and a registry of calculator factories keyed by name, each
 * factory paired with an instance built lazily. Calcular gets the selected calculator through
 * GetCalculadora, copies the step, overwrites the step's fluid and convergence test, and then
 * hands it on. Instances persist between calculations until Liberar or RegistrarCalculadora drops
 * them. SetHidraulica and SetEcuacion keep the water properties' current equation in step with the
 * control's own.
 */
#include "CalculoHidraulico/TControlCalculoHidraulico.h"

#include "CalculoHidraulico/TCalculoDisperso.h"
#include "CalculoHidraulico/TCalculoGauss.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"

TControlCalculoHidraulico& TControlCalculoHidraulico::Instance()
{
    // Function-local static, so it is built on the first call and its initialization is
    // thread-safe under C++11 rules.
    static TControlCalculoHidraulico instancia;
    return instancia;
}

TControlCalculoHidraulico::TControlCalculoHidraulico()
{
    // The map keys come from each singleton's GetID, so the default set below must match one of
    // them or GetEcuacion's at() throws.
    for (const TGenericEcuacionFriccion* e :
         {static_cast<const TGenericEcuacionFriccion*>(&TEcuacionDarcy_Weissbach::Instance()),
          static_cast<const TGenericEcuacionFriccion*>(&TEcuacionSJ::Instance()),
          static_cast<const TGenericEcuacionFriccion*>(&TEcuacionHazen_Williams::Instance())})
    {
        ecuaciones[e->GetID()] = e;
    }
    ecuacionActual = "DARCY-WEISSBACH";
    RegistrarCalculadora("GAUSS", [] { return std::make_unique<TCalculoGauss>(); });
    RegistrarCalculadora("SPARSE_SOLVER", [] { return std::make_unique<TCalculoSparseSolver>(); });
    // An empty factory keeps "EPANET" listed and selectable, but GetCalculadora throws for it
    // until a non-empty factory replaces this one.
    RegistrarCalculadora("EPANET", {});
    RegistrarCalculadora("CALCULO_DISPERSO", [] { return std::make_unique<TCalculoDisperso>(); });
    calculadoraActual = "SPARSE_SOLVER";
}

TControlCalculoHidraulico::~TControlCalculoHidraulico() = default;

void TControlCalculoHidraulico::RegistrarCalculadora(const std::string& id,
                                                     TFabricaCalculadora fabrica)
{
    auto& registro = calculadoras[id];
    registro.fabrica = std::move(fabrica);
    // Dropping the old instance makes the next GetCalculadora build from the new factory instead
    // of reusing one made by the replaced factory.
    registro.instancia.reset();
}

void TControlCalculoHidraulico::SetCalculator(const std::string& id)
{
    if (!calculadoras.contains(id))
    {
        // The exception is thrown before the assignment, so the previous selection stays in place.
        throw TExcepcion("[TControlCalculoHidraulico.SetCalculator]: " + id
                         + " NO es un identificador de Calculadora Hidráulica Válida");
    }
    calculadoraActual = id;
}

void TControlCalculoHidraulico::SetEcuacion(const std::string& id)
{
    const auto it = ecuaciones.find(id);
    if (it == ecuaciones.end())
    {
        throw TExcepcion("[TControlCalculoHidraulico.SetEcuacion]: " + id
                         + "NO es un identificador de Ecuacion Valido");
    }
    ecuacionActual = id;
    // Without water properties only the control's selection changes; a later SetHidraulica passes
    // the equation on.
    if (hidraulica != nullptr)
    {
        hidraulica->SetEcuacionActual(*it->second);
    }
}

void TControlCalculoHidraulico::SetHidraulica(THidraulica* agua)
{
    hidraulica = agua;
    if (hidraulica != nullptr)
    {
        hidraulica->SetEcuacionActual(GetEcuacion());
    }
}

TFluido TControlCalculoHidraulico::GetFluido() const
{
    if (hidraulica == nullptr)
    {
        return TFluido{};
    }
    return {hidraulica->GetViscosidad(), hidraulica->GetGravedad(),
            hidraulica->GetDensidadRelativa()};
}

const TGenericEcuacionFriccion& TControlCalculoHidraulico::GetEcuacion() const
{
    // at() throws std::out_of_range if ecuacionActual is not a registered key.
    return *ecuaciones.at(ecuacionActual);
}

std::vector<std::string> TControlCalculoHidraulico::GetCalculadoras() const
{
    std::vector<std::string> r;
    for (const auto& [id, registro] : calculadoras)
    {
        r.push_back(id);
    }
    return r;
}

std::vector<std::string> TControlCalculoHidraulico::GetEcuaciones() const
{
    std::vector<std::string> r;
    for (const auto& [id, e] : ecuaciones)
    {
        r.push_back(id);
    }
    return r;
}

TGenericCalculoHidraulico& TControlCalculoHidraulico::GetCalculadora()
{
    auto& registro = calculadoras.at(calculadoraActual);
    if (!registro.instancia)
    {
        if (!registro.fabrica)
        {
            throw TExcepcion("[TControlCalculoHidraulico.Calcular]: La calculadora "
                             + calculadoraActual + " no está disponible en esta instalación");
        }
        // The instance is created once and cached, so later calls reuse it along with whatever it
        // kept from earlier networks.
        registro.instancia = registro.fabrica();
    }
    return *registro.instancia;
}

void TControlCalculoHidraulico::Liberar() noexcept
{
    for (auto& par : calculadoras)
    {
        par.second.instancia.reset();
    }
}

std::unique_ptr<TGenericCalculoHidraulico> TControlCalculoHidraulico::CrearCalculadora() const
{
    const auto& registro = calculadoras.at(calculadoraActual);
    // Unlike GetCalculadora, it neither caches nor throws: the caller owns the result, and the
    // cached instance is left untouched.
    return registro.fabrica ? registro.fabrica() : nullptr;
}

int TControlCalculoHidraulico::Calcular(int tipo, const TRedCalculo& red, const TPasoCalculo& paso)
{
    TGenericCalculoHidraulico& calculadora = GetCalculadora();
    // The caller's step is copied, so its own fluid and convergence fields are left as given.
    TPasoCalculo conFluido = paso;
    conFluido.fluido = GetFluido();
    conFluido.convergencia = convergencia;
    if (!enCaliente)
    {
        // With warm start off, clearing the series makes the calculator treat every step as a
        // standalone calculation.
        conFluido.serie = TSerieCalculo::Ninguna;
    }
    const int resultado = calculadora.Calcular(tipo, red, GetEcuacion(), conFluido);
    if (calculadora.DebeAvisarNoConvergencia())
    {
        Notificador().Notificar(TTipoMensaje::Aviso,
                                "El cálculo hidráulico no convergió en " + std::to_string(resultado)
                                    + " iteraciones; se conservan los resultados de la última "
                                      "iteración");
    }
    return resultado;
}

bool TControlCalculoHidraulico::GetConvergio() const
{
    const auto it = calculadoras.find(calculadoraActual);
    // When no instance exists yet (nothing has been calculated since construction or Liberar),
    // this reports convergence as true.
    return it == calculadoras.end() || !it->second.instancia
           || it->second.instancia->GetConvergio();
}

void TControlCalculoHidraulico::CerrarSerie() noexcept
{
    const auto it = calculadoras.find(calculadoraActual);
    if (it != calculadoras.end() && it->second.instancia)
    {
        it->second.instancia->CerrarSerie();
    }
}

int TControlCalculoHidraulico::GetContador()
{
    return GetCalculadora().GetContador();
}

void TControlCalculoHidraulico::ResetContador()
{
    GetCalculadora().ResetContador();
}
