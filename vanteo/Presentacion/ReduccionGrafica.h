#pragma once

#include "Presentacion/TTablaResultados.h"

#include <vector>

// Reduce una línea de muchos puntos a lo que se ve en un ancho de "columnas"
// píxeles sobre [xMin, xMax]: de cada tramo de puntos seguidos que caen en la
// misma columna quedan el primero, el de menor y el de mayor y, el último, en
// su orden. La línea dibujada cubre los mismos píxeles. Con columnas < 1 o un
// rango sin ancho, los puntos quedan como están.
std::vector<TPuntoGrafica> ReducirPorColumnas(const std::vector<TPuntoGrafica>& puntos,
                                              double xMin,
                                              double xMax,
                                              int columnas);
