#pragma once

#include "Mapa/TExtension.h"

#include <optional>

// Punto en coordenadas de la vista (píxeles).
struct TPuntoVista
{
    double x = 0.0;
    double y = 0.0;
};

// Transformación de coordenadas del mundo (la red) a coordenadas de la vista,
// afín por eje: vista = mundo · escala + desplazamiento. Es la única conversión
// entre metros (o la unidad que muestre el mapa) y píxeles: las búsquedas, la
// lista de dibujo y la vista la comparten.
struct TTransformacion
{
    double escalaX = 1.0;
    double escalaY = 1.0;
    double desplazamientoX = 0.0;
    double desplazamientoY = 0.0;

    double VistaX(double x) const { return x * escalaX + desplazamientoX; }

    double VistaY(double y) const { return y * escalaY + desplazamientoY; }

    TPuntoVista AVista(double x, double y) const { return {VistaX(x), VistaY(y)}; }

    // Inversa: (vista - desplazamiento) / escala; sólo con EsInvertible.
    double MundoX(double v) const { return (v - desplazamientoX) / escalaX; }

    double MundoY(double v) const { return (v - desplazamientoY) / escalaY; }

    TPuntoVista AMundo(TPuntoVista v) const { return {MundoX(v.x), MundoY(v.y)}; }

    // Escalas finitas y no nulas, desplazamientos finitos.
    bool EsInvertible() const;

    // Caja del mundo que contiene todo punto cuya imagen cae, en cada eje, a no
    // más de radioX y radioY píxeles del centro, ensanchada en un margen
    // relativo de 1e-9 para cubrir el redondeo: una prueba exacta en la vista
    // sobre los elementos de la caja no pierde ninguno. Sin valor cuando no se
    // puede formar (transformación no invertible, centro o radios no finitos);
    // un radio negativo da la caja vacía.
    std::optional<TExtension> CajaMundo(TPuntoVista centro, double radioX, double radioY) const;

    // Muestra la extensión entera en una vista de ancho x alto píxeles: la misma
    // escala en los dos ejes, la y hacia arriba (la fila 0 de píxeles arriba),
    // la extensión centrada y al menos margen píxeles libres a cada lado. Un eje
    // de tamaño nulo toma la escala del otro; si los dos lo son (un solo punto),
    // se muestra un cuadrado de lado 1 alrededor del punto. Lanza TExcepcion con
    // una extensión no finita o vacía, un tamaño no positivo o un margen que no
    // deja sitio.
    static TTransformacion
    Ajustar(const TExtension& extension, double ancho, double alto, double margen = 0.0);

    // Desde la medida de un eje de la vista: a y b son los valores del eje en
    // los píxeles 100 y 1000; escala = 900 / (b - a), desplazamiento =
    // 1000 - b · escala. Lanza TExcepcion si a y b no son finitos y distintos.
    static TTransformacion DesdeMedida(double aX, double bX, double aY, double bY);
};
