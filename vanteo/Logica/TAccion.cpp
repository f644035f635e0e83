/*
 * Implements scenario actions. The constructor and `Modificar` both reject a non-finite value
 * before it is stored, and `Ejecutar` passes the operator, variable and value to the group,
 * wrapping any failure.
 */
#include "Logica/TAccion.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TGrupo.h"

#include <cmath>

namespace
{
void ComprobarValor(double valor)
{
    // `isfinite` rejects both NaN and infinities.
    if (!std::isfinite(valor))
    {
        throw TExcepcion("El valor de la acción debe ser un número finito");
    }
}
} // namespace

TAccion::TAccion(std::string id_,
                 std::string grupo_,
                 std::string variable_,
                 std::string operador_,
                 double valor_)
    : TItem(std::move(id_))
    , grupo(std::move(grupo_))
    , variable(std::move(variable_))
    , operador(std::move(operador_))
    , valor(valor_)
{
    // A throw here means the object is never constructed.
    ComprobarValor(valor);
}

std::string TAccion::GetDescripcion() const
{
    return "AL Grupo " + grupo + " :" + operador + " " + FormatearNumero(valor) + " a " + variable;
}

void TAccion::Modificar(std::string grupo_,
                        std::string variable_,
                        std::string operador_,
                        double valor_)
{
    // Checked before any assignment, so a rejected value leaves all four fields unchanged.
    ComprobarValor(valor_);
    grupo = std::move(grupo_);
    variable = std::move(variable_);
    operador = std::move(operador_);
    valor = valor_;
}

void TAccion::Ejecutar(TGrupo& g) const
{
    try
    {
        g.AplicarOperacion(operador, variable, valor);
    }
    catch (const std::exception& e)
    {
        // Any `std::exception` from the group is rethrown as `TExcepcion`, with its cause between
        // a leading newline and the method tag.
        throw TExcepcion("\n" + MensajeDe(e) + "[TAccion.Ejecutar]:");
    }
}
