#pragma once

#include <string>
#include <vector>

// Operadores de condición de los grupos, en el orden en que se ofrecen, con su
// número de operandos.
class TOperadorLista
{
public:
    // "NINGUNO", "TODOS", "MENOR", "MENOR o IGUAL", "IGUAL", "MAYOR o IGUAL",
    // "MAYOR", "ENTRE".
    static const std::vector<std::string>& GetOperadores();
    // 0, 1 o 2; otro texto lanza "[TOperadorLista.GetNumParametros]\nEl Operador
    // <texto> NO es valido.".
    static int GetNumParametros(const std::string& operador);
};
