/*
 * Sparse Cholesky factorization of a symmetric matrix stored by rows with 1-based indices, plus
 * the forward and back substitutions that use the factor. Factorizar overwrites each row of M with
 * the matching row of L, sorted by column with the diagonal last. Adelante and Atras then read
 * that factor. Both solves take vectors as TMatriz of one row and n columns, with 0-based indices.
 * Each class is a singleton built on the first Instance call. TOrdenamiento::Ordenar returns the
 * matrix untouched, so fill-in depends on the numbering M already has. Failures throw
 * PropagableException.
 */
#include "CalculoHidraulico/TFactorizacionDispersa.h"

#include "CalculoHidraulico/TMatrizDispersa.h"
#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
void ComprobarVector(const TMatrizDispersaSimetrica& L, const TMatriz& b)
{
    if (b.GetFilas() != 1)
    {
        throw PropagableException("El vector debe tener una sola columna");
    }
    if (b.GetColumnas() != L.GetFilas())
    {
        throw PropagableException(
            "No se puede solucionar el sistema matricial. El número de columnas de la matriz y el "
            "número de filas del vector no son iguales");
    }
}

// Diagonal de una fila ya factorizada (su última celda).
double Diagonal(const TMatrizDispersaSimetrica& L, int i)
{
    // A missing or zero last cell means the row was not replaced by Factorizar.
    const auto& celdas = L.GetCeldas(i);
    if (celdas.empty() || celdas.back().GetColumna() != i || celdas.back().GetValor() == 0.0)
    {
        throw PropagableException("No se puede solucionar el sistema matricial. La matriz no está "
                                  "factorizada");
    }
    return celdas.back().GetValor();
}

void ComprobarSolucion(const TMatriz& x)
{
    for (const double v : x.Datos())
    {
        if (!std::isfinite(v))
        {
            throw PropagableException("No se puede solucionar el sistema matricial. La solución no "
                                      "es finita");
        }
    }
}
} // namespace

const TOrdenamiento& TOrdenamiento::Instance()
{
    static const TOrdenamiento instancia;
    return instancia;
}

TMatrizDispersaSimetrica& TOrdenamiento::Ordenar(TMatrizDispersaSimetrica& M) const
{
    return M;
}

const TFactorizacionDispersa& TFactorizacionDispersa::Instance()
{
    static const TFactorizacionDispersa instancia;
    return instancia;
}

