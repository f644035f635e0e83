#pragma once

#include "Modelo/Riego.h"

#include <filesystem>
#include <string>
#include <vector>

// Intercambio de la red principal en texto separado por blancos ("a Vanteo",
// "archivo de Vanteo"). No es el archivo de red de Vanteo.
namespace ArchivoRed
{
// Líneas de la red exportada: nodos de la red tras la estación y un nodo por
// submódulo (1 .. N-1), la estación bajo "TANQUES" con el número N. Lanza
// "Debe calcular la RED primero." si los submódulos no están calculados.
std::vector<std::string> Lineas(Riego& riego);

void Exportar(Riego& riego, const std::filesystem::path& ruta);

// Lee una red a un proyecto nuevo; las fuentes van a las primeras posiciones
// (la estación de bombeo es la 1) y los extremos de los tubos se renumeran.
// Lanza "Error: Archivo Invalido." si la primera línea no empieza por "RED" y
// TErrorLectura con la línea en falta.
Riego Importar(const std::filesystem::path& ruta);
} // namespace ArchivoRed
