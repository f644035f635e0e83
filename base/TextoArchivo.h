#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Lectura y escritura de archivos de texto pequeños.
namespace TextoArchivo
{
// true si los bytes son UTF-8 válido.
bool EsUtf8(std::string_view bytes);

// Convierte bytes de Windows-1252 a UTF-8.
std::string Windows1252AUtf8(std::string_view bytes);

// Lee el archivo entero en líneas UTF-8 (UTF-8 si los bytes lo son, si no
// Windows-1252), sin el CR de los finales CR LF. Lanza TErrorFluvanta si no
// se puede abrir.
std::vector<std::string> LeerLineas(const std::filesystem::path& ruta);

// Escribe las líneas en UTF-8 con CR LF en un archivo temporal y lo renombra,
// así un fallo nunca deja medio archivo. Lanza TErrorFluvanta si falla.
void EscribirLineas(const std::filesystem::path& ruta, const std::vector<std::string>& lineas);
} // namespace TextoArchivo
