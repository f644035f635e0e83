#pragma once

#include "Mapa/TExtension.h"
#include "Mapa/TTransformacion.h"

#include <cstddef>

// Lo que muestra el mapa: la transformación del mundo a píxeles, el tamaño de
// la vista en píxeles (de 0 a ancho y de 0 a alto) y el nivel de detalle de las
// listas de dibujo.
//
// Nivel de detalle: cuando un grupo de elementos (nudos, tubos...) tiene más de
// umbralDetalle elementos visibles, los que en la vista miden menos de
// celdaDetalle píxeles de ancho y de alto (nudos siempre, tubos cortos) se
// reducen a uno por celda de celdaDetalle x celdaDetalle píxeles: el primero en
// el orden de su lista, en la celda del centro de su caja. Los elementos
// mayores se dibujan todos. Así una red de 300 000 nudos vista entera no pide
// más puntos de los que caben en la pantalla, y al acercarse (menos elementos
// visibles) todo vuelve a dibujarse.
struct TVista
{
    TTransformacion transformacion;
    double ancho = 0.0; // píxeles
    double alto = 0.0;  // píxeles
    std::size_t umbralDetalle = 20000;
    double celdaDetalle = 2.0; // píxeles

    // Tamaño y celda finitos y positivos, transformación invertible.
    bool EsValida() const;
    // Parte del mundo que cubre la vista, con el margen de redondeo de
    // TTransformacion::CajaMundo. Lanza TExcepcion si la vista no es válida.
    TExtension GetExtensionMundo() const;
};
