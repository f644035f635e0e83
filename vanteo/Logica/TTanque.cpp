/*
 * Implements a tank as a source whose head changes from step to step. Its head, demand, inflow and
 * outflow are kept as per-step series that SetNumeroPasos keeps at the same length. A read with a
 * negative step uses the step from TControlTime, and a write always needs a step that is in range.
 * In a simulation step, ActualizarNivel calls VolumenNeto, which first derives the step's demand
 * from the connected pipes' flows and then uses the previous step's rates to get a volume; the
 * geometry turns that volume into the new head. The Comprobar methods scan the head series
 * afterwards and throw ENivel or ENivel0.
 */
#include "Logica/TTanque.h"

#include "Logica/TControlTime.h"
#include "Logica/THidraulica.h"
#include "Logica/TTubo.h"
#include "Vertice/TArco.h"
#include "Vertice/TGrafo.h"

#include <cmath>

namespace
{
// Unit label passed to every Asegurar in this file, so assertion failures name the tank module.
constexpr const char* kUnidad = "Logica/Tanque";
}

TTanque::TTanque(std::string id_,
                 std::string tipo_,
                 std::unique_ptr<TGenericGeometriaTanque> geometria_,
                 double x_,
                 double y_,
                 double z_,
                 TGrafo* grafo)
    : TFuente(std::move(id_), grafo, x_, y_, z_)
    , geometria(std::move(geometria_))
    , tipo(std::move(tipo_))
{
    // The constructor and SetGeometria both refuse a null geometry, and the other methods here use
    // geometria without checking it.
    if (!geometria)
    {
        geometria = std::make_unique<TGeometriaCilindro>(GetID());
    }
}

int TTanque::Paso()
{
    return TControlTime::Instance().GetPasoActual();
}

// A negative step means the current step, and it falls back to 0.0 when that step is past the
// series (one step stored, current step 5 gives 0.0). An explicit step must be in range or
// Asegurar fails with the tank's ID.
double TTanque::Serie(const std::vector<double>& s, int paso, const std::string& id)
{
    if (paso < 0)
    {
        const auto actual = static_cast<std::size_t>(Paso());
        return actual < s.size() ? s[actual] : 0.0;
    }
    Asegurar(static_cast<std::size_t>(paso) < s.size(),
             "El paso " + std::to_string(paso) + " está fuera de los resultados del tanque " + id,
             kUnidad);
    return s[static_cast<std::size_t>(paso)];
}

// Unlike Serie, there is no current-step fallback: a negative or out-of-range step always fails.
// Callers pass Paso() themselves when they mean the current step.
double& TTanque::SerieEscribir(std::vector<double>& s, int paso, const std::string& id)
{
    Asegurar(paso >= 0 && static_cast<std::size_t>(paso) < s.size(),
             "El paso " + std::to_string(paso) + " está fuera de los resultados del tanque " + id,
             kUnidad);
    return s[static_cast<std::size_t>(paso)];
}

double TTanque::GetLGH() const
{
    return Serie(lgh, -1, GetID());
}

double TTanque::GetLGHEn(int i) const
{
    return Serie(lgh, i, GetID());
}

void TTanque::SetLGH(double v)
{
    // La carga que se escribe sin paso (archivo, editor, tabla) es la inicial:
    // la del paso 0, de la que parte la siguiente simulación.
    SerieEscribir(lgh, 0, GetID()) = v;
}

void TTanque::SetLGHEn(int i, double v)
{
    SerieEscribir(lgh, i, GetID()) = v;
}

double TTanque::GetPresion() const
{
    // Uses the current step when it is inside the series, otherwise step 0. For example, with 24
    // steps and current step 30, the pressure of step 0 is returned.
    return GetPresionEn(Paso() < GetNumeroPasos() ? Paso() : 0);
}

double TTanque::GetPresionEn(int i) const
{
    // Pressure comes from the head above the tank's elevation. For example, a head of 105 m at
    // elevation 100 m gives 5 m times kPascalesPorMetroAgua.
    return (GetLGHEn(i) - GetZ()) * kPascalesPorMetroAgua;
}

