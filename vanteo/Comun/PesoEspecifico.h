#pragma once

// Peso específico del agua, N/m³: los pascales de un metro de columna de agua.
// Es fijo (no sigue a la gravedad ni a la temperatura): presión = (carga −
// cota)·9806 en todo el cálculo y 1 M.C.A. = 9806 Pa en las unidades.
inline constexpr double kPesoEspecificoAgua = 9806.0;
