#pragma once

#include "Modelo/Riego.h"

#include <filesystem>
#include <string>
#include <vector>

// Archivo de proyecto de Sarvel: datos generales, submódulos con sus
// laterales y la red principal, un registro por línea. Se escribe separado
// por tabuladores, en UTF-8 con CR LF y con "." decimal; se lee con "." o ",",
// en UTF-8 o Windows-1252 y con CR LF o LF.
namespace ArchivoProyecto
{
// Modo de lectura de "Abrir": 2 (con la cabeza y el caudal calculados de cada
// submódulo) si la extensión del archivo es ".sv2", en mayúsculas o
// minúsculas; 1 si no.
int ModoLectura(const std::filesystem::path& ruta);

// Lee un proyecto a uno nuevo. separador: '\t' (Sarvel 2, la cuarta línea es
// Hm) o ' ' (versión 1, la cuarta línea es k). Lanza TErrorLectura con la
// línea en falta; el proyecto de quien llama no se toca.
Riego Leer(const std::filesystem::path& ruta, char separador, int modo);

// "Abrir": tabuladores, modo según la extensión.
Riego Abrir(const std::filesystem::path& ruta);

// "Importar" / "archivo de Sarvel 1": blancos, modo 1.
Riego ImportarVersion1(const std::filesystem::path& ruta);

// Las líneas del archivo de un proyecto.
std::vector<std::string> Lineas(const Riego& riego);

// "Guardar como...": escribe en un temporal que luego reemplaza al archivo, y
// el nombre pasa a ser el del proyecto.
void Guardar(Riego& riego, const std::filesystem::path& ruta);
} // namespace ArchivoProyecto
