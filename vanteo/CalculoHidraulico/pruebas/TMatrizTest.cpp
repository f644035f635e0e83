/*
 * Tests the dense matrix: the reversed argument order of CreateProducto, Gauss–Jordan inversion
 * with and without swaps, rejection of singular, non-square and empty matrices, element-wise
 * operations and the vector-scaling products, each with its error message. Local helpers build a
 * matrix from nested rows, compare two matrices within a tolerance and build an identity.
 */
#include "CalculoHidraulico/TMatriz.h"

#include "Comun/Excepciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Row count comes from the outer vector and column count from the first row; every row must be at
// least that long, and an empty list gives a 0×0 matrix.
TMatriz DeFilas(const std::vector<std::vector<double>>& filas)
{
    TMatriz m(static_cast<int>(filas.size()),
              filas.empty() ? 0 : static_cast<int>(filas[0].size()));
    for (int i = 0; i < m.GetFilas(); ++i)
    {
        for (int j = 0; j < m.GetColumnas(); ++j)
        {
            m.SetValor(i, j, filas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        }
    }
    return m;
}

void EsperarIgual(const TMatriz& a, const TMatriz& b, double tolerancia)
{
    // ASSERT_* here returns only from this helper, so a size mismatch skips the element loop while
    // the calling test keeps running.
    ASSERT_EQ(a.GetFilas(), b.GetFilas());
    ASSERT_EQ(a.GetColumnas(), b.GetColumnas());
    for (int i = 0; i < a.GetFilas(); ++i)
    {
        for (int j = 0; j < a.GetColumnas(); ++j)
        {
            EXPECT_NEAR(a(i, j), b(i, j), tolerancia) << "(" << i << "," << j << ")";
        }
    }
}

TMatriz Identidad(int n)
{
    TMatriz m(n, n);
    for (int i = 0; i < n; ++i)
    {
        m(i, i) = 1.0;
    }
    return m;
}
} // namespace

// CreateProducto(X, Y) devuelve Y·X: el orden de los argumentos es el inverso
// del habitual.
TEST(TMatrizTest, ProductoMultiplicaElSegundoPorElPrimero)
{
    const TMatriz X = DeFilas({{1, 2}, {3, 4}, {5, 6}}); // 3×2
    const TMatriz Y = DeFilas({{1, 0, 2}});              // 1×3
    // Y·X = (1·1 + 0·3 + 2·5, 1·2 + 0·4 + 2·6) = (11, 14).
    const TMatriz p = TMatriz::CreateProducto(X, Y);     // Y·X, 1×2
    EsperarIgual(p, DeFilas({{11, 14}}), 0.0);
    // Swapped, it would be X·Y, a 3×2 times a 1×3, which does not fit.
    EXPECT_THAT(
        [&] { TMatriz::CreateProducto(Y, X); },
        ThrowsMessage<PropagableException>(HasSubstr("Las Matrices no se Pueden Multiplicar")));
    EsperarIgual(TMatriz::CreateTranspuesta(X), DeFilas({{1, 3, 5}, {2, 4, 6}}), 0.0);
}

