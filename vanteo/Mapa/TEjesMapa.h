#pragma once

#include "Mapa/TExtension.h"
#include "Mapa/TTransformacion.h"

// Ejes del mapa de la ventana principal: el rango de cada eje, en la unidad de
// longitud que muestra el mapa, ocupa el área de dibujo, del 5 % al 95 % del
// ancho y del alto de la vista (la y hacia arriba). Los ejes son automáticos
// (el rango es el que les da quien dibuja: la extensión de la red) o manuales
// (tras un acercamiento, "Mantener Proporción" o unas coordenadas dadas).
//
// Un rango de ancho o alto nulo (una red en línea, un solo punto) se ensancha
// antes de usarse: al tamaño del otro eje, o a 1 unidad si los dos son nulos;
// así la transformación siempre es invertible.
class TEjesMapa
{
public:
    static constexpr double kInicioArea = 0.05;
    static constexpr double kFinArea = 0.95;

    // Vista de ancho x alto píxeles (como mínimo 1 x 1).
    void SetTamano(double ancho, double alto);

    double GetAncho() const { return ancho; }

    double GetAlto() const { return alto; }

    bool EsAutomatico() const { return automatico; }

    // Vuelve a los ejes automáticos con el rango dado (la extensión de la red).
    void SetAutomatico(const TExtension& rango);
    // Con ejes automáticos cambia el rango; con manuales no hace nada.
    void ActualizarAutomatico(const TExtension& rango);
    // Ejes manuales con el rango dado. Lanza "[TEjesMapa.SetRango]" si algún
    // valor no es finito o el mínimo no es menor que el máximo en algún eje.
    void SetRango(const TExtension& rango);

    const TExtension& GetRango() const { return rango; }

    // Área de dibujo en píxeles (x, y de la vista; la fila 0 arriba).
    TExtension GetAreaDibujo() const;
    // Del rango de los ejes a los píxeles de la vista.
    TTransformacion GetTransformacion() const;

    // Rectángulo de píxeles de "Aumentar": centrado en el clic, de medio ancho
    // ancho / 8 y medio alto alto / 8, redondeados al píxel; "Disminuir": de
    // medio ancho el ancho y medio alto el alto.
    TExtension RectanguloAumentar(TPuntoVista clic) const;
    TExtension RectanguloDisminuir(TPuntoVista clic) const;

    // Ejes manuales con la parte del mundo que muestra el rectángulo de píxeles
    // (las esquinas en cualquier orden). Un rectángulo sin área no cambia nada
    // y devuelve false. Con proporcion, las escalas quedan iguales después.
    bool Acercar(const TExtension& pixeles, bool proporcion);
    // Misma escala en los dos ejes: se ensancha el eje de menos unidades por
    // píxel hasta igualar la del otro, por igual a cada lado. Ejes manuales.
    void MantenerProporcion();
    // Desplaza lo que se ve dx, dy píxeles (hacia la derecha y hacia abajo).
    void Desplazar(double dx, double dy, bool proporcion);
    // Acerca (factor > 1) o aleja la vista alrededor del píxel dado, que sigue
    // mostrando el mismo punto del mundo.
    void Escalar(TPuntoVista centro, double factor, bool proporcion);

    // Rango con los ejes de tamaño nulo ensanchados (ver arriba); una
    // extensión vacía o no finita da (0, 0)-(1000, 1000).
    static TExtension Ensanchar(const TExtension& rango);

private:
    double ancho = 800.0;
    double alto = 600.0;
    bool automatico = true;
    TExtension rango{0.0, 1000.0, 0.0, 1000.0};
};
