#pragma once

// Operaciones aritméticas vigiladas: comprueban el dominio antes de operar y
// que el resultado sea finito, y lanzan TErrorAritmetico en vez de dejar pasar
// inf o NaN. Así un lazo "mientras |a - b| > tol" nunca da por convergido un
// cálculo que ya no tiene sentido.
namespace Aritmetica
{
// a / b; lanza si b = 0 o si el cociente no es finito.
double Dividir(double a, double b);

// Raíz cuadrada; lanza si x < 0 o no es finito.
double Raiz(double x);

// Logaritmo natural; lanza si x <= 0 o no es finito.
double Ln(double x);

// Logaritmo decimal; lanza si x <= 0 o no es finito.
double Log10(double x);

// base^exponente; lanza si el resultado no es finito.
double Potencia(double base, double exponente);

// Devuelve x si es finito; si no, lanza el desbordamiento.
double Finito(double x);
} // namespace Aritmetica
