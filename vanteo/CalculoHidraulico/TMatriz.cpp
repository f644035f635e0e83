/*
 * Dense row-major matrix arithmetic: elementwise updates, products, transposition and inversion,
 * with each shape mismatch or singular input thrown as a PropagableException. Inversion goes
 * through one Gauss–Jordan routine that reduces its input in place while it builds the inverse in
 * a second matrix, so CreateInversa and Invertir both leave their argument destroyed. Diferencia,
 * Producto, ProductoVector and ProductoElementos build their result in a temporary and move it in
 * at the end, so an operand may be the receiving matrix itself.
 */
#include "CalculoHidraulico/TMatriz.h"

#include "Comun/Excepciones.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
const char* const kUnidad = "CalculoHidraulico/Matriz";

// Marked noreturn so that the checks calling it need nothing after the throw.
[[noreturn]] void Fallo(const std::string& texto)
{
    throw PropagableException(texto);
}

const char* const kNoInvertible = "La Matriz No Es Invertible";

// Equal indices are skipped because std::swap_ranges over a row and itself would be two
// overlapping ranges.
void IntercambiarFilas(TMatriz& m, int a, int b)
{
    if (a != b)
    {
        std::swap_ranges(m.Fila(a).begin(), m.Fila(a).end(), m.Fila(b).begin());
    }
}

// Swaps entry by entry down each row, since a column is not contiguous in row-major storage.
void IntercambiarColumnas(TMatriz& m, int a, int b)
{
    for (int i = 0; i < m.GetFilas(); ++i)
    {
        std::swap(m(i, a), m(i, b));
    }
}

// Gauss–Jordan sobre [X | R] con R inicialmente la identidad; devuelve X⁻¹ en
// R. Un pivote nulo en la primera posición se resuelve intercambiando columnas
// (y deshaciendo el cambio en las filas del resultado); un pivote nulo
// posterior, intercambiando con una fila siguiente que tenga un valor no nulo
// en esa columna. Una matriz simétrica definida positiva nunca intercambia.
// Con casiNulo, un pivote de magnitud no mayor que n·ε·max|X| cuenta como nulo:
// una matriz singular por redondeo (dos filas iguales que la eliminación deja
// en 1e-17 en vez de 0) falla en vez de dar una inversa enorme o NaN.
void GaussJordan(TMatriz& X, TMatriz& R, bool casiNulo)
{
    const int n = X.GetFilas();
    if (n == 0 || X.GetColumnas() != n)
    {
        Fallo(kNoInvertible);
    }
    double tolerancia = 0.0;
    if (casiNulo)
    {
        for (const double v : X.Datos())
        {
            tolerancia = std::max(tolerancia, std::fabs(v));
        }
        // Worked example: n = 3 and max|X| = 10 give a tolerance of 3·10·2.2e-16 ≈ 6.7e-15.
        // Without casiNulo it stays 0, and only exact zeros count as null.
        tolerancia *= n * std::numeric_limits<double>::epsilon();
    }
    const auto nulo = [tolerancia](double v)
    {
        return std::fabs(v) <= tolerancia;
    };
    int columnaCambiada = -1;
    // The first pivot is tested for exact zero even with casiNulo. On zero, the first later column
    // with a nonzero entry in row 0 is swapped into place. This computes the inverse of X·P, which
    // is P·X⁻¹, so the same swap is undone on the rows of R at the end.
    if (X(0, 0) == 0.0)
    {
        for (int c = 1; c < n && columnaCambiada < 0; ++c)
        {
            if (X(0, c) != 0.0)
            {
                columnaCambiada = c;
            }
        }
        if (columnaCambiada < 0)
        {
            Fallo(kNoInvertible);
        }
        IntercambiarColumnas(X, 0, columnaCambiada);
    }
    if (X(0, 0) == 0.0)
    {
        Fallo("La Matriz No Debe Tener Un Cero En La Primera Posicion");
    }
    // R becomes the identity only after the shape checks. It must already be n × n, which both
    // callers ensure by its construction or by their size check.
    R.Cero();
    for (int i = 0; i < n; ++i)
    {
        R(i, i) = 1.0;
    }
    for (int j = 0; j < n; ++j)
    {
        // A null pivot is replaced by the first row below with a non-null entry in column j, not
        // by the largest one, because rows above are already reduced. The same swap is applied to
        // R so that the row operations stay paired.
        if (nulo(X(j, j)))
        {
            int fila = -1;
            for (int l = j + 1; l < n && fila < 0; ++l)
            {
                if (!nulo(X(l, j)))
                {
                    fila = l;
                }
            }
            if (fila < 0)
            {
                Fallo(kNoInvertible);
            }
            IntercambiarFilas(X, j, fila);
            IntercambiarFilas(R, j, fila);
        }
        const double pivote = X(j, j);
        // A NaN or infinite pivot means non-finite values are already in X, so it fails here
        // instead of spreading them through every row.
        if (!std::isfinite(pivote))
        {
            Fallo(kNoInvertible);
        }
        // xj and rj stay valid through the elimination because no row operation resizes the
        // storage.
        auto xj = X.Fila(j);
        auto rj = R.Fila(j);
        for (auto& v : xj)
        {
            v /= pivote;
        }
        for (auto& v : rj)
        {
            v /= pivote;
        }
        // Every other row, above and below, is cleared in column j, so after the last step X is
        // the identity and R holds the inverse. Example: row l = [4, 3] with pivot row [1, 0.5]
        // gives f = −4 and [0, 1].
        for (int l = 0; l < n; ++l)
        {
            if (l == j)
            {
                continue;
            }
            const double f = -X(l, j);
            // Rows already zero in column j are skipped, which saves both inner loops.
            if (f != 0.0)
            {
                auto xl = X.Fila(l);
                auto rl = R.Fila(l);
                for (int k = 0; k < n; ++k)
                {
                    xl[k] += f * xj[k];
                    rl[k] += f * rj[k];
                }
            }
        }
    }
    if (columnaCambiada >= 0)
    {
        IntercambiarFilas(R, 0, columnaCambiada);
    }
    // A final scan catches infinities or NaN that finite pivots can still produce by overflow.
    for (const double v : R.Datos())
    {
        if (!std::isfinite(v))
        {
            Fallo(kNoInvertible);
        }
    }
}
} // namespace

