#include "Modelo/TErrorRiego.h"

#include "Nucleo/TextoNumerico.h"

#include <limits>

std::string NombreClaseError(const std::exception& e)
{
    if (const auto* lectura = dynamic_cast<const TErrorLectura*>(&e))
    {
        return lectura->Clase();
    }
    if (dynamic_cast<const TErrorConversion*>(&e) != nullptr)
    {
        return "EConvertError";
    }
    if (dynamic_cast<const TErrorAritmetico*>(&e) != nullptr)
    {
        return "EInvalidOp";
    }
    return "Exception";
}

std::string MensajeError(const std::string& prefijo, const std::exception& e)
{
    return prefijo + NombreClaseError(e) + "\n" + e.what();
}

double LeerReal(const std::string& texto)
{
    const auto valor = TextoNumerico::TextoARealArchivo(texto);
    if (!valor)
    {
        throw TErrorConversion("'" + texto + "' no es un número real válido");
    }
    return *valor;
}

int LeerEntero(const std::string& texto)
{
    const auto valor = TextoNumerico::TextoAEntero(texto);
    if (!valor || *valor < std::numeric_limits<int>::min()
        || *valor > std::numeric_limits<int>::max())
    {
        throw TErrorConversion("'" + texto + "' no es un número entero válido");
    }
    return static_cast<int>(*valor);
}
