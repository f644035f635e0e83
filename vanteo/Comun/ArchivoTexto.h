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

// Escritura de un archivo por partes con la misma garantía que las funciones de
// abajo: todo va a un archivo temporal en la carpeta del destino (creado al
// construir), que sólo Confirmar pone en su lugar. Si no se confirma (un fallo a
// medias), el temporal se borra y el destino queda como estaba. Los fallos lanzan
// "No se pudo escribir el archivo <ruta>" y la causa en la línea siguiente.
class TEscritorTextoSeguro
{
public:
    explicit TEscritorTextoSeguro(std::string ruta);
    ~TEscritorTextoSeguro();
    TEscritorTextoSeguro(const TEscritorTextoSeguro&) = delete;
    TEscritorTextoSeguro& operator=(const TEscritorTextoSeguro&) = delete;

    // Bytes tal cual.
    void Escribir(std::string_view texto);
    // La línea y CR LF.
    void EscribirLinea(std::string_view linea);
    // Vuelca todo al disco y renombra el temporal sobre el destino.
    void Confirmar();

private:
    [[noreturn]] void Fallar(const std::string& causa);
    void EscribirTodo(std::string_view bytes);

    std::string ruta;
    std::string temporal;
    std::string pendiente; // lo escrito que aún no ha ido al archivo
    int fd = -1;
    bool confirmado = false;
};

// Escribe el contenido tal cual de forma atómica. Un fallo deja intacto el
// archivo anterior y lanza "No se pudo escribir el archivo <ruta>".
void EscribirArchivoSeguro(const std::string& ruta, std::string_view contenido);
// Escribe las líneas terminadas en CR LF de forma atómica.
void EscribirLineasTexto(const std::string& ruta, const std::vector<std::string>& lineas);
