#pragma once

#include "Vertice/THidraObjeto.h"

#include <string>

// Lo que el control de la red necesita de los grupos de elementos: vaciarlos con
// una red nueva, saber el tipo de elemento de un grupo y aplicar una operación a
// una variable de cada miembro. El controlador de grupos lo implementa.
class TGruposRed
{
public:
    virtual ~TGruposRed() = default;

    // Quita todos los grupos (red nueva).
    virtual void Reset() = 0;
    // Tipo de elemento del grupo ("NODO", "TUBO"...); lanza si el grupo no existe.
    virtual std::string GetTipoGrupo(const std::string& grupoID) const = 0;
    // Aplica la operación con el valor en SI a cada miembro del grupo.
    virtual void AplicarOperacion(const std::string& grupoID,
                                  const std::string& variable,
                                  double valorSI,
                                  TOperacionGrupo operacion) = 0;
};
