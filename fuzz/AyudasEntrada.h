#pragma once

#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

// Lo que comparten las entradas de prueba de los lectores de la suite.
namespace entradas_comun
{
// Escribe los bytes de la entrada en la carpeta dada con el nombre dado.
inline std::filesystem::path EscribirEntrada(const std::filesystem::path& carpeta,
                                             const std::string& nombre,
                                             std::string_view bytes)
{
    const std::filesystem::path ruta = carpeta / nombre;
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f)
    {
        throw std::runtime_error("No se pudo escribir la entrada en " + ruta.string());
    }
    return ruta;
}

// Ejecuta la operación; devuelve el mensaje de su fallo, vacío si terminó.
// Un fallo que no es un error de la aplicación (memoria agotada, excepción
// sin mensaje) deja la descripción en `defecto`.
template <class F> std::string Intentar(F&& operacion, std::string& defecto)
{
    try
    {
        operacion();
        return {};
    }
    catch (const std::bad_alloc&)
    {
        defecto = "Memoria agotada al leer la entrada";
        return defecto;
    }
    catch (const std::exception& e)
    {
        std::string texto = e.what();
        return texto.empty() ? std::string("Fallo sin mensaje") : texto;
    }
    catch (...)
    {
        defecto = "Excepción que no es de la aplicación";
        return defecto;
    }
}
} // namespace entradas_comun
