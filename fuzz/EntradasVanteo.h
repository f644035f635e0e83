#pragma once

#include "ResultadoEntrada.h"

#include <string_view>

// Entradas hostiles para los lectores de Vanteo. Cada función pasa unos bytes
// por el mismo camino que sigue un usuario: escribe el archivo en una carpeta
// temporal privada del proceso y lo abre con una fachada propia, calcula,
// guarda y vuelve a leer lo guardado. Un fallo con mensaje es una respuesta
// válida a una entrada mala; un defecto del lector (lo guardado no se vuelve a
// leer, un resultado no finito) queda en `defecto`.
namespace entradas
{
using TResultado = TResultadoEntrada;

// Archivo .inp: importar, cálculo estático, exportar e importar lo exportado.
TResultado ArchivoINP(std::string_view bytes);
// Archivo .vnt: abrir, cálculo estático, guardar y abrir lo guardado.
TResultado ArchivoVNT(std::string_view bytes);
// Almacén de tablas de texto solo: leer, recorrer, guardar y releer igual.
TResultado TablasTexto(std::string_view bytes);
// Una línea de guion sobre una fachada nueva.
TResultado LineaGuion(std::string_view bytes);
// Un guion entero sobre una fachada nueva. Los nombres de archivo quedan en la
// carpeta temporal: una entrada con "/" se descarta.
TResultado Guion(std::string_view bytes);

// Archivo de multiplicadores de un patrón: importar, evaluar el día entero,
// exportar e importar lo exportado.
TResultado ArchivoPatron(std::string_view bytes);
// Archivo de series medidas sobre una red pequeña (nudos 1 a 3): importar y
// recorrer cada serie.
TResultado ArchivoSeries(std::string_view bytes);
// Base de datos SQLite (papel Access) dañada: abrir, calcular, guardar en otra
// base y abrir lo guardado.
TResultado BaseAccess(std::string_view bytes);

// Base Firebird (papel InterBase) con filas hostiles: las tablas de un almacén
// de texto pasan tal cual a una base nueva, que se abre, se calcula, se guarda
// en otra base y se vuelve a abrir. El motor incrustado no se prueba con bytes
// sueltos: un archivo suyo dañado es cosa del motor; aquí se prueba lo que el
// lector hace con las filas que recibe.
TResultado BaseInterBase(std::string_view bytes);

// Los bytes de una base SQLite con la red del .inp dado, guardada por el
// programa (semillas y pruebas de la entrada anterior).
std::string BaseAccessDeMuestra(std::string_view inp);

using TEntrada = TResultado (*)(std::string_view);
// La entrada de nombre dado ("inp", "vnt", "tablas", "linea_guion", "guion",
// "patron", "series", "access", "interbase");
// nula si no existe.
TEntrada BuscarEntrada(std::string_view nombre);
} // namespace entradas
