// Prueba común de los tres solucionadores del sistema de alturas: cada uno
// resuelve los mismos sistemas y se compara con una eliminación densa de
// referencia; el segundo miembro no se modifica.
#include "CalculoHidraulico/TFactorizacionDispersa.h"
#include "CalculoHidraulico/TMatriz.h"
#include "CalculoHidraulico/TMatrizDispersa.h"
#include "CalculoHidraulico/TSparseSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
// Sistema (A21·diag(D)·A12 + diag(E))·H = −F descrito por sus arcos.
struct TSistema
{
    std::string nombre;
    // Number of unknown heads; arc ends use 0..n-1 for those nodes and -1 for a source of fixed
    // head.
    int n = 0;
    TTablaIndices indices;
    std::vector<double> D; // por arco
    std::vector<double> E; // por nudo
    std::vector<double> F; // por nudo
};

// Appends one arc, keeping indices.ini, indices.fin and D aligned by position.
void Arco(TSistema& s, int a, int b, double d)
{
    s.indices.ini.push_back(a);
    s.indices.fin.push_back(b);
    s.D.push_back(d);
}

// E starts at zero, meaning no emitter, and each F entry is drawn from the shared generator, so
// the order in which systems are built fixes their values.
void Completar(TSistema& s, std::mt19937& azar)
{
    std::uniform_real_distribution<double> f(-3.0, 3.0);
    s.E.resize(static_cast<std::size_t>(s.n), 0.0);
    s.F.resize(static_cast<std::size_t>(s.n));
    for (auto& v : s.F)
    {
        v = f(azar);
    }
}

std::vector<TSistema> Sistemas()
{
    // A fixed seed gives the same systems and the same shuffle on every run.
    std::mt19937 azar(20240611);
    std::uniform_real_distribution<double> d(0.5, 50.0);
    std::vector<TSistema> r;
    {
        TSistema s{"malla de tres nudos", 3, {}, {}, {}, {}};
        Arco(s, -1, 0, 10.0);
        Arco(s, 0, 1, 4.0);
        Arco(s, 1, 2, 3.0);
        Arco(s, 2, 0, 2.0);
        Completar(s, azar);
        r.push_back(s);
    }
    {
        // Arcs 0→1 and 1→0 add up to diagonal 6.5 and 5 with off-diagonal −5, determinant 7.5; the
        // self arc 1→1 must contribute nothing in every solver.
        TSistema s{"arcos en paralelo y arco sobre un mismo nudo", 2, {}, {}, {}, {}};
        Arco(s, -1, 0, 1.5);
        Arco(s, 0, 1, 2.0);
        Arco(s, 1, 0, 3.0);
        Arco(s, 1, 1, 7.0);
        Arco(s, -1, -1, 9.0); // entre dos fuentes: no aporta
        Completar(s, azar);
        r.push_back(s);
    }
    {
        TSistema s{"cadena larga", 60, {}, {}, {}, {}};
        Arco(s, -1, 0, d(azar));
        for (int k = 0; k + 1 < s.n; ++k)
        {
            // Only node 0 touches the source; every other head is reached through the chain, one
            // arc per step.
            Arco(s, k + 1, k, d(azar));
        }
        Completar(s, azar);
        r.push_back(s);
    }
    {
        // Rejilla 12 × 12 numerada al azar, dos fuentes, cuerdas y emisores.
        const int lado = 12;
        TSistema s{"rejilla con emisores numerada al azar", lado * lado, {}, {}, {}, {}};
        std::vector<int> numero(static_cast<std::size_t>(s.n));
        for (int k = 0; k < s.n; ++k)
        {
            numero[static_cast<std::size_t>(k)] = k;
        }
        // The shuffle makes node numbers unrelated to grid position, so the orderings of the
        // sparse solvers are exercised.
        std::shuffle(numero.begin(), numero.end(), azar);
        auto N = [&](int f, int c)
        {
            return numero[static_cast<std::size_t>(f * lado + c)];
        };
        Arco(s, -1, N(0, 0), d(azar));
        Arco(s, N(lado - 1, lado - 1), -1, d(azar));
        for (int f = 0; f < lado; ++f)
        {
            for (int c = 0; c < lado; ++c)
            {
                if (c + 1 < lado)
                {
                    Arco(s, N(f, c), N(f, c + 1), d(azar));
                }
                if (f + 1 < lado)
                {
                    Arco(s, N(f + 1, c), N(f, c), d(azar));
                }
                // Chords jump two rows and three columns, adding links beyond the grid neighbours.
                if (f + 2 < lado && c + 3 < lado && (f + c) % 5 == 0)
                {
                    Arco(s, N(f, c), N(f + 2, c + 3), d(azar));
                }
            }
        }
        Completar(s, azar);
        // Every seventh node number gets an emitter term, e.g. k = 0 gives 0.3 and k = 7 gives
        // 0.37.
        for (int k = 0; k < s.n; k += 7)
        {
            s.E[static_cast<std::size_t>(k)] = 0.3 + 0.01 * k;
        }
        r.push_back(s);
    }
    return r;
}

