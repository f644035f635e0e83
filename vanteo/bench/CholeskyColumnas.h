#pragma once

// Cholesky disperso por columnas con listas de enlace (SPARSPAK GSFCT), con
// orden de grado mínimo aproximado: el método del solucionador público de
// referencia, que bench_gradiente mide junto al supernodal del calculador para
// compararlos. Misma interfaz que TSparseSolver en lo que el banco usa.
//
// Almacenamiento de George y Liu: columnas de L con subíndices comprimidos (una
// columna que continúa la anterior comparte sus subíndices), diag y lnz en el
// orden nuevo; lnz recibe A y la factorización lo sustituye por L.

#include "CalculoHidraulico/ESparseSolver.h"
#include "CalculoHidraulico/TCholeskySupernodal.h"
#include "CalculoHidraulico/TTablaIndices.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

class TCholeskyColumnas
{
public:
    void InitHydraulicSystem(const TTablaIndices& indices, int nn)
    {
        n = nn;
        const auto un = static_cast<std::size_t>(n);
        std::vector<std::pair<int, int>> pares;
        for (std::size_t i = 0; i < indices.ini.size(); ++i)
        {
            const int s = indices.ini[i];
            const int e = indices.fin[i];
            if (s >= 0 && e >= 0 && s != e)
            {
                pares.emplace_back(std::min(s, e), std::max(s, e));
            }
        }
        std::sort(pares.begin(), pares.end());
        pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
        std::vector<std::vector<int>> vecinos(un);
        for (const auto& [a, b] : pares)
        {
            vecinos[static_cast<std::size_t>(a)].push_back(b);
            vecinos[static_cast<std::size_t>(b)].push_back(a);
        }
        xadj.assign(un + 1, 0);
        adjncy.clear();
        for (std::size_t j = 0; j < un; ++j)
        {
            adjncy.insert(adjncy.end(), vecinos[j].begin(), vecinos[j].end());
            xadj[j + 1] = static_cast<int>(adjncy.size());
        }
        perm = TCholeskySupernodal().Ordenar(n, xadj, adjncy, true);
        invp.assign(un, 0);
        for (int k = 0; k < n; ++k)
        {
            invp[static_cast<std::size_t>(perm[static_cast<std::size_t>(k)])] = k;
        }
        FactorizacionSimbolica();
        diag.assign(un, 0.0);
        lnz.assign(static_cast<std::size_t>(xlnz[un]), 0.0);
        enlace.assign(un, -1);
        primero.assign(un, 0);
        temp.assign(un, 0.0);
        trabajo.assign(un, 0.0);
        iniNuevo.assign(indices.ini.size(), -1);
        finNuevo.assign(indices.ini.size(), -1);
        posicionLnz.assign(indices.ini.size(), -1);
        for (std::size_t i = 0; i < indices.ini.size(); ++i)
        {
            const int s = indices.ini[i];
            const int e = indices.fin[i];
            if (s >= 0 && s == e)
            {
                continue;
            }
            const int a = s >= 0 ? invp[static_cast<std::size_t>(s)] : -1;
            const int b = e >= 0 ? invp[static_cast<std::size_t>(e)] : -1;
            iniNuevo[i] = a;
            finNuevo[i] = b;
            if (a >= 0 && b >= 0)
            {
                posicionLnz[i] = PosicionLnz(std::max(a, b), std::min(a, b));
            }
        }
    }

    void SolveSystem(std::span<const double> D,
                     std::span<const double> F,
                     std::span<const double> E,
                     std::span<double> H)
    {
        const auto un = static_cast<std::size_t>(n);
        std::fill(diag.begin(), diag.end(), 0.0);
        std::fill(lnz.begin(), lnz.end(), 0.0);
        for (std::size_t i = 0; i < D.size(); ++i)
        {
            if (iniNuevo[i] >= 0)
            {
                diag[static_cast<std::size_t>(iniNuevo[i])] += D[i];
            }
            if (finNuevo[i] >= 0)
            {
                diag[static_cast<std::size_t>(finNuevo[i])] += D[i];
            }
            if (posicionLnz[i] >= 0)
            {
                lnz[static_cast<std::size_t>(posicionLnz[i])] -= D[i];
            }
        }
        for (std::size_t j = 0; j < un; ++j)
        {
            diag[static_cast<std::size_t>(invp[j])] += E[j];
        }
        Factorizar();
        for (std::size_t j = 0; j < un; ++j)
        {
            trabajo[static_cast<std::size_t>(invp[j])] = -F[j];
        }
        Resolver(trabajo);
        for (std::size_t j = 0; j < un; ++j)
        {
            H[j] = trabajo[static_cast<std::size_t>(invp[j])];
        }
    }

    // Entradas de L fuera de la diagonal.
    long long GetNoCeros() const { return n > 0 ? xlnz[static_cast<std::size_t>(n)] : 0; }

