/*
 * Each public function rejects non-finite operands first, then the operation's own domain, and
 * throws TErrorAritmetico with a Spanish message instead of returning inf or NaN. Dividir and
 * Potencia also pass their result through Finito.
 */
#include "base/Aritmetica.h"

#include "base/TErrorFluvanta.h"

#include <cmath>

namespace
{
const char* const DIVISION_POR_CERO = "División de punto flotante por cero";
const char* const OPERACION_INVALIDA = "Operación de punto flotante no válida";
const char* const DESBORDAMIENTO = "Desbordamiento de punto flotante";

// Any non-finite operand, inf or NaN alike, is reported as an invalid operation rather than an
// overflow.
void ComprobarOperando(double x)
{
    if (!std::isfinite(x))
    {
        throw TErrorAritmetico(OPERACION_INVALIDA);
    }
}
} // namespace

namespace Aritmetica
{
double Finito(double x)
{
    if (std::isnan(x))
    {
        throw TErrorAritmetico(OPERACION_INVALIDA);
    }
    if (!std::isfinite(x))
    {
        throw TErrorAritmetico(DESBORDAMIENTO);
    }
    return x;
}

double Dividir(double a, double b)
{
    ComprobarOperando(a);
    ComprobarOperando(b);
    if (b == 0.0)
    {
        // 0/0 counts as an invalid operation, and any other x/0 counts as division by zero.
        throw TErrorAritmetico(a == 0.0 ? OPERACION_INVALIDA : DIVISION_POR_CERO);
    }
    return Finito(a / b);
}

double Raiz(double x)
{
    ComprobarOperando(x);
    if (x < 0.0)
    {
        throw TErrorAritmetico(OPERACION_INVALIDA);
    }
    return std::sqrt(x);
}

double Ln(double x)
{
    ComprobarOperando(x);
    if (x <= 0.0)
    {
        throw TErrorAritmetico(OPERACION_INVALIDA);
    }
    return std::log(x);
}

double Log10(double x)
{
    ComprobarOperando(x);
    if (x <= 0.0)
    {
        throw TErrorAritmetico(OPERACION_INVALIDA);
    }
    return std::log10(x);
}

double Potencia(double base, double exponente)
{
    ComprobarOperando(base);
    ComprobarOperando(exponente);
    // Zero to a negative power is reported as division by zero before std::pow runs.
    if (base == 0.0 && exponente < 0.0)
    {
        throw TErrorAritmetico(DIVISION_POR_CERO);
    }
    return Finito(std::pow(base, exponente));
}
} // namespace Aritmetica