void TTanque::SetPresion(double)
{
    // La presión del tanque se deriva de su carga; escribirla no cambia nada.
}

void TTanque::SetPresionEn(int i, double)
{
    // Only the step is validated, so a bad index is reported the same way as for the other series,
    // while the value is dropped.
    Asegurar(i >= 0 && i < GetNumeroPasos(),
             "El paso " + std::to_string(i) + " está fuera de los resultados del tanque " + GetID(),
             kUnidad);
}

double TTanque::GetDemanda() const
{
    return Serie(demanda, -1, GetID());
}

double TTanque::GetDemandaEn(int i) const
{
    return Serie(demanda, i, GetID());
}

void TTanque::SetDemanda(double v)
{
    // Writes at the current step and, unlike the reads, throws if that step is past the series.
    SerieEscribir(demanda, Paso(), GetID()) = v;
}

void TTanque::SetDemandaEn(int i, double v)
{
    SerieEscribir(demanda, i, GetID()) = v;
}

double TTanque::GetCaudalEntradaEn(int i) const
{
    return Serie(caudalEntrada, i, GetID());
}

double TTanque::GetCaudalSalidaEn(int i) const
{
    return Serie(caudalSalida, i, GetID());
}

void TTanque::SetNumeroPasos(int n)
{
    // resize keeps the existing values and pads new steps with 0.0. All four series are resized
    // together because GetNumeroPasos measures only lgh.
    Asegurar(n >= 1, "El número de pasos debe ser mayor que 0", kUnidad);
    const auto m = static_cast<std::size_t>(n);
    for (auto* s : {&lgh, &demanda, &caudalEntrada, &caudalSalida})
    {
        s->resize(m, 0.0);
    }
}

void TTanque::SetGeometria(std::unique_ptr<TGenericGeometriaTanque> g)
{
    // A null geometry is ignored and the current shape is kept.
    if (g)
    {
        geometria = std::move(g);
    }
}

void TTanque::SetCilindro(double diametro, double altura)
{
    // Dimensions can only be changed within the current shape; this does not convert a prism into
    // a cylinder.
    auto* c = dynamic_cast<TGeometriaCilindro*>(geometria.get());
    if (c == nullptr)
    {
        throw TExcepcion("El tanque no es un cilindro");
    }
    c->SetDimensiones(diametro, altura);
}

void TTanque::SetPrisma(double ancho, double largo, double altura)
{
    auto* p = dynamic_cast<TGeometriaPrisma*>(geometria.get());
    if (p == nullptr)
    {
        throw TExcepcion("El tanque no es un prisma");
    }
    // The geometry's SetDimensiones takes length before width, the reverse of this method's
    // parameters.
    p->SetDimensiones(largo, ancho, altura);
}

void TTanque::AplicarPatronEntrada(const std::vector<double>& m)
{
    // Stops at the shorter of the two vectors, so with 24 steps and 12 multipliers, steps 12 to 23
    // keep their earlier inflow.
    for (std::size_t i = 0; i < caudalEntrada.size() && i < m.size(); ++i)
    {
        caudalEntrada[i] = caudalBaseEntrada * m[i];
    }
}

void TTanque::AplicarPatronSalida(const std::vector<double>& m)
{
    for (std::size_t i = 0; i < caudalSalida.size() && i < m.size(); ++i)
    {
        caudalSalida[i] = caudalBaseSalida * m[i];
    }
}

void TTanque::AnularEntrada()
{
    // Zeros every step, so VolumenNeto then sees no external inflow.
    std::fill(caudalEntrada.begin(), caudalEntrada.end(), 0.0);
}

void TTanque::AnularSalida()
{
    std::fill(caudalSalida.begin(), caudalSalida.end(), 0.0);
}

