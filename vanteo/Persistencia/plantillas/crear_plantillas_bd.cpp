// Herramienta de compilación: crea en la carpeta dada las plantillas vacías de
// las bases de datos, VanteoAcD.dll (SQLite) y VanteoIbD.dll (Firebird), con las
// funciones de creación de las propias bases de datos. Cada una se crea aparte y
// sustituye a la anterior sólo si salió bien.
#include "Comun/Excepciones.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"

#include <filesystem>
#include <iostream>

namespace
{
void Crear(const std::filesystem::path& carpeta,
           const std::string& nombre,
           void (*crear)(const std::string&))
{
    const auto destino = carpeta / nombre;
    const auto temporal = carpeta / (nombre + ".nueva");
    std::filesystem::remove(temporal);
    crear(temporal.string());
    std::filesystem::rename(temporal, destino);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "Uso: crear_plantillas_bd <carpeta>" << std::endl;
        return 2;
    }
    try
    {
        const std::filesystem::path carpeta(argv[1]);
        std::filesystem::create_directories(carpeta);
        Crear(carpeta, "VanteoAcD.dll", &TAccessConcreteDB::CrearBaseDeDatos);
        Crear(carpeta, "VanteoIbD.dll", &TInterBaseConcreteDB::CrearBaseDeDatos);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "crear_plantillas_bd: " << MensajeDe(e) << std::endl;
        return 1;
    }
}
