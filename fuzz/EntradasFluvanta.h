#pragma once

#include <string>
#include <string_view>

// Entradas hostiles para el archivo de diámetros de Fluvanta: se escribe en
// una carpeta temporal privada del proceso y se lee como lo lee el programa;
// luego se agrega un grupo, se relee y se elimina.
namespace entradas_fluvanta
{
struct TResultado
{
    bool aceptada = false;
    std::string mensaje;
    // Valor no finito leído, o un archivo escrito por el programa que luego
    // no se lee igual. Vacío si no hay.
    std::string defecto;
};

TResultado ArchivoDiametros(std::string_view bytes);
} // namespace entradas_fluvanta
