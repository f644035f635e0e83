#pragma once

#include <span>
#include <vector>

// Matriz densa de reales de los calculadores y de los ajustes de curvas.
// Un vector es una matriz de una fila o de una columna. Índices desde 0.
// Los fallos se lanzan como PropagableException con el texto de cada operación.
class TMatriz
{
public:
    // Matriz vacía (0 × 0).
    TMatriz() = default;
    // Create: matriz de ceros.
    TMatriz(int filas, int columnas);

    // Matriz llena con valor.
    static TMatriz CreateLleno(int filas, int columnas, double valor);
    // Producto Y·X (el orden de los argumentos es el del sistema: el segundo por
    // el primero). Lanza "Las Matrices no se Pueden Multiplicar".
    static TMatriz CreateProducto(const TMatriz& X, const TMatriz& Y);
    static TMatriz CreateTranspuesta(const TMatriz& X);
    // Inversa por Gauss–Jordan; X queda destruida. Lanza "La Matriz No Es
    // Invertible" (también con un pivote casi nulo, de magnitud no mayor que
    // n·ε·max|X|) y "La Matriz No Debe Tener Un Cero En La Primera Posicion".
    static TMatriz CreateInversa(TMatriz& X);

    int GetFilas() const { return filas; }

    int GetColumnas() const { return columnas; }

    // Acceso comprobado (contrato roto fuera de rango).
    double GetValor(int i, int j) const;
    void SetValor(int i, int j, double v);

    // Acceso sin comprobación para los bucles internos.
    double& operator()(int i, int j) { return valores[Indice(i, j)]; }

    double operator()(int i, int j) const { return valores[Indice(i, j)]; }

    std::span<double> Fila(int i) { return {valores.data() + Indice(i, 0), Ancho()}; }

    std::span<const double> Fila(int i) const { return {valores.data() + Indice(i, 0), Ancho()}; }

    // Todos los valores por filas.
    std::span<double> Datos() { return valores; }

    std::span<const double> Datos() const { return valores; }

    void Cero();
    void Llenar(double v);
    // Copia el contenido (y el tamaño) de X.
    void Copiar(const TMatriz& X);
    // self ± X; lanza "Las Matrices No Tienen El Mismo Tamaño".
    void Sumar(const TMatriz& X);
    void Restar(const TMatriz& X);
    // self := X − Y, con la misma comprobación.
    void Diferencia(const TMatriz& X, const TMatriz& Y);
    void Escalar(double v);
    void SumarEscalar(double v);
    // Cada elemento por su recíproco; un cero lanza.
    void Reciproco();
    // self := Y·X.
    void Producto(const TMatriz& X, const TMatriz& Y);
    // c columna: self(j, i) := c(i)·X(j, i); o bien, con X columna de tantas
    // filas como c: self(i, j) := c(i, j)·X(i). Si no, "El Vector No Tiene Las
    // Dimensiones De La Matriz".
    void ProductoVector(const TMatriz& c, const TMatriz& X);
    // Producto elemento a elemento de dos columnas de igual largo; si no, "No son
    // vectores compatibles".
    void ProductoElementos(const TMatriz& x, const TMatriz& y);
    double NormaL1() const;
    // self := X⁻¹ en una matriz cuadrada del mismo tamaño (X queda destruida);
    // "Error en las Dimensiones" si los tamaños difieren.
    void Invertir(TMatriz& X);

private:
    std::size_t Indice(int i, int j) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(columnas)
               + static_cast<std::size_t>(j);
    }

    std::size_t Ancho() const { return static_cast<std::size_t>(columnas); }

    void Redimensionar(int f, int c);

    bool MismoTamano(const TMatriz& X) const { return filas == X.filas && columnas == X.columnas; }

    int filas = 0;
    int columnas = 0;
    std::vector<double> valores; // por filas
};
