/*
 * Feeds hostile bytes to the Sarvel project and main-network readers and checks that whatever they
 * accept survives a save and reload. Each public entry writes the bytes under its own file name in
 * a private temp folder, then hands its reader to LeerGuardarReleer. That function reads into a
 * Riego, computes the submodules, captures the project lines and saves them as .sv2. It then
 * reopens the saved file and requires identical lines. BuscarEntrada maps a short name to one of
 * the entries.
 */
#include "EntradasSarvel.h"

#include "Archivos/ArchivoProyecto.h"
#include "Archivos/ArchivoRed.h"
#include "AyudasEntrada.h"
#include "CarpetaPrivada.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace entradas_sarvel
{
namespace
{
// One folder per process, created on first use and deleted at exit; every entry writes into it.
const fs::path& Carpeta()
{
    static const TCarpetaPrivada carpeta("sarvel_entradas");
    return carpeta.Ruta();
}

fs::path Escribir(const std::string& nombre, std::string_view bytes)
{
    return entradas_comun::EscribirEntrada(Carpeta(), nombre, bytes);
}

using entradas_comun::Intentar;

// Un número no finito escrito en una línea del proyecto.
bool TieneNoFinito(const std::vector<std::string>& lineas)
{
    for (const std::string& l : lineas)
    {
        std::string minus(l.size(), ' ');
        std::transform(l.begin(), l.end(), minus.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (minus.find("nan") != std::string::npos || minus.find("inf") != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Lee con `leer`, calcula los submódulos (su fallo es una respuesta válida),
// guarda como ".sv2" y vuelve a abrir: las líneas deben coincidir.
template <class FLeer>
TResultado LeerGuardarReleer(std::string_view bytes, const char* nombre, FLeer leer)
{
    TResultado r;
    const fs::path ruta = Escribir(nombre, bytes);
    Riego riego;
    // Any exception rejects the input with its message; running out of memory or a non-standard
    // exception also sets r.defecto.
    r.mensaje = Intentar([&] { riego = leer(ruta); }, r.defecto);
    r.aceptada = r.mensaje.empty();
    if (!r.aceptada)
    {
        return r;
    }
    std::string defecto;
    // The message from a std::exception here is discarded, so a failed submodule calculation is an
    // acceptable answer; only a memory or non-standard failure becomes a defect.
    Intentar([&] { riego.CalcularSubmodulos(); }, defecto);
    if (!defecto.empty())
    {
        r.defecto = defecto;
        return r;
    }
    std::vector<std::string> antes;
    const fs::path escrito = Carpeta() / "escrito.sv2";
    // The lines are captured before saving and are the reference for the comparison after
    // rereading.
    const std::string fallo = Intentar(
        [&]
        {
            antes = ArchivoProyecto::Lineas(riego);
            ArchivoProyecto::Guardar(riego, escrito);
        },
        r.defecto);
    // A defect already set by Intentar takes precedence; otherwise an ordinary failure to save an
    // accepted project becomes the defect, carrying its message.
    if (r.defecto.empty() && !fallo.empty())
    {
        r.defecto = "No se pudo guardar el proyecto leído:\n" + fallo;
    }
    if (!r.defecto.empty())
    {
        return r;
    }
    // The check runs on the lines captured from the read project, so a non-finite number that
    // reaches the saved text is reported here.
    if (TieneNoFinito(antes))
    {
        r.defecto = "El proyecto guardado tiene un valor no finito";
        return r;
    }
    std::vector<std::string> despues;
    const std::string relectura = Intentar(
        [&]
        {
            Riego otro = ArchivoProyecto::Abrir(escrito);
            despues = ArchivoProyecto::Lineas(otro);
        },
        r.defecto);
    // A failed reread is reported first; the lines are compared only when the reread succeeded and
    // no other defect was set.
    if (r.defecto.empty() && !relectura.empty())
    {
        r.defecto = "No se pudo leer el proyecto guardado por el programa:\n" + relectura;
    }
    else if (r.defecto.empty() && antes != despues)
    {
        r.defecto = "El proyecto guardado no se lee igual que el original";
    }
    return r;
}
} // namespace

TResultado ProyectoSvl(std::string_view bytes)
{
    return LeerGuardarReleer(bytes, "entrada.svl",
                             [](const fs::path& p) { return ArchivoProyecto::Abrir(p); });
}

TResultado ProyectoSv2(std::string_view bytes)
{
    // Uses the same reader as ProyectoSvl; only the name of the written input file differs.
    return LeerGuardarReleer(bytes, "entrada.sv2",
                             [](const fs::path& p) { return ArchivoProyecto::Abrir(p); });
}

TResultado ProyectoVersion1(std::string_view bytes)
{
    return LeerGuardarReleer(bytes, "entrada-v1.txt",
                             [](const fs::path& p)
                             { return ArchivoProyecto::ImportarVersion1(p); });
}

TResultado RedPrincipal(std::string_view bytes)
{
    return LeerGuardarReleer(bytes, "red.txt",
                             [](const fs::path& p) { return ArchivoRed::Importar(p); });
}

TEntrada BuscarEntrada(std::string_view nombre)
{
    struct TPar
    {
        std::string_view nombre;
        TEntrada entrada;
    };

    // Lookup is an exact, linear match over these four names, and an unknown name yields nullptr.
    static constexpr std::array<TPar, 4> kEntradas{{{"svl", ProyectoSvl},
                                                    {"sv2", ProyectoSv2},
                                                    {"sarvel1", ProyectoVersion1},
                                                    {"red_sarvel", RedPrincipal}}};
    for (const auto& [n, e] : kEntradas)
    {
        if (n == nombre)
        {
            return e;
        }
    }
    return nullptr;
}
} // namespace entradas_sarvel
