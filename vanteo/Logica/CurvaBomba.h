#pragma once

#include <span>
#include <utility>

// Forma de la curva cabeza–caudal de una bomba (TBomba::TFormaCurva).
enum class TFormaCurvaBomba
{
    Parabola, // la de tres puntos de siempre
    Potencial,
    Tramos
};

// Lo que la altura de la curva de una bomba y su recta tangente necesitan,
// sin la bomba: TBomba lo arma sobre sus campos y el solucionador lo copia una
// vez por cálculo, de modo que las dos evalúan la curva con el mismo código.
// Los puntos no son suyos: los guarda quien la arma.
struct TCurvaBomba
{
    TFormaCurvaBomba forma = TFormaCurvaBomba::Parabola;
    double velocidad = 1.0; // relativa
    // Parábola del cálculo (a la velocidad nominal, la que se usa tal cual) y
    // la ajustada a la velocidad nominal.
    double alpha = 0.0, beta = 0.0, gamma = 0.0;
    double alphaNominal = 0.0, betaNominal = 0.0, gammaNominal = 0.0;
    double coefA = 0.0, coefB = 0.0, coefC = 0.0;      // forma potencial
    std::span<const std::pair<double, double>> puntos; // (Q m³/s, H m), los de la forma

    // Altura de la curva a la velocidad dada al caudal q (m³/s).
    double Altura(double q) const;
    // Recta tangente (alpha = 0) con las formas potencial y por tramos; la
    // parábola a la velocidad dada (a la nominal, alpha, beta y gamma tal cual).
    void Tangente(double q, double& a, double& b, double& g) const;
};