    // Σ largo·(largo+1)/2 sobre las columnas de L.
    long long GetOperaciones() const
    {
        long long total = 0;
        for (int j = 0; j < n; ++j)
        {
            const long long largo =
                xlnz[static_cast<std::size_t>(j) + 1] - xlnz[static_cast<std::size_t>(j)];
            total += largo * (largo + 1) / 2;
        }
        return total;
    }

private:
    // Estructura exacta de L en el orden nuevo. La estructura de la columna j
    // es la de la fila j de A por debajo de la diagonal unida a la de cada hija
    // de j en el árbol de eliminación (menos j).
    void FactorizacionSimbolica()
    {
        const auto un = static_cast<std::size_t>(n);
        xlnz.assign(un + 1, 0);
        xnzsub.assign(un, 0);
        nzsub.clear();
        nzsub.reserve(adjncy.size() + un);
        std::vector<int> marca(un, -1);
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
            std::sort(estructura.begin(), estructura.end());
            const int largo = static_cast<int>(estructura.size());
            xlnz[static_cast<std::size_t>(j) + 1] = xlnz[static_cast<std::size_t>(j)] + largo;
            // Compresión: cuando j−1 es hija de j, su estructura menos j está
            // contenida en la de j. Si además es el comienzo de la de j y los
            // subíndices de j−1 son los últimos guardados, la columna j empieza
            // un subíndice más allá y sólo se añaden los que faltan.
            const auto previo = static_cast<std::size_t>(j > 0 ? j - 1 : 0);
            const int compartidos = largoAnterior - 1;
            bool comprimir =
                anteriorEsHija && compartidos > 0 && largo >= compartidos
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

    // Posición en lnz de L(fila, columna), fila > columna; −1 si no está.
    long long PosicionLnz(int fila, int columna) const
    {
        const auto c = static_cast<std::size_t>(columna);
        const long long largo = xlnz[c + 1] - xlnz[c];
        const auto inicio = nzsub.begin() + xnzsub[c];
        const auto fin = inicio + largo;
        const auto it = std::lower_bound(inicio, fin, fila);
        if (it == fin || *it != fila)
        {
            return -1;
        }
        return xlnz[c] + (it - inicio);
    }

    void Factorizar()
    {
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
                const long long kPrimero = primero[uk];
                const long long kUltimo = xlnz[uk + 1] - 1;
                const double ljk = lnz[static_cast<std::size_t>(kPrimero)];
                suma += ljk * ljk;
                const long long inicio = kPrimero + 1;
                if (kUltimo >= inicio)
                {
                    primero[uk] = inicio;
                    long long i = xnzsub[uk] + (inicio - xlnz[uk]);
                    const auto destino =
                        static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
                    enlace[uk] = enlace[destino];
                    enlace[destino] = k;
                    for (long long ii = inicio; ii <= kUltimo; ++ii, ++i)
                    {
                        temp[static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)])] +=
                            lnz[static_cast<std::size_t>(ii)] * ljk;
                    }
                }
                k = siguiente;
            }
            const double ajj = diag[uj];
            const double t = ajj - suma;
            if (!(t > 1e-13 * ajj) || !std::isfinite(t))
            {
                throw ESparseSolver("[TCholeskyColumnas.Factorizar] :La matriz no es "
                                    "positivamente definida");
            }
            const double dj = std::sqrt(t);
            diag[uj] = dj;
            const long long inicio = xlnz[uj];
            const long long fin = xlnz[uj + 1] - 1;
            if (fin >= inicio)
            {
                primero[uj] = inicio;
                long long i = xnzsub[uj];
                const auto destino = static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
                enlace[uj] = enlace[destino];
                enlace[destino] = j;
                for (long long ii = inicio; ii <= fin; ++ii, ++i)
                {
                    const auto fila = static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)]);
                    lnz[static_cast<std::size_t>(ii)] =
                        (lnz[static_cast<std::size_t>(ii)] - temp[fila]) / dj;
                    temp[fila] = 0.0;
                }
            }
        }
    }

    // L·Lᵀ·x = b en el orden nuevo; b se sustituye por x.
    void Resolver(std::span<double> b) const
    {
        for (int j = 0; j < n; ++j)
        {
            const auto uj = static_cast<std::size_t>(j);
            const double bj = b[uj] / diag[uj];
            b[uj] = bj;
            long long i = xnzsub[uj];
            for (long long k = xlnz[uj]; k < xlnz[uj + 1]; ++k, ++i)
            {
                b[static_cast<std::size_t>(nzsub[static_cast<std::size_t>(i)])] -=
                    bj * lnz[static_cast<std::size_t>(k)];
            }
        }
        for (int j = n - 1; j >= 0; --j)
        {
            const auto uj = static_cast<std::size_t>(j);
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

    int n = 0;
    std::vector<int> xadj;         // n+1 inicios de fila de la adyacencia (orden original)
    std::vector<int> adjncy;       // vecinos
    std::vector<int> perm;         // perm[nuevo] = original
    std::vector<int> invp;         // invp[original] = nuevo
    std::vector<long long> xlnz;   // n+1 inicios de columna de L en lnz
    std::vector<long long> xnzsub; // inicio de los subíndices de cada columna en nzsub
    std::vector<int> nzsub;        // subíndices de fila comprimidos
    std::vector<double> diag;      // diagonal de A y después de L
    std::vector<double> lnz;       // A estrictamente inferior y después L
    std::vector<int> iniNuevo;
    std::vector<int> finNuevo;
    std::vector<long long> posicionLnz;
    std::vector<double> trabajo;
    // Trabajo de la factorización numérica, dimensionado una vez.
    std::vector<int> enlace;
    std::vector<long long> primero;
    std::vector<double> temp;
};
