/*
 * Blink visibility from elapsed milliseconds, truncated to whole seconds before testing the
 * period.
 */
#include "Mapa/Parpadeo.h"

#include <algorithm>

bool MarcadorVisible(std::int64_t milisegundosDesdeInicio, int periodo)
{
    const std::int64_t segundos = std::max<std::int64_t>(milisegundosDesdeInicio, 0) / 1000;
    return segundos % std::max(periodo, 1) == 0;
}
