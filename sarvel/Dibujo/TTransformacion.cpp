/*
 * Builds the world-to-pixel mapping from an extent and the window size, then changes it in place
 * for zoom and panning. The world centre (mx_, my_) and escala_ are the state read by Px, Py,
 * MundoX and MundoY.
 */
#include "Dibujo/TTransformacion.h"

#include <algorithm>
#include <cmath>

TTransformacion::TTransformacion(const TExtension& extension, int ancho, int alto, int margen)
{
    cx_ = ancho / 2.0;
    cy_ = alto / 2.0;
    if (extension.vacia)
        return;
    mx_ = (extension.xmin + extension.xmax) / 2.0;
    my_ = (extension.ymin + extension.ymax) / 2.0;
    const double dx = extension.xmax - extension.xmin;
    const double dy = extension.ymax - extension.ymin;
    // The usable area is kept at least 1 px so that a margin wider than the window cannot give a
    // zero or negative scale.
    const double utilX = std::max(1, ancho - 2 * margen);
    const double utilY = std::max(1, alto - 2 * margen);
    // Example: extent 100 × 50 in 240 × 240 with margin 20 gives 200 px each way and scale min(2,
    // 4) = 2. A single point takes scale 1 to avoid dividing by zero.
    if (dx <= 0.0 && dy <= 0.0)
        escala_ = 1.0;
    else if (dx <= 0.0)
        escala_ = utilY / dy;
    else if (dy <= 0.0)
        escala_ = utilX / dx;
    else
        escala_ = std::min(utilX / dx, utilY / dy);
}

void TTransformacion::Zoom(double factor, double px, double py)
{
    // The negated test also rejects NaN, which fails every comparison.
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    const double x = MundoX(px);
    const double y = MundoY(py);
    escala_ *= factor;
    // El punto (x, y) sigue bajo el píxel (px, py).
    mx_ = x - (px - cx_) / escala_;
    my_ = y + (py - cy_) / escala_;
}

void TTransformacion::Mover(double dx, double dy)
{
    mx_ -= dx / escala_;
    // The sign is opposite to x because pixel y grows downward.
    my_ += dy / escala_;
}
