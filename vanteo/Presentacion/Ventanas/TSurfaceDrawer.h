#pragma once

#include <QImage>
#include <QSize>

class QPainter;
class TSuperficie;
struct TTransformacion;

// Pinta la superficie de una variable sobre el mapa: cada píxel que cae en el
// rectángulo de la rejilla toma el valor bilineal de las muestras, el color
// del degradado de tres colores de su fracción entre el mínimo y el máximo y
// la opacidad de la transparencia de los ajustes; fuera queda transparente.
// No muestrea ni decide nada: la rejilla y los ajustes vienen de TSuperficie y
// la posición, de la transformación del mapa (la misma de la lista de dibujo).
class TSurfaceDrawer
{
public:
    // Imagen de la vista entera (ancho × alto píxeles, fila 0 arriba).
    static QImage Imagen(const TSuperficie& superficie, const TTransformacion& t, QSize vista);

    // Sobre el dispositivo del pintor, en sus píxeles.
    static void Dibujar(QPainter& pintor, const TSuperficie& superficie, const TTransformacion& t);
};
