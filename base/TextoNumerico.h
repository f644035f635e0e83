#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversión entre números y texto con un separador decimal dado (el de la
// configuración regional en las ventanas, "." en los archivos). Se apoya en
// std::to_chars y std::from_chars, que no dependen del locale de C.
namespace TextoNumerico
{
// Texto mostrado en lugar de un número que no es finito.
inline constexpr std::string_view NO_NUMERO = "??????";

// Lee un real solo si todo el texto (sin blancos a los lados) es un número
// finito escrito con el separador dado: signo opcional, dígitos, un separador,
// exponente opcional ("1,5E-6" con ","). No acepta "inf", "nan", hexadecimales
// ni prefijos ("1,5" con separador "." no es un número).
std::optional<double> TextoAReal(std::string_view texto, char separador);

// Como TextoAReal pero para los archivos: acepta "." y ",".
std::optional<double> TextoARealArchivo(std::string_view texto);

// Lee un entero solo si todo el texto es un entero (signo opcional, dígitos).
std::optional<long long> TextoAEntero(std::string_view texto);

// Escribe x con hasta 15 cifras significativas y sin ceros sobrantes:
// notación fija entre 1E-4 y 1E15, científica fuera ("1.5E-6", "1E20").
// Nunca escribe "-0"; un valor no finito se escribe "??????".
std::string RealATexto(double x, char separador);
} // namespace TextoNumerico