// Inversas por Gauss–Jordan: matriz corriente, primera fila con un cero inicial
// (intercambio de columnas deshecho en el resultado) y pivote nulo posterior
// (intercambio de filas), que es el caso de un ajuste de curva de bomba con
// el primer punto a caudal cero.
TEST(TMatrizTest, InversaConYSinIntercambios)
{
    const std::vector<std::vector<std::vector<double>>> casos = {
        {{4, -1, 0}, {-1, 4, -1}, {0, -1, 4}},
        {{0, 2, 1}, {1, 0, 3}, {2, 1, 0}},
        {{0, 0, 1}, {0.0025, 0.05, 1}, {0.01, 0.1, 1}},
        {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
    };
    for (std::size_t k = 0; k < casos.size(); ++k)
    {
        SCOPED_TRACE("caso " + std::to_string(k));
        const TMatriz original = DeFilas(casos[k]);
        // CreateInversa takes a non-const matrix that it may overwrite, so it gets a copy and
        // original stays intact for the products below.
        TMatriz destruida = original;
        const TMatriz inversa = TMatriz::CreateInversa(destruida);
        // Both A⁻¹·A and A·A⁻¹ are checked, so a swap left unrestored on either side shows up.
        EsperarIgual(TMatriz::CreateProducto(inversa, original), Identidad(3), 1e-12);
        EsperarIgual(TMatriz::CreateProducto(original, inversa), Identidad(3), 1e-12);
    }
}

// Curva de bomba (0, 50), (0,05, 45), (0,1, 30): α = −2000, β = 0, γ = 50.
TEST(TMatrizTest, AjusteDeBombaConCaudalCeroEnElPrimerPunto)
{
    // Each row is (Q², Q, 1) for Q = 0, 0.05 and 0.1, so the first row starts with two zeros.
    TMatriz M = DeFilas({{0, 0, 1}, {0.0025, 0.05, 1}, {0.01, 0.1, 1}});
    const TMatriz alturas = DeFilas({{50}, {45}, {30}});
    // The result is M⁻¹·H as a 3×1 column (α, β, γ); check: γ = 50, then -2000·0.0025 + 50 = 45
    // and -2000·0.01 + 50 = 30.
    const TMatriz coeficientes = TMatriz::CreateProducto(alturas, TMatriz::CreateInversa(M));
    EXPECT_NEAR(coeficientes(0, 0), -2000.0, 1e-9);
    EXPECT_NEAR(coeficientes(1, 0), 0.0, 1e-9);
    EXPECT_NEAR(coeficientes(2, 0), 50.0, 1e-9);
}

TEST(TMatrizTest, MatricesNoInvertibles)
{
    struct Caso
    {
        const char* nombre;
        TMatriz m;
    };

    const std::vector<Caso> casos = {
        {"primera fila nula", DeFilas({{0, 0}, {1, 2}})},
        {"filas repetidas", DeFilas({{1, 2, 3}, {1, 2, 3}, {0, 1, 1}})},
        // La eliminación deja un pivote de 1e-16 en vez de 0: antes daba una
        // "inversa" con valores de 1e16.
        {"filas proporcionales con redondeo",
         DeFilas({{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, {1, 0, 1}})},
        {"no cuadrada", DeFilas({{1, 2, 3}, {4, 5, 6}})},
        {"vacía", TMatriz()},
    };
    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        TMatriz m = caso.m;
        EXPECT_THAT([&] { TMatriz::CreateInversa(m); },
                    ThrowsMessage<PropagableException>(HasSubstr("La Matriz No Es Invertible")));
    }
    TMatriz a(2, 2);
    TMatriz b = Identidad(3);
    // A size mismatch between the two matrices has its own message, apart from the non-invertible
    // one.
    EXPECT_THAT([&] { a.Invertir(b); },
                ThrowsMessage<PropagableException>(HasSubstr("Error en las Dimensiones")));
}

TEST(TMatrizTest, OperacionesElementalesYSusMensajes)
{
    TMatriz a = DeFilas({{1, -2}, {3, 4}});
    const TMatriz b = DeFilas({{1, 1}, {1, 1}});
    a.Sumar(b);
    EsperarIgual(a, DeFilas({{2, -1}, {4, 5}}), 0.0);
    a.Restar(b);
    a.Escalar(2);
    a.SumarEscalar(1);
    // Subtracting b restores the start, doubling gives [[2, -4], [6, 8]], and adding 1 gives the
    // expected values.
    EsperarIgual(a, DeFilas({{3, -3}, {7, 9}}), 0.0);
    // NormaL1 here is the sum of absolute entries, 3 + 3 + 7 + 9 = 22, not the largest column sum
    // (12).
    EXPECT_DOUBLE_EQ(a.NormaL1(), 22.0);
    TMatriz d;
    // d starts empty and takes its size from the operands: a - b = [[2, -4], [6, 8]].
    d.Diferencia(a, b);
    EsperarIgual(d, DeFilas({{2, -4}, {6, 8}}), 0.0);
    d.Reciproco();
    // Reciproco works element by element: 1/8 = 0.125.
    EXPECT_DOUBLE_EQ(d(1, 1), 0.125);

    const TMatriz fila = DeFilas({{1, 2, 3}});
    for (const auto& operacion :
         std::vector<std::function<void()>>{[&] { a.Sumar(fila); }, [&] { a.Restar(fila); },
                                            [&]
                                            {
                                                d.Diferencia(a, fila);
                                            }})
    {
        EXPECT_THAT(operacion, ThrowsMessage<PropagableException>(
                                   HasSubstr("Las Matrices No Tienen El Mismo Tamaño")));
    }
    TMatriz conCero = DeFilas({{1, 0}});
    EXPECT_THAT([&] { conCero.Reciproco(); },
                ThrowsMessage<PropagableException>(HasSubstr("recíproco")));
    // An out-of-range index throws AssertionException, not the PropagableException used for the
    // arithmetic errors.
    EXPECT_THROW(a.GetValor(2, 0), AssertionException);
}

// ProductoVector: con c columna escala la columna i de cada fila de X por c(i);
// con X columna escala la fila i de c por X(i).
TEST(TMatrizTest, ProductoVectorYProductoElementos)
{
    const TMatriz c = DeFilas({{2}, {3}});
    const TMatriz X = DeFilas({{1, 1}, {4, 5}, {6, 7}});
    TMatriz r;
    r.ProductoVector(c, X);
    // c is the column, so column i of X is scaled by c(i): (4, 5) becomes (8, 15).
    EsperarIgual(r, DeFilas({{2, 3}, {8, 15}, {12, 21}}), 0.0);
    const TMatriz m = DeFilas({{1, 2}, {3, 4}});
    r.ProductoVector(m, c);
    // Now the column is the second argument, so row i of m is scaled by c(i): (3, 4) becomes (9,
    // 12).
    EsperarIgual(r, DeFilas({{2, 4}, {9, 12}}), 0.0);
    EXPECT_THAT(
        [&] {
            // A 1×3 row fits neither way against a 3×2 matrix.
            r.ProductoVector(DeFilas({{1, 2, 3}}), X);
        },
        ThrowsMessage<PropagableException>(
            HasSubstr("El Vector No Tiene Las Dimensiones De La Matriz")));
    r.ProductoElementos(c, DeFilas({{5}, {7}}));
    EsperarIgual(r, DeFilas({{10}, {21}}), 0.0);
    // c is 2×1 and X is 3×2, so the pair is refused.
    EXPECT_THAT([&] { r.ProductoElementos(c, X); },
                ThrowsMessage<PropagableException>(HasSubstr("No son vectores compatibles")));
}
