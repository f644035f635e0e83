#pragma once

#include "Modelo/Riego.h"

#include <filesystem>
#include <string>
#include <vector>

// Intercambio de la red principal con Vanteo ("a Vanteo", "archivo de Vanteo").
namespace ArchivoRed
{
// Líneas de la red en el texto propio de Sarvel separado por blancos: nodos de
// la red tras la estación y un nodo por submódulo (1 .. N-1), la estación bajo
// "TANQUES" con el número N. Lanza "Debe calcular la RED primero." si los
// submódulos no están calculados.
std::vector<std::string> Lineas(Riego& riego);

// Líneas del archivo de red de Vanteo (tablas separadas por tabuladores): la
// estación como embalse "E1" con su cota piezométrica, los nodos de la red
// "N2" .. "NN", un nodo por submódulo "S1" .. "SS" con su caudal de entrada
// como demanda, y los tubos "T1" .. con longitud, diámetro (mm), rugosidad
// (mm) y coeficiente de pérdidas menores. Mismos rechazos que Lineas.
std::vector<std::string> LineasVanteo(Riego& riego);

// Escribe el archivo de red de Vanteo (LineasVanteo).
void Exportar(Riego& riego, const std::filesystem::path& ruta);

// Lee una red a un proyecto nuevo, del archivo de red de Vanteo (como lo
// escribe Exportar) o del texto propio de Sarvel; las fuentes van a las
// primeras posiciones (la estación de bombeo es la 1) y los extremos de los
// tubos se renumeran. Lanza "Error: Archivo Invalido." si no es ninguno de los
// dos y TErrorLectura con la línea en falta.
Riego Importar(const std::filesystem::path& ruta);
} // namespace ArchivoRed
