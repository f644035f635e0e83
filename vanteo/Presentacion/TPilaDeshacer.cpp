/*
 * Keeps done and undone actions in two deques and moves one action between them per Deshacer or
 * Rehacer. Registrar does nothing while aplicando, so edits made by a running callback do not
 * register themselves.
 */
#include "Presentacion/TPilaDeshacer.h"

#include "Comun/Excepciones.h"

#include <utility>

void TPilaDeshacer::Registrar(TAccion accion)
{
    if (aplicando)
    {
        return;
    }
    deshechas.clear();
    hechas.push_back(std::move(accion));
    // Oldest first: with kMaximo at 100, the 101st registration drops the first one.
    while (hechas.size() > kMaximo)
    {
        hechas.pop_front();
    }
}

const TPilaDeshacer::TAccion&
TPilaDeshacer::Aplicar(std::deque<TAccion>& desde, std::deque<TAccion>& hacia, bool rehacer)
{
    if (desde.empty())
    {
        throw TExcepcion(rehacer ? "No hay nada que rehacer" : "No hay nada que deshacer");
    }
    TAccion accion = std::move(desde.back());
    desde.pop_back();
    aplicando = true;
    // Keeps Grabando() true while the callback runs, so marking the network modified does not
    // clear the history.
    const TGrabacion grabacion(*this);
    try
    {
        (rehacer ? accion.rehacer : accion.deshacer)();
    }
    catch (...)
    {
        aplicando = false;
        // The popped action is discarded too; both histories end empty before rethrowing.
        Limpiar();
        throw;
    }
    aplicando = false;
    hacia.push_back(std::move(accion));
    return hacia.back();
}

const TPilaDeshacer::TAccion& TPilaDeshacer::Deshacer()
{
    return Aplicar(hechas, deshechas, false);
}

const TPilaDeshacer::TAccion& TPilaDeshacer::Rehacer()
{
    return Aplicar(deshechas, hechas, true);
}

void TPilaDeshacer::Limpiar()
{
    hechas.clear();
    deshechas.clear();
}
