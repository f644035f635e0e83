#pragma once

#include "Mapa/TExtension.h"

#include <vector>

class TGenericEcuacion;

// Muestras de una superficie en una rejilla de (nx + 1) × (ny + 1) nudos sobre
// un rectángulo: x = xmin + i·(xmax − xmin)/nx, y = ymin + j·(ymax − ymin)/ny.
// Se calcula una vez por cambio de datos y la comparten la superficie, las
// curvas de nivel y las vistas en 3D.
class TRejillaSuperficie
{
public:
    // Evalúa la ecuación (ya preparada) en cada nudo sobre su rectángulo; las
    // filas se reparten en dos hilos con los mismos números que en uno. Lanza
    // TExcepcion "[TRejillaSuperficie.Muestrear]" con un rectángulo no finito o
    // sin ancho o alto, intervalos fuera de 1..500 o una muestra no finita.
    static TRejillaSuperficie Muestrear(const TGenericEcuacion& ecuacion, int nx, int ny);

    // Rejilla con los valores dados por filas (j) de nx + 1 columnas (i); con
    // las mismas comprobaciones.
    TRejillaSuperficie(const TExtension& rectangulo, int nx, int ny, std::vector<double> valores);

    int GetNx() const { return nx; }

    int GetNy() const { return ny; }

    const TExtension& GetRectangulo() const { return rectangulo; }

    double X(int i) const;
    double Y(int j) const;

    double Valor(int i, int j) const
    {
        return valores[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx + 1)
                       + static_cast<std::size_t>(i)];
    }

    const std::vector<double>& GetValores() const { return valores; }

    double GetMinimo() const { return minimo; }

    double GetMaximo() const { return maximo; }

    // Interpolación bilineal entre los cuatro nudos de la celda del punto; fuera
    // del rectángulo, o con un punto no finito, NaN.
    double Interpolar(double x, double y) const;

    // Fracción del valor entre el mínimo y el máximo de la rejilla (0.5 si son
    // iguales: una superficie plana toma el color de la mitad).
    double Fraccion(double z) const;

    bool operator==(const TRejillaSuperficie&) const = default;

private:
    TExtension rectangulo;
    int nx = 1;
    int ny = 1;
    std::vector<double> valores; // por filas de y
    double minimo = 0.0;
    double maximo = 0.0;
};
