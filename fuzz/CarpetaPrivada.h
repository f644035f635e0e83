/*
 * Creates a uniquely named directory under the system temp directory with mkdtemp and keeps its
 * path. On destruction it removes the directory and everything in it, ignoring errors. Copying is
 * disabled so that only one owner deletes the folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

// Carpeta temporal privada del proceso (mkdtemp), borrada con todo su
// contenido al destruirse.
class TCarpetaPrivada
{
public:
    explicit TCarpetaPrivada(const std::string& prefijo)
    {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / (prefijo + "_XXXXXX")).string();
        // mkdtemp overwrites the six X's in place, so after success plantilla holds the real
        // directory name.
        if (::mkdtemp(plantilla.data()) == nullptr)
        {
            throw std::runtime_error("No se pudo crear la carpeta temporal " + plantilla);
        }
        ruta = plantilla;
    }

    ~TCarpetaPrivada()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(ruta, ec);
    }

    TCarpetaPrivada(const TCarpetaPrivada&) = delete;
    TCarpetaPrivada& operator=(const TCarpetaPrivada&) = delete;

    const std::filesystem::path& Ruta() const { return ruta; }

private:
    std::filesystem::path ruta;
};
