/*
 * Implements the friction laws that turn each arc into the coefficients r, b and c the solver
 * uses. The base class derives r by dividing a loss evaluation by |q|^n, and it takes fluid
 * properties from the THidraulica singleton. Each concrete law overrides PerdidasTubo with a
 * function from the friccion namespace and reads valve and pump terms through ComoValvula and
 * ComoBomba. Darcy–Weisbach, Swamee–Jain and Hazen–Williams each keep one function-local static
 * instance, created on its first call. The step's flow must be nonzero before r is asked for.
 */
#include "Logica/TGenericEcuacionFriccion.h"

#include "Comun/Excepciones.h"
#include "Logica/EcuacionFriccionActual.h"
#include "Logica/TBomba.h"
#include "Logica/THidraulica.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <cmath>

namespace
{
// Used only by EscalaDispositivo; it matches the 1.852 that the Hazen–Williams constructor passes
// as the exponent.
constexpr double kExponenteHW = 1.852;
}

std::unique_ptr<TItem> TGenericEcuacionFriccion::Copia() const
{
    // Every call throws, so a generic copy of items fails on any equation.
    throw TExcepcion("[TGenericEcuacionFriccion.Copia]\nLas ecuaciones de fricción no se copian: "
                     + GetID());
}

TGenericEcuacionFriccion::TDatosTubo TGenericEcuacionFriccion::DatosDe(const TTubo& arco) const
{
    // El coeficiente de pérdidas menores es el efectivo de una válvula de
    // regulación.
    return {arco.GetLongitud(), arco.GetRugosidad(), arco.GetKmFriccion(), arco.GetDiametro()};
}

const TGenericEcuacionFriccion& EcuacionFriccionPorOmision()
{
    // The default is the Darcy–Weisbach singleton.
    return TEcuacionDarcy_Weissbach::Instance();
}

double PerdidasSegunEcuacion(const TGenericEcuacionFriccion& ecuacion, const TTubo& arco, double q)
{
    return ecuacion.PerdidasConCaudal(arco, q);
}

TFluido FluidoDeHidraulica()
{
    // Read at each call, so a change to THidraulica's viscosity, gravity or relative density
    // reaches the next loss evaluation.
    const THidraulica& h = THidraulica::Instance();
    return {h.GetViscosidad(), h.GetGravedad(), h.GetDensidadRelativa()};
}

double TGenericEcuacionFriccion::PerdidasTubo(const TDatosTubo& tubo, double caudal) const
{
    return PerdidasTubo(tubo, caudal, FluidoDeHidraulica());
}

double TGenericEcuacionFriccion::CoeficienteRTubo(const TDatosTubo& tubo, double q) const
{
    return CoeficienteRTubo(tubo, q, FluidoDeHidraulica());
}

double TGenericEcuacionFriccion::CoeficienteRTubo(const TDatosTubo& tubo,
                                                  double q,
                                                  const TFluido& fluido) const
{
    const double h = PerdidasTubo(tubo, q, fluido);
    // Needs q ≠ 0. With n = 2, q = 0.1 and h = 0.5 this gives 0.5 / 0.01 = 50; fabs keeps r
    // positive whatever the signs of h and q.
    return exponente == 2.0 ? std::fabs(h / (q * q))
                            : std::fabs(h / std::pow(std::fabs(q), exponente));
}

double TGenericEcuacionFriccion::CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                                           double q,
                                                           const TFluido& fluido,
                                                           double& pendiente) const
{
    // For a pure power law the relative slope (dh/dQ)·Q/h equals n, so the exponent is reported
    // directly.
    pendiente = exponente;
    return CoeficienteRTubo(tubo, q, fluido);
}

double TGenericEcuacionFriccion::CoeficienteYPendienteTuboDesde(const TDatosTubo& tubo,
                                                                double q,
                                                                const TFluido& fluido,
                                                                double& pendiente,
                                                                double& /*semilla*/) const
{
    // The base law keeps no iterative state, so the seed is left untouched.
    return CoeficienteYPendienteTubo(tubo, q, fluido, pendiente);
}

double TGenericEcuacionFriccion::CalcularPerdidas(const TTubo& arco) const
{
    return PerdidasConCaudal(arco, arco.GetCaudal());
}

double TGenericEcuacionFriccion::CaudalNoNulo(const TTubo& arco, int t)
{
    const double q = arco.GetCaudalEn(t);
    // Only an exact zero is rejected, because CoeficienteRTubo divides by a power of this flow.
    if (q == 0.0) [[unlikely]]
    {
        throw AssertionException("El caudal del arco " + arco.GetID() + " debe ser diferente de 0",
                                 "Logica/HidraulicaClass");
    }
    return q;
}

// ---- Darcy–Weisbach ----

const TEcuacionDarcy_Weissbach& TEcuacionDarcy_Weissbach::Instance()
{
    static const TEcuacionDarcy_Weissbach instancia("DARCY-WEISSBACH", 2.0);
    return instancia;
}

double TEcuacionDarcy_Weissbach::PerdidasTubo(const TDatosTubo& tubo,
                                              double caudal,
                                              const TFluido& fluido) const
{
    return friccion::PerdidasDarcy(tubo, caudal, fluido);
}

double TEcuacionDarcy_Weissbach::CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                                           double q,
                                                           const TFluido& fluido,
                                                           double& pendiente) const
{
    // Friccion returns the loss and its relative slope together, so the friction factor's
    // variation with flow enters the Newton step.
    const auto [h, m] = friccion::PerdidasDarcyConPendiente(tubo, q, fluido);
    pendiente = m;
    return std::fabs(h / (q * q));
}

