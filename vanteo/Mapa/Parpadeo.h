#pragma once

#include <cstdint>

// Regla del marcador que parpadea en el mapa: con t los segundos enteros desde
// que empezó, el punto se ve cuando t es múltiplo del periodo (en segundos
// enteros, 2 por omisión). Un tiempo negativo cuenta como 0 y un periodo menor
// que 1 como 1 (siempre visible).
bool MarcadorVisible(std::int64_t milisegundosDesdeInicio, int periodo = 2);
