#pragma once

#include <array>

// Fórmulas de tubería de Sarvel (SI: m, s, m³/s; ν en m²/s). Variante propia
// de las de Fluvanta: 2g = 19.62 en todas y sin fórmula de transición entre
// Re 2000 y 4000.
namespace HidraUtils
{
inline constexpr double DOS_G = 19.62;    // m/s²
inline constexpr double GRAVEDAD = 9.81;  // m/s², potencia de la bomba
inline constexpr double PULGADA = 0.0254; // m
inline constexpr double PI = 3.14159265358979323846;

// Diámetros nominales (pulgadas) del diseño de la red principal, de menor a mayor.
inline constexpr std::array<double, 18> DIAMETROS_NOMINALES{2,  2.5, 3,  4,  6,  8,  10, 12, 14,
                                                            18, 20,  24, 30, 36, 42, 48, 60, 72};

// Factor de fricción de Darcy: 64/Re si Re < 2000; si no, 31 sustituciones
// de Colebrook-White desde 0.012 (se deja el lazo en cuanto f se repite
// exactamente, lo que no cambia el resultado). D y ks en m; Re > 0.
double factorDeFriccion(double D, double ks, double Re);

// Pérdida por fricción (m) de un tramo de diámetro D (m), rugosidad ks (m) y
// longitud L que lleva Q (m³/s): V²·f·L/D/19.62. Caudal nulo no pierde nada.
double perdidaFriccion(double D, double ks, double L, double Q, double nu);

// Fricción más pérdidas menores (km·V²/19.62), con el signo de Q.
double perdidaTotal(double L, double nu, double ks, double km, double Q, double D);

// Velocidad media (m/s) con la que se pierde hf por fricción en la longitud L.
double velocidadColebrook(double nu, double ks, double L, double D, double hf);

// Menor diámetro nominal (pulgadas) cuya capacidad con la cabeza H, la
// longitud L, la rugosidad ks (m) y km alcanza Qd (regla del diseño de un
// diámetro, probando la tabla de menor a mayor). Devuelve 0
// si ni 72 pulgadas bastan (también con H <= 0).
double disenarDiametro(double H, double L, double nu, double ks, double km, double Qd);

// Diámetro nominal inmediatamente menor; el menor (2) y los que no están en
// la tabla se devuelven igual.
double diametroMenor(double pulgadas);

// Viscosidad cinemática del agua (m²/s) para una temperatura en °C.
double viscosidad(double temperatura);

// Distancia entre dos puntos del espacio (m).
double distancia(double x1, double y1, double z1, double x2, double y2, double z2);

// x redondeado a n decimales, empates al par.
double redondear(int n, double x);
} // namespace HidraUtils
