#pragma once

#include "Logica/TLectorControles.h"

#include <string>

class TControlGUI;

// "Controles y Reglas" sin ventanas: los controles y las reglas de la red en
// uso como texto de intercambio, y su cambio por un texto nuevo. Las unidades
// del texto son metros para niveles y cargas, metros de columna de agua para
// presiones y L/s para caudales.
class TEdicionControles
{
public:
    explicit TEdicionControles(TControlGUI& gui);

    // [CONTROLS] y [RULES] de la red, con finales de línea LF.
    std::string Texto() const;

    // Lee el texto entero; sólo si todo es válido reemplaza los controles y las
    // reglas de la red (y la marca cambiada, sin resultados). Con algún error
    // lanza TExcepcion con una línea por error ("Línea <n>: <causa>") y la red
    // queda como estaba. Devuelve cuántos controles y reglas quedaron.
    std::pair<int, int> Aplicar(const std::string& texto);

private:
    TControlGUI& gui;
};