// The sum counts only TTubo arcs. A pipe that starts at the tank adds its flow and one that ends
// there subtracts it: 0.02 out and 0.005 in gives a demand of 0.015. Any failure, including a step
// outside a pipe's results, is replaced by one generic message.
void TTanque::CalcularDemanda(int t)
{
    try
    {
        double suma = 0.0;
        for (const TArco* a : GetListaArcos())
        {
            const auto* tubo = dynamic_cast<const TTubo*>(a);
            if (tubo == nullptr)
            {
                continue;
            }
            const double q = tubo->GetCaudalEn(t);
            suma += a->GetUnionIni() == this ? q : -q;
        }
        SetDemandaEn(t, suma);
    }
    catch (...)
    {
        throw TExcepcion("No se pudieron calcular las demandas del tanque");
    }
}

double TTanque::VolumenNeto(int t, double delta)
{
    // The demand is computed before the t == 0 return, so step 0 also gets its demand, which step
    // 1 then uses.
    CalcularDemanda(t);
    if (t == 0)
    {
        return 0.0;
    }
    // Uses the previous step's rates, with delta converted from minutes to seconds. For example,
    // inflow 0.01, outflow 0 and demand 0.015 over 60 minutes give −0.005 × 3600 = −18 m³.
    return (GetCaudalEntradaEn(t - 1) - GetCaudalSalidaEn(t - 1) - GetDemandaEn(t - 1)) * delta
           * 60.0;
}

void TTanque::ActualizarNivel(double delta, int t)
{
    const double volumen = VolumenNeto(t, delta);
    // At t = 0 only the demand is computed, so the initial head written through SetLGH is kept.
    if (t >= 1)
    {
        const double nivel = geometria->NuevoNivel(volumen, GetLGHEn(t - 1));
        if (!std::isfinite(nivel))
        {
            throw TExcepcion("[TTanque.ActualizarNivel] El nivel del tanque " + GetID()
                             + " no es un número válido; revise su geometría");
        }
        SetLGHEn(t, nivel);
    }
}

void TTanque::ComprobarVacio(int t)
{
    // The head is compared with the elevation, not with nivelMin. The failing step keeps its head,
    // and all later steps are set to 0 before the throw.
    if (GetLGHEn(t) < GetZ())
    {
        for (std::size_t i = static_cast<std::size_t>(t) + 1; i < lgh.size(); ++i)
        {
            lgh[i] = 0.0;
        }
        throw ENivel0("El tanque " + GetID() + " se ha vaciado");
    }
}

void TTanque::ComprobarMinimo() const
{
    // Limits are heights above the elevation. For example, with z = 100 and nivelMin = 0.5, a head
    // of 100.3 at step 4 throws with step 4, unless an earlier step already failed.
    for (std::size_t i = 0; i < lgh.size(); ++i)
    {
        if (lgh[i] < GetZ() + nivelMin)
        {
            throw ENivel("El nivel del tanque " + GetID() + " está por debajo del mínimo",
                         static_cast<int>(i));
        }
    }
}

void TTanque::ComprobarDesbordamiento() const
{
    for (std::size_t i = 0; i < lgh.size(); ++i)
    {
        if (lgh[i] > GetZ() + nivelDesbordamiento)
        {
            throw ENivel("El tanque " + GetID() + " ha superado el nivel de desbordamiento",
                         static_cast<int>(i));
        }
    }
}

void TTanque::ComprobarMaximo() const
{
    for (std::size_t i = 0; i < lgh.size(); ++i)
    {
        if (lgh[i] > GetZ() + nivelMax)
        {
            throw ENivel("El tanque " + GetID() + " ha superado el nivel máximo",
                         static_cast<int>(i));
        }
    }
}

