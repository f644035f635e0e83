#pragma once

#include "Mapa/TExtension.h"
#include "Mapa/TVerticeVO.h"

#include <vector>

// Polígono de una zona del mapa: sus vértices en el orden en que se dibujaron
// (el último repite el primero cuando se cerró en el mapa) y su rectángulo.
class TPoligono
{
public:
    // Lanza TExcepcion "[TPoligono]" con menos de tres vértices o uno no finito.
    explicit TPoligono(std::vector<TVerticeVO> vertices);

    const std::vector<TVerticeVO>& GetVertices() const { return vertices; }

    const TExtension& GetRectangulo() const { return rectangulo; }

    // "Metodo_Radiacion": fuera del rectángulo, fuera; si no, la suma de los
    // ángulos con signo que barre el punto de un vértice al siguiente (cada
    // diferencia en (−π, π], la cadena cerrada) vale ±2π dentro: el punto está
    // dentro cuando su magnitud queda a menos de 0.1 de 2π.
    bool Contiene(double x, double y) const;

private:
    std::vector<TVerticeVO> vertices;
    TExtension rectangulo;
};
