#pragma once

#include "Logica/TAccionEnlace.h"
#include "Logica/TControlSimple.h"
#include "Logica/TRegla.h"

#include <string>
#include <vector>

class TEstadoControles;

// Controles simples y reglas de una red, en el orden en que se escribieron.
class TControlesRed
{
public:
    std::vector<TControlSimple>& Controles() { return controles; }

    const std::vector<TControlSimple>& Controles() const { return controles; }

    std::vector<TRegla>& Reglas() { return reglas; }

    const std::vector<TRegla>& Reglas() const { return reglas; }

    bool Vacio() const { return controles.empty() && reglas.empty(); }

    void Limpiar()
    {
        controles.clear();
        reglas.clear();
    }

    // Acciones de las reglas en el estado dado (las de THEN de las que se
    // cumplen, las de ELSE de las que no), a lo más una por enlace: la de la
    // regla de mayor prioridad y, a igual prioridad, la de la regla anterior.
    std::vector<TAccionEnlace> AccionesDeReglas(const TEstadoControles& estado,
                                                double ventana) const;

    // Si algún control o regla nombra el elemento (nudo o enlace).
    bool Nombra(const std::string& id) const;

    bool operator==(const TControlesRed&) const = default;

private:
    std::vector<TControlSimple> controles;
    std::vector<TRegla> reglas;
};
