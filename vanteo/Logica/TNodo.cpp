/*
 * Implements the junction node. Variable names are turned into TVariableNodo through a text table,
 * and GetValor and SetValor then dispatch to the base fields, the optional extras, or the per-step
 * demand and head series. Per-step access is checked against the length of lgh, which
 * SetNumeroPasos and RestaurarSeries keep equal to demandaActual. A negative step means the
 * current step from TControlTime. Pressure and emitter flow are computed from head and elevation
 * when read and are never stored.
 */
#include "Logica/TNodo.h"

#include "Comun/Excepciones.h"
#include "Logica/TControlTime.h"
#include "Logica/THidraulica.h"
#include "Vertice/TGrafo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
constexpr const char* kUnidad = "Logica/Nodo";

// Exact, case-sensitive names found by a linear search; this table has PROCEDENCIA, which the
// registered list lacks.
constexpr std::array<std::pair<const char*, TVariableNodo>, 16> kNombres = {{
    {"Coeficiente_Emisor", TVariableNodo::CoeficienteEmisor},
    {"Exponente_Emisor", TVariableNodo::ExponenteEmisor},
    {"DEMANDA_BASE", TVariableNodo::DemandaBase},
    {"EDAD", TVariableNodo::Edad},
    {"CONCENTRACION", TVariableNodo::Concentracion},
    {"TRAZADOR", TVariableNodo::Trazador},
    {"PROCEDENCIA", TVariableNodo::Procedencia},
    {"DISTANCIA", TVariableNodo::Distancia},
    {"LGH_Ideal", TVariableNodo::LGHIdeal},
    {"LGH", TVariableNodo::LGH},
    {"PRESION", TVariableNodo::Presion},
    {"DEMANDA_ACTUAL", TVariableNodo::DemandaActual},
    {"CAUDAL_EMISOR", TVariableNodo::CaudalEmisor},
    {"X", TVariableNodo::X},
    {"Y", TVariableNodo::Y},
    {"Z", TVariableNodo::Z},
}};

// Unlike ResolverVariable, an unknown name is not returned empty; it goes to Asegurar with the
// message and unit tag.
TVariableNodo Resolver(const std::string& nombre)
{
    const auto v = TNodo::ResolverVariable(nombre);
    Asegurar(v.has_value(), "La variable " + nombre + " NO esta definida en TNodo", kUnidad);
    return *v;
}
} // namespace

// The series start empty, so any explicit step fails ComprobarIndice and current-step reads give 0
// until SetNumeroPasos sizes them.
TNodo::TNodo(std::string id_, TGrafo* owner_, double x_, double y_, double z_, double demandaBase_)
    : TUnion(std::move(id_), owner_, x_, y_, z_)
    , demandaBase(demandaBase_)
{
}

std::optional<TVariableNodo> TNodo::ResolverVariable(const std::string& nombre)
{
    for (const auto& [texto, v] : kNombres)
    {
        if (nombre == texto)
        {
            return v;
        }
    }
    return std::nullopt;
}

// The same static list is returned on every call, in this order; every name in it is also in
// kNombres.
const std::vector<std::string>& TNodo::VariablesRegistradas()
{
    static const std::vector<std::string> lista = {"X",
                                                   "Y",
                                                   "Z",
                                                   "DEMANDA_BASE",
                                                   "Coeficiente_Emisor",
                                                   "Exponente_Emisor",
                                                   "DEMANDA_ACTUAL",
                                                   "CAUDAL_EMISOR",
                                                   "LGH",
                                                   "PRESION",
                                                   "EDAD",
                                                   "CONCENTRACION",
                                                   "TRAZADOR",
                                                   "DISTANCIA",
                                                   "LGH_Ideal"};
    return lista;
}

void TNodo::SetNumeroPasos(int n)
{
    Asegurar(n >= 1, "El número de pasos debe ser mayor que 0", kUnidad);
    // The same count keeps the stored results; any other count zeroes both, e.g. going from 24 to
    // 48 steps loses every stored head.
    if (static_cast<std::size_t>(n) != lgh.size())
    {
        lgh.assign(static_cast<std::size_t>(n), 0.0);
        demandaActual.assign(static_cast<std::size_t>(n), 0.0);
    }
}

// Both series are checked against the lgh length only, which is valid because the two always have
// the same length.
void TNodo::ComprobarIndice(int indice) const
{
    Asegurar(indice >= 0, "Time Index Debe ser mayor que Cero", kUnidad);
    // El texto sólo se compone al fallar: esto se llama por nudo en cada pasada.
    if (static_cast<std::size_t>(indice) >= lgh.size()) [[unlikely]]
    {
        throw AssertionException("El paso " + std::to_string(indice)
                                     + " está fuera de los resultados del nudo " + GetID(),
                                 kUnidad);
    }
}

