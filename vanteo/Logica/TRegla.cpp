/*
 * Evaluates rule premises against the current control state. Each premise reads one value from
 * TEstadoControles by its attribute and compares it within a tolerance. Time premises with "=" or
 * "<>" instead test whether the given instant fell inside the last rule window. A rule folds its
 * premises left to right and ignores the first premise's connector, so Y has no precedence over O.
 */
#include "Logica/TRegla.h"

#include "Logica/TEstadoControles.h"

#include <cmath>

namespace
{
// This is the number of seconds in a day, used to shift a time of day across midnight.
constexpr double kDia = 86400.0;

// Tolerancia de las comparaciones de valores continuos.
constexpr double kTolerancia = 1e-6;

// The tolerance makes the strict relations stricter: with a = 5 and b = 5.0000005, Menor is false
// while MenorIgual and Igual are true.
bool Compara(double a, TPremisa::TRelacion r, double b)
{
    using R = TPremisa::TRelacion;
    switch (r)
    {
        case R::Igual:
            return std::fabs(a - b) <= kTolerancia;
        case R::Distinto:
            return std::fabs(a - b) > kTolerancia;
        case R::Menor:
            return a < b - kTolerancia;
        case R::Mayor:
            return a > b + kTolerancia;
        case R::MenorIgual:
            return a <= b + kTolerancia;
        case R::MayorIgual:
            return a >= b - kTolerancia;
    }
    // Only an enum value outside the listed cases reaches this line.
    return false;
}

// Premisa de tiempo: con "=" o "<>" se pregunta si el instante dado cayó en la
// última ventana de las reglas (t − ventana, t]; las demás relaciones comparan.
bool ComparaTiempo(double t, TPremisa::TRelacion r, double valor, double ventana, bool ciclico)
{
    using R = TPremisa::TRelacion;
    if (r == R::Igual || r == R::Distinto)
    {
        // The window is half-open: t = 3600 and ventana = 900 give (2700, 3600], so 2700 is
        // outside and 3600 is inside.
        double desde = t - ventana;
        double hasta = t;
        bool dentro = valor > desde && valor <= hasta;
        // Only time of day wraps. With t = 300 and ventana = 900 the window is (-600, 300]; a
        // valor of 86000 shifted down by kDia becomes -400 and falls inside.
        if (ciclico && !dentro)
        {
            // La ventana puede cruzar la medianoche.
            dentro = (valor + kDia > desde && valor + kDia <= hasta)
                     || (valor - kDia > desde && valor - kDia <= hasta);
        }
        return r == R::Igual ? dentro : !dentro;
    }
    // Ordered relations compare the instant itself within the tolerance and ignore the window.
    return Compara(t, r, valor);
}

TPremisa::TEstado EstadoEnlace(const TEstadoControles& e, const std::string& id)
{
    // A closed link counts as Cerrado whether or not it is active. Open links are Activo or
    // Abierto according to EnlaceActivo.
    if (!e.EnlaceAbierto(id))
    {
        return TPremisa::TEstado::Cerrado;
    }
    return e.EnlaceActivo(id) ? TPremisa::TEstado::Activo : TPremisa::TEstado::Abierto;
}
} // namespace

bool TPremisa::Cumple(const TEstadoControles& e, double ventana) const
{
    switch (atributo)
    {
        case TAtributo::Demanda:
            // For the system, id is not used.
            return Compara(objeto == TObjeto::Sistema ? e.DemandaSistema() : e.DemandaNodo(id),
                           relacion, valor);
        case TAtributo::Carga:
            return Compara(e.CargaNodo(id), relacion, valor);
        case TAtributo::Presion:
            return Compara(e.PresionNodo(id), relacion, valor);
        case TAtributo::Nivel:
            return Compara(e.NivelTanque(id), relacion, valor);
        case TAtributo::TiempoLlenado:
        {
            const double t = e.TiempoLlenado(id);
            // A negative time makes the premise false for every relation, "<>" included.
            return t >= 0.0 && Compara(t, relacion, valor);
        }
        case TAtributo::TiempoVaciado:
        {
            const double t = e.TiempoVaciado(id);
            return t >= 0.0 && Compara(t, relacion, valor);
        }
        case TAtributo::Caudal:
            return Compara(e.CaudalEnlace(id), relacion, valor);
        case TAtributo::Ajuste:
            return Compara(e.AjusteEnlace(id), relacion, valor);
        case TAtributo::Estado:
        {
            const bool igual = EstadoEnlace(e, id) == estado;
            // Only Distinto inverts the result, and every other relation is treated as equality.
            return relacion == TRelacion::Distinto ? !igual : igual;
        }
        case TAtributo::Tiempo:
            // Simulation time is compared without wrapping, while time of day wraps at midnight.
            return ComparaTiempo(e.Tiempo(), relacion, valor, ventana, false);
        case TAtributo::HoraDelDia:
            return ComparaTiempo(e.HoraDelDia(), relacion, valor, ventana, true);
    }
    return false;
}

bool TRegla::Cumple(const TEstadoControles& estado, double ventana) const
{
    // A rule with no premises yields false.
    bool resultado = false;
    bool primera = true;
    for (const TPremisa& p : premisas)
    {
        if (primera)
        {
            resultado = p.Cumple(estado, ventana);
            primera = false;
        }
        else if (p.conector == TPremisa::TConector::O)
        {
            // Short-circuiting skips evaluating p once the result is already true.
            resultado = resultado || p.Cumple(estado, ventana);
        }
        else
        {
            // Once the result is false, later Y premises are not evaluated.
            resultado = resultado && p.Cumple(estado, ventana);
        }
    }
    return resultado;
}
