#pragma once

#include "Modelo/Lateral.h"

#include <vector>

// Submódulo de riego: un múltiple que nace en el regulador de presión (su
// origen) y los laterales que alimenta.
class SubModulo
{
public:
    SubModulo(double rugosidad, double diametro, double z, double y, double x);

    double X() const { return x_; } // m

    double Y() const { return y_; } // m

    double Z() const { return z_; } // m

    double Diametro() const { return diametro_; } // mm, del múltiple

    double Rugosidad() const { return rugosidad_; } // mm, del múltiple

    // Cambia el origen y el múltiple; los laterales se quedan.
    void SetDatos(double rugosidad, double diametro, double z, double y, double x);

    const std::vector<Lateral>& Laterales() const { return laterales_; }

    Lateral& GetLateral(int i);

    const Lateral& GetLateral(int i) const;

    int NumLaterales() const { return static_cast<int>(laterales_.size()); }

    int AddLateral(double rugosidad, double diametro, double z, double y, double x);

    void DelLateral(int i);

    void DelLaterales() { laterales_.clear(); }

    double Caudal() const { return caudal_; } // m³/s, a la entrada

    double Cabeza() const { return cabeza_; } // m, a la entrada

    double CabezaFinal() const { return cabezaFinal_; } // m, del último cálculo

    void SetResultado(double caudal, double cabeza);

    // Calcula el submódulo con la cabeza dada al final de su último lateral:
    // el último lateral con esa cabeza, los demás ajustados a la cabeza del
    // múltiple en su unión. Devuelve el índice del primer lateral cuyo ajuste
    // no converge, o -1. Sin laterales no hace nada.
    int Calcular(double cabezaFinal, const TEmisores& emisores);

    // Nodo de menor cabeza de presión (a igual cabeza, el último en el orden
    // de laterales y nodos): {lateral, nodo, cabeza}.
    struct TCritico
    {
        int lateral = -1;
        int nodo = -1;
        double cabeza = 0.0;
    };

    TCritico NodoCritico() const;

private:
    double x_;         // m
    double y_;         // m
    double z_;         // m
    double diametro_;  // mm
    double rugosidad_; // mm
    std::vector<Lateral> laterales_;
    double caudal_ = 0.0;      // m³/s
    double cabeza_ = 0.0;      // m
    double cabezaFinal_ = 0.0; // m
};