TMatriz::TMatriz(int filas_, int columnas_)
{
    Redimensionar(filas_, columnas_);
}

// Sizes are multiplied as std::size_t so that large dimensions do not overflow int. Asegurar
// checks for negative sizes before the members are set, and every entry starts at 0.
void TMatriz::Redimensionar(int f, int c)
{
    Asegurar(f >= 0 && c >= 0, "Dimensiones negativas de matriz", kUnidad);
    filas = f;
    columnas = c;
    valores.assign(static_cast<std::size_t>(f) * static_cast<std::size_t>(c), 0.0);
}

TMatriz TMatriz::CreateLleno(int filas, int columnas, double valor)
{
    TMatriz m(filas, columnas);
    m.Llenar(valor);
    return m;
}

// Goes through Producto, so the result is Y·X, the second argument times the first.
TMatriz TMatriz::CreateProducto(const TMatriz& X, const TMatriz& Y)
{
    TMatriz m;
    m.Producto(X, Y);
    return m;
}

TMatriz TMatriz::CreateTranspuesta(const TMatriz& X)
{
    TMatriz m(X.columnas, X.filas);
    for (int i = 0; i < X.filas; ++i)
    {
        for (int j = 0; j < X.columnas; ++j)
        {
            m(j, i) = X(i, j);
        }
    }
    return m;
}

// Uses the near-zero tolerance, unlike Invertir, so a matrix made singular by rounding fails. X is
// left partly reduced either way.
TMatriz TMatriz::CreateInversa(TMatriz& X)
{
    TMatriz r(X.filas, X.columnas);
    GaussJordan(X, r, true);
    return r;
}

// These bounds-checked accessors differ from operator(), which indexes without any check.
double TMatriz::GetValor(int i, int j) const
{
    Asegurar(i >= 0 && i < filas && j >= 0 && j < columnas, "Índice fuera de rango en la matriz",
             kUnidad);
    return (*this)(i, j);
}

void TMatriz::SetValor(int i, int j, double v)
{
    Asegurar(i >= 0 && i < filas && j >= 0 && j < columnas, "Índice fuera de rango en la matriz",
             kUnidad);
    (*this)(i, j) = v;
}

void TMatriz::Cero()
{
    Llenar(0.0);
}

void TMatriz::Llenar(double v)
{
    std::fill(valores.begin(), valores.end(), v);
}

// Copies the shape and the values together, so the receiver may start with any size.
void TMatriz::Copiar(const TMatriz& X)
{
    filas = X.filas;
    columnas = X.columnas;
    valores = X.valores;
}

void TMatriz::Sumar(const TMatriz& X)
{
    if (!MismoTamano(X))
    {
        Fallo("Las Matrices No Tienen El Mismo Tamaño");
    }
    // The same shape means the same row-major layout, so a single flat index pairs the entries.
    for (std::size_t k = 0; k < valores.size(); ++k)
    {
        valores[k] += X.valores[k];
    }
}