double TEcuacionDarcy_Weissbach::CoeficienteYPendienteTuboDesde(const TDatosTubo& tubo,
                                                                double q,
                                                                const TFluido& fluido,
                                                                double& pendiente,
                                                                double& semilla) const
{
    // The seed is passed by reference, so the root found here stays in it for the next pass over
    // the same tube.
    const auto [h, m] = friccion::PerdidasDarcyConPendienteDesde(tubo, q, fluido, semilla);
    pendiente = m;
    return std::fabs(h / (q * q));
}

double TEcuacionDarcy_Weissbach::PerdidasEn(const TTubo& arco, int t) const
{
    return PerdidasConCaudal(arco, arco.GetCaudalEn(t));
}

double TEcuacionDarcy_Weissbach::CoeficienteR(TTubo& arco, int t) const
{
    const double q = CaudalNoNulo(arco, t);
    // A valve gets its own r from the step and its loss at q; the tube r below is not used for it.
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteR(t, PerdidasConCaudal(arco, q));
    }
    const double r = CoeficienteRTubo(DatosDe(arco), q);
    if (const TBomba* b = arco.ComoBomba())
    {
        // A pump adds head, so its alpha is subtracted: a tube r of 50 and an alpha of 20 give r =
        // 30.
        return r - b->GetAlpha();
    }
    return r;
}

double TEcuacionDarcy_Weissbach::CoeficienteB(TTubo& arco, int t) const
{
    // b and c read the flow without CaudalNoNulo, since they do not divide by it; a plain tube has
    // no linear or constant term.
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteB(t, PerdidasEn(arco, t));
    }
    if (const TBomba* b = arco.ComoBomba())
    {
        return -b->GetBeta();
    }
    return 0.0;
}

double TEcuacionDarcy_Weissbach::CoeficienteC(TTubo& arco, int t) const
{
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteC(t, PerdidasEn(arco, t));
    }
    if (const TBomba* b = arco.ComoBomba())
    {
        return -b->GetGamma();
    }
    return 0.0;
}

// ---- Swamee–Jain ----

const TEcuacionSJ& TEcuacionSJ::Instance()
{
    // Created on first call and shared for the rest of the process.
    static const TEcuacionSJ instancia;
    return instancia;
}

double TEcuacionSJ::PerdidasTubo(const TDatosTubo& tubo, double caudal, const TFluido& fluido) const
{
    return friccion::PerdidasSwameeJain(tubo, caudal, fluido);
}

double TEcuacionSJ::CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                              double q,
                                              const TFluido& fluido,
                                              double& pendiente) const
{
    const auto [h, m] = friccion::PerdidasSwameeJainConPendiente(tubo, q, fluido);
    pendiente = m;
    return std::fabs(h / (q * q));
}

// ---- Hazen–Williams ----

const TEcuacionHazen_Williams& TEcuacionHazen_Williams::Instance()
{
    static const TEcuacionHazen_Williams instancia;
    return instancia;
}

TGenericEcuacionFriccion::TDatosTubo TEcuacionHazen_Williams::DatosDe(const TTubo& arco) const
{
    // The Hazen–Williams coefficient takes the slot that holds roughness for the other laws.
    return {arco.GetLongitud(), arco.GetCoeficienteHW(), arco.GetKmFriccion(), arco.GetDiametro()};
}

double TEcuacionHazen_Williams::PerdidasTubo(const TDatosTubo& tubo,
                                             double caudal,
                                             const TFluido& fluido) const
{
    return friccion::PerdidasHazenWilliams(tubo, caudal, fluido);
}

double TEcuacionHazen_Williams::EscalaDispositivo(double q) const
{
    // With q = 0.1 this is 0.1^0.148 ≈ 0.71. Multiplied by |q|^1.852 in the loss, it restores the
    // device's q² dependence, so the head at the current flow is unchanged.
    return std::pow(std::fabs(q), 2.0 - kExponenteHW);
}

double TEcuacionHazen_Williams::CoeficienteR(TTubo& arco, int t) const
{
    const double q = CaudalNoNulo(arco, t);
    if (TValvula* v = arco.ComoValvula())
    {
        // Lleva una resistencia de exponente 2 al exponente de H-W.
        return v->CoeficienteR(t, PerdidasConCaudal(arco, q)) * EscalaDispositivo(q);
    }
    const double r = CoeficienteRTubo(DatosDe(arco), q);
    if (const TBomba* b = arco.ComoBomba())
    {
        // Only alpha, the term with exponent 2, is rescaled; b and c below stay as they are
        // because they do not depend on n.
        return r - b->GetAlpha() * EscalaDispositivo(q);
    }
    return r;
}

double TEcuacionHazen_Williams::CoeficienteB(TTubo& arco, int t) const
{
    if (TValvula* v = arco.ComoValvula())
    {
        // The valve receives the arc's loss at the step's flow, evaluated with the Hazen–Williams
        // data from DatosDe.
        return v->CoeficienteB(t, PerdidasConCaudal(arco, arco.GetCaudalEn(t)));
    }
    if (const TBomba* b = arco.ComoBomba())
    {
        return -b->GetBeta();
    }
    return 0.0;
}

double TEcuacionHazen_Williams::CoeficienteC(TTubo& arco, int t) const
{
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteC(t, PerdidasConCaudal(arco, arco.GetCaudalEn(t)));
    }
    if (const TBomba* b = arco.ComoBomba())
    {
        return -b->GetGamma();
    }
    return 0.0;
}
