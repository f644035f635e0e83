#pragma once

#include <string>

// Respuesta de un lector a una entrada de prueba.
struct TResultadoEntrada
{
    // El lector aceptó la entrada.
    bool aceptada = false;
    // Mensaje con que el lector la rechazó (vacío si la aceptó).
    std::string mensaje;
    // Defecto encontrado: un resultado no finito, o un archivo escrito por el
    // programa que el propio programa no vuelve a leer igual. Vacío si no hay.
    std::string defecto;
};
