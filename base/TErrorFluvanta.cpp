/*
 * Both helpers rethrow the exception in flight inside a try so they can sort it by class.
 * TErrorAritmetico stays arithmetic, any other std::exception becomes TErrorFluvanta, and anything
 * else propagates unchanged.
 */
#include "base/TErrorFluvanta.h"

#include <exception>

void RelanzarConEtiqueta(const std::string& etiqueta)
{
    try
    {
        throw;
    }
    catch (const TErrorAritmetico& e)
    {
        throw TErrorAritmetico(etiqueta + e.what());
    }
    catch (const std::exception& e)
    {
        throw TErrorFluvanta(etiqueta + e.what());
    }
}

void RelanzarConTexto(const std::string& texto)
{
    try
    {
        throw;
    }
    catch (const TErrorAritmetico&)
    {
        throw TErrorAritmetico(texto);
    }
    catch (const std::exception&)
    {
        throw TErrorFluvanta(texto);
    }
}
