#pragma once

#include "Comun/TItem.h"

#include <string>
#include <vector>

// Curva de puntos (x, y) en orden de alta; la usan las válvulas de regulación
// para el coeficiente de pérdidas según la apertura.
class TCurva : public TItem
{
public:
    using TItem::TItem;

    // Curva compartida "CONSTANTE": una válvula con ella ignora su apertura.
    static TCurva& Constante();

    void AgregarPunto(const std::string& id, double x, double y);

    void LimpiarPuntos() { puntos.clear(); }

    int NumeroPuntos() const { return static_cast<int>(puntos.size()); }

    // Posiciones desde 1; fuera de rango, AssertionException.
    void GetPunto(int i, double& x, double& y) const;
    double GetX(int i) const;
    double GetY(int i) const;
    // Interpolación lineal entre puntos consecutivos (en cualquier orden de x);
    // por debajo del primer x da el primer y, por encima del último el último y.
    // Una curva sin puntos da 0.
    double Interpolar(double x) const;

private:
    struct Punto
    {
        std::string id;
        double x;
        double y;
    };

    std::vector<Punto> puntos;
};
