/*
 * Builds trapezoidal fuzzy sets and evaluates them. The constructor checks the corners and
 * computes both slopes once. Input sets turn a value into a membership degree piece by piece.
 * Output sets accept a degree only inside [0, 1]. Both kinds store the result through
 * GuardarGrado.
 */
#include "CalibracionDifusa/TGenericConj.h"

#include "Comun/Excepciones.h"

#include <cmath>

TGenericConj::TGenericConj(const std::string& nombre, double a_, double b_, double c_, double d_)
    : TItem(nombre)
    , a(a_)
    , d(d_)
    , b(b_)
    , c(c_)
    , pendienteSubida(a_ == b_ ? 0.0 : 1.0 / (b_ - a_))
    , pendienteBajada(c_ == d_ ? 0.0 : -1.0 / (d_ - c_))
    , etiqueta(nombre)
{
    // A NaN in B or C fails its comparison, so such a set is rejected as well.
    if (!(std::isfinite(a) && std::isfinite(d) && a <= b && b <= c && c <= d))
    {
        throw AssertionException("[TGenericConj]: el conjunto " + nombre
                                     + " no cumple A <= B <= C <= D",
                                 "CalibracionDifusa/TGenericConj");
    }
}

double TGenericConjEnt::Pertenencia(double x)
{
    double valor = 0.0;
    if (x <= GetA())
    {
        valor = 0.0;
    }
    else if (x <= GetB())
    {
        valor = (x - GetA()) * GetPendienteSubida();
    }
    else if (x <= GetC())
    {
        valor = 1.0;
    }
    else if (x <= GetD())
    {
        // Example with C = 5 and D = 7.5: the slope is −0.4, so x = 6.25 gives 1 − 1.25 · 0.4 =
        // 0.5.
        valor = 1.0 + (x - GetC()) * GetPendienteBajada();
    }
    GuardarGrado(valor);
    return valor;
}

void TGenericConjSal::SetGrado(double valor)
{
    if (!(valor >= 0.0 && valor <= 1.0))
    {
        throw AssertionException("[TGenericConjSal.SetGrado]: el grado de " + GetID()
                                     + " debe estar entre 0 y 1",
                                 "CalibracionDifusa/TGenericConj");
    }
    GuardarGrado(valor);
}
