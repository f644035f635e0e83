/*
 * Reads and writes the program's text files. Reading keeps the raw bytes when they are valid
 * UTF-8, dropping a leading byte-order mark; otherwise it converts each byte from Windows-1252 to
 * UTF-8, then splits the text on LF with an optional CR. Writing goes through
 * TEscritorTextoSeguro, which buffers output into a temporary file beside the destination. Only
 * Confirmar syncs, closes and renames that file over the destination; a writer that is destroyed
 * or fails before then removes the temporary and leaves the destination as it was.
 */
#include "Comun/ArchivoTexto.h"

#include "Comun/Excepciones.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace
{
// Correspondencia de los bytes 0x80-0x9F de Windows-1252 con Unicode
// (0 = sin asignar; se conserva como U+0080..U+009F).
constexpr char32_t kCp1252Altos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes at most three bytes, which covers every value passed here: single bytes up to 0xFF and
// the table's entries, all below 0x10000.
void AnadirUtf8(std::string& s, char32_t c)
{
    if (c < 0x80)
    {
        s.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
} // namespace

// Rejects stray continuation bytes, truncated sequences, overlong forms, surrogates and values
// above 0x10FFFF. For example, C3 A9 gives 0x03 from the lead byte and (0x03 << 6) | 0x29 = 0xE9,
// which passes; C0 80 gives 0, which is below 0x80 and fails.
bool EsUtf8Valido(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t largo = 0;
        char32_t minimo = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0)
        {
            largo = 2;
            minimo = 0x80;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            largo = 3;
            minimo = 0x800;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            largo = 4;
            minimo = 0x10000;
        }
        else
        {
            return false;
        }
        if (i + largo > bytes.size())
        {
            return false;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        char32_t punto = c & (0x7F >> largo);
        for (std::size_t k = 1; k < largo; ++k)
        {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80)
            {
                return false;
            }
            punto = (punto << 6) | (cc & 0x3F);
        }
        if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
        {
            return false;
        }
        i += largo;
    }
    return true;
}

std::string DecodificarTexto(std::string bytes)
{
    if (EsUtf8Valido(bytes))
    {
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        {
            bytes.erase(0, 3);
        }
        return bytes;
    }
    std::string salida;
    salida.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
    {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0 && kCp1252Altos[c - 0x80] != 0)
        {
            AnadirUtf8(salida, kCp1252Altos[c - 0x80]);
        }
        else
        {
            // Every other byte, including the unassigned ones in 0x80-0x9F, keeps its own value as
            // the code point, so 0xE9 becomes C3 A9.
            AnadirUtf8(salida, c);
        }
    }
    return salida;
}

std::vector<std::string> DividirLineas(std::string_view texto)
{
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    // Stops when inicio reaches the end. Empty text gives no lines, and a final LF adds no empty
    // line, while "a\n\nb" gives a, an empty line, then b.
    while (inicio < texto.size())
    {
        std::size_t fin = texto.find('\n', inicio);
        const bool ultima = fin == std::string_view::npos;
        if (ultima)
        {
            fin = texto.size();
        }
        std::string_view linea = texto.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r')
        {
            linea.remove_suffix(1);
        }
        lineas.emplace_back(linea);
        inicio = fin + 1;
    }
    return lineas;
}

std::string LeerArchivoTexto(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
    {
        throw TExcepcion("No se pudo abrir el archivo " + ruta);
    }
    std::ostringstream contenido;
    contenido << f.rdbuf();
    if (f.bad())
    {
        throw TExcepcion("No se pudo leer el archivo " + ruta);
    }
    return DecodificarTexto(std::move(contenido).str());
}

std::vector<std::string> LeerLineasTexto(const std::string& ruta)
{
    return DividirLineas(LeerArchivoTexto(ruta));
}

namespace
{
// Lo pendiente se vuelca al archivo al pasar de este tamaño.
constexpr std::size_t kBloqueEscritura = 1 << 20;
} // namespace

