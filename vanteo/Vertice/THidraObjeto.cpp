/*
 * Gives network elements their shared refusal to be copied. It also provides the two helpers
 * behind group operations: one maps an operation to its label name, and one applies it to a value.
 */
#include "Vertice/THidraObjeto.h"

#include "Comun/Excepciones.h"

std::unique_ptr<TItem> THidraObjeto::Copia() const
{
    throw TExcepcion("[THidraObjeto.Copia]\nLos elementos de la red no se copian: " + GetID());
}

const char* NombreOperacion(TOperacionGrupo op)
{
    switch (op)
    {
        case TOperacionGrupo::Suma:
            return "AplicarSuma";
        case TOperacionGrupo::Resta:
            return "AplicarResta";
        case TOperacionGrupo::Multiplicacion:
            return "AplicarMultiplicacion";
        case TOperacionGrupo::Division:
            return "AplicarDivision";
        case TOperacionGrupo::Sustitucion:
            return "AplicarSustitucion";
    }
    // Reached only with a value outside the five enumerators, which yields an empty name.
    return "";
}

double ResultadoOperacion(TOperacionGrupo op, double actual, double valor)
{
    switch (op)
    {
        case TOperacionGrupo::Suma:
            return actual + valor;
        case TOperacionGrupo::Resta:
            return actual - valor;
        case TOperacionGrupo::Multiplicacion:
            return actual * valor;
        case TOperacionGrupo::Division:
            // With valor 0, IEEE division gives ±infinity, or NaN when actual is also 0.
            return actual / valor;
        case TOperacionGrupo::Sustitucion:
            return valor;
    }
    // A value outside the enumerators leaves actual unchanged.
    return actual;
}
