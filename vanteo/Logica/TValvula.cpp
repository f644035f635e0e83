/*
 * Implements the valve kinds that sit on a tube. For each time step the solver asks a valve for
 * its r, b and c coefficients, and after each flow update it asks the valve to record its own head
 * loss in the per-step `perdidas` array. `SetNumeroPasos` sizes that array together with the
 * tube's flows. Each class exposes its settings by name through `Ajuste`, so the shared variable
 * accessors can read and write them without knowing the class. Cloning rebuilds the valve from
 * `GetParametros` and then copies its state. Saved series are stacked as flow, then losses, then
 * any extra series, and restoring unstacks them from the back.
 */
#include "Logica/TValvula.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TCurva.h"
#include "Logica/TFuente.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Vertice/TGrafo.h"

#include <cmath>
#include <limits>

namespace
{
// Unit name passed to every `Asegurar` check in this file.
constexpr const char* kUnidad = "Logica/Valvula";

// 2 × 9.806: constante fija de la pérdida de la válvula de regulación.
constexpr double kDosG = 19.612;

// Caudal objetivo con que calcula una válvula de control de caudal de objetivo 0, m³/s.
constexpr double kCaudalObjetivoMinimo = 1e-10;

// Builds a new valve of the same concrete type in the target graph. The constructor looks up both
// ends there by ID, so those unions must already exist. Constructor defaults such as the cota
// taken from a union are later overwritten by `CopiarValvulaEn` in each `Clonar`, so the copy
// keeps the source's cota.
template <class T>
std::unique_ptr<T> ClonarValvula(const T& v, const std::string& id, TGrafo& grafo)
{
    TParametrosValvula p = v.GetParametros();
    p.id = id;
    return std::make_unique<T>(grafo, p);
}
} // namespace

TValvula::TValvula(TGrafo& grafo, const TParametrosValvula& p)
    : TTubo(p.id, grafo, p.nodoInicial, p.nodoFinal)
    , posicion(p.posicion)
    , cota(p.cota)
{
    // The guard wraps both the value setting and the position check, so a failure in either is
    // rethrown with the "[TValvula.Init] " label.
    try
    {
        SetValores(p.diametro, p.longitud, p.rugosidad, p.coefMenores);
        // The test is written negated so that a NaN position also fails. For example, with
        // longitud 10, a posicion of 12 or of NaN throws and no valve is built.
        if (!(posicion >= 0.0 && posicion <= p.longitud))
        {
            throw TExcepcion("La posición de la válvula debe estar entre 0 y "
                             + FormatearNumero(p.longitud));
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TValvula.Init] ", "");
    }
}

TParametrosValvula TValvula::GetParametros() const
{
    return {.id = GetID(),
            .nodoInicial = GetUnionIni()->GetID(),
            .nodoFinal = GetUnionFin()->GetID(),
            .diametro = GetDiametro(),
            .longitud = GetLongitud(),
            .rugosidad = GetRugosidad(),
            .coefMenores = GetCoefMenores(),
            .cota = cota,
            .posicion = posicion};
}

double TValvula::GetPerdidasEn(int t) const
{
    // A negative t, or a t at or past the end of the losses array, fails here instead of reading
    // out of range.
    Asegurar(t >= 0 && static_cast<std::size_t>(t) < perdidas.size(),
             "El paso " + std::to_string(t) + " está fuera de los resultados de la válvula "
                 + GetID(),
             kUnidad);
    return perdidas[static_cast<std::size_t>(t)];
}

void TValvula::SetPerdidasEn(int t, double v)
{
    Asegurar(t >= 0 && static_cast<std::size_t>(t) < perdidas.size(),
             "El paso " + std::to_string(t) + " está fuera de los resultados de la válvula "
                 + GetID(),
             kUnidad);
    perdidas[static_cast<std::size_t>(t)] = v;
}

double TValvula::GetPerdidas() const
{
    // A step that the array hasn't reached yet gives 0. A negative step turns into a huge unsigned
    // value and also gives 0.
    const auto t = static_cast<std::size_t>(PasoActual());
    return t < perdidas.size() ? perdidas[t] : 0.0;
}

void TValvula::SetNumeroPasos(int n)
{
    TTubo::SetNumeroPasos(n);
    // The losses are rebuilt only when the step count changes, so calling this again with the same
    // n keeps the stored results. The losses start with one element.
    if (static_cast<std::size_t>(n) != perdidas.size())
    {
        perdidas.assign(static_cast<std::size_t>(n), 0.0);
    }
}

