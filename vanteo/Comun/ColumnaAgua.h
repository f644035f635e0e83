#pragma once

// Pascales de un metro de columna de agua (N/m³). Es fijo (no sigue a la
// gravedad ni a la temperatura): presión = (carga − cota)·9806 en todo el
// cálculo y 1 M.C.A. = 9806 Pa en las unidades.
inline constexpr double kPascalesPorMetroAgua = 9806.0;
