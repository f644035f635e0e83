#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Contenido de un archivo de entrada de EPANET repartido por secciones. Cada
// fila es la lista de sus campos: la línea se corta en su primer ";" (fuera de
// comillas), se divide en blancos y tabuladores y un texto entre comillas dobles
// es un solo campo (sin las comillas). Las líneas vacías se saltan; una sección
// termina en la siguiente cabecera "[...]" y la lectura se detiene en "[END]".
// Los nombres de sección se comparan sin distinguir mayúsculas.
class TArchivoInp
{
public:
    using TFila = std::vector<std::string>;

    // Lee el archivo (UTF-8 o Windows-1252, CR LF o LF). Lanza si no puede leerlo.
    static TArchivoInp Leer(const std::string& ruta);
    static TArchivoInp DesdeLineas(const std::vector<std::string>& lineas);

    // Filas de la sección (sin corchetes); vacía si el archivo no la tiene.
    const std::vector<TFila>& Seccion(std::string_view nombre) const;

    bool TieneFilas(std::string_view nombre) const { return !Seccion(nombre).empty(); }

    // Valor de una opción de una sección de pares clave-valor ("[OPTIONS]",
    // "[TIMES]"): la clave son las primeras palabras (sin distinguir mayúsculas)
    // y el valor, las palabras siguientes unidas por un blanco. Vacío si no está.
    std::string Opcion(std::string_view seccion, std::string_view clave) const;

    // Las secciones [CONTROLS] y [RULES] tal como están escritas, para el
    // lector de controles: la línea n del texto es la línea n del archivo (las
    // demás líneas quedan vacías), de modo que sus errores nombran la línea
    // del archivo.
    std::string TextoControles() const;

    static std::string Mayusculas(std::string_view texto);
    static TFila Dividir(std::string_view linea);

private:
    std::unordered_map<std::string, std::vector<TFila>> secciones;
    std::vector<std::pair<std::size_t, std::string>> lineasControles; // (número, línea)
};