double TValvula::GetValorVariable(const std::string& variable) const
{
    // Names are checked in a fixed order: the valve's own names first, then the class setting from
    // `Ajuste`, and the tube's names last.
    if (variable == "POS_VALVULA")
    {
        return posicion;
    }
    if (variable == "Z_VALVULA")
    {
        return cota;
    }
    if (variable == "PERDIDAS_VALVULA")
    {
        return GetPerdidas();
    }
    if (const double* a = Ajuste(variable))
    {
        return *a;
    }
    return TTubo::GetValorVariable(variable);
}

double TValvula::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    // Only the losses are stored per step. Position, cota and settings return their single current
    // value whatever index is given.
    if (variable == "PERDIDAS_VALVULA")
    {
        return GetPerdidasEn(indiceTiempo);
    }
    if (variable == "POS_VALVULA" || variable == "Z_VALVULA" || Ajuste(variable) != nullptr)
    {
        return GetValorVariable(variable);
    }
    return TTubo::GetValorVariableEn(variable, indiceTiempo);
}

void TValvula::SetValorVariable(const std::string& variable, double valor)
{
    if (variable == "POS_VALVULA")
    {
        posicion = valor;
    }
    else if (variable == "Z_VALVULA")
    {
        cota = valor;
    }
    else if (variable == "PERDIDAS_VALVULA")
    {
        // Writes at the current clock step, so a step outside the losses array fails the bounds
        // check.
        SetPerdidasEn(PasoActual(), valor);
    }
    else if (double* a = Ajuste(variable))
    {
        *a = valor;
    }
    else
    {
        TTubo::SetValorVariable(variable, valor);
    }
}

double TValvula::ResistenciaDeTubo(int t, double h) const
{
    const double q = GetCaudalEn(t);
    Asegurar(q != 0.0, "El caudal de la válvula " + GetID() + " debe ser diferente de 0", kUnidad);
    // Gives a resistance that reproduces loss h at the step's flow. For example, h = 2 m and Q =
    // 0.01 m³/s give r = 2/0.0001 = 20000. The check above blocks a division by zero.
    return std::fabs(h / (q * q));
}

void TValvula::CopiarValvulaEn(TValvula& destino) const
{
    // Copies the tube part first, then the position, the cota and the whole losses series.
    CopiarTuboEn(destino);
    destino.posicion = posicion;
    destino.cota = cota;
    destino.perdidas = perdidas;
}

// ---- Presión objetivo (reductora y sostenedora) ----

double TValvulaPresionObjetivo::CalcularAlpha(int t, double h)
{
    if (!GetSentido())
    {
        // Reverse flow in the previous calculation returns the constant 100 and leaves the
        // recorded loss for step t as it was.
        return 100.0;
    }
    try
    {
        // Friction loss per metre of the valve's tube. A zero length gives gradient 0 instead of
        // dividing by zero. For example, h = 3 m over 100 m gives 0.03 m/m.
        const double gradiente = GetLongitud() > 0.0 ? h / GetLongitud() : 0.0;
        double p = Sobrante(t, gradiente);
        // A missing head (negative surplus) is clamped so the valve never adds head.
        if (p <= 0.0)
        {
            p = 0.0;
        }
        SetPerdidasEn(t, p);
        return p;
    }
    catch (...)
    {
        RelanzarConEtiqueta(Etiqueta(), "");
    }
}

double TValvulaPresionObjetivo::CargaObjetivo() const
{
    // Target head in metres: the valve's cota plus the target pressure turned into metres of water
    // column.
    return GetCota() + presionObjetivo / kPascalesPorMetroAgua;
}

double* TValvulaPresionObjetivo::Ajuste(const std::string& v)
{
    return v == "P_OBJETIVO" ? &presionObjetivo : nullptr;
}

const double* TValvulaPresionObjetivo::Ajuste(const std::string& v) const
{
    return v == "P_OBJETIVO" ? &presionObjetivo : nullptr;
}

void TValvulaPresionObjetivo::CopiarPresionEn(TValvulaPresionObjetivo& destino) const
{
    CopiarValvulaEn(destino);
    destino.presionObjetivo = presionObjetivo;
}

TValvulaReductoraPresion::TValvulaReductoraPresion(TGrafo& grafo, const TParametrosValvula& p)
    : TValvulaPresionObjetivo(grafo, p)
{
    // The default cota is the end union's elevation, since the reducing valve controls the
    // pressure downstream.
    SetCota(GetUnionFin()->GetZ());
}

