#pragma once

#include <memory>
#include <span>
#include <vector>

// Cholesky supernodal de una matriz simétrica definida positiva ya permutada:
// las columnas de L que comparten estructura se factorizan juntas como bloques
// densos (BLAS y LAPACK en los bloques grandes). El orden y el análisis
// simbólico vienen de SuiteSparse (AMD, METIS y CHOLMOD). Es el factor de
// TSparseSolver con cualquier orden; la matriz se da siempre en el orden nuevo y
// la permutación (perm/invp) la guarda quien lo usa.
//
// La parte estrictamente inferior de A se guarda por columnas en el orden
// nuevo: PosicionInferior da el lugar de cada entrada en el vector de valores
// que se entrega a Factorizar, junto con la diagonal.
class TCholeskySupernodal
{
public:
    TCholeskySupernodal();
    ~TCholeskySupernodal();
    TCholeskySupernodal(const TCholeskySupernodal&) = delete;
    TCholeskySupernodal& operator=(const TCholeskySupernodal&) = delete;

    // Orden de eliminación de relleno reducido del grafo xadj/adjncy (orden
    // original, sin la diagonal): grado mínimo aproximado y, en redes grandes,
    // también disección anidada; se queda con el de menos relleno. El orden
    // sale ya en postorden del árbol de eliminación. Devuelve perm (perm[nuevo]
    // = original).
    // Con soloGradoMinimo no se prueba la disección anidada.
    std::vector<int> Ordenar(int n,
                             const std::vector<int>& xadj,
                             const std::vector<int>& adjncy,
                             bool soloGradoMinimo = false);

    // Estructura de A en el orden nuevo y análisis simbólico supernodal (sin
    // reordenar).
    void Analizar(int n,
                  const std::vector<int>& xadj,
                  const std::vector<int>& adjncy,
                  const std::vector<int>& perm,
                  const std::vector<int>& invp);

    // Permite (por omisión) o no repartir la factorización en dos hilos; vale
    // desde el análisis siguiente. Sólo se reparte cuando la máquina tiene al
    // menos dos núcleos y el factor es grande.
    void SetParalelo(bool permitido);

    // Si el análisis hecho reparte la factorización en dos hilos.
    bool EsParalelo() const;

    // Entradas de la parte estrictamente inferior de A.
    long long GetEntradasInferiores() const;

    // Posición de A(fila, columna), fila > columna (orden nuevo), en el vector de
    // la parte inferior; −1 si no está en la estructura.
    long long PosicionInferior(int fila, int columna) const;

    // Factoriza con la diagonal y la parte inferior dadas. Devuelve −1 o la
    // primera columna (orden nuevo) cuyo pivote no es positivo, finito y mayor
    // que umbral veces su diagonal. Lanza ESparseSolver si la biblioteca falla.
    int Factorizar(std::span<const double> diag, std::span<const double> inferior, double umbral);

    // Resuelve L·Lᵀ·x = b en el orden nuevo; b se sustituye por x.
    void Resolver(std::span<double> b);

    // Entradas de L fuera de la diagonal (estructura exacta, sin los ceros de
    // la amalgamación de supernodos).
    long long GetNoCeros() const;

    // Multiplicaciones y sumas de la factorización: Σ largo·(largo+1)/2 sobre
    // las columnas de L.
    long long GetOperaciones() const;

    // Subíndices de fila guardados (uno por fila de cada supernodo).
    std::size_t GetSubindices() const;

    int GetSupernodos() const;

private:
    struct TEstado;
    std::unique_ptr<TEstado> estado;
};
