/*
 * Keeps one editor callback per element type in a map; Registrar replaces any earlier callback for
 * the same type, and Tiene and Abrir treat a missing entry and an empty std::function alike.
 */
#include "Presentacion/TRegistroEditores.h"

#include "Comun/Excepciones.h"

void TRegistroEditores::Registrar(const std::string& tipo, TEditor editor)
{
    editores[tipo] = std::move(editor);
}

bool TRegistroEditores::Tiene(const std::string& tipo) const
{
    const auto it = editores.find(tipo);
    return it != editores.end() && it->second;
}

bool TRegistroEditores::Abrir(const std::string& tipo, const std::string& id) const
{
    const auto it = editores.find(tipo);
    if (it == editores.end() || !it->second)
    {
        throw TExcepcion("[TRegistroEditores.Abrir]:\nNo hay editor para el tipo " + tipo);
    }
    return it->second(id);
}
