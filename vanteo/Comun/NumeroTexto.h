#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversión entre números y texto independiente del locale del proceso.
//
// Escritura: forma general con hasta 15 cifras significativas, sin ceros
// sobrantes; notación "E" cuando el valor es menor que 1E-5 o tiene más de 15
// cifras enteras ("1.5E-6", "2E20"). Un valor no finito no se escribe: lanza.
std::string FormatearNumero(double valor, char separador = '.');

// Lectura: el texto entero (sin espacios alrededor) debe ser un número finito;
// acepta "." o "," como separador decimal y exponente "E"/"e".
std::optional<double> IntentarLeerNumero(std::string_view texto);
// Como IntentarLeerNumero, pero lanza TExcepcion con un mensaje en español.
double LeerNumero(std::string_view texto);

std::optional<long long> IntentarLeerEntero(std::string_view texto);
long long LeerEntero(std::string_view texto);

// Quita espacios y tabuladores de ambos extremos.
std::string_view Recortar(std::string_view texto);
