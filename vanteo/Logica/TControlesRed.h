#pragma once

#include "Logica/TAccionEnlace.h"
#include "Logica/TControlSimple.h"
#include "Logica/TRegla.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class TEstadoControles;

// Puntos (caudal m³/s, pérdida m) de una curva de pérdidas.
using TPuntosCurva = std::vector<std::pair<double, double>>;

// Controles simples y reglas de una red, en el orden en que se escribieron, y
// las curvas de pérdidas que sus acciones dan a válvulas de propósito general
// (por su ID).
class TControlesRed
{
public:
    std::vector<TControlSimple>& Controles() { return controles; }

    const std::vector<TControlSimple>& Controles() const { return controles; }

    std::vector<TRegla>& Reglas() { return reglas; }

    const std::vector<TRegla>& Reglas() const { return reglas; }

    std::map<std::string, TPuntosCurva>& Curvas() { return curvas; }

    const std::map<std::string, TPuntosCurva>& Curvas() const { return curvas; }

    bool Vacio() const { return controles.empty() && reglas.empty(); }

    void Limpiar()
    {
        controles.clear();
        reglas.clear();
        curvas.clear();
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
    std::map<std::string, TPuntosCurva> curvas;
};
