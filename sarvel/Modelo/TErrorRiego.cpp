/*
 * Maps exceptions to class names, strips internal "[Clase.Operacion]:" tags from messages before
 * they reach the user, and parses numeric text, throwing TErrorConversion when it cannot.
 */
#include "Modelo/TErrorRiego.h"

#include "base/TextoNumerico.h"

#include <limits>

std::string NombreClaseError(const std::exception& e)
{
    // Read errors carry their own class name; the other known types map to fixed names, and
    // anything else becomes "Exception".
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

std::string SinEtiquetas(const std::string& texto)
{
    // Las etiquetas "[Clase.Operacion]:" sirven al rastro interno, no al
    // usuario: se quitan con los blancos y el salto de línea que las siguen.
    const auto letra = [](char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.';
    };
    std::string limpio;
    std::size_t i = 0;
    while (i < texto.size())
    {
        // A tag needs at least one letter or dot inside the brackets followed by "]:";
        // "[Riego.Calcular]:\nNo hay" becomes "No hay", while "[1]:" is copied as plain text.
        if (texto[i] == '[')
        {
            std::size_t j = i + 1;
            while (j < texto.size() && letra(texto[j]))
                ++j;
            if (j > i + 1 && j + 1 < texto.size() + 1 && texto.compare(j, 2, "]:") == 0)
            {
                j += 2;
                while (j < texto.size() && (texto[j] == ' ' || texto[j] == '\t'))
                    ++j;
                if (j < texto.size() && texto[j] == '\n')
                    ++j;
                i = j;
                continue;
            }
        }
        limpio += texto[i++];
    }
    return limpio;
}

std::string MensajeError(const std::string& prefijo, const std::exception& e)
{
    return prefijo + SinEtiquetas(e.what());
}

double LeerReal(const std::string& texto)
{
    // An empty result means the text did not parse.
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
    // Values outside the int range are rejected before the narrowing cast, so no silent wrap
    // occurs.
    if (!valor || *valor < std::numeric_limits<int>::min()
        || *valor > std::numeric_limits<int>::max())
    {
        throw TErrorConversion("'" + texto + "' no es un número entero válido");
    }
    return static_cast<int>(*valor);
}
