#pragma once

#include "CalculoHidraulico/TCholeskySupernodal.h"
#include "CalculoHidraulico/TTablaIndices.h"

#include <span>
#include <vector>

// Solucionador del sistema de alturas (A21·diag(D)·A12 + diag(E))·H = −F por
// Cholesky disperso supernodal (TCholeskySupernodal). La estructura (orden de
// eliminación y análisis simbólico) se calcula una vez por topología:
// InitHydraulicSystem la reutiliza mientras la tabla de índices y el número de
// nudos no cambien. La factorización numérica se hace en cada SolveSystem.
//
// Convenio de la permutación: perm[nuevo] = original, invp[original] = nuevo.
// diag y inferior guardan A en el orden nuevo (la diagonal y la parte
// estrictamente inferior por columnas, en las posiciones del factor); el
// factor L vive dentro de TCholeskySupernodal.
class TSparseSolver
{
public:
    enum class TOrden
    {
        MinimoGrado, // relleno reducido: grado mínimo aproximado o, en redes
                     // grandes, disección anidada si da menos relleno
        Identidad    // el orden de la lista de nudos
    };

    explicit TSparseSolver(TOrden orden = TOrden::MinimoGrado);

    // Prepara la estructura para n nudos y los arcos de la tabla. Lanza
    // ESparseSolver "[TSparseSolver.InitHydraulicSystem] :El sistema es vacio"
    // con n < 1; los fallos de las listas de adyacencia (índices fuera de rango)
    // pasan sin cambios; cualquier otro fallo se relanza con
    // " [TSparseSolver.InitHydraulicSystem]" al final.
    void InitHydraulicSystem(const TTablaIndices& indices, int n);

    // Ensambla con los D de los arcos y los E de los nudos, factoriza y
    // resuelve; H recibe las alturas (orden de la lista de nudos). F no se
    // modifica. Un pivote que no es positivo, finito y mayor que 1e-13 veces su
    // diagonal (matriz singular hasta el redondeo) lanza ESparseSolver
    // "[TSSMatrix.NumericalFactorization] :La matriz no es positivamente
    // definida" con " [TSSMatrix.NumericalFactorization] " al final. Cualquier
    // fallo se relanza con " [TSparseSolver.SolveSystem] " al final.
    void SolveSystem(std::span<const double> D,
                     std::span<const double> F,
                     std::span<const double> E,
                     std::span<double> H);

    // Resuelve otra vez con la factorización del último SolveSystem y otro F
    // (mismos D y E). Sin factorización previa lanza; los fallos se relanzan con
    // " [TSparseSolver.SolveSystem] " al final.
    void ResolverConFactor(std::span<const double> F, std::span<double> H);

    // Cambia el orden de eliminación (obliga a un análisis nuevo).
    void SetOrdenamiento(TOrden nuevo);

    // Si hay una factorización de la estructura analizada para ResolverConFactor.
    bool GetFactorizado() const { return factorizado; }

    // Número de análisis simbólicos hechos desde la creación.
    int GetAnalisis() const { return analisis; }

    // Nudo (índice de la lista) cuya columna no admitió la raíz en la última
    // factorización fallida; −1 si no hubo fallo.
    int GetNudoFallido() const;

    // Factor del último análisis: entradas, operaciones y subíndices.
    const TCholeskySupernodal& GetFactor() const { return factor; }

private:
    void Analizar(const TTablaIndices& indices, int n);
    void Ordenar(const std::vector<int>& xadj, const std::vector<int>& adjncy);
    void Factorizar();
    void Sustituir(std::span<const double> F, std::span<double> H);
    void Resolver(std::span<const double> D,
                  std::span<const double> F,
                  std::span<const double> E,
                  std::span<double> H);

    TOrden ordenamiento;
    TCholeskySupernodal factor;
    TTablaIndices indicesAnalizados;
    int n = 0;
    bool analizado = false;
    bool factorizado = false; // el factor es el de la última matriz ensamblada
    int analisis = 0;
    int columnaFallida = -1; // orden nuevo

    std::vector<int> perm;
    std::vector<int> invp;
    std::vector<double> diag;     // diagonal de A
    std::vector<double> inferior; // A estrictamente inferior (PosicionInferior)

    // Por arco, en el orden nuevo: extremos (−1 si es fuente o si el arco no
    // aporta a la matriz) y posición de su término fuera de la diagonal en
    // inferior.
    std::vector<int> iniNuevo;
    std::vector<int> finNuevo;
    std::vector<int> posicionInferior;
    std::vector<double> trabajo; // segundo miembro y solución, orden nuevo
};