TEscritorTextoSeguro::TEscritorTextoSeguro(std::string ruta_)
    : ruta(std::move(ruta_))
{
    namespace fs = std::filesystem;
    const fs::path destino(ruta);
    std::random_device azar;
    // The temporary sits in the destination's folder, named after it plus .tmp and a number below
    // 1000000, so the final rename stays within that folder.
    temporal = (destino.parent_path()
                / (destino.filename().string() + ".tmp" + std::to_string(azar() % 1000000)))
                   .string();
    fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
    {
        Fallar("No se pudo crear el archivo temporal");
    }
}

TEscritorTextoSeguro::~TEscritorTextoSeguro()
{
    // Only the rename in Confirmar touches the destination, so an unconfirmed writer's file keeps
    // its previous content.
    if (!confirmado)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        std::error_code ec;
        std::filesystem::remove(temporal, ec);
    }
}

void TEscritorTextoSeguro::Fallar(const std::string& causa)
{
    if (fd >= 0)
    {
        ::close(fd);
        fd = -1;
    }
    std::error_code ec;
    std::filesystem::remove(temporal, ec);
    throw TExcepcion("No se pudo escribir el archivo " + ruta + "\n" + causa);
}

void TEscritorTextoSeguro::EscribirTodo(std::string_view bytes)
{
    std::size_t escrito = 0;
    while (escrito < bytes.size())
    {
        // write may accept fewer bytes than asked, so the loop resumes from the offset reached; a
        // return of zero or less counts as failure.
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n <= 0)
        {
            Fallar("Fallo al escribir los datos");
        }
        escrito += static_cast<std::size_t>(n);
    }
}

void TEscritorTextoSeguro::Escribir(std::string_view texto)
{
    Asegurar(!confirmado && fd >= 0, "Escritura en un archivo ya confirmado", "Comun/ArchivoTexto");
    // Texts gather until they would reach 1 MiB. For example, 1048000 pending bytes plus 1000 new
    // ones reach 1048576, so the pending bytes are written out and the 1000 start a new buffer.
    if (pendiente.size() + texto.size() < kBloqueEscritura)
    {
        pendiente += texto;
        return;
    }
    // Un bloque lleno se vuelca; un texto grande va directo, sin copiarlo.
    EscribirTodo(pendiente);
    pendiente.clear();
    if (texto.size() >= kBloqueEscritura)
    {
        EscribirTodo(texto);
    }
    else
    {
        pendiente += texto;
    }
}

void TEscritorTextoSeguro::EscribirLinea(std::string_view linea)
{
    Escribir(linea);
    Escribir("\r\n");
}

void TEscritorTextoSeguro::Confirmar()
{
    Asegurar(!confirmado && fd >= 0, "Archivo ya confirmado", "Comun/ArchivoTexto");
    EscribirTodo(pendiente);
    pendiente.clear();
    const int cerrar = fd;
    // fd is cleared before syncing so that Fallar, which closes any open fd, does not close this
    // descriptor a second time.
    fd = -1;
    if (::fsync(cerrar) != 0)
    {
        ::close(cerrar);
        Fallar("Fallo al volcar los datos al disco");
    }
    if (::close(cerrar) != 0)
    {
        Fallar("Fallo al volcar los datos al disco");
    }
    std::error_code ec;
    // The rename comes only after the data is synced and closed, and confirmado is set last, so
    // any failure removes the temporary.
    std::filesystem::rename(temporal, ruta, ec);
    if (ec)
    {
        Fallar(ec.message());
    }
    confirmado = true;
}

void EscribirArchivoSeguro(const std::string& ruta, std::string_view contenido)
{
    TEscritorTextoSeguro archivo(ruta);
    archivo.Escribir(contenido);
    archivo.Confirmar();
}

void EscribirLineasTexto(const std::string& ruta, const std::vector<std::string>& lineas)
{
    // Each line, the last one included, ends in CR LF; an exception before Confirmar leaves the
    // destination untouched.
    TEscritorTextoSeguro archivo(ruta);
    for (const auto& l : lineas)
    {
        archivo.EscribirLinea(l);
    }
    archivo.Confirmar();
}
