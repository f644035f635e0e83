/*
 * Sparse Cholesky for a symmetric positive definite matrix in three stages that must run in order:
 * AnalisisSimbolico stores the adjacency graph, chooses the permutation and sizes the storage; the
 * caller then fills Diag() and Lnz() in the new order, locating each off-diagonal entry with
 * PosicionLnz; NumericalFactorization replaces them with L, and Solve can be called any number of
 * times afterwards. A non-null supernodal selects the path. When it is set, ordering,
 * factorization, solving and every query go to TCholeskySupernodal. When it is null, the SPARSPAK
 * column structure xlnz/xnzsub/nzsub is used. Both paths share perm/invp, diag and lnz.
 */
#include "CalculoHidraulico/TSSMatrix.h"

#include "CalculoHidraulico/ESparseSolver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
const char* const kUnidad = "CalculoHidraulico/TSSMatrix";
// Fracción mínima de la diagonal que debe quedar en un pivote.
constexpr double kPivoteRelativoMinimo = 1e-13;
} // namespace

void TSSMatrix::AnalisisSimbolico(int orden_,
                                  std::vector<int> xadj_,
                                  std::vector<int> adjncy_,
                                  TOrden orden)
{
    // Precondition: at least one unknown, and xadj holds n+1 row starts.
    Asegurar(orden_ >= 1 && static_cast<int>(xadj_.size()) == orden_ + 1,
             "Estructura de adyacencia inconsistente", kUnidad);
    n = orden_;
    xadj = std::move(xadj_);
    adjncy = std::move(adjncy_);
    nadj = static_cast<int>(adjncy.size());
    // A failure from an earlier factorization must not carry over to the new structure.
    columnaFallida = -1;
    const auto un = static_cast<std::size_t>(n);
    // The column scheme covers the identity order, GradoMinimoColumnas and a graph with no edges
    // (a diagonal matrix).
    if (orden != TOrden::MinimoGrado || nadj == 0)
    {
        // Resetting supernodal makes every query and the factorization take the column path.
        supernodal.reset();
        // With nadj == 0 the identity is forced whatever order was requested.
        Ordenar(nadj == 0 ? TOrden::Identidad : orden);
        FactorizacionSimbolica();
        diag.assign(un, 0.0);
        lnz.assign(static_cast<std::size_t>(xlnz[un]), 0.0);
        // The work arrays are sized here once, so FactorizarColumnas allocates nothing; -1 marks
        // an empty link list.
        enlace.assign(un, -1);
        primero.assign(un, 0);
        temp.assign(un, 0.0);
        return;
    }
    // The supernodal object is kept between analyses, so reanalysing does not reallocate it.
    if (!supernodal)
    {
        supernodal = std::make_unique<TCholeskySupernodal>();
    }
    // Ordenar's default branch calls supernodal, so the object has to exist before this call.
    Ordenar(orden);
    supernodal->Analizar(n, xadj, adjncy, perm, invp);
    // Sin el esquema de columnas: su estructura y su trabajo no se usan.
    xlnz.clear();
    xnzsub.clear();
    nzsub.clear();
    enlace.clear();
    primero.clear();
    temp.clear();
    diag.assign(un, 0.0);
    // Here lnz holds only the strictly lower entries that the supernodal analysis reports.
    lnz.assign(static_cast<std::size_t>(supernodal->GetEntradasInferiores()), 0.0);
}

// Ordenación de relleno reducido sobre el grafo completo de la matriz (grado
// mínimo aproximado o disección anidada, la de menos relleno), o la identidad.
void TSSMatrix::Ordenar(TOrden orden)
{
    const auto un = static_cast<std::size_t>(n);
    perm.resize(un);
    invp.resize(un);
    if (orden == TOrden::Identidad || nadj == 0)
    {
        std::iota(perm.begin(), perm.end(), 0);
    }
    else if (orden == TOrden::GradoMinimoColumnas)
    {
        // A temporary TCholeskySupernodal is used because supernodal is null on the column path.
        perm = TCholeskySupernodal().Ordenar(n, xadj, adjncy, true);
    }
    else
    {
        perm = supernodal->Ordenar(n, xadj, adjncy);
    }
    // invp inverts perm: for example, perm = {2,0,1} gives invp = {1,2,0}.
    for (int k = 0; k < n; ++k)
    {
        invp[static_cast<std::size_t>(perm[static_cast<std::size_t>(k)])] = k;
    }
}

