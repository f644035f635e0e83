#pragma once

#include "Nucleo/EstructuraVector.h"

#include <string>
#include <string_view>
#include <vector>

// Listas de unidades por magnitud, factores de conversión al SI, tabla de
// fluidos y utilidades de las listas de diámetros de diseño.
namespace Unidades
{
// Pa por metro de agua y su inverso, tal como los usan los programas.
inline constexpr double PASCALES_POR_METRO_AGUA = 9806.0;
inline constexpr double METROS_AGUA_POR_PASCAL = 0.000101978380583316;

// Lista de unidades de una magnitud ("Diámetro", "Longitud", "Presión",
// "Fluido", ...) en su orden de presentación. Lanza TErrorFluvanta si la
// magnitud no existe.
const std::vector<std::string>& Lista(std::string_view magnitud);

// Índice de la entrada que queda seleccionada al llenar la lista.
int IndiceInicial(std::string_view magnitud);

// Factor que lleva un valor en esa unidad al SI. Una unidad desconocida es un
// error de programación y lanza TErrorFluvanta.
double FactorASI(std::string_view unidad);

// valor × factor de la unidad.
double ConvertirASI(std::string_view unidad, double valor);

struct TFluido
{
    std::string nombre;
    double densidad;   // kg/m³
    double viscosidad; // Pa·s (dinámica)
};

// Los 22 fluidos de la lista, sin "Otro".
const std::vector<TFluido>& Fluidos();

// Fluido por nombre; nullptr para "Otro" o un nombre que no está.
const TFluido* BuscarFluido(std::string_view nombre);

inline constexpr std::string_view FLUIDO_OTRO = "Otro";

// Diámetros del programa (mm), 22 valores; las ventanas de diseño usan del
// segundo al último.
const EstructuraVector& DiametrosDelPrograma();

// Ordena de menor a mayor y convierte cada elemento al SI con la unidad.
EstructuraVector ordenarYConvertir(EstructuraVector lista, std::string_view unidad);

// Primer elemento >= x, o -1.0 si ninguno lo es.
double primerDiametroMayor(const EstructuraVector& lista, double x);

// Lanza TErrorFluvanta si la lista está vacía o tiene un diámetro que no es
// un número positivo.
void ValidarDiametros(const EstructuraVector& lista);
} // namespace Unidades
