/*
 * Builds the gradient method's nodal head matrix in sparse symmetric storage and solves it by
 * factorization with forward and backward substitution. ComprobarRedPequena rejects oversized
 * networks. Ensamblar rebuilds A from the arc terms D after the base assembly, and CalcularNextH
 * then changes A, so each pass must assemble before it solves.
 */
#include "CalculoHidraulico/TCalculoDisperso.h"

#include "CalculoHidraulico/TFactorizacionDispersa.h"
#include "CalculoHidraulico/TMatriz.h"
#include "Comun/Excepciones.h"

#include <string>

void ComprobarRedPequena(const std::string& calculador, int nn, int maximo)
{
    if (nn > maximo)
    {
        throw TExcepcion("[" + calculador + "] La red tiene " + std::to_string(nn)
                         + " nudos; este calculador admite como máximo " + std::to_string(maximo)
                         + ". Use el calculador SPARSE_SOLVER");
    }
}

void TCalculoDisperso::ComprobarTamano(int nn) const
{
    ComprobarRedPequena("CALCULO_DISPERSO", nn, kMaximoNudos);
}

void TCalculoDisperso::Dimensionar()
{
    TGenericCalculoGradiente::Dimensionar();
    A = std::make_unique<TMatrizDispersaSimetrica>(NN);
}

void TCalculoDisperso::Ensamblar()
{
    TGenericCalculoGradiente::Ensamblar();
    try
    {
        // A fresh matrix each pass discards the emitter terms and the factorization that the
        // previous CalcularNextH left in A.
        A = std::make_unique<TMatrizDispersaSimetrica>(NN);
        for (std::size_t i = 0; i < D.size(); ++i)
        {
            const int s = indices.ini[i];
            const int e = indices.fin[i];
            // A negative index is a source with no matrix row. A self-loop adds nothing, and a
            // source end adds only the other node's diagonal term.
            if (s >= 0 && s == e)
            {
                continue;
            }
            if (s >= 0)
            {
                // The matrix is 1-based. For example, an arc from node 0 to node 2 with D = 3 adds
                // 3 to cells (1,1) and (3,3) and −3 to cell (1,3).
                A->Acumular(s + 1, s + 1, D[i]);
            }
            if (e >= 0)
            {
                A->Acumular(e + 1, e + 1, D[i]);
            }
            if (s >= 0 && e >= 0)
            {
                // Only one off-diagonal cell is written, because the storage is symmetric.
                A->Acumular(s + 1, e + 1, -D[i]);
            }
        }
    }
    catch (const std::exception&)
    {
        // Any std::exception is replaced by this message, and its own text is lost.
        throw TExcepcion("No se pudo generar la matriz A");
    }
}

void TCalculoDisperso::CalcularNextH()
{
    if (NN == 0)
    {
        throw TExcepcion("[TCalculoDisperso.CalcularNextH] :El sistema es vacio");
    }
    SumarEmisores();
    TMatriz b(1, NN);
    for (int j = 0; j < NN; ++j)
    {
        const double e = E[static_cast<std::size_t>(j)];
        if (e != 0.0)
        {
            A->Acumular(j + 1, j + 1, e);
        }
        b(0, j) = F[static_cast<std::size_t>(j)];
    }
    TFactorizacionDispersa::Instance().Factorizar(TOrdenamiento::Instance().Ordenar(*A));
    const auto& solucion = TSolucionDispersa::Instance();
    const TMatriz x = solucion.Atras(*A, solucion.Adelante(*A, b));
    for (int j = 0; j < NN; ++j)
    {
        // Negating x gives H = −A⁻¹·F, the same sign that the GAUSS calculator uses.
        H[static_cast<std::size_t>(j)] = -x(0, j);
    }
}