// Estructura exacta de L en el orden nuevo. La estructura de la columna j es la
// de la fila j de A por debajo de la diagonal unida a la de cada hija de j en el
// árbol de eliminación (menos j). Coste proporcional a las entradas de L.
// Compresión de subíndices al estilo de SPARSPAK: una columna que continúa la
// anterior comparte sus subíndices.
void TSSMatrix::FactorizacionSimbolica()
{
    const auto un = static_cast<std::size_t>(n);
    xlnz.assign(un + 1, 0);
    xnzsub.assign(un, 0);
    nzsub.clear();
    nzsub.reserve(static_cast<std::size_t>(nadj) + un);
    // marca[i] == j means row i is already in the structure of column j, so the array never needs
    // clearing between columns.
    std::vector<int> marca(un, -1);
    // Children in the elimination tree are kept as singly linked lists: cabezaHijas heads each
    // list and siguienteHija chains it.
    std::vector<int> cabezaHijas(un, -1); // primera hija de cada columna
    std::vector<int> siguienteHija(un, -1);
    std::vector<int> estructura;
    estructura.reserve(64);
    int largoAnterior = 0;
    for (int j = 0; j < n; ++j)
    {
        estructura.clear();
        marca[static_cast<std::size_t>(j)] = j;
        const int original = perm[static_cast<std::size_t>(j)];
        for (int k = xadj[static_cast<std::size_t>(original)];
             k < xadj[static_cast<std::size_t>(original) + 1]; ++k)
        {
            // Neighbours are translated to the new order, and only rows below the diagonal are
            // kept.
            const int i = invp[static_cast<std::size_t>(adjncy[static_cast<std::size_t>(k)])];
            if (i > j && marca[static_cast<std::size_t>(i)] != j)
            {
                marca[static_cast<std::size_t>(i)] = j;
                estructura.push_back(i);
            }
        }
        bool anteriorEsHija = false;
        for (int c = cabezaHijas[static_cast<std::size_t>(j)]; c >= 0;
             c = siguienteHija[static_cast<std::size_t>(c)])
        {
            anteriorEsHija = anteriorEsHija || (c == j - 1);
            // A child's rows are read from nzsub starting at xnzsub, and their count comes from
            // xlnz, because compression can make columns overlap.
            const long long inicio = xnzsub[static_cast<std::size_t>(c)];
            const long long largo =
                xlnz[static_cast<std::size_t>(c) + 1] - xlnz[static_cast<std::size_t>(c)];
            for (long long k = inicio; k < inicio + largo; ++k)
            {
                const int i = nzsub[static_cast<std::size_t>(k)];
                if (i > j && marca[static_cast<std::size_t>(i)] != j)
                {
                    marca[static_cast<std::size_t>(i)] = j;
                    estructura.push_back(i);
                }
            }
        }
        // Sorting puts the parent first, and PosicionLnz relies on this order for its binary
        // search.
        std::sort(estructura.begin(), estructura.end());
        const int largo = static_cast<int>(estructura.size());
        xlnz[static_cast<std::size_t>(j) + 1] = xlnz[static_cast<std::size_t>(j)] + largo;
        // Compresión: cuando j−1 es hija de j, su estructura menos j está
        // contenida en la de j. Si además es el comienzo de la de j y los
        // subíndices de j−1 son los últimos guardados, la columna j empieza un
        // subíndice más allá y sólo se añaden los que faltan.
        const auto previo = static_cast<std::size_t>(j > 0 ? j - 1 : 0);
        // The first subscript of column j−1 is j itself, so the rows the two columns can share are
        // the rest.
        const int compartidos = largoAnterior - 1;
        // Example: column j−1 has rows {j,5,9} and column j has {5,9,12}. Then compartidos = 2,
        // the prefix matches, xnzsub[j] = xnzsub[j−1]+1, and only 12 is appended.
        bool comprimir = anteriorEsHija && compartidos > 0 && largo >= compartidos
                         && xnzsub[previo] + largoAnterior == static_cast<long long>(nzsub.size());
        if (comprimir)
        {
            const auto inicioPrevio = nzsub.begin() + xnzsub[previo] + 1;
            comprimir =
                std::equal(estructura.begin(), estructura.begin() + compartidos, inicioPrevio);
        }
        if (comprimir)
        {
            xnzsub[static_cast<std::size_t>(j)] = xnzsub[previo] + 1;
            nzsub.insert(nzsub.end(), estructura.begin() + compartidos, estructura.end());
        }
        else
        {
            xnzsub[static_cast<std::size_t>(j)] = static_cast<long long>(nzsub.size());
            nzsub.insert(nzsub.end(), estructura.begin(), estructura.end());
        }
        // The smallest row below j is its parent in the elimination tree, and j is pushed onto
        // that parent's list of children.
        if (largo > 0)
        {
            const int padre = estructura.front();
            siguienteHija[static_cast<std::size_t>(j)] =
                cabezaHijas[static_cast<std::size_t>(padre)];
            cabezaHijas[static_cast<std::size_t>(padre)] = j;
        }
        largoAnterior = largo;
    }
    nzsub.shrink_to_fit();
}

