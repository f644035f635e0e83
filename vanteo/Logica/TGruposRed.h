#pragma once

#include "Logica/TOyenteRed.h"
#include "Vertice/THidraObjeto.h"

#include <string>
#include <vector>

// Lo que el control de la red necesita de los grupos de elementos: vaciarlos con
// una red nueva, saber el tipo de elemento de un grupo, aplicar una operación a
// una variable de cada miembro, crear un grupo por una condición sobre una
// variable y dar los cortes de una escala de colores. El controlador de grupos
// lo implementa; todos los valores que cruzan esta interfaz están en SI. Como
// oyente de las redes suelta los elementos que se liberan.
class TGruposRed : public TOyenteRed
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
    // Grupo de los elementos del tipo cuya variable cumple el operador ("MENOR",
    // "ENTRE", "TODOS"...) con los valores dados en SI.
    virtual void NewGrupo(const std::string& id,
                          const std::string& descripcion,
                          double valor1SI,
                          double valor2SI,
                          const std::string& variable,
                          const std::string& tipo,
                          const std::string& operador) = 0;
    // Los n + 1 cortes (en SI) de la escala de la variable del tipo; por
    // posición en el grupo ordenado o repartidos entre el mínimo y el máximo.
    virtual std::vector<double> GetIntervalos(const std::string& tipo,
                                              const std::string& variable,
                                              int n,
                                              bool porPosicion) = 0;
};
