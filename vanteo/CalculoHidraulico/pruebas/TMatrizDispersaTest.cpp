/*
 * Exercises the sparse matrices: the row-wise incidence matrix with its transpose and product, the
 * symmetric matrix that keeps only its lower triangle with 1-based indices, and the in-place
 * Cholesky factorization with forward and backward substitution, plus the messages for bad
 * indices, bad vector shapes and a matrix that is not positive definite.
 */
#include "CalculoHidraulico/TMatrizDispersa.h"

#include "CalculoHidraulico/TFactorizacionDispersa.h"
#include "CalculoHidraulico/TMatriz.h"
#include "CalculoHidraulico/TMatrizDispersaFila.h"
#include "Comun/Excepciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Incidencia de dos arcos sobre tres nudos: A12 por filas, su traspuesta y el
// producto A21·Q (continuidad) por filas dispersas.
TEST(TMatrizDispersaTest, FilasDispersasTransponenYMultiplican)
{
    // Row i is arc i and column j is node j: each arc carries -1 at its start node and +1 at its
    // end node.
    TMatrizDispersaFila a12(2, 3);
    a12.Agregar(0, 0, -1.0);
    a12.Agregar(0, 1, 1.0);
    a12.Agregar(1, 1, -1.0);
    a12.Agregar(1, 2, 1.0);
    TMatrizDispersaFila a21;
    a12.Transponer(a21);
    ASSERT_EQ(a21.GetFilas(), 3);
    ASSERT_EQ(a21.GetColumnas(), 2);
    EXPECT_EQ(a21.GetCuenta(), 4);
    TMatriz q(1, 2);
    q(0, 0) = 0.5;
    q(0, 1) = 0.2;
    TMatriz continuidad;
    // Node j gets the sum of A21(j,k)·q(k): node 0 only sends arc 0 (-0.5), node 1 receives arc 0
    // and sends arc 1 (0.5 - 0.2), node 2 only receives arc 1 (0.2).
    a21.Multiplicar(q, continuidad);
    ASSERT_EQ(continuidad.GetColumnas(), 3);
    EXPECT_DOUBLE_EQ(continuidad(0, 0), -0.5);
    EXPECT_DOUBLE_EQ(continuidad(0, 1), 0.5 - 0.2);
    EXPECT_DOUBLE_EQ(continuidad(0, 2), 0.2);
    // Limpiar drops the entries but keeps the shape, so row 0 can still be read and comes back
    // empty.
    a12.Limpiar();
    EXPECT_EQ(a12.GetCuenta(), 0);
    EXPECT_TRUE(a12.GetFila(0).empty());
}

TEST(TMatrizDispersaTest, SimetricaGuardaSoloElTrianguloInferior)
{
    TMatrizDispersaSimetrica m(6);
    m.SetValor(5, 2, 7.5);
    EXPECT_DOUBLE_EQ(m.GetValor(2, 5), 7.5);
    m.Acumular(2, 5, 0.5);
    EXPECT_DOUBLE_EQ(m.GetValor(5, 2), 8.0);
    EXPECT_DOUBLE_EQ(m.GetValor(4, 4), 0.0); // celda ausente
    // Writes through both index orders land in the one lower-triangle cell (5, 2), and row 2 stays
    // empty because that cell belongs to row 5.
    EXPECT_EQ(m.GetCeldasGuardadas(), 1);
    EXPECT_TRUE(m.GetCeldas(2).empty());
    EXPECT_THAT([&] { m.SetValor(0, 3, 1.0); },
                ThrowsMessage<PropagableException>(HasSubstr("0 no es un índice de fila válido")));
    EXPECT_THAT([&] { TCelda(2, -4, 1.0); },
                ThrowsMessage<PropagableException>(HasSubstr("-4 no es un índice de fila válido")));
}

// Factorización y sustituciones del calculador por celdas, y sus mensajes.
TEST(TMatrizDispersaTest, CholeskyPorCeldasYMensajes)
{
    // A = [[4, 2, 0], [2, 5, 1], [0, 1, 3]] = L·Lᵀ con L = [[2], [1, 2], [0, 0.5, √2.75]].
    TMatrizDispersaSimetrica a(3);
    a.SetValor(1, 1, 4);
    a.SetValor(2, 1, 2);
    a.SetValor(2, 2, 5);
    a.SetValor(3, 2, 1);
    a.SetValor(3, 3, 3);
    // Factorizar overwrites a with L, as the reads below show: l11 = √4 = 2, l21 = 2/2 = 1, l22 =
    // √(5 - 1) = 2, l32 = 1/2 = 0.5, l33 = √(3 - 0.25).
    TFactorizacionDispersa::Instance().Factorizar(TOrdenamiento::Instance().Ordenar(a));
    EXPECT_DOUBLE_EQ(a.GetValor(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(a.GetValor(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(a.GetValor(2, 2), 2.0);
    EXPECT_DOUBLE_EQ(a.GetValor(3, 2), 0.5);
    EXPECT_DOUBLE_EQ(a.GetValor(3, 3), std::sqrt(2.75));
    EXPECT_EQ(a.GetCeldasGuardadas(), 5); // L(3,1) es cero: no se guarda

    // A·(1, 1, 1) = (4+2, 2+5+1, 1+3) = (6, 8, 4); Adelante solves with L and Atras with its
    // transpose.
    TMatriz b(1, 3);
    b(0, 0) = 6;
    b(0, 1) = 8;
    b(0, 2) = 4; // solución x = (1, 1, 1)
    const TMatriz x =
        TSolucionDispersa::Instance().Atras(a, TSolucionDispersa::Instance().Adelante(a, b));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(x(0, i), 1.0, 1e-14);
    }
    // Vectors here are 1×n rows like b, so a 3×1 argument is rejected.
    EXPECT_THAT(
        [&] { TSolucionDispersa::Instance().Adelante(a, TMatriz(3, 1)); },
        ThrowsMessage<PropagableException>(HasSubstr("El vector debe tener una sola columna")));
    EXPECT_THAT(
        [&] { TSolucionDispersa::Instance().Atras(a, TMatriz(1, 2)); },
        ThrowsMessage<PropagableException>(HasSubstr(
            "El número de columnas de la matriz y el número de filas del vector no son iguales")));

    // Un nudo sin conexión (fila nula) no admite la raíz.
    TMatrizDispersaSimetrica singular(2);
    singular.SetValor(1, 1, 1.0);
    // Row 2 has no diagonal entry, so its square root fails and the message names that 1-based
    // row.
    EXPECT_THAT([&] { TFactorizacionDispersa::Instance().Factorizar(singular); },
                ThrowsMessage<PropagableException>(
                    HasSubstr("La matriz no es positivamente definida (fila 2)")));
}