long long TSSMatrix::GetNoCeros() const
{
    if (supernodal)
    {
        return supernodal->GetNoCeros();
    }
    // Before any analysis n is 0 and xlnz is empty, hence the guard.
    return n > 0 ? xlnz[static_cast<std::size_t>(n)] : 0;
}

std::size_t TSSMatrix::GetSubindices() const
{
    return supernodal ? supernodal->GetSubindices() : nzsub.size();
}

long long TSSMatrix::GetOperaciones() const
{
    if (supernodal)
    {
        return supernodal->GetOperaciones();
    }
    long long total = 0;
    for (int j = 0; j < n; ++j)
    {
        const long long largo =
            xlnz[static_cast<std::size_t>(j) + 1] - xlnz[static_cast<std::size_t>(j)];
        // A column with 3 entries below the diagonal counts 3·4/2 = 6.
        total += largo * (largo + 1) / 2;
    }
    return total;
}

long long TSSMatrix::PosicionLnz(int fila, int columna) const
{
    if (supernodal)
    {
        return supernodal->PosicionInferior(fila, columna);
    }
    // Entries that are out of range, on the diagonal or above it are not stored, so the method
    // returns −1.
    if (columna < 0 || columna >= n || fila <= columna || fila >= n)
    {
        return -1;
    }
    const auto c = static_cast<std::size_t>(columna);
    const long long largo = xlnz[c + 1] - xlnz[c];
    const auto inicio = nzsub.begin() + xnzsub[c];
    const auto fin = inicio + largo;
    // Binary search over the column's sorted subscripts.
    const auto it = std::lower_bound(inicio, fin, fila);
    if (it == fin || *it != fila)
    {
        return -1;
    }
    // The position is the column start plus the offset of the row found.
    return xlnz[c] + (it - inicio);
}

void TSSMatrix::NumericalFactorization()
{
    try
    {
        if (supernodal)
        {
            FactorizarSupernodos();
        }
        else
        {
            FactorizarColumnas();
        }
    }
    catch (...)
    {
        // Any exception goes to RelanzarAnexando with this method's tag.
        RelanzarAnexando(" [TSSMatrix.NumericalFactorization] ");
    }
}

void TSSMatrix::FactorizarSupernodos()
{
    // Factorizar returns the failing column, or a negative value on success.
    columnaFallida = supernodal->Factorizar(diag, lnz, kPivoteRelativoMinimo);
    if (columnaFallida >= 0)
    {
        throw ESparseSolver(
            "[TSSMatrix.NumericalFactorization] :La matriz no es positivamente definida");
    }
}

