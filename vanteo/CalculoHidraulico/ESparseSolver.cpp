/*
 * Tags the in-flight exception's message with a suffix and rethrows it, keeping propagable classes
 * and wrapping others as TExcepcion.
 */
#include "CalculoHidraulico/ESparseSolver.h"

#include <exception>

void RelanzarAnexando(const std::string& sufijo)
{
    try
    {
        // Re-raises the active exception for the typed handlers below; with none active,
        // std::terminate is called.
        throw;
    }
    catch (const PropagableException& e)
    {
        e.RelanzarCon(e.GetPropagable() + sufijo);
        throw; // inalcanzable: RelanzarCon siempre lanza
    }
    catch (const std::exception& e)
    {
        throw TExcepcion(e.what() + sufijo);
    }
    catch (...)
    {
        throw TExcepcion("Error desconocido" + sufijo);
    }
}
