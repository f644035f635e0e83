#pragma once

#include <vector>

class TMatriz;

// Elemento de una fila dispersa.
struct TMatItem
{
    int fila = 0;
    int columna = 0;
    double valor = 0.0;
};

// Matriz dispersa guardada por filas: cada fila es un vector pequeño de
// elementos (columna, valor) en el orden en que se agregaron. Guarda las
// matrices de incidencia A12 y A21 del método del gradiente. Índices desde 0.
class TMatrizDispersaFila
{
public:
    TMatrizDispersaFila() = default;
    TMatrizDispersaFila(int filas, int columnas);

    int GetFilas() const { return static_cast<int>(filasDatos.size()); }

    int GetColumnas() const { return columnas; }

    // Número de elementos guardados.
    int GetCuenta() const { return cuenta; }

    // Añade un elemento al final de la fila dada.
    void Agregar(int fila, int columna, double valor);
    // Vacía todas las filas y pone la cuenta a cero.
    void Limpiar();
    // destino := traspuesta de esta matriz.
    void Transponer(TMatrizDispersaFila& destino) const;
    // Σ sobre los elementos de la fila dada de X(i, columna)·valor.
    double ProductoFila(int fila, int i, const TMatriz& X) const;
    // destino(i, fila) := ProductoFila(fila, i, X) para cada fila i de X y cada
    // fila dispersa. destino se redimensiona si hace falta.
    void Multiplicar(const TMatriz& X, TMatriz& destino) const;

    const std::vector<TMatItem>& GetFila(int fila) const;

private:
    int columnas = 0;
    int cuenta = 0;
    std::vector<std::vector<TMatItem>> filasDatos;
};
