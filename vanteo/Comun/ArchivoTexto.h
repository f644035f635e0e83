#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lectura y escritura de archivos de texto.
// Lectura: UTF-8 cuando los bytes lo son (se quita la marca BOM), si no
// Windows-1252; finales de línea CR LF o LF. Escritura: UTF-8 con CR LF, a un
// archivo temporal en la misma carpeta que luego se renombra sobre el destino.

bool EsUtf8Valido(std::string_view bytes);
// Convierte los bytes leídos a UTF-8 según la regla anterior.
std::string DecodificarTexto(std::string bytes);
// Divide en líneas quitando el CR final de cada una.
std::vector<std::string> DividirLineas(std::string_view texto);

// Lanza TExcepcion "No se pudo abrir el archivo <ruta>" si no puede leerlo.
std::string LeerArchivoTexto(const std::string& ruta);
std::vector<std::string> LeerLineasTexto(const std::string& ruta);

// Escribe el contenido tal cual de forma atómica. Un fallo deja intacto el
// archivo anterior y lanza "No se pudo escribir el archivo <ruta>".
void EscribirArchivoSeguro(const std::string& ruta, std::string_view contenido);
// Escribe las líneas terminadas en CR LF de forma atómica.
void EscribirLineasTexto(const std::string& ruta, const std::vector<std::string>& lineas);
