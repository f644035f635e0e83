#include "Logica/TGenericEcuacionFriccion.h"

#include "Comun/Excepciones.h"
#include "Logica/TBomba.h"
#include "Logica/THidraulica.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <cmath>

namespace
{
constexpr double kExponenteHW = 1.852;
}

std::unique_ptr<TItem> TGenericEcuacionFriccion::Copia() const
{
    throw TExcepcion("[TGenericEcuacionFriccion.Copia]\nLas ecuaciones de fricción no se copian: "
                     + GetID());
}

double TGenericEcuacionFriccion::CalcularPerdidas(const TTubo& arco) const
{
    return PerdidasConCaudal(arco, arco.GetCaudal());
}

double TGenericEcuacionFriccion::CaudalNoNulo(const TTubo& arco, int t)
{
    const double q = arco.GetCaudalEn(t);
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

double TEcuacionDarcy_Weissbach::PerdidasConCaudal(const TTubo& arco, double caudal) const
{
    return THidraulica::Instance().PerdidasDarcy(arco.GetLongitud(), arco.GetRugosidad(),
                                                 arco.GetKmFriccion(), caudal, arco.GetDiametro());
}

double TEcuacionDarcy_Weissbach::PerdidasEn(const TTubo& arco, int t) const
{
    return PerdidasConCaudal(arco, arco.GetCaudalEn(t));
}

double TEcuacionDarcy_Weissbach::CoeficienteR(TTubo& arco, int t) const
{
    const double q = CaudalNoNulo(arco, t);
    const double h = PerdidasEn(arco, t);
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteR(t, h);
    }
    const double r = std::fabs(h / (q * q));
    if (const TBomba* b = arco.ComoBomba())
    {
        return r - b->GetAlpha();
    }
    return r;
}

double TEcuacionDarcy_Weissbach::CoeficienteB(TTubo& arco, int t) const
{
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
    static const TEcuacionSJ instancia;
    return instancia;
}

double TEcuacionSJ::PerdidasConCaudal(const TTubo& arco, double caudal) const
{
    return THidraulica::Instance().PerdidasSJ(arco.GetLongitud(), arco.GetRugosidad(),
                                              arco.GetKmFriccion(), caudal, arco.GetDiametro());
}

// ---- Hazen–Williams ----

const TEcuacionHazen_Williams& TEcuacionHazen_Williams::Instance()
{
    static const TEcuacionHazen_Williams instancia;
    return instancia;
}

double TEcuacionHazen_Williams::PerdidasConCaudal(const TTubo& arco, double caudal) const
{
    return THidraulica::Instance().PerdidasHW(arco.GetLongitud(), arco.GetCoeficienteHW(),
                                              arco.GetKmFriccion(), caudal, arco.GetDiametro());
}

double TEcuacionHazen_Williams::CoeficienteR(TTubo& arco, int t) const
{
    const double q = CaudalNoNulo(arco, t);
    const double h = PerdidasConCaudal(arco, q);
    // |Q|^(2 − 1.852): lleva una resistencia de exponente 2 al exponente de H-W.
    const double reescala = std::pow(std::fabs(q), 2.0 - kExponenteHW);
    if (TValvula* v = arco.ComoValvula())
    {
        return v->CoeficienteR(t, h) * reescala;
    }
    const double r = std::fabs(h / std::pow(std::fabs(q), kExponenteHW));
    if (const TBomba* b = arco.ComoBomba())
    {
        return r - b->GetAlpha() * reescala;
    }
    return r;
}

double TEcuacionHazen_Williams::CoeficienteB(TTubo& arco, int t) const
{
    if (TValvula* v = arco.ComoValvula())
    {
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
