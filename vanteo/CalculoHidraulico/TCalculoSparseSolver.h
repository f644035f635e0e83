#pragma once

#include "CalculoHidraulico/TGenericCalculoGradiente.h"
#include "CalculoHidraulico/TSparseSolver.h"

// Calculador "SPARSE_SOLVER" (el de omisión): Cholesky disperso con orden de
// grado mínimo. La estructura se analiza una vez por topología y se reutiliza
// entre pasadas, cálculos y pasos de tiempo; la factorización numérica se hace
// en cada pasada.
class TCalculoSparseSolver : public TGenericCalculoGradiente
{
public:
    TCalculoSparseSolver()
        : TGenericCalculoGradiente("SPARSE_SOLVER")
    {
    }

    TSparseSolver& GetSolver() { return solver; }

protected:
    void PrepararSistema() override;
    // Los fallos llevan delante "[TCalculoH.CalcularNextH_SparseSolver]" y un
    // salto de línea.
    void CalcularNextH() override;
    bool ResolverOtraVez() override;

    bool FactorConservado() const override { return solver.GetFactorizado(); }

private:
    TSparseSolver solver;
};
