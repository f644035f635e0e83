#pragma once

#include <string>

// Ecuaciones 2.3 y 2.6 de una tubería simple, comprobación de una tubería y
// factor de fricción por Newton y Newton-Raphson (SI, 2g = 19.612 m/s²).
namespace UntHydraulicUtils
{
// Ecuación 2.3: velocidad (m/s) con la que se pierde hf por fricción.
// false si hay un fallo aritmético (hf <= 0, logaritmo no positivo, ...).
bool velocidadEc23(double& V, double rho, double mu, double ks, double L, double hf, double D);

// Ecuación 2.6: V = √((H - z2 - hf)·2g/km). false si km = 0 o el radicando
// es negativo.
bool velocidadEc26(double& V, double km, double hf, double z2, double H);

// Resultado de una iteración del factor de fricción.
struct TFactorIterado
{
    double f = 0.0;
    int iteraciones = 0;
    std::string mensaje; // vacío si tuvo éxito
};

// Sustitución sucesiva de Colebrook-White en f desde f0, hasta que dos
// valores difieran menos de 10^-decimales. Re en (0, 2100] da 64/Re y 0
// iteraciones. La cuenta incluye la última pasada. Lanza TErrorAritmetico si
// la fórmula sale de su dominio.
TFactorIterado factorFriccionNewton(int decimales, double f0, double Re, double ks, double D);

// Newton-Raphson sobre x = 1/√f desde x = 1/√f0; mismas reglas que la anterior.
TFactorIterado
factorFriccionNewtonRaphson(int decimales, double f0, double Re, double ks, double D);

// Re = D·(Q/(πD²/4))/ν. Lanza TErrorAritmetico con D o ν nulos.
double numeroReynolds(double D, double Q, double nu);

// Resultado de la comprobación de una tubería.
struct TComprobacionTuberia
{
    double Q = 0.0;  // m³/s
    double V = 0.0;  // m/s
    double A = 0.0;  // m²
    double hf = 0.0; // m
    double hm = 0.0; // m
    int iteraciones = 0;
    std::string mensaje; // vacío si tuvo éxito
};

inline constexpr double PRECISION_COMPROBACION = 1e-7; // m

// Caudal de una tubería entre la cabeza H y la de llegada z2 (m): busca hf
// con hf + hm(hf) = H - z2 por pasos decimales. Tope de pasadas y control
// de que el paso no se pierda por redondeo.
TComprobacionTuberia comprobarTuberia(
    double z2, double km, double ks, double L, double D, double rho, double mu, double H);
} // namespace UntHydraulicUtils
