#pragma once

#include "Comun/CanalesColor.h"

#include <functional>
#include <string>
#include <vector>

// Leyenda de una escala de colores del mapa: título con la variable en
// palabras y su unidad ("Nudos: Presión (m.c.a.)") y sus clases, de menor a
// mayor, cada una con su color y el valor de su límite.
struct TLeyendaMapa
{
    struct TClase
    {
        TColor color;
        std::string valor;
    };

    // Límites de clase repartidos en el rango.
    static constexpr int kClases = 5;

    std::string titulo;
    std::vector<TClase> clases;

    // La leyenda de un rango [minimo, maximo] coloreado por color(t), t de 0
    // (mínimo) a 1 (máximo), con los valores escritos por texto. Un rango sin
    // ancho (un solo valor) da una sola clase, del color de tUnico.
    static TLeyendaMapa Crear(const std::string& titulo,
                              double minimo,
                              double maximo,
                              const std::function<TColor(double)>& color,
                              const std::function<std::string(double)>& texto,
                              double tUnico);
};
