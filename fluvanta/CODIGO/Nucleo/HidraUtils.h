#pragma once

#include "Nucleo/EstructuraVector.h"

// Fórmulas de una tubería a presión (SI: m, s, m³/s; ν viscosidad cinemática
// en m²/s) que usan los programas de series, paralelos y redes abiertas.
// 2g = 19.612 m/s² en toda esta unidad.
namespace HidraUtils
{
inline constexpr double DOS_G = 19.612; // m/s², g = 9.806

// Factor de fricción de Darcy: 64/Re si Re < 2000; interpolación cúbica de
// la zona de transición si 2000 <= Re <= 4000; Colebrook-White por 31
// sustituciones desde 0.012 si Re > 4000. Lanza TErrorAritmetico con la
// etiqueta "[factorDeFriccion]:\n".
double factorDeFriccion(double D, double ks, double Re);

// Interpolación cúbica entre Re = 2000 y Re = 4000. Un fallo aritmético se
// relanza como "[factorDeFriccionEdunlop]:\nRe = ...\nKs = ...\nd = ...".
double factorDeFriccionEdunlop(double D, double ks, double Re);

// Pérdida por fricción más pérdidas menores de una tubería (m), con el signo
// de Q. Caudal nulo da pérdida nula.
double perdidaTotal(double L, double nu, double ks, double km, double Q, double D);

// Velocidad media (m/s) con la que se pierde hf por fricción en la longitud L.
double velocidadColebrook(double nu, double ks, double L, double D, double hf);

// Caudal (m³/s) de una tubería que pierde toda la cabeza H entre fricción y
// pérdidas menores. H = 0 da caudal nulo.
double caudalConMenores(double H, double L, double nu, double ks, double km, double D);

// Menor diámetro (m) que transporta Qd con la cabeza H: el primero de la
// lista (ordenada y en metros) si desdeLista, si no desde D0 en pasos de
// 0.1 mm. Lanza "No hay un diámetro que pueda transportar ese caudal." si la
// lista se agota, si H <= 0 o si se pasa el tope de pasos.
double disenarDiametro(bool desdeLista,
                       const EstructuraVector& diametros,
                       double H,
                       double D0,
                       double L,
                       double nu,
                       double ks,
                       double km,
                       double Qd);

// x redondeado a n decimales (empates al par); |x| < 1e-6 da 0.
double redondearDecimales(int n, double x);

// Suma de valores[primero..ultimo]; 0 si ultimo < primero.
double sumarRango(const EstructuraVector& valores, int primero, int ultimo);
} // namespace HidraUtils
