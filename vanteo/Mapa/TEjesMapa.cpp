/*
 * Keeps the world range of the map axes and the view size, and derives from them the pixel drawing
 * area and the world-to-pixel transformation. Every zoom or pan (Acercar, Desplazar, Escalar)
 * builds a pixel rectangle, maps its corners back to the world through the current transformation
 * and makes that the new manual range; MantenerProporcion can then widen one axis. Ranges set from
 * outside pass through Ensanchar or the check in SetRango, and Acercar rejects rectangles without
 * area, so the range keeps a positive width and height.
 */
#include "Mapa/TEjesMapa.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>

void TEjesMapa::SetTamano(double ancho_, double alto_)
{
    // A non-finite size falls back to 1 and anything smaller is raised to 1, so the drawing area
    // never has zero width or height, and MantenerProporcion never divides by zero.
    ancho = std::isfinite(ancho_) ? std::max(1.0, ancho_) : 1.0;
    alto = std::isfinite(alto_) ? std::max(1.0, alto_) : 1.0;
}

TExtension TEjesMapa::Ensanchar(const TExtension& r)
{
    if (!r.EsFinita())
    {
        // An empty or NaN/infinite range gives the same range as the initial value of rango.
        return {0.0, 1000.0, 0.0, 1000.0};
    }
    TExtension e = r;
    const double w = e.Ancho();
    const double h = e.Alto();
    // Example: a single point (3, 4) becomes (2.5, 3.5)-(3.5, 4.5); a horizontal line from x = 0
    // to x = 10 at y = 2 gets height 10, from y = -3 to y = 7.
    if (w <= 0.0 && h <= 0.0)
    {
        e = {e.xMin - 0.5, e.xMax + 0.5, e.yMin - 0.5, e.yMax + 0.5};
    }
    else if (w <= 0.0)
    {
        e.xMin -= h / 2.0;
        e.xMax += h / 2.0;
    }
    else if (h <= 0.0)
    {
        e.yMin -= w / 2.0;
        e.yMax += w / 2.0;
    }
    return e;
}

void TEjesMapa::SetAutomatico(const TExtension& r)
{
    automatico = true;
    rango = Ensanchar(r);
}

void TEjesMapa::ActualizarAutomatico(const TExtension& r)
{
    if (automatico)
    {
        rango = Ensanchar(r);
    }
}

void TEjesMapa::SetRango(const TExtension& r)
{
    // The negated comparisons also reject NaN. Nothing changes before the check, so after a throw
    // the axes keep their previous range and mode.
    if (!r.EsFinita() || !(r.xMin < r.xMax) || !(r.yMin < r.yMax))
    {
        throw TExcepcion("[TEjesMapa.SetRango]:\nEl mínimo de cada eje debe ser menor que su "
                         "máximo");
    }
    automatico = false;
    rango = r;
}

TExtension TEjesMapa::GetAreaDibujo() const
{
    // Example: an 800 x 600 view gives x from 40 to 760 and y from 30 to 570.
    return {kInicioArea * ancho, kFinArea * ancho, kInicioArea * alto, kFinArea * alto};
}

TTransformacion TEjesMapa::GetTransformacion() const
{
    const TExtension area = GetAreaDibujo();
    TTransformacion t;
    // Example: x range 0..1000 in that 800-pixel view gives escalaX 0.72 and desplazamientoX 40,
    // so world x = 0 falls on pixel 40.
    t.escalaX = area.Ancho() / rango.Ancho();
    t.desplazamientoX = area.xMin - rango.xMin * t.escalaX;
    // La y del mundo crece hacia arriba y la de la vista hacia abajo.
    t.escalaY = -area.Alto() / rango.Alto();
    // With a negative escalaY, world yMin lands on area.yMax, the bottom edge of the drawing area.
    t.desplazamientoY = area.yMax - rango.yMin * t.escalaY;
    return t;
}

TExtension TEjesMapa::RectanguloAumentar(TPuntoVista c) const
{
    // Example: an 800 x 600 view gives half sizes of 100 and 75 pixels.
    const double mx = std::round(ancho / 8.0);
    const double my = std::round(alto / 8.0);
    return {c.x - mx, c.x + mx, c.y - my, c.y + my};
}

TExtension TEjesMapa::RectanguloDisminuir(TPuntoVista c) const
{
    // This rectangle is 2·ancho wide against a drawing area of 0.9·ancho, so Acercar with it
    // widens the shown world by about 2.22 times.
    return {c.x - ancho, c.x + ancho, c.y - alto, c.y + alto};
}

bool TEjesMapa::Acercar(const TExtension& p, bool proporcion)
{
    // All four corners are converted with the transformation of the old range; rango is replaced
    // only afterwards.
    const TTransformacion t = GetTransformacion();
    const double x1 = t.MundoX(p.xMin);
    const double x2 = t.MundoX(p.xMax);
    const double y1 = t.MundoY(p.yMin);
    const double y2 = t.MundoY(p.yMax);
    // min/max reorder the corners, because the negative y scale swaps them vertically and the
    // caller may pass them in any order.
    const TExtension nuevo{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    if (!nuevo.EsFinita() || !(nuevo.xMin < nuevo.xMax) || !(nuevo.yMin < nuevo.yMax))
    {
        return false;
    }
    automatico = false;
    rango = nuevo;
    if (proporcion)
    {
        MantenerProporcion();
    }
    return true;
}

void TEjesMapa::MantenerProporcion()
{
    automatico = false;
    const TExtension area = GetAreaDibujo();
    const double wp = area.Ancho();
    const double hp = area.Alto();
    const double rx = rango.Ancho() / wp;
    const double ry = rango.Alto() / hp;
    // Example: area 720 x 540 and range 1000 x 1000 give rx ≈ 1.389 and ry ≈ 1.852. x is widened
    // by d = (1.852·720 − 1000)/2 ≈ 166.7 on each side.
    if (ry > rx)
    {
        const double d = (ry * wp - rango.Ancho()) / 2.0;
        rango.xMin -= d;
        rango.xMax += d;
    }
    else if (ry < rx)
    {
        const double d = (rx * hp - rango.Alto()) / 2.0;
        rango.yMin -= d;
        rango.yMax += d;
    }
}

void TEjesMapa::Desplazar(double dx, double dy, bool proporcion)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
    {
        return;
    }
    const TExtension area = GetAreaDibujo();
    // The rectangle is moved against the shift, so the world that was at pixel area.xMin − dx
    // becomes the left edge. The content moves dx pixels to the right.
    Acercar({area.xMin - dx, area.xMax - dx, area.yMin - dy, area.yMax - dy}, proporcion);
}

void TEjesMapa::Escalar(TPuntoVista c, double factor, bool proporcion)
{
    // A zero, negative or non-finite factor, or a non-finite centre, leaves the axes unchanged.
    if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(c.x) || !std::isfinite(c.y))
    {
        return;
    }
    const TExtension a = GetAreaDibujo();
    // Each edge's distance to c is divided by factor. With factor 2 the pixel rectangle around c
    // halves, so c shows the same world point at twice the magnification.
    Acercar({c.x + (a.xMin - c.x) / factor, c.x + (a.xMax - c.x) / factor,
             c.y + (a.yMin - c.y) / factor, c.y + (a.yMax - c.y) / factor},
            proporcion);
}