// Referencia: matriz densa en precisión extendida y eliminación de Gauss con
// pivote parcial.
std::vector<double> Referencia(const TSistema& s)
{
    const auto n = static_cast<std::size_t>(s.n);
    // Augmented matrix: n columns for A and one last column holding −F.
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n + 1, 0.0L));
    for (std::size_t i = 0; i < s.D.size(); ++i)
    {
        const int p = s.indices.ini[i];
        const int q = s.indices.fin[i];
        // A self arc adds D twice to the diagonal and subtracts it twice, so it is skipped
        // outright.
        if (p >= 0 && q >= 0 && p == q)
        {
            continue;
        }
        if (p >= 0)
        {
            a[static_cast<std::size_t>(p)][static_cast<std::size_t>(p)] += s.D[i];
        }
        if (q >= 0)
        {
            a[static_cast<std::size_t>(q)][static_cast<std::size_t>(q)] += s.D[i];
        }
        if (p >= 0 && q >= 0)
        {
            a[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] -= s.D[i];
            a[static_cast<std::size_t>(q)][static_cast<std::size_t>(p)] -= s.D[i];
        }
    }
    for (std::size_t j = 0; j < n; ++j)
    {
        a[j][j] += s.E[j];
        a[j][n] = -s.F[j];
    }
    // Forward elimination with partial pivoting: for column c the row with the largest magnitude
    // is swapped up before the rows below are reduced.
    for (std::size_t c = 0; c < n; ++c)
    {
        std::size_t piv = c;
        for (std::size_t f = c + 1; f < n; ++f)
        {
            if (std::fabs(a[f][c]) > std::fabs(a[piv][c]))
            {
                piv = f;
            }
        }
        std::swap(a[c], a[piv]);
        for (std::size_t f = c + 1; f < n; ++f)
        {
            const long double m = a[f][c] / a[c][c];
            for (std::size_t k = c; k <= n; ++k)
            {
                a[f][k] -= m * a[c][k];
            }
        }
    }
    std::vector<double> h(n);
    // Back substitution from the last row up; c-- > 0 stops cleanly at zero with an unsigned
    // index.
    for (std::size_t c = n; c-- > 0;)
    {
        long double v = a[c][n];
        for (std::size_t k = c + 1; k < n; ++k)
        {
            v -= a[c][k] * static_cast<long double>(h[k]);
        }
        h[c] = static_cast<double>(v / a[c][c]);
    }
    return h;
}

// Inversa densa por Gauss–Jordan, ensamblada por arcos: H = −A⁻¹·F.
std::vector<double> PorInversaDensa(const TSistema& s)
{
    TMatriz a(s.n, s.n);
    for (std::size_t i = 0; i < s.D.size(); ++i)
    {
        const int p = s.indices.ini[i];
        const int q = s.indices.fin[i];
        if (p >= 0)
        {
            // No self-arc skip here: for arc 1→1 the cell (1,1) gets +D, +D, −D, −D, which nets to
            // zero.
            a(p, p) += s.D[i];
        }
        if (q >= 0)
        {
            a(q, q) += s.D[i];
        }
        if (p >= 0 && q >= 0)
        {
            a(p, q) -= s.D[i];
            a(q, p) -= s.D[i];
        }
    }
    TMatriz f(s.n, 1);
    for (int j = 0; j < s.n; ++j)
    {
        a(j, j) += s.E[static_cast<std::size_t>(j)];
        f(j, 0) = s.F[static_cast<std::size_t>(j)];
    }
    TMatriz b = TMatriz::CreateInversa(a);
    b.Escalar(-1.0);
    const TMatriz h = TMatriz::CreateProducto(f, b);
    std::vector<double> r(static_cast<std::size_t>(s.n));
    for (int j = 0; j < s.n; ++j)
    {
        r[static_cast<std::size_t>(j)] = h(j, 0);
    }
    return r;
}