void TNodo::SetDemandaEn(int indice, double multiplicador)
{
    ComprobarIndice(indice);
    // The product is stored, so later changing demandaBase leaves this step unchanged; base 0.002
    // with multiplier 1.5 stores 0.003.
    demandaActual.Fijar(static_cast<std::size_t>(indice), demandaBase * multiplicador);
}

double TNodo::GetDemandaEn(int indice) const
{
    ComprobarIndice(indice);
    return demandaActual[static_cast<std::size_t>(indice)];
}

void TNodo::SetMultiplicadores(const std::shared_ptr<const std::vector<double>>& multiplicadores)
{
    // No index check here; the scaling covers the whole series at once.
    demandaActual.Escalar(demandaBase, multiplicadores);
}

void TNodo::SetLGHEn(int indice, double valor_)
{
    ComprobarIndice(indice);
    lgh[static_cast<std::size_t>(indice)] = valor_;
}

double TNodo::GetLGHEn(int indice) const
{
    ComprobarIndice(indice);
    return lgh[static_cast<std::size_t>(indice)];
}

// Works for both series types through size() and operator[].
template <class TSerie> double TNodo::Serie(const TSerie& serie, int paso) const
{
    if (paso < 0)
    {
        // Paso actual: mientras los arreglos no llegan a él, el resultado es 0
        // (se lee sin tocar los resultados guardados).
        const int actual = TControlTime::Instance().GetPasoActual();
        // A current step of 5 with 3 stored steps gives 0 instead of throwing; a negative current
        // step converts to a huge unsigned value and also gives 0.
        return static_cast<std::size_t>(actual) < serie.size()
                   ? serie[static_cast<std::size_t>(actual)]
                   : 0.0;
    }
    // An explicit step is checked and throws when it is out of range.
    ComprobarIndice(paso);
    return serie[static_cast<std::size_t>(paso)];
}

double TNodo::GetLGH() const
{
    return Serie(lgh, -1);
}

double TNodo::GetDemandaActual() const
{
    return Serie(demandaActual, -1);
}

double TNodo::GetValor(TVariableNodo v, int paso) const
{
    switch (v)
    {
        case TVariableNodo::CoeficienteEmisor:
            return GetCoeficienteEmisor();
        case TVariableNodo::ExponenteEmisor:
            return GetExponenteEmisor();
        case TVariableNodo::DemandaBase:
            return demandaBase;
        case TVariableNodo::Edad:
            return GetEdad();
        case TVariableNodo::Concentracion:
            return GetConcentracion();
        case TVariableNodo::Trazador:
            return GetTrazador();
        case TVariableNodo::Procedencia:
            return GetProcedencia();
        case TVariableNodo::Distancia:
            return GetDistancia();
        case TVariableNodo::LGHIdeal:
            return GetLGHIdeal();
        case TVariableNodo::LGH:
            return Serie(lgh, paso);
        case TVariableNodo::Presion:
            return THidraulica::Presion(GetZ(), Serie(lgh, paso));
        case TVariableNodo::DemandaActual:
            return Serie(demandaActual, paso);
        case TVariableNodo::CaudalEmisor:
            // The pressure head passed in is head minus elevation at that step; a node without
            // extras uses coefficient 0 and exponent 0.5.
            return THidraulica::CaudalEmisor(GetExponenteEmisor(), GetCoeficienteEmisor(),
                                             Serie(lgh, paso) - GetZ());
        case TVariableNodo::X:
            return GetX();
        case TVariableNodo::Y:
            return GetY();
        case TVariableNodo::Z:
            return GetZ();
    }
    // Only reached for a value outside the enumerators.
    return 0.0;
}

void TNodo::SetValor(TVariableNodo v, double valor_)
{
    // Series values can only be written at the current step; there is no parameter for choosing a
    // step.
    const int paso = TControlTime::Instance().GetPasoActual();
    switch (v)
    {
        case TVariableNodo::CoeficienteEmisor:
            SetCoeficienteEmisor(valor_);
            break;
        case TVariableNodo::ExponenteEmisor:
            SetExponenteEmisor(valor_);
            break;
        case TVariableNodo::DemandaBase:
            demandaBase = valor_;
            break;
        case TVariableNodo::Edad:
            SetEdad(valor_);
            break;
        case TVariableNodo::Concentracion:
            SetConcentracion(valor_);
            break;
        case TVariableNodo::Trazador:
            SetTrazador(valor_);
            break;
        case TVariableNodo::Procedencia:
            SetProcedencia(valor_);
            break;
        case TVariableNodo::Distancia:
            SetDistancia(valor_);
            break;
        case TVariableNodo::LGHIdeal:
            SetLGHIdeal(valor_);
            break;
        case TVariableNodo::LGH:
            SetLGHEn(paso, valor_);
            break;
        case TVariableNodo::DemandaActual:
            // Stored as given, not multiplied by demandaBase as SetDemandaEn does.
            ComprobarIndice(paso);
            demandaActual.Fijar(static_cast<std::size_t>(paso), valor_);
            break;
        case TVariableNodo::X:
            SetX(valor_);
            break;
        case TVariableNodo::Y:
            SetY(valor_);
            break;
        case TVariableNodo::Z:
            SetZ(valor_);
            break;
        case TVariableNodo::Presion:
        case TVariableNodo::CaudalEmisor:
            break; // derivadas: escribirlas no cambia nada
    }
}