// Cholesky por filas ("hacia arriba"): la fila g de L se calcula con las filas
// anteriores, ya terminadas. Cada valor usa la misma fórmula y el mismo orden de
// suma que el recorrido por columnas. La estructura de la fila g sale del árbol
// de eliminación (los caminos desde cada columna no nula de A hasta g).
void TFactorizacionDispersa::Factorizar(TMatrizDispersaSimetrica& M) const
{
    if (M.GetFilas() != M.GetColumnas())
    {
        throw PropagableException("La matríz no es simétrica, no se puede factorizar");
    }
    const int n = M.GetFilas();
    const auto un = static_cast<std::size_t>(n) + 1; // índices desde 1
    // Árbol de eliminación (Liu, con compresión de caminos).
    std::vector<int> padre(un, 0);
    std::vector<int> ancestro(un, 0);
    // ancestro compresses paths: each node visited is pointed at g, and one with no ancestor yet
    // gets g as parent. With row 2 = {1} and row 3 = {1}: g=2 sets padre[1]=2; at g=3 the walk 1→2
    // sets padre[2]=3.
    for (int g = 1; g <= n; ++g)
    {
        for (const TCelda& c : M.GetCeldas(g))
        {
            int i = c.GetColumna();
            while (i != 0 && i < g)
            {
                const int siguiente = ancestro[static_cast<std::size_t>(i)];
                ancestro[static_cast<std::size_t>(i)] = g;
                if (siguiente == 0)
                {
                    padre[static_cast<std::size_t>(i)] = g;
                }
                i = siguiente;
            }
        }
    }
    // Stays all zero between rows, because the columns written are reset once the row is done.
    std::vector<double> w(un, 0.0); // fila g de L en curso, densa
    std::vector<int> marca(un, 0);
    std::vector<int> patron;
    std::vector<int> pila;
    for (int g = 1; g <= n; ++g)
    {
        // Rows before g already hold L; row g still holds A until SustituirCeldas at the end of
        // this iteration.
        const std::vector<TCelda> original = M.GetCeldas(g); // fila g de A
        patron.clear();
        // Marking g stops every walk at g, and marking visited nodes adds each column to the
        // pattern once.
        marca[static_cast<std::size_t>(g)] = g;
        double agg = 0.0;
        for (const TCelda& c : original)
        {
            if (c.GetColumna() == g)
            {
                agg = c.GetValor();
                continue;
            }
            pila.clear();
            // The walk from a nonzero column up the tree to g yields the nonzeros of row g of L.
            // In the example above, row 3 = {1} walks 1→2 and gains fill at column 2.
            for (int i = c.GetColumna(); i != 0 && marca[static_cast<std::size_t>(i)] != g;
                 i = padre[static_cast<std::size_t>(i)])
            {
                marca[static_cast<std::size_t>(i)] = g;
                pila.push_back(i);
            }
            patron.insert(patron.end(), pila.begin(), pila.end());
        }
        std::sort(patron.begin(), patron.end());
        std::vector<TCelda> fila;
        fila.reserve(patron.size() + 1);
        auto itA = original.begin();
        for (const int d : patron)
        {
            // The pattern is sorted and includes every off-diagonal column of A, so one forward
            // scan finds each A value; fill-in positions read 0.
            while (itA != original.end() && itA->GetColumna() < d)
            {
                ++itA;
            }
            const double agd =
                (itA != original.end() && itA->GetColumna() == d) ? itA->GetValor() : 0.0;
            // Σ_{h<d} L(g,h)·L(d,h): las celdas de la fila d sin su diagonal.
            const auto& filaD = M.GetCeldas(d);
            double s = 0.0;
            // Row d of L ends with its diagonal. Because w is zero outside row g's columns already
            // computed, the sum only counts columns shared with row g.
            for (std::size_t k = 0; k + 1 < filaD.size(); ++k)
            {
                s += w[static_cast<std::size_t>(filaD[k].GetColumna())] * filaD[k].GetValor();
            }
            const double lgd = (agd - s) / filaD.back().GetValor();
            w[static_cast<std::size_t>(d)] = lgd;
            fila.emplace_back(g, d, lgd);
        }
        double suma = 0.0;
        for (const TCelda& c : fila)
        {
            suma += c.GetValor() * c.GetValor();
        }
        // L(g,g)² = A(g,g) − Σ L(g,d)².
        const double radicando = agg - suma;
        for (const TCelda& c : fila)
        {
            w[static_cast<std::size_t>(c.GetColumna())] = 0.0;
        }
        // Un radicando que se anula hasta el redondeo es el de una matriz singular.
        if (!(radicando > 1e-13 * agg) || !std::isfinite(radicando))
        {
            throw PropagableException(
                "[TFactorizacionDispersa.Factorizar] :La matriz no es positivamente definida (fila "
                + std::to_string(g) + ")");
        }
        // Appended last, where Diagonal and both solves expect it.
        fila.emplace_back(g, g, std::sqrt(radicando));
        M.SustituirCeldas(g, std::move(fila));
    }
}

const TSolucionDispersa& TSolucionDispersa::Instance()
{
    static const TSolucionDispersa instancia;
    return instancia;
}

// Solves L·y = b row by row, each row using the y values of the earlier columns.
TMatriz TSolucionDispersa::Adelante(const TMatrizDispersaSimetrica& L, const TMatriz& b) const
{
    ComprobarVector(L, b);
    const int n = L.GetFilas();
    TMatriz y(1, n);
    for (int i = 1; i <= n; ++i)
    {
        const auto& celdas = L.GetCeldas(i);
        const double lii = Diagonal(L, i);
        double s = 0.0;
        for (std::size_t k = 0; k + 1 < celdas.size(); ++k)
        {
            s += celdas[k].GetValor() * y(0, celdas[k].GetColumna() - 1);
        }
        y(0, i - 1) = (b(0, i - 1) - s) / lii;
    }
    ComprobarSolucion(y);
    return y;
}

TMatriz TSolucionDispersa::Atras(const TMatrizDispersaSimetrica& L, const TMatriz& y) const
{
    ComprobarVector(L, y);
    const int n = L.GetFilas();
    // Columnas de L (filas b > i de cada columna i, en orden creciente de b).
    std::vector<std::vector<std::pair<int, double>>> columnas(static_cast<std::size_t>(n) + 1);
    for (int b = 1; b <= n; ++b)
    {
        for (const TCelda& c : L.GetCeldas(b))
        {
            if (c.GetColumna() != b)
            {
                columnas[static_cast<std::size_t>(c.GetColumna())].emplace_back(b, c.GetValor());
            }
        }
    }
    TMatriz x(1, n);
    // Goes from n down, so every x(b) with b > i is known when row i is solved.
    for (int i = n; i >= 1; --i)
    {
        const double lii = Diagonal(L, i);
        double s = 0.0;
        for (const auto& [b, lbi] : columnas[static_cast<std::size_t>(i)])
        {
            s += lbi * x(0, b - 1);
        }
        x(0, i - 1) = (y(0, i - 1) - s) / lii;
    }
    ComprobarSolucion(x);
    return x;
}
