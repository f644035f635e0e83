/*
 * Reading loads all bytes in binary mode and keeps them if EsUtf8 accepts them; otherwise it
 * converts them byte by byte from Windows-1252. It then splits at LF and drops a trailing CR.
 * Writing puts each line plus CR LF into a sibling ".tmp" file and renames it over the target only
 * once the stream reports success.
 */
#include "base/TextoArchivo.h"

#include "base/TErrorFluvanta.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace
{
// Puntos de código de 0x80..0x9F en Windows-1252 (0 = sin asignar).
constexpr std::array<char32_t, 32> CP1252_80_9F{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Handles one- to three-byte code points only, and the callers here pass at most 0xFFFD. For 0xED:
// 0xC0|3 gives 0xC3, then 0x80|0x2D gives 0xAD.
void AgregarUtf8(std::string& destino, char32_t c)
{
    if (c < 0x80)
    {
        destino.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        destino.push_back(static_cast<char>(0xC0 | (c >> 6)));
        destino.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        destino.push_back(static_cast<char>(0xE0 | (c >> 12)));
        destino.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        destino.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
} // namespace

namespace TextoArchivo
{
bool EsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t seguidos = 0;
        if (b < 0x80)
        {
            seguidos = 0;
        }
        else if (b >= 0xC2 && b <= 0xDF)
        {
            // Lead bytes 0xC0, 0xC1 and 0xF5 and up fall to the rejection below, as they never
            // start a valid sequence.
            seguidos = 1;
        }
        else if (b >= 0xE0 && b <= 0xEF)
        {
            seguidos = 2;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            seguidos = 3;
        }
        else
        {
            return false;
        }
        // A sequence cut off by the end of the text, such as a final 0xC3, makes the whole text
        // non-UTF-8.
        if (i + seguidos >= bytes.size())
        {
            return false;
        }
        for (std::size_t k = 1; k <= seguidos; ++k)
        {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
            {
                return false;
            }
        }
        i += seguidos + 1;
    }
    return true;
}

std::string Windows1252AUtf8(std::string_view bytes)
{
    std::string texto;
    texto.reserve(bytes.size() * 2);
    for (const char byte : bytes)
    {
        const auto b = static_cast<unsigned char>(byte);
        char32_t c = b;
        // Only 0x80..0x9F need the table; every other byte equals its own code point, and
        // unassigned slots become U+FFFD.
        if (b >= 0x80 && b <= 0x9F)
        {
            c = CP1252_80_9F[b - 0x80];
            if (c == 0)
            {
                c = 0xFFFD;
            }
        }
        AgregarUtf8(texto, c);
    }
    return texto;
}

std::vector<std::string> LeerLineas(const std::filesystem::path& ruta)
{
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo)
    {
        throw TErrorFluvanta("No se puede abrir el archivo " + ruta.string());
    }
    // CR bytes survive binary mode and are removed line by line below; getline leaves no extra
    // empty line after a final LF.
    std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
    if (!EsUtf8(bytes))
    {
        bytes = Windows1252AUtf8(bytes);
    }
    std::vector<std::string> lineas;
    std::istringstream flujo(bytes);
    for (std::string linea; std::getline(flujo, linea);)
    {
        if (!linea.empty() && linea.back() == '\r')
        {
            linea.pop_back();
        }
        lineas.push_back(std::move(linea));
    }
    return lineas;
}

void EscribirLineas(const std::filesystem::path& ruta, const std::vector<std::string>& lineas)
{
    std::filesystem::path temporal = ruta;
    // The temporary file sits beside the target, named with the extra ".tmp" suffix.
    temporal += ".tmp";
    {
        std::ofstream archivo(temporal, std::ios::binary | std::ios::trunc);
        if (!archivo)
        {
            throw TErrorFluvanta("No se puede escribir el archivo " + ruta.string());
        }
        for (const auto& linea : lineas)
        {
            archivo << linea << "\r\n";
        }
        archivo.flush();
        // Checking after the flush catches a failed write before the rename could replace the
        // existing file.
        if (!archivo)
        {
            std::error_code ignorado;
            std::filesystem::remove(temporal, ignorado);
            throw TErrorFluvanta("No se puede escribir el archivo " + ruta.string());
        }
    }
    // Leaving the block above has closed the stream, so all bytes are in the temporary file when
    // it is renamed.
    std::error_code error;
    std::filesystem::rename(temporal, ruta, error);
    if (error)
    {
        std::filesystem::remove(temporal, error);
        throw TErrorFluvanta("No se puede escribir el archivo " + ruta.string());
    }
}
} // namespace TextoArchivo
