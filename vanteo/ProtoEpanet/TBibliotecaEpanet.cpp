/*
 * Loads the EPANET toolkit shared library with dlopen and fills a table of function pointers by
 * looking up, by name, each symbol the program uses. RutaPorOmision chooses the path. The
 * constructor loads the library and checks every symbol, and the destructor unloads it. A load
 * failure throws with the path and the loader's reason. Missing symbols throw with all their names
 * at once.
 */
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include "Comun/Excepciones.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace
{
// Casts the symbol found under nombre to the pointer type of destino. When the symbol is absent,
// destino is left as it was and the name is appended to faltan with comma separators. For example,
// if ENopenH and then ENrunH are missing, faltan becomes "ENopenH, ENrunH".
template <class F> void Cargar(void* manejador, const char* nombre, F& destino, std::string& faltan)
{
    void* simbolo = dlsym(manejador, nombre);
    if (simbolo == nullptr)
    {
        faltan += std::string(faltan.empty() ? "" : ", ") + nombre;
        return;
    }
    destino = reinterpret_cast<F>(simbolo);
}
} // namespace

std::string TBibliotecaEpanet::RutaPorOmision()
{
    // A set, non-empty environment variable wins over the executable's folder.
    if (const char* entorno = std::getenv(kVariableEntorno); entorno != nullptr && *entorno != '\0')
    {
        return entorno;
    }
    std::error_code error;
    const auto ejecutable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
    {
        // Without the executable's path, the bare name is returned, and dlopen then resolves it
        // through its usual library search path.
        return kNombre;
    }
    return (ejecutable.parent_path() / kNombre).string();
}

TBibliotecaEpanet::TBibliotecaEpanet(const std::string& ruta_)
    : ruta(ruta_)
{
    const std::string aviso = "No se pudo cargar la biblioteca de cálculo EPANET " + ruta
                              + ". Indique otra con la variable de entorno " + kVariableEntorno;
    // RTLD_NOW resolves every symbol at load time, so an incomplete library fails here rather than
    // on its first call.
    manejador = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (manejador == nullptr)
    {
        const char* causa = dlerror();
        throw TExcepcion(aviso + "\n" + (causa != nullptr ? causa : ""));
    }
    std::string faltan;
    Cargar(manejador, "ENopen", funciones.ENopen, faltan);
    Cargar(manejador, "ENclose", funciones.ENclose, faltan);
    Cargar(manejador, "ENsolveH", funciones.ENsolveH, faltan);
    Cargar(manejador, "ENopenH", funciones.ENopenH, faltan);
    Cargar(manejador, "ENinitH", funciones.ENinitH, faltan);
    Cargar(manejador, "ENrunH", funciones.ENrunH, faltan);
    Cargar(manejador, "ENnextH", funciones.ENnextH, faltan);
    Cargar(manejador, "ENgetnodevalue", funciones.ENgetnodevalue, faltan);
    Cargar(manejador, "ENgetlinkvalue", funciones.ENgetlinkvalue, faltan);
    Cargar(manejador, "ENsetlinkvalue", funciones.ENsetlinkvalue, faltan);
    Cargar(manejador, "ENgetpatternindex", funciones.ENgetpatternindex, faltan);
    Cargar(manejador, "ENgetpatternlen", funciones.ENgetpatternlen, faltan);
    Cargar(manejador, "ENgetpatternvalue", funciones.ENgetpatternvalue, faltan);
    Cargar(manejador, "ENgettimeparam", funciones.ENgettimeparam, faltan);
    if (!faltan.empty())
    {
        // A destructor does not run when its constructor throws, so the handle has to be released
        // before throwing.
        dlclose(manejador);
        manejador = nullptr;
        throw TExcepcion(aviso + "\nFaltan las funciones " + faltan);
    }
}

TBibliotecaEpanet::~TBibliotecaEpanet()
{
    if (manejador != nullptr)
    {
        dlclose(manejador);
    }
}
