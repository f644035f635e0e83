#pragma once

#include "CalculoHidraulico/TMatriz.h"

class TMatrizDispersaSimetrica;

// Servicios sin estado del calculador por filas y celdas: ordenación (la
// identidad), factorización de Cholesky en el sitio y sustituciones.

class TOrdenamiento
{
public:
    static const TOrdenamiento& Instance();
    // Orden natural: devuelve la misma matriz.
    TMatrizDispersaSimetrica& Ordenar(TMatrizDispersaSimetrica& M) const;
};

class TFactorizacionDispersa
{
public:
    static const TFactorizacionDispersa& Instance();
    // Sustituye el triángulo inferior de M por L, con M = L·Lᵀ:
    // L(d,d) = √(A(d,d) − Σ_{e<d} L(d,e)²),
    // L(g,d) = (A(g,d) − Σ_{h<d} L(g,h)·L(d,h)) / L(d,d),
    // con las sumas en orden creciente de índice y sólo sobre las celdas no
    // nulas. Lanza "La matríz no es simétrica, no se puede factorizar" si M no es
    // cuadrada y "[TFactorizacionDispersa.Factorizar] :La matriz no es
    // positivamente definida (fila k)" si un radicando no es finito ni mayor que
    // 1e-13 veces su diagonal.
    void Factorizar(TMatrizDispersaSimetrica& M) const;
};

class TSolucionDispersa
{
public:
    static const TSolucionDispersa& Instance();
    // y con L·y = b (b vector de una fila del orden de L).
    TMatriz Adelante(const TMatrizDispersaSimetrica& L, const TMatriz& b) const;
    // x con Lᵀ·x = y.
    TMatriz Atras(const TMatrizDispersaSimetrica& L, const TMatriz& y) const;
};
