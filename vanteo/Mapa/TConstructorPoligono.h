#pragma once

#include "Mapa/TPoligono.h"

#include <optional>
#include <vector>

// Polígono que se dibuja con clics en el mapa: cada clic es un vértice; con
// al menos cuatro, un clic a menos de 10 unidades del mapa del primero lo
// cierra: se añade un último vértice en la posición del primero, se forma el
// polígono y la lista queda vacía para el siguiente.
class TConstructorPoligono
{
public:
    static constexpr double kDistanciaCierre = 10.0;
    static constexpr int kMinVertices = 4;

    // El polígono cuando el clic lo cierra. Un clic no finito lanza TExcepcion
    // "No se pudo agregar el vértice" y no cambia nada.
    std::optional<TPoligono> Agregar(double x, double y);

    const std::vector<TVerticeVO>& GetVertices() const { return vertices; }

    // Abandona el polígono en curso.
    void Vaciar() { vertices.clear(); }

private:
    std::vector<TVerticeVO> vertices;
    long long consecutivo = 0;
};
