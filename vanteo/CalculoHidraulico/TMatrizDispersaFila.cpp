/*
 * Row-wise sparse matrix indexed from 0, in which each row is an unsorted append-only list and
 * cuenta tracks the total number of entries. It is filled with Agregar, transposed into another
 * object, and multiplied against a dense TMatriz. Multiplicar fills each entry of the result with
 * ProductoFila over one sparse row.
 */
#include "CalculoHidraulico/TMatrizDispersaFila.h"

#include "CalculoHidraulico/TMatriz.h"
#include "Comun/Excepciones.h"

namespace
{
const char* const kUnidad = "CalculoHidraulico/MatrizDispersaFila";
}

TMatrizDispersaFila::TMatrizDispersaFila(int filas, int columnas_)
    : columnas(columnas_)
{
    Asegurar(filas >= 0 && columnas_ >= 0, "Dimensiones negativas de matriz dispersa", kUnidad);
    filasDatos.resize(static_cast<std::size_t>(filas));
}

void TMatrizDispersaFila::Agregar(int fila, int columna, double valor)
{
    Asegurar(fila >= 0 && fila < GetFilas() && columna >= 0 && columna < columnas,
             "Índice fuera de rango en la matriz dispersa", kUnidad);
    // Appends without merging, so a repeated (fila, columna) is stored twice and both entries
    // count in every product.
    filasDatos[static_cast<std::size_t>(fila)].push_back({fila, columna, valor});
    ++cuenta;
}

void TMatrizDispersaFila::Limpiar()
{
    for (auto& f : filasDatos)
    {
        f.clear();
    }
    cuenta = 0;
}

void TMatrizDispersaFila::Transponer(TMatrizDispersaFila& destino) const
{
    destino.columnas = GetFilas();
    destino.filasDatos.resize(static_cast<std::size_t>(columnas));
    // Limpiar runs after the resize so that it empties every row kept from earlier contents. Each
    // destination row then receives its entries in increasing source-row order.
    destino.Limpiar();
    for (const auto& f : filasDatos)
    {
        for (const auto& e : f)
        {
            destino.Agregar(e.columna, e.fila, e.valor);
        }
    }
}

double TMatrizDispersaFila::ProductoFila(int fila, int i, const TMatriz& X) const
{
    double s = 0.0;
    const auto xi = X.Fila(i);
    for (const auto& e : GetFila(fila))
    {
        s += xi[static_cast<std::size_t>(e.columna)] * e.valor;
    }
    return s;
}

// destino = X·Mᵀ: entry (i, f) is row i of X dotted with sparse row f. Example: sparse row 0 =
// {(col 1, 2.0)} and X row [5, 7] give destino(0, 0) = 14. destino is rebuilt only when its shape
// differs, and every entry is overwritten, so old contents never reach the result.
void TMatrizDispersaFila::Multiplicar(const TMatriz& X, TMatriz& destino) const
{
    Asegurar(X.GetColumnas() == columnas, "Dimensiones incompatibles en el producto disperso",
             kUnidad);
    if (destino.GetFilas() != X.GetFilas() || destino.GetColumnas() != GetFilas())
    {
        destino = TMatriz(X.GetFilas(), GetFilas());
    }
    for (int i = 0; i < X.GetFilas(); ++i)
    {
        auto di = destino.Fila(i);
        for (int f = 0; f < GetFilas(); ++f)
        {
            di[static_cast<std::size_t>(f)] = ProductoFila(f, i, X);
        }
    }
}

const std::vector<TMatItem>& TMatrizDispersaFila::GetFila(int fila) const
{
    Asegurar(fila >= 0 && fila < GetFilas(), "Fila fuera de rango en la matriz dispersa", kUnidad);
    return filasDatos[static_cast<std::size_t>(fila)];
}
