#pragma once

#include "Dibujo/TListaDibujo.h"

// Paso puro de coordenadas del mundo a píxeles: la extensión cabe en el
// área con un margen y la misma escala en los dos ejes (y hacia arriba); el
// acercamiento y el desplazamiento se aplican encima.
class TTransformacion
{
public:
    TTransformacion() = default;

    TTransformacion(const TExtension& extension, int ancho, int alto, int margen = 20);

    double Px(double x) const { return cx_ + (x - mx_) * escala_; }

    double Py(double y) const { return cy_ - (y - my_) * escala_; }

    double MundoX(double px) const { return mx_ + (px - cx_) / escala_; }

    double MundoY(double py) const { return my_ - (py - cy_) / escala_; }

    double Escala() const { return escala_; }

    // Acerca (factor > 1) o aleja dejando fijo el píxel dado.
    void Zoom(double factor, double px, double py);

    // Desplaza el dibujo en píxeles.
    void Mover(double dx, double dy);

private:
    double mx_ = 0.0; // centro del mundo
    double my_ = 0.0;
    double cx_ = 0.0; // centro en píxeles
    double cy_ = 0.0;
    double escala_ = 1.0; // píxeles por unidad del mundo
};
