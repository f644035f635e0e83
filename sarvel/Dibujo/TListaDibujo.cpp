/*
 * Stores segments and marks for drawing and grows a bounding box from their end points as each one
 * is added, so the extent is ready without a second pass.
 */
#include "Dibujo/TListaDibujo.h"

#include <algorithm>
#include <cmath>

void TExtension::Agregar(double x, double y)
{
    // A NaN or infinite coordinate is left out of the box but the item is still stored.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (vacia)
    {
        xmin = xmax = x;
        ymin = ymax = y;
        vacia = false;
        return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

void TListaDibujo::AgregarSegmento(const TSegmento& s)
{
    segmentos_.push_back(s);
    extension_.Agregar(s.x1, s.y1);
    extension_.Agregar(s.x2, s.y2);
}

void TListaDibujo::AgregarMarca(TMarca m)
{
    // The position is read before the mark is moved into the vector.
    extension_.Agregar(m.x, m.y);
    marcas_.push_back(std::move(m));
}

void TListaDibujo::Reservar(std::size_t segmentos, std::size_t marcas)
{
    segmentos_.reserve(segmentos);
    marcas_.reserve(marcas);
}
