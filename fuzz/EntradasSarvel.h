#pragma once

#include "ResultadoEntrada.h"

#include <string_view>

// Entradas hostiles para los lectores de Sarvel, por el camino de "Abrir",
// "Importar" y la red principal: leer, calcular los submódulos, guardar y
// volver a leer lo guardado, que debe dar las mismas líneas.
namespace entradas_sarvel
{
using TResultado = TResultadoEntrada;

// Proyecto ".svl" abierto con "Abrir" (tabuladores).
TResultado ProyectoSvl(std::string_view bytes);
// Proyecto ".sv2" (tabuladores, con la cabeza y el caudal de cada submódulo).
TResultado ProyectoSv2(std::string_view bytes);
// Proyecto de la versión 1 importado (separado por blancos).
TResultado ProyectoVersion1(std::string_view bytes);
// Red principal en texto ("archivo de Vanteo" de Sarvel).
TResultado RedPrincipal(std::string_view bytes);

using TEntrada = TResultado (*)(std::string_view);
// "svl", "sv2", "sarvel1" o "red_sarvel"; nula si no existe.
TEntrada BuscarEntrada(std::string_view nombre);
} // namespace entradas_sarvel