// Lo que la carga justo antes de la válvula pasa de la objetivo.
double TValvulaReductoraPresion::Sobrante(int t, double gradiente) const
{
    // For example, upstream head 80 m, gradient 0.03 and position 40 m give 78.8 m at the device.
    // With a target head of 60 m, 18.8 m is left over and becomes the valve's loss.
    return LGHDeUnion(*GetUnionIni(), t) - gradiente * GetPosicion() - CargaObjetivo();
}

std::unique_ptr<TTubo> TValvulaReductoraPresion::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarPresionEn(*c);
    return c;
}

TValvulaSostenedoraPresion::TValvulaSostenedoraPresion(TGrafo& grafo, const TParametrosValvula& p)
    : TValvulaPresionObjetivo(grafo, p)
{
    // The default cota is the start union's elevation, since this valve holds the pressure
    // upstream.
    SetCota(GetUnionIni()->GetZ());
}

// Lo que la carga justo después de la válvula queda por debajo de la objetivo.
double TValvulaSostenedoraPresion::Sobrante(int t, double gradiente) const
{
    // For example, downstream head 55 m plus 0.03 × (100 − 40) = 1.8 m of friction gives 56.8 m.
    // Against a target of 60 m, 3.2 m must be held back.
    return CargaObjetivo()
           - (LGHDeUnion(*GetUnionFin(), t) + gradiente * (GetLongitud() - GetPosicion()));
}

std::unique_ptr<TTubo> TValvulaSostenedoraPresion::Clonar(const std::string& id_,
                                                          TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarPresionEn(*c);
    return c;
}

// ---- Control de caudal ----

double TValvulaControlCaudal::CoeficienteR(int t, double h)
{
    // Un objetivo 0 se calcula como kCaudalObjetivoMinimo sin cambiar el ajuste
    // del usuario (que se guarda con la red).
    const double objetivo = caudalObjetivo != 0.0 ? caudalObjetivo : kCaudalObjetivoMinimo;
    const double q = GetCaudalEn(t);
    // Sizes the resistance so that the current tube loss plus the last recorded valve loss is
    // produced at the target flow. For example, h = 2, previous loss 1 and target 0.01 give r =
    // 30000.
    const double r = std::fabs((h + GetPerdidasEn(t)) / (objetivo * objetivo));
    // This is the extra loss at the present flow, kept until `ActualizarPerdidas` records it, so
    // `CoeficienteR` must run before it. With q = 0.02, r = 30000 and h = 2: 0.0004·30000 − 2 = 10
    // m.
    perdidaPendiente = q * q * r - h;
    return r;
}

double* TValvulaControlCaudal::Ajuste(const std::string& v)
{
    return v == "Q_OBJETIVO" ? &caudalObjetivo : nullptr;
}

const double* TValvulaControlCaudal::Ajuste(const std::string& v) const
{
    return v == "Q_OBJETIVO" ? &caudalObjetivo : nullptr;
}

std::unique_ptr<TTubo> TValvulaControlCaudal::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarValvulaEn(*c);
    c->caudalObjetivo = caudalObjetivo;
    // The clone also keeps the loss still waiting to be recorded, so a following
    // `ActualizarPerdidas` on the copy writes the same value.
    c->perdidaPendiente = perdidaPendiente;
    return c;
}

// ---- Propósito general ----

void TValvulaPropositoGeneral::ActualizarPerdidas(int t)
{
    const double q = GetCaudalEn(t);
    // For example, alpha 100, beta 2, gamma 0.5 and Q 0.1 give 1 + 0.2 + 0.5 = 1.7 m.
    SetPerdidasEn(t, alpha * q * q + beta * q + gamma);
}

void TValvulaPropositoGeneral::SetCoeficientes(double a, double b, double g)
{
    alpha = a;
    beta = b;
    gamma = g;
}

double* TValvulaPropositoGeneral::Ajuste(const std::string& v)
{
    return v == "ALPHA" ? &alpha : v == "BETA" ? &beta : v == "GAMMA" ? &gamma : nullptr;
}

const double* TValvulaPropositoGeneral::Ajuste(const std::string& v) const
{
    return v == "ALPHA" ? &alpha : v == "BETA" ? &beta : v == "GAMMA" ? &gamma : nullptr;
}

std::unique_ptr<TTubo> TValvulaPropositoGeneral::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarValvulaEn(*c);
    c->SetCoeficientes(alpha, beta, gamma);
    return c;
}

// ---- Cheque ----

void TValvulaCheque::ActualizarPerdidas(int t)
{
    // An open check valve records no loss of its own, and a closed one records an infinite loss.
    SetPerdidasEn(t, GetEstado() ? 0.0 : std::numeric_limits<double>::infinity());
}

std::unique_ptr<TTubo> TValvulaCheque::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarValvulaEn(*c);
    return c;
}

