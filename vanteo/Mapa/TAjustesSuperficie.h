#pragma once

#include "Comun/CanalesColor.h"

// Ajustes de la superficie y de las curvas de nivel del mapa, con sus valores
// iniciales: 20 niveles, 25 × 25 intervalos, transparencia 40 (por ciento) y
// los colores del principio, la mitad y el final del intervalo de valores
// (rojo, amarillo y azul).
struct TAjustesSuperficie
{
    static constexpr int kMaxIntervalos = 500;
    static constexpr int kMaxNiveles = 200;
    // Pasos de la paleta de las curvas de nivel.
    static constexpr int kPasosPaleta = 10;

    int niveles = 20;
    int intervalosX = 25;
    int intervalosY = 25;
    int transparencia = 40;
    TColor colorInicio = 255;
    TColor colorMedio = 65535;
    TColor colorFin = 16711680;

    bool operator==(const TAjustesSuperficie&) const = default;

    // Lanza TExcepcion "[TAjustesSuperficie]" con intervalos fuera de
    // 1..kMaxIntervalos, niveles fuera de 1..kMaxNiveles o una transparencia
    // fuera de 0..100.
    void Comprobar() const;

    // Color de la fracción t (0 el mínimo, 1 el máximo) en el degradado de tres
    // colores; t se satura a [0, 1] y un NaN da el color del principio.
    TColor Color(double t) const;

    // Color del paso de la paleta de 10 de la fracción t: el degradado en
    // s / 9 con s = ⌊10·t⌋ (saturado a 0..9).
    TColor ColorPaleta(double t) const;

    // Opacidad de la superficie de 0 a 255.
    int Opacidad() const;
};
