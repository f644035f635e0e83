#pragma once

#include "ResultadoEntrada.h"

#include <string_view>

// Entradas hostiles para el archivo de diámetros de Fluvanta: se escribe en
// una carpeta temporal privada del proceso y se lee como lo lee el programa;
// luego se agrega un grupo, se relee y se elimina.
namespace entradas_fluvanta
{
using TResultado = TResultadoEntrada;

TResultado ArchivoDiametros(std::string_view bytes);
} // namespace entradas_fluvanta
