#pragma once

#include "Mapa/TExtension.h"

#include <vector>

// Punto de datos de una superficie: posición en el plano y valor.
struct TPuntoDato
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    bool operator==(const TPuntoDato&) const = default;
};

// Interpolador de una superficie z(x, y) a partir de n puntos de datos, con el
// rectángulo sobre el que se dibuja (de −∞ a +∞ en los dos ejes hasta que se
// fija). Preparar hace el trabajo previo a las evaluaciones (una sola vez);
// después Evaluar es constante y se puede llamar desde varios hilos a la vez.
class TGenericEcuacion
{
public:
    // Lanza TExcepcion "[TGenericEcuacion]" sin puntos o con un punto no finito.
    explicit TGenericEcuacion(std::vector<TPuntoDato> puntos);
    virtual ~TGenericEcuacion() = default;
    TGenericEcuacion(const TGenericEcuacion&) = delete;
    TGenericEcuacion& operator=(const TGenericEcuacion&) = delete;

    const std::vector<TPuntoDato>& GetPuntos() const { return puntos; }

    const TExtension& GetRectangulo() const { return rectangulo; }

    void SetRectangulo(const TExtension& r) { rectangulo = r; }

    virtual void Preparar() {}

    // Valor interpolado en (x, y); el orden de los argumentos es (y, x).
    virtual double Evaluar(double y, double x) const = 0;

private:
    std::vector<TPuntoDato> puntos;
    TExtension rectangulo;
};
