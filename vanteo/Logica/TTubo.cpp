/*
 * Implements a pipe arc: its geometry, a per-step flow series and quantities derived from that
 * flow when they are asked for. Variable names go through kNombres to a TVariableTubo, and
 * GetValor and SetValor dispatch on that value. Derived values such as velocity, Reynolds number,
 * friction factor and losses use the THidraulica singleton and the friction equation currently in
 * use, at the requested step or the current one. Design data and intermediate vertices live in a
 * TExtras block that is only allocated when first written. Clonar, CopiarTuboEn and CopiarEstadoDe
 * copy different subsets of this state.
 */
#include "Logica/TTubo.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/EcuacionFriccionActual.h"
#include "Logica/TControlTime.h"
#include "Logica/TFuente.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
// Unit label for this file's Asegurar and AssertionException messages.
constexpr const char* kUnidad = "Logica/Tubo";

// Holds fifteen names, including COEF_PERDIDAS, which VariablesRegistradas lacks. So that name can
// be read through GetValorVariable but is refused by AplicarOperacion.
constexpr std::array<std::pair<const char*, TVariableTubo>, 15> kNombres = {{
    {"DIAMETRO", TVariableTubo::Diametro},
    {"LONGITUD", TVariableTubo::Longitud},
    {"RUGOSIDAD", TVariableTubo::Rugosidad},
    {"COEF_MENORES", TVariableTubo::CoefMenores},
    {"VOLUMEN", TVariableTubo::Volumen},
    {"CAUDAL", TVariableTubo::Caudal},
    {"COEF_PERDIDAS", TVariableTubo::CoefPerdidas},
    {"VELOCIDAD", TVariableTubo::Velocidad},
    {"TIEMPO_RETENCION", TVariableTubo::TiempoRetencion},
    {"REYNOLDS", TVariableTubo::Reynolds},
    {"FACTOR_FRICCION", TVariableTubo::FactorFriccion},
    {"PERDIDAS_TOTALES", TVariableTubo::PerdidasTotales},
    {"PERDIDAS_FRICCION", TVariableTubo::PerdidasFriccion},
    {"PERDIDAS_MENORES", TVariableTubo::PerdidasMenores},
    {"COEFICIENTE_HW", TVariableTubo::CoeficienteHW},
}};

// Any failure to find an endpoint is rethrown with the "[TTubo.Init]" label. Because it runs in
// the constructor's initializer list, a missing ID stops construction.
TUnion& BuscarUnion(TGrafo& grafo, const std::string& id)
{
    try
    {
        return *grafo.GetUnion(id);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TTubo.Init]");
    }
}
} // namespace

// Nodes and sources report their head, at the current step when paso is negative. Any other kind
// of union falls back to its elevation.
double LGHDeUnion(const TUnion& u, int paso)
{
    if (const auto* n = dynamic_cast<const TNodo*>(&u))
    {
        return paso < 0 ? n->GetLGH() : n->GetLGHEn(paso);
    }
    if (const auto* f = dynamic_cast<const TFuente*>(&u))
    {
        return paso < 0 ? f->GetLGH() : f->GetLGHEn(paso);
    }
    return u.GetZ();
}

TTubo::TTubo(std::string id_, TGrafo& owner_, const std::string& iniID, const std::string& finID)
    : TArco(std::move(id_), BuscarUnion(owner_, iniID), BuscarUnion(owner_, finID), owner_)
{
}

TTubo::TTubo(std::string id_, TGrafo& owner_, TUnion& ini_, TUnion& fin_)
    : TArco(std::move(id_), ini_, fin_, owner_)
{
}

