/*
 * Answers two questions about a network's controls and rules: which link actions the rules produce
 * in a given state, and whether any control or rule mentions a given element ID.
 */
#include "Logica/TControlesRed.h"

#include <unordered_map>

std::vector<TAccionEnlace> TControlesRed::AccionesDeReglas(const TEstadoControles& estado,
                                                           double ventana) const
{
    std::vector<TAccionEnlace> acciones;
    std::vector<double> prioridades;
    // Maps a link ID to its slot in acciones and prioridades. The two vectors stay parallel and
    // are ordered by each link's first appearance.
    std::unordered_map<std::string, std::size_t> posicion;
    for (const TRegla& r : reglas)
    {
        const auto& lista = r.Cumple(estado, ventana) ? r.GetAcciones() : r.GetAccionesSiNo();
        for (const TAccionEnlace& a : lista)
        {
            const auto [it, nueva] = posicion.try_emplace(a.enlace, acciones.size());
            if (nueva)
            {
                acciones.push_back(a);
                prioridades.push_back(r.GetPrioridad());
            }
            else if (r.GetPrioridad() > prioridades[it->second])
            {
                acciones[it->second] = a;
                prioridades[it->second] = r.GetPrioridad();
            }
        }
    }
    return acciones;
}

bool TControlesRed::Nombra(const std::string& id) const
{
    for (const TControlSimple& c : controles)
    {
        if (c.GetAccion().enlace == id || c.GetNudo() == id)
        {
            return true;
        }
    }
    for (const TRegla& r : reglas)
    {
        for (const TPremisa& p : r.GetPremisas())
        {
            if (p.id == id)
            {
                return true;
            }
        }
        // An action in either the THEN list or the ELSE list counts as naming the link.
        for (const auto* lista : {&r.GetAcciones(), &r.GetAccionesSiNo()})
        {
            for (const TAccionEnlace& a : *lista)
            {
                if (a.enlace == id)
                {
                    return true;
                }
            }
        }
    }
    return false;
}