double TNodo::GetValorVariable(const std::string& variable) const
{
    // -1 selects the current step.
    return GetValor(Resolver(variable), -1);
}

double TNodo::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    return GetValor(Resolver(variable), indiceTiempo);
}

void TNodo::SetValorVariable(const std::string& variable, double valor_)
{
    SetValor(Resolver(variable), valor_);
}

void TNodo::AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor_)
{
    // Built first so that every error shares the "[TNodo.<operation>]" prefix.
    const std::string etiqueta = std::string("[TNodo.") + NombreOperacion(op) + "]\n";
    const auto& registradas = VariablesRegistradas();
    // Checked against the registered list, not kNombres, so PROCEDENCIA is rejected here although
    // GetValorVariable accepts it.
    if (std::find(registradas.begin(), registradas.end(), variable) == registradas.end())
    {
        throw TExcepcion(etiqueta + "La variable " + variable + " NO es válida para los Nodos");
    }
    // Safe to dereference because the previous check found the name, and every registered name
    // resolves.
    const TVariableNodo v = *ResolverVariable(variable);
    const bool editable = v == TVariableNodo::X || v == TVariableNodo::Y || v == TVariableNodo::Z
                          || v == TVariableNodo::DemandaBase
                          || v == TVariableNodo::CoeficienteEmisor
                          || v == TVariableNodo::ExponenteEmisor;
    // Result variables such as PRESION pass validation but are left untouched, with no error.
    if (!editable)
    {
        return; // registrada pero de resultado: se acepta y no cambia
    }
    // Only division by zero is caught before computing; all other bad results are caught by the
    // finiteness check.
    if (op == TOperacionGrupo::Division && valor_ == 0.0)
    {
        throw TExcepcion(etiqueta + "Valor debe ser Diferente de 0");
    }
    // The current value is read at the current step, which does not matter here because every
    // editable variable is independent of the step.
    const double r = ResultadoOperacion(op, GetValor(v, -1), valor_);
    // A NaN or infinite result is thrown before SetValor, so the node keeps its previous value.
    if (!std::isfinite(r))
    {
        throw TExcepcion(etiqueta + "El resultado de la operación no es un número válido");
    }
    SetValor(v, r);
}

// Coordinates, elevation and base demand go through the constructor; the rest is copied after it.
std::unique_ptr<TNodo> TNodo::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto n = std::make_unique<TNodo>(id_, &grafo, GetX(), GetY(), GetZ(), demandaBase);
    if (extras)
    {
        // A separate copy, so editing the clone's emitter or quality values never changes this
        // node.
        n->extras = std::make_unique<TExtrasNodo>(*extras);
    }
    n->patron = patron;
    n->demandaActual = demandaActual;
    n->lgh = lgh;
    n->SetActivo(IsActivo());
    return n;
}

void TNodo::FijarExtra(double TExtrasNodo::*campo, double nuevo)
{
    // A node without extras stays without them while the written value equals the default; on a
    // fresh node, writing exponent 0.5 allocates nothing, while 0.6 allocates.
    if (!extras)
    {
        // Bit a bit: -0 o un NaN sí se guardan.
        if (std::bit_cast<std::uint64_t>(nuevo)
            == std::bit_cast<std::uint64_t>(TExtrasNodo{}.*campo))
        {
            return;
        }
        // The new block starts with every default, and only the requested field is then
        // overwritten; once allocated, it is kept.
        extras = std::make_unique<TExtrasNodo>();
    }
    (*extras).*campo = nuevo;
}

void TNodo::RestaurarSeries(TSeriesPaso&& s)
{
    // Both series must be non-empty and of equal length, the invariant ComprobarIndice relies on.
    Asegurar(s.size() == 2 && s[0].size() == s[1].size() && !s[0].empty(),
             "Series de nudo no válidas", "Logica/Nodo");
    // Index 0 is demand and 1 is head, the same order GuardarSeries produces.
    demandaActual.Asignar(s[0]);
    lgh.Asignar(s[1]);
}
