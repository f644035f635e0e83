#pragma once

#include "Comun/CanalesColor.h"

#include <string>
#include <vector>

class TRejillaSuperficie;
struct TAjustesSuperficie;

// Punto de una curva de nivel, en las coordenadas de la rejilla (el mundo).
struct TPuntoCurva
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const TPuntoCurva&) const = default;
};

// Una poligonal de una curva de nivel: cerrada (el último punto repite el
// primero) o abierta, con sus extremos en el borde de la rejilla.
struct TCurvaNivel
{
    double nivel = 0.0;
    TColor color = 0;
    // El valor del nivel como texto, para rotular la curva donde quepa.
    std::string etiqueta;
    bool cerrada = false;
    std::vector<TPuntoCurva> puntos;
};

// Curvas de nivel de una rejilla por el método de los cuadrados: L niveles
// equiespaciados min + k·(max − min)/(L + 1), k = 1…L, cada uno con el color de
// la paleta de 10 pasos de su fracción k/(L + 1). En cada celda los cruces de
// un nivel van por interpolación lineal en los lados; en una celda de silla
// (dos esquinas opuestas por encima) decide la media de las cuatro esquinas.
// Los segmentos de un nivel se unen en poligonales por los lados que comparten.
class TCurvasNivel
{
public:
    // Los niveles de L curvas entre mínimo y máximo; ninguno si no hay
    // diferencia entre ellos (una superficie plana no tiene curvas).
    static std::vector<double> Niveles(double minimo, double maximo, int L);

    // Con los niveles, colores y rejilla de los ajustes (que se comprueban).
    static std::vector<TCurvaNivel> Calcular(const TRejillaSuperficie& rejilla,
                                             const TAjustesSuperficie& ajustes);

    // Las poligonales de un nivel.
    static std::vector<std::vector<TPuntoCurva>> Poligonales(const TRejillaSuperficie& rejilla,
                                                             double nivel);

    // Texto del nivel con los decimales que separan niveles vecinos
    // (espaciado entre niveles); sin ceros sobrantes.
    static std::string Etiqueta(double nivel, double espaciado);
};
