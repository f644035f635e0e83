/*
 * Defines a scenario group in three ways: by a list of IDs, by a condition on one variable, or by
 * an operation on two other groups. Each Construir asks the TControlGrupo registry for a group and
 * keeps the returned pointer through Ligar. The list form keeps a vector for order and a set for
 * the duplicate check. Modificar changes only the definition; the linked group stays as it was
 * until Construir runs again.
 */
#include "Logica/TGrupoCal.h"

#include "Comun/Excepciones.h"
#include "Logica/TControlGrupo.h"

#include <cmath>

TGrupoCal::TGrupoCal(std::string id_, std::string tipo_, std::string descripcion_)
    : TItem(std::move(id_))
    , tipo(std::move(tipo_))
    , descripcion(std::move(descripcion_))
{
}

void TGrupoEnumerado::Construir(TControlGrupo& registro)
{
    // Element IDs are passed in the order they were added.
    Ligar(&registro.NewGrupoPorElementos(GetID(), GetDescripcion(), elementos, tipo));
}

void TGrupoEnumerado::AddElemento(const std::string& id_)
{
    // The set rejects a repeated ID before the push, so the vector and the set always hold the
    // same IDs.
    if (!presentes.insert(id_).second)
    {
        throw TExcepcion("El elemento " + id_ + " ya está en la lista");
    }
    elementos.push_back(id_);
}

void TGrupoEnumerado::SetElementos(const std::vector<std::string>& ids)
{
    // Built in a temporary set so that a repeat throws before either member changes: {"A","B","A"}
    // throws on the second "A" and the old list remains. An empty list is accepted and clears
    // both.
    std::unordered_set<std::string> nuevos;
    for (const std::string& id_ : ids)
    {
        if (!nuevos.insert(id_).second)
        {
            throw TExcepcion("El elemento " + id_ + " ya está en la lista");
        }
    }
    elementos = ids;
    presentes = std::move(nuevos);
}

TGrupoCondicion::TGrupoCondicion(std::string id_,
                                 std::string tipo_,
                                 std::string descripcion_,
                                 std::string variable_,
                                 std::string operador_,
                                 double valor1_,
                                 double valor2_)
    : TGrupoCal(std::move(id_), std::move(tipo_), std::move(descripcion_))
    , variable(std::move(variable_))
    , operador(std::move(operador_))
    , valor1(valor1_)
    , valor2(valor2_)
{
    // Rejects a non-finite value or valor1 > valor2; for example, 10 and 5 fails.
    Asegurar(std::isfinite(valor1) && std::isfinite(valor2) && valor2 >= valor1,
             "El valor1 debe ser menor o igual al valor2", "Logica/GrupoCondicion");
}

void TGrupoCondicion::Construir(TControlGrupo& registro)
{
    // The group is created and then looked up by GetID(), so the registry must file it under that
    // ID.
    registro.NewGrupo(GetID(), GetDescripcion(), valor1, valor2, variable, tipo, operador);
    Ligar(&registro.GetGrupo(GetID()));
}

void TGrupoCondicion::Modificar(std::string variable_,
                                std::string operador_,
                                double valor1_,
                                double valor2_)
{
    // Only finiteness is checked. Fields are assigned after the check, so a rejected call leaves
    // the definition unchanged.
    if (!std::isfinite(valor1_) || !std::isfinite(valor2_))
    {
        throw TExcepcion("Los valores del grupo deben ser números finitos");
    }
    variable = std::move(variable_);
    operador = std::move(operador_);
    valor1 = valor1_;
    valor2 = valor2_;
}

TGrupoOperacion::TGrupoOperacion(std::string id_,
                                 std::string tipo_,
                                 std::string descripcion_,
                                 std::string grupo1_,
                                 std::string grupo2_,
                                 std::string operacion_)
    : TGrupoCal(std::move(id_), std::move(tipo_), std::move(descripcion_))
    , grupo1(std::move(grupo1_))
    , grupo2(std::move(grupo2_))
    , operacion(std::move(operacion_))
{
}

void TGrupoOperacion::Construir(TControlGrupo& registro)
{
    // Only the operation and the two group names are passed, not this group's ID or description.
    Ligar(&registro.NewGrupoPorOperacion(operacion, grupo1, grupo2));
}

void TGrupoOperacion::Modificar(std::string grupo1_, std::string grupo2_, std::string operacion_)
{
    // No check is made here; the new definition takes effect at the next Construir.
    grupo1 = std::move(grupo1_);
    grupo2 = std::move(grupo2_);
    operacion = std::move(operacion_);
}
