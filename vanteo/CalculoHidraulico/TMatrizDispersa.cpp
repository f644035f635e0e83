/*
 * Sparse matrices indexed from 1, each row holding a vector of cells kept sorted by column. Writes
 * go through Celda, which finds the column by binary search and inserts a zero cell there when it
 * is missing, so the order holds without sorting. Reads go through Buscar, which never inserts, so
 * an absent cell yields 0. The symmetric subclass maps every access to the lower triangle by
 * putting the larger index first.
 */
#include "CalculoHidraulico/TMatrizDispersa.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
const char* const kUnidad = "CalculoHidraulico/MatrizDispersa";

// Rejects only zero and negative values. Upper bounds are checked against the matrix size by Celda
// and Buscar.
void ComprobarIndice(int indice)
{
    if (indice <= 0)
    {
        throw PropagableException(std::to_string(indice) + " no es un índice de fila válido");
    }
}

// A template, so the same lower_bound serves both const and mutable rows. It relies on the row
// being sorted by column, which any vector passed to SustituirCeldas must keep.
template <class Celdas> auto PosicionColumna(Celdas& celdas, int columna)
{
    return std::lower_bound(celdas.begin(), celdas.end(), columna,
                            [](const TCelda& c, int col) { return c.GetColumna() < col; });
}
} // namespace

TCelda::TCelda(int fila_, int columna_, double valor_)
    : fila(fila_)
    , columna(columna_)
    , valor(valor_)
{
    ComprobarIndice(fila_);
    ComprobarIndice(columna_);
}

TMatrizDispersa::TMatrizDispersa(int filas_, int columnas_)
    : filas(filas_)
    , columnas(columnas_)
{
    Asegurar(filas_ >= 0 && columnas_ >= 0, "Dimensiones negativas de matriz dispersa", kUnidad);
    datos.resize(static_cast<std::size_t>(filas_));
}

TCelda& TMatrizDispersa::Celda(int fila, int columna)
{
    ComprobarIndice(fila);
    ComprobarIndice(columna);
    Asegurar(fila <= filas && columna <= columnas, "Índice fuera de rango en la matriz dispersa",
             kUnidad);
    auto& celdas = datos[static_cast<std::size_t>(fila) - 1].celdas;
    auto it = PosicionColumna(celdas, columna);
    if (it == celdas.end() || it->GetColumna() != columna)
    {
        // Inserting at the lower_bound position keeps the row sorted. The returned reference lasts
        // only until the next insertion into the same row.
        it = celdas.insert(it, TCelda(fila, columna, 0.0));
    }
    return *it;
}

const TCelda* TMatrizDispersa::Buscar(int fila, int columna) const
{
    ComprobarIndice(fila);
    ComprobarIndice(columna);
    Asegurar(fila <= filas && columna <= columnas, "Índice fuera de rango en la matriz dispersa",
             kUnidad);
    const auto& celdas = datos[static_cast<std::size_t>(fila) - 1].celdas;
    const auto it = PosicionColumna(celdas, columna);
    return (it == celdas.end() || it->GetColumna() != columna) ? nullptr : &*it;
}

void TMatrizDispersa::SetValor(int fila, int columna, double valor)
{
    Celda(fila, columna).SetValor(valor);
}

double TMatrizDispersa::GetValor(int fila, int columna) const
{
    const TCelda* c = Buscar(fila, columna);
    return c ? c->GetValor() : 0.0;
}

// A missing cell is created at 0 before the sum, so the first accumulation into it stores exactly
// valor.
void TMatrizDispersa::Acumular(int fila, int columna, double valor)
{
    TCelda& c = Celda(fila, columna);
    c.SetValor(c.GetValor() + valor);
}

const std::vector<TCelda>& TMatrizDispersa::GetCeldas(int fila) const
{
    Asegurar(fila >= 1 && fila <= filas, "Fila fuera de rango en la matriz dispersa", kUnidad);
    return datos[static_cast<std::size_t>(fila) - 1].celdas;
}

void TMatrizDispersa::SustituirCeldas(int fila, std::vector<TCelda> celdas)
{
    Asegurar(fila >= 1 && fila <= filas, "Fila fuera de rango en la matriz dispersa", kUnidad);
    datos[static_cast<std::size_t>(fila) - 1].celdas = std::move(celdas);
}

// Counts every stored cell, including cells written with 0 and cells created by a read through
// Celda.
long long TMatrizDispersa::GetCeldasGuardadas() const
{
    long long total = 0;
    for (const auto& f : datos)
    {
        total += static_cast<long long>(f.celdas.size());
    }
    return total;
}

void TMatrizDispersaSimetrica::SetValor(int fila, int columna, double valor)
{
    // For example, (2, 5) and (5, 2) both reach the stored cell (5, 2).
    TMatrizDispersa::SetValor(std::max(fila, columna), std::min(fila, columna), valor);
}

double TMatrizDispersaSimetrica::GetValor(int fila, int columna) const
{
    return TMatrizDispersa::GetValor(std::max(fila, columna), std::min(fila, columna));
}

void TMatrizDispersaSimetrica::Acumular(int fila, int columna, double valor)
{
    TMatrizDispersa::Acumular(std::max(fila, columna), std::min(fila, columna), valor);
}