void TMatriz::Restar(const TMatriz& X)
{
    if (!MismoTamano(X))
    {
        Fallo("Las Matrices No Tienen El Mismo Tamaño");
    }
    for (std::size_t k = 0; k < valores.size(); ++k)
    {
        valores[k] -= X.valores[k];
    }
}

void TMatriz::Diferencia(const TMatriz& X, const TMatriz& Y)
{
    if (!X.MismoTamano(Y))
    {
        Fallo("Las Matrices No Tienen El Mismo Tamaño");
    }
    // The result is built in r before any member changes, so X or Y may be this matrix.
    std::vector<double> r(X.valores.size());
    for (std::size_t k = 0; k < r.size(); ++k)
    {
        r[k] = X.valores[k] - Y.valores[k];
    }
    filas = X.filas;
    columnas = X.columnas;
    valores = std::move(r);
}

void TMatriz::Escalar(double v)
{
    for (auto& x : valores)
    {
        x *= v;
    }
}

void TMatriz::SumarEscalar(double v)
{
    for (auto& x : valores)
    {
        x += v;
    }
}

void TMatriz::Reciproco()
{
    // Every entry is checked before any is changed, so a zero or non-finite entry throws and
    // leaves the matrix intact.
    for (const double x : valores)
    {
        if (x == 0.0 || !std::isfinite(x))
        {
            Fallo("No se puede calcular el recíproco de un elemento nulo o no finito");
        }
    }
    for (auto& x : valores)
    {
        x = 1.0 / x;
    }
}

// Row i of the result accumulates y times row k of X for each nonzero Y(i, k), reading both
// matrices along rows. Zero entries of Y are skipped. Example: Y = [[1, 2]] and X = [[3], [4]]
// give [[11]].
void TMatriz::Producto(const TMatriz& X, const TMatriz& Y)
{
    // self := Y·X
    if (Y.columnas != X.filas)
    {
        Fallo("Las Matrices no se Pueden Multiplicar");
    }
    TMatriz r(Y.filas, X.columnas);
    for (int i = 0; i < Y.filas; ++i)
    {
        auto ri = r.Fila(i);
        for (int k = 0; k < Y.columnas; ++k)
        {
            const double y = Y(i, k);
            if (y == 0.0)
            {
                continue;
            }
            const auto xk = X.Fila(k);
            for (int j = 0; j < X.columnas; ++j)
            {
                ri[j] += y * xk[j];
            }
        }
    }
    *this = std::move(r);
}

void TMatriz::ProductoVector(const TMatriz& c, const TMatriz& X)
{
    // The column-scaling form is tried first: column i of X is multiplied by c(i). For example, c
    // = [2, 3]ᵀ and an X row [1, 1] give [2, 3]. The second form multiplies row i of c by X(i).
    if (c.columnas == 1 && c.filas == X.columnas)
    {
        TMatriz r(X.filas, X.columnas);
        for (int j = 0; j < X.filas; ++j)
        {
            for (int i = 0; i < X.columnas; ++i)
            {
                r(j, i) = c(i, 0) * X(j, i);
            }
        }
        *this = std::move(r);
    }
    else if (X.columnas == 1 && X.filas == c.filas)
    {
        TMatriz r(c.filas, c.columnas);
        for (int i = 0; i < c.filas; ++i)
        {
            for (int j = 0; j < c.columnas; ++j)
            {
                r(i, j) = c(i, j) * X(i, 0);
            }
        }
        *this = std::move(r);
    }
    else
    {
        Fallo("El Vector No Tiene Las Dimensiones De La Matriz");
    }
}

void TMatriz::ProductoElementos(const TMatriz& x, const TMatriz& y)
{
    if (x.columnas != 1 || y.columnas != 1 || x.filas != y.filas)
    {
        Fallo("No son vectores compatibles");
    }
    TMatriz r(x.filas, 1);
    for (int i = 0; i < x.filas; ++i)
    {
        r(i, 0) = x(i, 0) * y(i, 0);
    }
    *this = std::move(r);
}

// Sums the absolute value of every entry, not the largest column sum. For example, [[1, −2], [3,
// 0]] gives 6.
double TMatriz::NormaL1() const
{
    double s = 0.0;
    for (const double x : valores)
    {
        s += std::fabs(x);
    }
    return s;
}

void TMatriz::Invertir(TMatriz& X)
{
    // X must be a separate object, because GaussJordan reduces X while it writes this matrix as
    // the result. Only the exact-zero pivot test applies here.
    Asegurar(&X != this, "Una matriz no se invierte sobre sí misma", kUnidad);
    if (!MismoTamano(X) || filas != columnas)
    {
        Fallo("Error en las Dimensiones");
    }
    GaussJordan(X, *this, false);
}
