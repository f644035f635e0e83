#pragma once

#include "CalculoHidraulico/TAdjacencyList.h"
#include "CalculoHidraulico/TSSMatrix.h"
#include "CalculoHidraulico/TTablaIndices.h"

#include <span>
#include <vector>

// Solucionador del sistema de alturas (A21·diag(D)·A12 + diag(E))·H = −F por
// Cholesky disperso (George y Liu). La estructura (orden de eliminación y
// factorización simbólica) se calcula una vez por topología: InitHydraulicSystem
// la reutiliza mientras la tabla de índices y el número de nudos no cambien. La
// factorización numérica se hace en cada SolveSystem.
class TSparseSolver
{
public:
    explicit TSparseSolver(TSSMatrix::TOrden orden = TSSMatrix::TOrden::MinimoGrado);

    // Prepara la estructura para n nudos y los arcos de la tabla. Lanza
    // ESparseSolver "[TSparseSolver.InitHydraulicSystem] :El sistema es vacio"
    // con n < 1; los fallos de las listas de adyacencia (índices fuera de rango)
    // pasan sin cambios; cualquier otro fallo se relanza con
    // " [TSparseSolver.InitHydraulicSystem]" al final.
    void InitHydraulicSystem(const TTablaIndices& indices, int n);

    // Ensambla con los D de los arcos y los E de los nudos, factoriza y
    // resuelve; H recibe las alturas (orden de la lista de nudos). F no se
    // modifica. Cualquier fallo se relanza con " [TSparseSolver.SolveSystem] " al
    // final.
    void SolveSystem(std::span<const double> D,
                     std::span<const double> F,
                     std::span<const double> E,
                     std::span<double> H);

    // Cambia el orden de eliminación (obliga a un análisis nuevo).
    void SetOrdenamiento(TSSMatrix::TOrden nuevo);

    // Número de análisis simbólicos hechos desde la creación.
    int GetAnalisis() const { return analisis; }

    // Nudo (índice de la lista) cuya columna no admitió la raíz en la última
    // factorización fallida; −1 si no hubo fallo.
    int GetNudoFallido() const;

    const TSSMatrix& GetMatriz() const { return matriz; }

    const TAdjacencyList& GetAdyacencia() const { return adyacencia; }

private:
    void Analizar(const TTablaIndices& indices, int n);
    void Resolver(std::span<const double> D,
                  std::span<const double> F,
                  std::span<const double> E,
                  std::span<double> H);

    TSSMatrix::TOrden ordenamiento;
    TAdjacencyList adyacencia; // nudo–nudo
    TSSMatrix matriz;
    TTablaIndices indicesAnalizados;
    int n = 0;
    bool analizado = false;
    int analisis = 0;

    // Por arco, en el orden nuevo: extremos (−1 si es fuente o si el arco no
    // aporta a la matriz) y posición de su término fuera de la diagonal en lnz.
    std::vector<int> iniNuevo;
    std::vector<int> finNuevo;
    std::vector<long long> posicionLnz;
    std::vector<double> trabajo; // segundo miembro y solución, orden nuevo
};
