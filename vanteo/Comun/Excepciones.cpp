/*
 * Implements the assertion constructor and two helpers that read or relabel any exception in
 * flight. Propagable exceptions keep their dynamic class because relabelling goes through their
 * virtual RelanzarCon.
 */
#include "Comun/Excepciones.h"

#include <exception>

AssertionException::AssertionException(const std::string& mensaje, const std::string& unidad_)
    : TExcepcion(mensaje + " (" + unidad_ + ")")
    , unidad(unidad_)
{
}

std::string MensajeDe(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const PropagableException*>(&e))
    {
        return p->GetPropagable();
    }
    return e.what();
}

void RelanzarConEtiqueta(const std::string& etiqueta, const std::string& separador)
{
    try
    {
        // Rethrows the active exception so the handlers below can sort it by type; with no
        // exception in flight, a bare throw calls std::terminate.
        throw;
    }
    catch (const PropagableException& e)
    {
        // The label is put before the propagable text, and the virtual call throws the derived
        // class, so outer catch clauses still match it.
        e.RelanzarCon(etiqueta + separador + e.GetPropagable());
        throw; // inalcanzable: RelanzarCon siempre lanza
    }
    catch (const std::exception& e)
    {
        throw TExcepcion(etiqueta + separador + e.what());
    }
    catch (...)
    {
        throw TExcepcion(etiqueta + separador + "Error desconocido");
    }
}
