#include "CalculoHidraulico/TCholeskySupernodal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
// Laplaciano ponderado de una rejilla de lado × lado nudos (sin la diagonal en
// la adyacencia), con el nudo 0 unido a una fuente. Con aislados = true los dos
// últimos nudos de la primera fila sólo se unen entre sí: la matriz es
// singular.
struct TSistema
{
    int n = 0;
    std::vector<int> xadj;
    std::vector<int> adjncy;
    std::vector<std::vector<std::pair<int, double>>> vecinos;
    std::vector<double> diag;
};

TSistema Rejilla(int lado, bool aislados)
{
    TSistema s;
    s.n = lado * lado;
    s.vecinos.resize(static_cast<std::size_t>(s.n));
    s.diag.assign(static_cast<std::size_t>(s.n), 0.0);
    auto unir = [&](int a, int b, double d)
    {
        s.vecinos[static_cast<std::size_t>(a)].emplace_back(b, -d);
        s.vecinos[static_cast<std::size_t>(b)].emplace_back(a, -d);
        s.diag[static_cast<std::size_t>(a)] += d;
        s.diag[static_cast<std::size_t>(b)] += d;
    };
    auto fueraDeLaRed = [&](int k)
    {
        return aislados && (k == lado - 2 || k == lado - 1);
    };
    for (int f = 0; f < lado; ++f)
    {
        for (int c = 0; c < lado; ++c)
        {
            const int k = f * lado + c;
            const double d = 1e-3 + static_cast<double>((k * 7919) % 97);
            if (c + 1 < lado && (!fueraDeLaRed(k) || fueraDeLaRed(k + 1))
                && (fueraDeLaRed(k) || !fueraDeLaRed(k + 1)))
            {
                unir(k, k + 1, d);
            }
            if (f + 1 < lado && !fueraDeLaRed(k))
            {
                unir(k, k + lado, d + 1.0);
            }
        }
    }
    s.diag[0] += 10.0;
    s.xadj.push_back(0);
    for (const auto& v : s.vecinos)
    {
        for (const auto& [j, valor] : v)
        {
            s.adjncy.push_back(j);
        }
        s.xadj.push_back(static_cast<int>(s.adjncy.size()));
    }
    return s;
}

// Factoriza y resuelve A·x = b (orden original); devuelve −1 y x, o la columna
// fallida (orden nuevo).
int Resolver(const TSistema& s, bool paralelo, bool& repartido, std::vector<double>& x)
{
    TCholeskySupernodal chol;
    chol.SetParalelo(paralelo);
    const std::vector<int> perm = chol.Ordenar(s.n, s.xadj, s.adjncy);
    std::vector<int> invp(perm.size());
    for (std::size_t k = 0; k < perm.size(); ++k)
    {
        invp[static_cast<std::size_t>(perm[k])] = static_cast<int>(k);
    }
    chol.Analizar(s.n, s.xadj, s.adjncy, perm, invp);
    repartido = chol.EsParalelo();
    std::vector<double> diag(static_cast<std::size_t>(s.n));
    std::vector<double> inferior(static_cast<std::size_t>(chol.GetEntradasInferiores()), 0.0);
    for (int i = 0; i < s.n; ++i)
    {
        const int a = invp[static_cast<std::size_t>(i)];
        diag[static_cast<std::size_t>(a)] = s.diag[static_cast<std::size_t>(i)];
        for (const auto& [j, valor] : s.vecinos[static_cast<std::size_t>(i)])
        {
            const int b = invp[static_cast<std::size_t>(j)];
            if (a > b)
            {
                inferior[static_cast<std::size_t>(chol.PosicionInferior(a, b))] = valor;
            }
        }
    }
    const int fallida = chol.Factorizar(diag, inferior, 1e-13);
    if (fallida >= 0)
    {
        return fallida;
    }
    std::vector<double> b(static_cast<std::size_t>(s.n));
    for (int i = 0; i < s.n; ++i)
    {
        b[static_cast<std::size_t>(invp[static_cast<std::size_t>(i)])] =
            std::sin(0.37 * static_cast<double>(i));
    }
    chol.Resolver(b);
    x.resize(b.size());
    for (int i = 0; i < s.n; ++i)
    {
        x[static_cast<std::size_t>(i)] =
            b[static_cast<std::size_t>(invp[static_cast<std::size_t>(i)])];
    }
    return -1;
}
} // namespace

// En una rejilla grande la factorización se reparte en dos hilos y da la misma
// solución que en uno (salvo redondeo), que además cumple el sistema.
TEST(TCholeskySupernodalTest, RepartoEnDosHilosDaLaMismaSolucion)
{
    const TSistema s = Rejilla(180, false);
    bool repartidoSerie = true;
    bool repartido = false;
    std::vector<double> serie;
    std::vector<double> paralelo;
    ASSERT_EQ(Resolver(s, false, repartidoSerie, serie), -1);
    ASSERT_EQ(Resolver(s, true, repartido, paralelo), -1);
    EXPECT_FALSE(repartidoSerie);
    if (std::thread::hardware_concurrency() >= 2)
    {
        EXPECT_TRUE(repartido);
    }
    double mayor = 0.0;
    for (std::size_t i = 0; i < serie.size(); ++i)
    {
        mayor = std::max(mayor, std::fabs(paralelo[i] - serie[i]) / (1.0 + std::fabs(serie[i])));
    }
    EXPECT_LT(mayor, 1e-10);
    // Residuo de A·x − b con la solución repartida.
    double residuo = 0.0;
    for (int i = 0; i < s.n; ++i)
    {
        const auto ui = static_cast<std::size_t>(i);
        double ax = s.diag[ui] * paralelo[ui];
        for (const auto& [j, valor] : s.vecinos[ui])
        {
            ax += valor * paralelo[static_cast<std::size_t>(j)];
        }
        residuo = std::max(residuo, std::fabs(ax - std::sin(0.37 * static_cast<double>(i))));
    }
    EXPECT_LT(residuo, 1e-8);
}

// Una pareja de nudos sin camino a la fuente: con el reparto, la columna
// fallida es la misma que en un solo hilo.
TEST(TCholeskySupernodalTest, RepartoInformaLaMismaColumnaFallida)
{
    const TSistema s = Rejilla(180, true);
    bool repartido = false;
    std::vector<double> x;
    const int serie = Resolver(s, false, repartido, x);
    const int paralelo = Resolver(s, true, repartido, x);
    EXPECT_GE(serie, 0);
    EXPECT_EQ(paralelo, serie);
}