// ---- Regulación ----

TValvulaRegulacion::TValvulaRegulacion(TGrafo& grafo, const TParametrosValvula& p)
    : TValvula(grafo, p)
    , curva(&TCurva::Constante())
    , kmEfectivo(p.coefMenores)
{
}

void TValvulaRegulacion::SetCoefMenores(double k)
{
    // The plain coefficient is stored first, because `KmConCurva` reads it back through
    // `GetCoefMenores`.
    TValvula::SetCoefMenores(k);
    kmEfectivo = KmConCurva();
}

void TValvulaRegulacion::SetCurva(TCurva& c)
{
    // Only the pointer is kept, so the curve must outlive this valve and any clone of it.
    curva = &c;
    kmEfectivo = KmConCurva();
}

void TValvulaRegulacion::SetPorcentajeApertura(double p)
{
    // Un porcentaje rechazado deja la apertura anterior: con una curva real,
    // ponerla a 0 cerraría el tubo en el siguiente cálculo.
    const char* etiqueta = "[TValvulaRegulacion.SetPorcentajeApertura] ";
    // NaN is tested first because both range comparisons below are false for NaN and would let it
    // through.
    if (std::isnan(p))
    {
        throw TExcepcion(std::string(etiqueta)
                         + "El porcentaje de apertura debe ser un número válido");
    }
    if (p > 100.0)
    {
        throw TExcepcion(std::string(etiqueta)
                         + "No se puede tener un porcentaje de apertura superior al 100 %");
    }
    if (p < 0.0)
    {
        throw TExcepcion(std::string(etiqueta)
                         + "No se puede tener un porcentaje de apertura inferior al 0 %");
    }
    // Setting 0 here doesn't close the tube; only `RecalcularKm` does that.
    apertura = p;
    kmEfectivo = KmConCurva();
}

double TValvulaRegulacion::KmConCurva() const
{
    // For example, km 0.5 with a curve that gives 2.3 at 50 % yields 2.8. With "CONSTANTE" or 0 %
    // it yields 0.5.
    if (curva->GetID() == "CONSTANTE" || apertura == 0.0)
    {
        return GetCoefMenores();
    }
    const double termino = curva->Interpolar(apertura);
    if (!std::isfinite(termino))
    {
        throw TExcepcion("[TValvulaRegulacion.RecalcularKm] La curva " + curva->GetID()
                         + " de la válvula " + GetID() + " no da un coeficiente válido");
    }
    return GetCoefMenores() + termino;
}

void TValvulaRegulacion::RecalcularKm()
{
    // Con la curva "CONSTANTE" la apertura no cuenta: km efectivo = km.
    if (curva->GetID() != "CONSTANTE" && apertura == 0.0)
    {
        // Closing happens only here, when the coefficients are rebuilt before a calculation.
        Cerrar();
    }
    kmEfectivo = KmConCurva();
}

void TValvulaRegulacion::SetValorVariable(const std::string& variable, double valor)
{
    if (variable == "% APERTURA")
    {
        // This goes through the validator instead of writing through `Ajuste`, so the range and
        // NaN checks apply.
        SetPorcentajeApertura(valor);
        return;
    }
    TValvula::SetValorVariable(variable, valor);
}

void TValvulaRegulacion::ActualizarPerdidas(int t)
{
    // Velocity Q/A, taken as 0 for a zero-area tube. Only the curve's extra coefficient counts as
    // the valve's own loss. For example, D = 0.1 m gives A ≈ 0.007854 m², and Q = 0.01 gives v ≈
    // 1.273 m/s. An extra 2.3 then gives 1.621·2.3/19.612 ≈ 0.19 m.
    const double v = GetArea() > 0.0 ? GetCaudalEn(t) / GetArea() : 0.0;
    SetPerdidasEn(t, v * v * (kmEfectivo - GetCoefMenores()) / kDosG);
}

double* TValvulaRegulacion::Ajuste(const std::string& v)
{
    return v == "% APERTURA" ? &apertura : nullptr;
}

const double* TValvulaRegulacion::Ajuste(const std::string& v) const
{
    return v == "% APERTURA" ? &apertura : nullptr;
}

std::unique_ptr<TTubo> TValvulaRegulacion::Clonar(const std::string& id_, TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarValvulaEn(*c);
    // The clone points at the same curve, which neither valve owns.
    c->curva = curva;
    c->kmEfectivo = kmEfectivo;
    c->apertura = apertura;
    return c;
}

// ---- Reguladora de presión ----

