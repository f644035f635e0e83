/*
 * Drives the sparse solver for the gradient method: the system is set up from indices and NN,
 * emitters are added before each solve for H, and re-solves reuse the factor.
 */
#include "CalculoHidraulico/TCalculoSparseSolver.h"

#include "Comun/Excepciones.h"

void TCalculoSparseSolver::PrepararSistema()
{
    solver.InitHydraulicSystem(indices, NN);
}

void TCalculoSparseSolver::CalcularNextH()
{
    try
    {
        SumarEmisores();
        solver.SolveSystem(D, F, E, H);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TCalculoH.CalcularNextH_SparseSolver]");
    }
}

bool TCalculoSparseSolver::ResolverOtraVez()
{
    try
    {
        solver.ResolverConFactor(F, H);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TCalculoH.CalcularNextH_SparseSolver]");
    }
    // Reports success whenever the solve raised nothing; any failure leaves via the tagged rethrow
    // instead.
    return true;
}
