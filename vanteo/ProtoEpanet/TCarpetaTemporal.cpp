/*
 * Provides one process-wide temporary folder, created by mkdtemp under the system temporary
 * directory (or /tmp if that cannot be found). The folder is removed with its contents when the
 * static instance is destroyed at exit. Ruta joins a file name onto it.
 */
#include "ProtoEpanet/TCarpetaTemporal.h"

#include "Comun/Excepciones.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

TCarpetaTemporal& TCarpetaTemporal::GetInstance()
{
    static TCarpetaTemporal instancia;
    return instancia;
}

TCarpetaTemporal::TCarpetaTemporal()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
    {
        base = "/tmp";
    }
    std::string plantilla = (base / "vanteo-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer; the
    // copy provides one.
    std::vector<char> texto(plantilla.begin(), plantilla.end());
    texto.push_back('\0');
    if (mkdtemp(texto.data()) == nullptr)
    {
        throw TExcepcion("[TCarpetaTemporal] No se pudo crear la carpeta temporal en "
                         + base.string());
    }
    carpeta = texto.data();
}

TCarpetaTemporal::~TCarpetaTemporal()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(carpeta, error);
}

std::string TCarpetaTemporal::Ruta(const std::string& nombre) const
{
    return (std::filesystem::path(carpeta) / nombre).string();
}