TValvulaReguladoraPresion::TValvulaReguladoraPresion(TGrafo& grafo, const TParametrosValvula& p)
    : TValvula(grafo, p)
    , perdidasCalculadas(static_cast<std::size_t>(GetNumeroPasos()), 0.0)
{
    // The default cota is the end union's elevation. The computed losses were already sized from
    // the tube's step count in the initializer list.
    SetCota(GetUnionFin()->GetZ());
}

void TValvulaReguladoraPresion::SetNumeroPasos(int n)
{
    // Resizes flows and losses first, then its own computed series under the same rule: rebuilt
    // only when the count changes.
    TValvula::SetNumeroPasos(n);
    if (static_cast<std::size_t>(n) != perdidasCalculadas.size())
    {
        perdidasCalculadas.assign(static_cast<std::size_t>(n), 0.0);
    }
}

double TValvulaReguladoraPresion::CoeficienteC(int t, double)
{
    Asegurar(t >= 0 && static_cast<std::size_t>(t) < perdidasCalculadas.size(),
             "El paso " + std::to_string(t) + " está fuera de los resultados de la válvula "
                 + GetID(),
             kUnidad);
    const TUnion& ini_ = *GetUnionIni();
    // Carga de presión aguas arriba: la de un nudo; para un embalse, su carga.
    const double ps = dynamic_cast<const TFuente*>(&ini_) != nullptr
                          ? LGHDeUnion(ini_, t)
                          : LGHDeUnion(ini_, t) - ini_.GetZ();
    // Caída en metros de columna de agua (1 M.C.A. = 9806 Pa).
    const double caida = caidaPresion / kPascalesPorMetroAgua;
    double& p = perdidasCalculadas[static_cast<std::size_t>(t)];
    // The cases, with a drop of 10 m: pressure head ≤ 0 gives 0; reverse flow gives −10; 25 m
    // gives 10; 6 m gives 6, so the drop never exceeds the available pressure.
    if (ps <= 0.0)
    {
        p = 0.0;
    }
    else if (!GetSentido())
    {
        p = -caida;
    }
    else if (ps > caida)
    {
        p = caida;
    }
    else
    {
        p = ps;
    }
    return p;
}

void TValvulaReguladoraPresion::ActualizarPerdidas(int t)
{
    Asegurar(t >= 0 && static_cast<std::size_t>(t) < perdidasCalculadas.size(),
             "El paso " + std::to_string(t) + " está fuera de los resultados de la válvula "
                 + GetID(),
             kUnidad);
    // Records the value last computed by `CoeficienteC` for step t, so that method must run first
    // for that step.
    SetPerdidasEn(t, perdidasCalculadas[static_cast<std::size_t>(t)]);
}

double* TValvulaReguladoraPresion::Ajuste(const std::string& v)
{
    return v == "CAIDA_PRESION" ? &caidaPresion : nullptr;
}

const double* TValvulaReguladoraPresion::Ajuste(const std::string& v) const
{
    return v == "CAIDA_PRESION" ? &caidaPresion : nullptr;
}

std::unique_ptr<TTubo> TValvulaReguladoraPresion::Clonar(const std::string& id_,
                                                         TGrafo& grafo) const
{
    auto c = ClonarValvula(*this, id_, grafo);
    CopiarValvulaEn(*c);
    c->caidaPresion = caidaPresion;
    c->perdidasCalculadas = perdidasCalculadas;
    return c;
}

TSeriesPaso TValvula::GuardarSeries() const
{
    TSeriesPaso s = TTubo::GuardarSeries();
    // The losses go after the tube's flow series. That order is what `RestaurarSeries` relies on.
    s.push_back(perdidas);
    return s;
}

void TValvula::RestaurarSeries(TSeriesPaso&& s)
{
    // Expects exactly flow then losses. The losses are taken from the back and the remaining flow
    // series is passed to the tube.
    Asegurar(s.size() == 2, "Series de válvula no válidas", kUnidad);
    perdidas = std::move(s[1]);
    s.pop_back();
    TTubo::RestaurarSeries(std::move(s));
}

TSeriesPaso TValvulaReguladoraPresion::GuardarSeries() const
{
    TSeriesPaso s = TValvula::GuardarSeries();
    s.push_back(perdidasCalculadas);
    return s;
}

void TValvulaReguladoraPresion::RestaurarSeries(TSeriesPaso&& s)
{
    // Takes the third series (computed losses), drops it, and leaves the other two for
    // `TValvula::RestaurarSeries`, which reverses the save order.
    Asegurar(s.size() == 3, "Series de válvula no válidas", kUnidad);
    perdidasCalculadas = std::move(s[2]);
    s.pop_back();
    TValvula::RestaurarSeries(std::move(s));
}