std::optional<TVariableTubo> TTubo::ResolverVariable(const std::string& nombre)
{
    // Linear search with an exact, case-sensitive match; an unknown name gives nullopt, and
    // callers turn that into an Asegurar failure.
    for (const auto& [texto, v] : kNombres)
    {
        if (nombre == texto)
        {
            return v;
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& TTubo::VariablesRegistradas()
{
    // The fourteen names that AplicarOperacion accepts; every one is also in kNombres, which makes
    // the dereference there valid.
    static const std::vector<std::string> lista = {
        "DIAMETRO",         "LONGITUD",        "RUGOSIDAD",        "COEF_MENORES",
        "VOLUMEN",          "CAUDAL",          "VELOCIDAD",        "TIEMPO_RETENCION",
        "REYNOLDS",         "FACTOR_FRICCION", "PERDIDAS_TOTALES", "PERDIDAS_FRICCION",
        "PERDIDAS_MENORES", "COEFICIENTE_HW"};
    return lista;
}

void TTubo::SetValores(double diametro_, double longitud_, double rugosidad_, double coefMenores_)
{
    // Diameter and minor-loss coefficient go through their setters, while length and roughness are
    // stored directly.
    SetDiametro(diametro_);
    longitud = longitud_;
    rugosidad = rugosidad_;
    SetCoefMenores(coefMenores_);
}

void TTubo::GetValores(double& diametro_,
                       double& longitud_,
                       double& rugosidad_,
                       double& coefMenores_) const
{
    diametro_ = diametro;
    longitud_ = longitud;
    rugosidad_ = rugosidad;
    coefMenores_ = coefMenores;
}

void TTubo::SetDiametro(double d)
{
    diametro = d;
}

void TTubo::SetCoeficienteHW(double c)
{
    // Written as a negated range test so that NaN, for which every comparison is false, is also
    // rejected.
    if (!(c > 0.0 && c <= THidraulica::kCoeficienteHWMaximo))
    {
        throw TExcepcion("[TTubo.SetCoeficienteHW]:\nEl coeficiente de Hazen-Williams del tubo "
                         + GetID() + " debe ser mayor que 0 y no mayor que 300 (C = "
                         + (std::isfinite(c) ? FormatearNumero(c) : std::string("no finito"))
                         + ")");
    }
    coeficienteHW = c;
}

double TTubo::GetDistanciaExtremos() const
{
    const TUnion* a = GetUnionIni();
    const TUnion* b = GetUnionFin();
    const double dx = b->GetX() - a->GetX();
    const double dy = b->GetY() - a->GetY();
    const double dz = b->GetZ() - a->GetZ();
    // A 3-D distance that includes the difference in elevation: from (0,0,0) to (3,4,12) it is 13.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void TTubo::CalcularLongitud()
{
    longitud = GetDistanciaExtremos();
}

void TTubo::SetNumeroPasos(int n)
{
    Asegurar(n >= 1, "El número de pasos debe ser mayor que 0", kUnidad);
    // Unlike the tank's series, a change in step count discards every stored flow and refills with
    // zeros, while the same count keeps them.
    if (static_cast<std::size_t>(n) != caudal.size())
    {
        caudal.assign(static_cast<std::size_t>(n), 0.0);
    }
}

void TTubo::SetCaudalEn(int indice, double q)
{
    Asegurar(indice >= 0, "Time Index Debe ser mayor que Cero", kUnidad);
    // El texto sólo se compone al fallar: esto se llama por arco en cada pasada.
    if (static_cast<std::size_t>(indice) >= caudal.size()) [[unlikely]]
    {
        throw AssertionException("El paso " + std::to_string(indice)
                                     + " está fuera de los resultados del tubo " + GetID(),
                                 kUnidad);
    }
    caudal[static_cast<std::size_t>(indice)] = q;
}

double TTubo::GetCaudalEn(int indice) const
{
    Asegurar(indice >= 0, "Time Index Debe ser mayor que Cero", kUnidad);
    // El texto sólo se compone al fallar: esto se llama por arco en cada pasada.
    if (static_cast<std::size_t>(indice) >= caudal.size()) [[unlikely]]
    {
        throw AssertionException("El paso " + std::to_string(indice)
                                     + " está fuera de los resultados del tubo " + GetID(),
                                 kUnidad);
    }
    const double q = caudal[static_cast<std::size_t>(indice)];
    // Turns −0.0 into +0.0, so a zero flow never shows a minus sign.
    return q == 0.0 ? 0.0 : q;
}

int TTubo::PasoActual()
{
    return TControlTime::Instance().GetPasoActual();
}

double TTubo::CaudalDePaso(int paso) const
{
    // A negative step reads the current step and gives 0.0 when it is past the series, instead of
    // throwing as explicit steps do.
    if (paso < 0)
    {
        const auto actual = static_cast<std::size_t>(PasoActual());
        const double q = actual < caudal.size() ? caudal[actual] : 0.0;
        return q == 0.0 ? 0.0 : q;
    }
    return GetCaudalEn(paso);
}

double TTubo::GetCaudal() const
{
    return CaudalDePaso(-1);
}

void TTubo::SetCaudal(double q)
{
    SetCaudalEn(PasoActual(), q);
}

double TTubo::GetValor() const
{
    // The magnitude of the current flow, whatever its direction.
    return std::fabs(GetCaudal());
}

double TTubo::GetXMedio() const
{
    return (GetUnionIni()->GetX() + GetUnionFin()->GetX()) / 2.0;
}

double TTubo::GetYMedio() const
{
    return (GetUnionIni()->GetY() + GetUnionFin()->GetY()) / 2.0;
}

TTubo::TExtras& TTubo::Extras()
{
    // The block is created only when first needed, so pipes without design data or vertices
    // allocate nothing.
    if (!extras)
    {
        extras = std::make_unique<TExtras>();
    }
    return *extras;
}

void TTubo::CopiarDisenoDe(const TTubo& otro)
{
    // When neither pipe has extras, it returns early so that no block is allocated. Vertices are
    // never copied, only the four design values.
    if (!otro.extras && !extras)
    {
        return;
    }
    TExtras& e = Extras();
    e.perdidaIdeal = otro.GetPerdidaIdeal();
    e.perdidaReal = otro.GetPerdidaReal();
    e.costo = otro.GetCosto();
    e.distanciaMedia = otro.GetDistanciaMedia();
}

void TTubo::AddVertice(TVertice& v)
{
    Extras().vertices.push_back(&v);
}

void TTubo::QuitarVertice(const TVertice& v)
{
    if (extras)
    {
        auto& vs = extras->vertices;
        // Removes every occurrence of that vertex pointer.
        vs.erase(std::remove(vs.begin(), vs.end(), &v), vs.end());
    }
}

void TTubo::QuitarVertices()
{
    if (extras)
    {
        extras->vertices.clear();
    }
}

const std::vector<TVertice*>& TTubo::GetVertices() const
{
    // A static empty list lets a reference be returned when the pipe has no extras.
    static const std::vector<TVertice*> ninguno;
    return extras ? extras->vertices : ninguno;
}

double TTubo::GetValor(TVariableTubo v, int paso) const
{
    const THidraulica& h = THidraulica::Instance();
    // Static properties skip the flow lookup, so they never fail on a step outside the flow
    // series.
    const double q = v == TVariableTubo::Diametro || v == TVariableTubo::Longitud
                             || v == TVariableTubo::Rugosidad || v == TVariableTubo::CoefMenores
                             || v == TVariableTubo::Volumen || v == TVariableTubo::CoefPerdidas
                             || v == TVariableTubo::CoeficienteHW
                         ? 0.0
                         : CaudalDePaso(paso);
    const double area = GetArea();
    // Velocity keeps the flow's sign (q 0.02 over area 0.01 gives 2), and a zero or negative area
    // gives 0 instead of a division.
    const double velocidad = area > 0.0 ? q / area : 0.0;
    // Pérdidas totales con la ecuación en uso, también en un paso dado; un tubo
    // sin diámetro aún no tiene pérdidas que informar.
    auto totales = [&]
    {
        return diametro > 0.0 ? PerdidasSegunEcuacion(h.GetEcuacionActual(), *this, q) : 0.0;
    };
    switch (v)
    {
        case TVariableTubo::Diametro:
            return diametro;
        case TVariableTubo::Longitud:
            return longitud;
        case TVariableTubo::Rugosidad:
            return rugosidad;
        case TVariableTubo::CoefMenores:
            return coefMenores;
        case TVariableTubo::Volumen:
            return GetArea() * longitud;
        case TVariableTubo::Caudal:
            return q;
        case TVariableTubo::CoefPerdidas:
            return coefPerdidas;
        case TVariableTubo::Velocidad:
            return velocidad;
        case TVariableTubo::TiempoRetencion:
            return THidraulica::TiempoRetencion(longitud, GetArea(), q);
        case TVariableTubo::Reynolds:
            return h.ReynoldsDe(velocidad, diametro);
        case TVariableTubo::FactorFriccion:
        {
            const double re = h.ReynoldsDe(velocidad, diametro);
            return re > 0.0 && diametro > 0.0 ? h.FactorDeFriccion(diametro, rugosidad, re) : 0.0;
        }
        case TVariableTubo::PerdidasTotales:
            return totales();
        case TVariableTubo::PerdidasFriccion:
            // Friction losses are the total losses minus the minor losses, both at the same
            // velocity.
            return totales() - h.PerdidaMenorDe(velocidad, coefMenores);
        case TVariableTubo::PerdidasMenores:
            return h.PerdidaMenorDe(velocidad, coefMenores);
        case TVariableTubo::CoeficienteHW:
            return coeficienteHW;
    }
    // Reached only for a value outside the enumeration.
    return 0.0;
}

void TTubo::SetValor(TVariableTubo v, double valor)
{
    switch (v)
    {
        case TVariableTubo::Diametro:
            SetDiametro(valor);
            break;
        case TVariableTubo::Longitud:
            longitud = valor;
            break;
        case TVariableTubo::Rugosidad:
            rugosidad = valor;
            break;
        case TVariableTubo::CoefMenores:
            SetCoefMenores(valor);
            break;
        case TVariableTubo::Caudal:
            SetCaudal(valor);
            break;
        case TVariableTubo::CoeficienteHW:
            SetCoeficienteHW(valor);
            break;
        default:
            // Volume and the flow-derived quantities cannot be set; they are accepted and ignored.
            break; // derivadas: escribirlas no cambia nada
    }
}

double TTubo::GetValorVariable(const std::string& variable) const
{
    // An unknown name fails the assertion instead of returning 0.
    const auto v = ResolverVariable(variable);
    Asegurar(v.has_value(), "La variable " + variable + " NO esta definida en TTubo", kUnidad);
    return GetValor(*v, -1);
}

double TTubo::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    const auto v = ResolverVariable(variable);
    Asegurar(v.has_value(), "La variable " + variable + " NO esta definida en TTubo", kUnidad);
    return GetValor(*v, indiceTiempo);
}

void TTubo::SetValorVariable(const std::string& variable, double valor)
{
    const auto v = ResolverVariable(variable);
    Asegurar(v.has_value(), "La variable " + variable + " NO esta definida en TTubo", kUnidad);
    SetValor(*v, valor);
}

void TTubo::AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor)
{
    const std::string etiqueta = std::string("[TTubo.") + NombreOperacion(op) + "]\n";
    const auto& registradas = VariablesRegistradas();
    // Names are checked against the registered list first. Because every registered name resolves,
    // the dereference below cannot be empty.
    if (std::find(registradas.begin(), registradas.end(), variable) == registradas.end())
    {
        throw TExcepcion(etiqueta + "La variable " + variable + " NO es válida para los Tubos");
    }
    const TVariableTubo v = *ResolverVariable(variable);
    // Only the four geometric inputs can be changed by a group operation; result variables pass
    // the check and leave the pipe as it was.
    if (v != TVariableTubo::Diametro && v != TVariableTubo::Longitud
        && v != TVariableTubo::Rugosidad && v != TVariableTubo::CoefMenores)
    {
        return; // registrada pero de resultado: se acepta y no cambia
    }
    // Division by zero is refused before computing, and a non-finite result is refused afterwards,
    // so a failed operation leaves the value unchanged.
    if (op == TOperacionGrupo::Division && valor == 0.0)
    {
        throw TExcepcion(etiqueta + "Valor debe ser Diferente de 0");
    }
    const double r = ResultadoOperacion(op, GetValor(v, -1), valor);
    if (!std::isfinite(r))
    {
        throw TExcepcion(etiqueta + "El resultado de la operación no es un número válido");
    }
    SetValor(v, r);
}

void TTubo::CopiarTuboEn(TTubo& destino) const
{
    destino.SetValores(diametro, longitud, rugosidad, coefMenores);
    // Assigned directly, without SetCoeficienteHW's range check, so the destination takes whatever
    // value the source holds.
    destino.coeficienteHW = coeficienteHW;
    destino.SetEstado(GetEstado());
    destino.SetSentido(GetSentido());
    destino.caudal = caudal;
    destino.coefPerdidas = coefPerdidas;
    destino.CopiarDisenoDe(*this);
}

std::unique_ptr<TTubo> TTubo::Clonar(const std::string& id_, TGrafo& grafo) const
{
    // The endpoints are looked up by ID in the target graph, which must already hold unions with
    // those IDs or construction throws with the "[TTubo.Init]" label.
    auto t = std::make_unique<TTubo>(id_, grafo, GetUnionIni()->GetID(), GetUnionFin()->GetID());
    CopiarTuboEn(*t);
    return t;
}

void TTubo::CopiarEstadoDe(const TTubo& otro)
{
    // Unlike CopiarTuboEn, this leaves diameter, length, roughness and the minor-loss coefficient
    // as they are, and copies only state, flows and design data.
    coeficienteHW = otro.coeficienteHW;
    SetEstado(otro.GetEstado());
    SetSentido(otro.GetSentido());
    caudal = otro.caudal;
    coefPerdidas = otro.coefPerdidas;
    CopiarDisenoDe(otro);
}

void TTubo::RestaurarSeries(TSeriesPaso&& s)
{
    // Only the first series is used, and it must be non-empty.
    Asegurar(!s.empty() && !s[0].empty(), "Series de tubo no válidas", kUnidad);
    caudal.Asignar(s[0]);
}