// Filas y celdas: Cholesky en el sitio y dos sustituciones.
std::vector<double> PorCeldas(const TSistema& s)
{
    // Cells are numbered from 1, hence p + 1; each arc makes one off-diagonal call, against two in
    // the dense assembly.
    TMatrizDispersaSimetrica a(s.n);
    for (std::size_t i = 0; i < s.D.size(); ++i)
    {
        const int p = s.indices.ini[i];
        const int q = s.indices.fin[i];
        if (p >= 0 && p == q)
        {
            continue;
        }
        if (p >= 0)
        {
            a.Acumular(p + 1, p + 1, s.D[i]);
        }
        if (q >= 0)
        {
            a.Acumular(q + 1, q + 1, s.D[i]);
        }
        if (p >= 0 && q >= 0)
        {
            a.Acumular(p + 1, q + 1, -s.D[i]);
        }
    }
    TMatriz f(1, s.n);
    for (int j = 0; j < s.n; ++j)
    {
        // Only nodes that have an emitter add to their diagonal.
        if (s.E[static_cast<std::size_t>(j)] != 0.0)
        {
            a.Acumular(j + 1, j + 1, s.E[static_cast<std::size_t>(j)]);
        }
        f(0, j) = s.F[static_cast<std::size_t>(j)];
    }
    // Order matters: the matrix is reordered and factorized in place, then forward substitution
    // runs before backward substitution on that factor.
    TFactorizacionDispersa::Instance().Factorizar(TOrdenamiento::Instance().Ordenar(a));
    const auto& sol = TSolucionDispersa::Instance();
    const TMatriz x = sol.Atras(a, sol.Adelante(a, f));
    std::vector<double> r(static_cast<std::size_t>(s.n));
    for (int j = 0; j < s.n; ++j)
    {
        // The solve gives A·x = F, so the heads are −x.
        r[static_cast<std::size_t>(j)] = -x(0, j);
    }
    return r;
}

std::function<std::vector<double>(const TSistema&)> PorCholeskyDisperso(TSparseSolver::TOrden orden)
{
    return [orden](const TSistema& s)
    {
        // A new solver per call, so each system starts with no earlier analysis; the ordering is
        // captured by value.
        TSparseSolver solver(orden);
        solver.InitHydraulicSystem(s.indices, s.n);
        std::vector<double> h(static_cast<std::size_t>(s.n));
        solver.SolveSystem(s.D, s.F, s.E, h);
        // Segunda pasada sobre la misma estructura: mismo resultado.
        std::vector<double> h2(h.size());
        solver.InitHydraulicSystem(s.indices, s.n);
        solver.SolveSystem(s.D, s.F, s.E, h2);
        EXPECT_EQ(h, h2);
        // After a second InitHydraulicSystem on the same structure, the test expects the analysis
        // count to stay at one.
        EXPECT_EQ(solver.GetAnalisis(), 1);
        return h;
    };
}
} // namespace

TEST(SolucionadoresLinealesTest, TodosCoincidenConLaReferenciaDensa)
{
    struct Solucionador
    {
        const char* nombre;
        std::function<std::vector<double>(const TSistema&)> resolver;
    };

    // The sparse Cholesky is listed twice, once per ordering, so both paths are compared with the
    // same reference.
    const std::vector<Solucionador> solucionadores = {
        {"inversa densa", PorInversaDensa},
        {"filas y celdas", PorCeldas},
        {"Cholesky disperso, grado mínimo",
         PorCholeskyDisperso(TSparseSolver::TOrden::MinimoGrado)},
        {"Cholesky disperso, orden natural", PorCholeskyDisperso(TSparseSolver::TOrden::Identidad)},
    };
    for (const auto& sistema : Sistemas())
    {
        // The reference is computed once per system and shared by all solvers.
        const std::vector<double> esperado = Referencia(sistema);
        for (const auto& solucionador : solucionadores)
        {
            SCOPED_TRACE(sistema.nombre + std::string(" / ") + solucionador.nombre);
            // Each solver gets a copy, so a change it makes to F, D or E shows up against the
            // original.
            const TSistema copia = sistema;
            const std::vector<double> h = solucionador.resolver(copia);
            EXPECT_EQ(copia.F, sistema.F);
            EXPECT_EQ(copia.D, sistema.D);
            EXPECT_EQ(copia.E, sistema.E);
            ASSERT_EQ(h.size(), esperado.size());
            for (std::size_t j = 0; j < h.size(); ++j)
            {
                // Mixed tolerance: absolute near zero, relative for large heads, e.g. an expected
                // 50 allows 5.1e-9.
                EXPECT_NEAR(h[j], esperado[j], 1e-10 * (1.0 + std::fabs(esperado[j])))
                    << "nudo " << j;
            }
        }
    }
}
