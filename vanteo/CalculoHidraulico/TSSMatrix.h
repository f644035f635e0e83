#pragma once

#include "CalculoHidraulico/TCholeskySupernodal.h"

#include <memory>
#include <span>
#include <vector>

// Almacenamiento comprimido del factor de Cholesky L de una matriz simétrica
// definida positiva, en el esquema de George y Liu (SPARSPAK): estructura de
// adyacencia, permutación, columnas de L con subíndices comprimidos y valores
// en doble precisión (la precisión extendida de x87 multiplicaba por cinco el
// tiempo de la factorización; el método de Newton corrige el redondeo en la
// pasada siguiente).
//
// Convenio de la permutación: perm[nuevo] = original, invp[original] = nuevo.
// La diagonal y lnz se guardan en el orden nuevo.
//
// Con el orden de relleno reducido la factorización numérica es supernodal
// (TCholeskySupernodal: bloques densos de columnas con la misma estructura) y
// lnz guarda sólo la parte estrictamente inferior de A, por columnas; con el
// orden identidad se conserva el esquema de columnas de SPARSPAK, en el que lnz
// recibe A y la factorización lo sustituye por L.
class TSSMatrix
{
public:
    enum class TOrden
    {
        MinimoGrado,        // relleno reducido: grado mínimo aproximado o, en redes
                            // grandes, disección anidada si da menos relleno
        Identidad,          // el orden de la lista de nudos
        GradoMinimoColumnas // grado mínimo aproximado con la factorización por
                            // columnas (la de SPARSPAK): sólo para comparar
    };

    // Análisis simbólico: ordena el grafo (xadj/adjncy, orden n, sin la
    // diagonal) y calcula la estructura exacta de L. Dimensiona diag y lnz.
    void AnalisisSimbolico(int n, std::vector<int> xadj, std::vector<int> adjncy, TOrden orden);

    // Posición en lnz del elemento L(fila, columna), fila > columna, en el orden
    // nuevo; −1 si no está en la estructura.
    long long PosicionLnz(int fila, int columna) const;

    // Cholesky numérico por columnas con listas de enlace (SPARSPAK GSFCT) sobre
    // diag y lnz ya ensamblados. Lanza ESparseSolver "[TSSMatrix.NumericalFactorization]
    // :La matriz no es positivamente definida" cuando un pivote no es
    // positivo, finito y mayor que 1e-13 veces su diagonal (matriz singular hasta
    // el redondeo); GetColumnaFallida da entonces la columna (orden nuevo).
    void NumericalFactorization();

    // Resuelve L·Lᵀ·x = b en el orden nuevo; b se sustituye por x.
    void Solve(std::span<double> b) const;

    int GetOrden() const { return n; }

    int GetColumnaFallida() const { return columnaFallida; }

    // Entradas de L fuera de la diagonal.
    long long GetNoCeros() const;

    // Multiplicaciones y sumas de la factorización numérica: Σ largo·(largo+1)/2
    // sobre las columnas de L.
    long long GetOperaciones() const;

    // Subíndices guardados (tras la compresión).
    std::size_t GetSubindices() const;

    const std::vector<int>& GetPerm() const { return perm; }

    const std::vector<int>& GetInvp() const { return invp; }

    std::vector<double>& Diag() { return diag; }

    std::vector<double>& Lnz() { return lnz; }

private:
    void Ordenar(TOrden orden);
    void FactorizacionSimbolica();
    void FactorizarColumnas();
    void FactorizarSupernodos();

    int n = 0;
    int nadj = 0;
    std::vector<int> xadj;   // n+1 inicios de fila de la adyacencia (orden original)
    std::vector<int> adjncy; // vecinos
    std::vector<int> perm;
    std::vector<int> invp;
    std::vector<long long> xlnz;   // n+1 inicios de columna de L en lnz
    std::vector<long long> xnzsub; // inicio de los subíndices de cada columna en nzsub
    std::vector<int> nzsub;        // subíndices de fila comprimidos
    std::vector<double> diag;      // diagonal de A y después de L
    std::vector<double> lnz;       // L estrictamente inferior

    // Trabajo de la factorización numérica, dimensionado una vez.
    std::vector<int> enlace;
    std::vector<long long> primero;
    std::vector<double> temp;
    int columnaFallida = -1;

    // Factor supernodal del orden de relleno reducido (nulo con la identidad).
    std::unique_ptr<TCholeskySupernodal> supernodal;
};
