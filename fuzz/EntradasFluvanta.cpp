/*
 * Runs hostile bytes through the diameters file reader and records the outcome in a TResultado.
 * The bytes are written as Diametros.txt in a private temp folder shared by the whole process, and
 * every group is read through TArchivoDiametros. A read error rejects the input. An accepted file
 * is a defect if it yields a non-finite value, or if adding a test group, reading it back and
 * removing it again changes the other groups.
 */
#include "EntradasFluvanta.h"

#include "CarpetaPrivada.h"
#include "Nucleo/TArchivoDiametros.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

namespace fs = std::filesystem;

namespace entradas_fluvanta
{
namespace
{
const fs::path& Carpeta()
{
    // The function-local static is created on the first call, reused by every later call and
    // deleted at program exit.
    static const TCarpetaPrivada carpeta("fluvanta_entradas");
    return carpeta.Ruta();
}

constexpr const char* kGrupoNuevo = "grupo agregado por la prueba";

// Returns false at the first NaN or infinity in any group; an empty list counts as finite.
bool Finitos(const GruposDiametros& grupos)
{
    for (const auto& g : grupos)
    {
        for (double v : g.valores)
        {
            if (!std::isfinite(v))
            {
                return false;
            }
        }
    }
    return true;
}

// Compares groups position by position, so the same groups in a different order count as
// different.
bool Iguales(const GruposDiametros& a, const GruposDiametros& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].valores != b[i].valores || a[i].unidades != b[i].unidades
            || a[i].nombre != b[i].nombre)
        {
            return false;
        }
    }
    return true;
}
} // namespace

TResultado ArchivoDiametros(std::string_view bytes)
{
    TResultado r;
    const fs::path ruta = Carpeta() / "Diametros.txt";
    {
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TArchivoDiametros archivo(ruta);
    std::vector<std::string> nombres;
    GruposDiametros antes;
    try
    {
        nombres = archivo.NombresGrupos();
        antes = archivo.LeerGrupos(nombres);
    }
    catch (const std::bad_alloc&)
    {
        r.defecto = "Memoria agotada al leer la entrada";
        return r;
    }
    catch (const std::exception& e)
    {
        r.mensaje = e.what();
        return r;
    }
    // Reading succeeded, so the input counts as accepted even if a later check records a defect.
    r.aceptada = true;
    if (!Finitos(antes))
    {
        r.defecto = "Diámetro no finito leído";
        return r;
    }
    // When the input already holds a group with the test name, the round trip is skipped so the
    // test group never clashes with one from the input.
    if (std::find(nombres.begin(), nombres.end(), kGrupoNuevo) != nombres.end())
    {
        return r;
    }
    // Agregar y quitar un grupo debe dejar los grupos leídos como estaban.
    try
    {
        archivo.GuardarGrupo({50.0, 100.0}, "Milímetros", kGrupoNuevo);
        const auto con = archivo.LeerGrupo(kGrupoNuevo);
        // Two values written as 50 and 100 must read back exactly, in the same order.
        if (con.valores != EstructuraVector{50.0, 100.0})
        {
            r.defecto = "El grupo agregado no se lee igual";
            return r;
        }
        archivo.EliminarGrupos({kGrupoNuevo});
        const auto despues = archivo.LeerGrupos(archivo.NombresGrupos());
        if (!Iguales(antes, despues))
        {
            r.defecto = "Agregar y quitar un grupo cambió los demás grupos";
        }
    }
    catch (const std::exception& e)
    {
        r.defecto =
            std::string("Un archivo aceptado no admite agregar y quitar un grupo:\n") + e.what();
    }
    return r;
}
} // namespace entradas_fluvanta