void TSSMatrix::FactorizarColumnas()
{
    columnaFallida = -1;
    // enlace[j] heads the list of earlier columns k whose next unused entry lies in row j. temp
    // accumulates each row's update for the current column and must start at zero.
    std::fill(enlace.begin(), enlace.end(), -1);
    std::fill(temp.begin(), temp.end(), 0.0);
    for (int j = 0; j < n; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        // Columnas k anteriores que modifican la columna j.
        double suma = 0.0;
        int k = enlace[uj];
        while (k >= 0)
        {
            const auto uk = static_cast<std::size_t>(k);
            const int siguiente = enlace[uk];
            // primero[k] is the position in lnz of L(j,k), the entry of column k in the current
            // row.
            const long long kPrimero = primero[uk];
            const long long kUltimo = xlnz[uk + 1] - 1;
            const double ljk = lnz[static_cast<std::size_t>(kPrimero)];
            suma += ljk * ljk;
            const long long inicio = kPrimero + 1;
            // When column k has rows beyond j, it moves to the list of its next row, destino, so
            // the column whose index equals that row will apply it.
            if (kUltimo >= inicio)
            {
                primero[uk] = inicio;
                // The subscript index is offset from xnzsub exactly as the value index is offset
                // from xlnz.
                long long i = xnzsub[uk] + (inicio - xlnz[uk]);
                const auto destino = static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
                enlace[uk] = enlace[destino];
                enlace[destino] = k;
                for (long long ii = inicio; ii <= kUltimo; ++ii, ++i)
                {
                    // temp[row] accumulates L(row,k)·L(j,k).
                    temp[static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)])] +=
                        lnz[static_cast<std::size_t>(ii)] * ljk;
                }
            }
            k = siguiente;
        }
        // Un pivote que se anula hasta el redondeo frente a su diagonal es el de
        // una matriz singular (un grupo de nudos sin camino a una fuente).
        const double ajj = diag[uj];
        const double t = ajj - suma;
        // Writing the test as !(t > …) also rejects NaN. Example: ajj = 2 and suma = 2 − 1e-14
        // give t = 1e-14 < 2e-13, so column j fails.
        if (!(t > kPivoteRelativoMinimo * ajj) || !std::isfinite(t))
        {
            columnaFallida = j;
            throw ESparseSolver(
                "[TSSMatrix.NumericalFactorization] :La matriz no es positivamente definida");
        }
        const double dj = std::sqrt(t);
        diag[uj] = dj;
        const long long inicio = xlnz[uj];
        const long long fin = xlnz[uj + 1] - 1;
        if (fin >= inicio)
        {
            // Column j is linked into the list of its first off-diagonal row, so that column uses
            // it next.
            primero[uj] = inicio;
            long long i = xnzsub[uj];
            const auto destino = static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
            enlace[uj] = enlace[destino];
            enlace[destino] = j;
            for (long long ii = inicio; ii <= fin; ++ii, ++i)
            {
                const auto fila = static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
                // At this point lnz still holds A. The accumulated updates are subtracted, the
                // result is divided by the pivot, and temp is cleared for the next column.
                lnz[static_cast<std::size_t>(ii)] =
                    (lnz[static_cast<std::size_t>(ii)] - temp[fila]) / dj;
                temp[fila] = 0.0;
            }
        }
    }
}

void TSSMatrix::Solve(std::span<double> b) const
{
    // b must have n entries, already in the new order.
    Asegurar(static_cast<int>(b.size()) == n, "Vector de tamaño distinto al sistema", kUnidad);
    if (supernodal)
    {
        supernodal->Resolver(b);
        return;
    }
    // Sustitución hacia adelante: L·y = b.
    for (int j = 0; j < n; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        // Forward substitution by columns: each y(j) is scattered into the rows below it.
        const double bj = b[uj] / diag[uj];
        b[uj] = bj;
        long long i = xnzsub[uj];
        for (long long k = xlnz[uj]; k < xlnz[uj + 1]; ++k, ++i)
        {
            b[static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)])] -=
                bj * lnz[static_cast<std::size_t>(k)];
        }
    }
    // Sustitución hacia atrás: Lᵀ·x = y.
    for (int j = n - 1; j >= 0; --j)
    {
        const auto uj = static_cast<std::size_t>(j);
        // Backward substitution gathers each column's rows, which are already solved because they
        // are greater than j.
        double s = 0.0;
        long long i = xnzsub[uj];
        for (long long k = xlnz[uj]; k < xlnz[uj + 1]; ++k, ++i)
        {
            s += b[static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)])]
                 * lnz[static_cast<std::size_t>(k)];
        }
        b[uj] = (b[uj] - s) / diag[uj];
    }
}
