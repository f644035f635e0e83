#pragma once

#include "Comun/CanalesColor.h"

#include <QColor>

#include <cstdint>

// La única conversión entre los colores del programa (rojo + 256·verde +
// 65536·azul) y QColor; la usan el mapa, la ventana de grupos y la página de
// escalas de colores. Los canales se enmascaran sin signo (CanalesDeColor): un
// número negativo o demasiado grande de un archivo da un color válido.
QColor ColorAQColor(std::int64_t color);

// Color del programa de un QColor (opaco; el canal alfa se descarta).
TColor QColorAColor(const QColor& color);