double TTanque::Leer(const std::string& v, int paso) const
{
    if (v == "DISTANCIA")
        return TFuente::GetDistancia();
    if (v == "NIVEL_DESBORDAMIENTO")
        return nivelDesbordamiento;
    if (v == "NIVEL_MAX")
        return nivelMax;
    if (v == "NIVEL_MIN")
        return nivelMin;
    if (v == "CAUDAL_BASE_ENTRADA")
        return caudalBaseEntrada;
    if (v == "CAUDAL_BASE_SALIDA")
        return caudalBaseSalida;
    if (v == "CAUDAL_ENTRADA")
        return Serie(caudalEntrada, paso, GetID());
    if (v == "CAUDAL_SALIDA")
        return Serie(caudalSalida, paso, GetID());
    // The level is the head minus the elevation, at the current step or at the given step.
    if (v == "NIVEL")
        return (paso < 0 ? GetLGH() : GetLGHEn(paso)) - GetZ();
    // Names not handled above go to the source's own variables. An AssertionException passes
    // through unchanged, and any other standard exception becomes a message naming TTanque.
    try
    {
        return LeerFuente(v, paso);
    }
    catch (const AssertionException&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        throw TExcepcion("La variable " + v + " no está definida para TTanque");
    }
}

double TTanque::GetValorVariable(const std::string& variable) const
{
    return Leer(variable, -1);
}

double TTanque::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    return Leer(variable, indiceTiempo);
}

void TTanque::SetValorVariable(const std::string& v, double valor_)
{
    if (v == "NIVEL_DESBORDAMIENTO")
        nivelDesbordamiento = valor_;
    else if (v == "NIVEL_MAX")
        nivelMax = valor_;
    else if (v == "NIVEL_MIN")
        nivelMin = valor_;
    else if (v == "CAUDAL_BASE_ENTRADA")
        caudalBaseEntrada = valor_;
    else if (v == "CAUDAL_BASE_SALIDA")
        caudalBaseSalida = valor_;
    else if (v == "CAUDAL_ENTRADA")
        SerieEscribir(caudalEntrada, Paso(), GetID()) = valor_;
    else if (v == "CAUDAL_SALIDA")
        SerieEscribir(caudalSalida, Paso(), GetID()) = valor_;
    else if (v == "NIVEL")
        SetLGH(GetZ() + valor_); // el nivel inicial, como la carga
    else
    {
        try
        {
            TFuente::SetValorVariable(v, valor_);
        }
        catch (const AssertionException&)
        {
            throw;
        }
        catch (const std::exception&)
        {
            throw TExcepcion("La variable " + v + " no está definida para TTanque");
        }
    }
}

std::unique_ptr<TFuente> TTanque::Clonar(const std::string& id_, TGrafo& grafo) const
{
    // The geometry is cloned, not shared, so resizing one tank does not change its copy. Series,
    // limits, base flows and pattern names are copied after CopiarFuenteEn.
    auto geo = geometria->Clonar();
    auto t = std::make_unique<TTanque>(id_, tipo, std::move(geo), GetX(), GetY(), GetZ(), &grafo);
    CopiarFuenteEn(*t);
    t->lgh = lgh;
    t->demanda = demanda;
    t->nivelDesbordamiento = nivelDesbordamiento;
    t->nivelMax = nivelMax;
    t->nivelMin = nivelMin;
    t->caudalBaseEntrada = caudalBaseEntrada;
    t->caudalBaseSalida = caudalBaseSalida;
    t->caudalEntrada = caudalEntrada;
    t->caudalSalida = caudalSalida;
    t->patronEntrada = patronEntrada;
    t->patronSalida = patronSalida;
    return t;
}

TSeriesPaso TTanque::GuardarSeries() const
{
    // The order is head, demand, inflow, outflow; RestaurarSeries reads them back in that same
    // order.
    return {lgh, demanda, caudalEntrada, caudalSalida};
}

void TTanque::RestaurarSeries(TSeriesPaso&& s)
{
    // Requires exactly four series and a non-empty head series. The lengths of the other three are
    // not compared with it.
    Asegurar(s.size() == 4 && !s[0].empty(), "Series de tanque no válidas", kUnidad);
    lgh = std::move(s[0]);
    demanda = std::move(s[1]);
    caudalEntrada = std::move(s[2]);
    caudalSalida = std::move(s[3]);
}
