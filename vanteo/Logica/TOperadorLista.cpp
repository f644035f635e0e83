/*
 * Lists the group condition operators in a fixed order and gives each its operand count by exact,
 * case-sensitive comparison of the text.
 */
#include "Logica/TOperadorLista.h"

#include "Comun/Excepciones.h"

const std::vector<std::string>& TOperadorLista::GetOperadores()
{
    static const std::vector<std::string> o = {"NINGUNO", "TODOS",         "MENOR", "MENOR o IGUAL",
                                               "IGUAL",   "MAYOR o IGUAL", "MAYOR", "ENTRE"};
    return o;
}

int TOperadorLista::GetNumParametros(const std::string& operador)
{
    if (operador == "NINGUNO" || operador == "TODOS")
    {
        return 0;
    }
    if (operador == "ENTRE")
    {
        return 2;
    }
    if (operador == "MENOR" || operador == "MENOR o IGUAL" || operador == "IGUAL"
        || operador == "MAYOR o IGUAL" || operador == "MAYOR")
    {
        return 1;
    }
    // Any other text ends up here, including an empty string or a known name in a different letter
    // case.
    throw TExcepcion("[TOperadorLista.GetNumParametros]\nEl Operador " + operador
                     + " NO es valido.");
}
