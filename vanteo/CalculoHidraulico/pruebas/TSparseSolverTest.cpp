#include "CalculoHidraulico/TSparseSolver.h"

#include "CalculoHidraulico/ESparseSolver.h"
#include "CalculoHidraulico/TAdjacencyList.h"
#include "CalculoHidraulico/TFactorizacionDispersa.h"
#include "CalculoHidraulico/TMatriz.h"
#include "CalculoHidraulico/TMatrizDispersa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
// Rejilla de lado × lado nudos con una fuente unida al nudo 0.
TTablaIndices Rejilla(int lado)
{
    TTablaIndices t;
    auto arco = [&t](int a, int b)
    {
        t.ini.push_back(a);
        t.fin.push_back(b);
    };
    arco(-1, 0);
    for (int f = 0; f < lado; ++f)
    {
        for (int c = 0; c < lado; ++c)
        {
            const int k = f * lado + c;
            if (c + 1 < lado)
            {
                arco(k, k + 1);
            }
            if (f + 1 < lado)
            {
                arco(k, k + lado);
            }
        }
    }
    return t;
}

// Alturas por el Cholesky por columnas del calculador de filas y celdas (orden
// natural), una factorización independiente de la supernodal.
std::vector<double> PorColumnas(const TTablaIndices& t,
                                int n,
                                const std::vector<double>& D,
                                const std::vector<double>& F,
                                const std::vector<double>& E)
{
    TMatrizDispersaSimetrica a(n);
    for (std::size_t i = 0; i < D.size(); ++i)
    {
        const int p = t.ini[i];
        const int q = t.fin[i];
        if (p >= 0)
        {
            a.Acumular(p + 1, p + 1, D[i]);
        }
        if (q >= 0)
        {
            a.Acumular(q + 1, q + 1, D[i]);
        }
        if (p >= 0 && q >= 0)
        {
            a.Acumular(p + 1, q + 1, -D[i]);
        }
    }
    TMatriz f(1, n);
    for (int j = 0; j < n; ++j)
    {
        if (E[static_cast<std::size_t>(j)] != 0.0)
        {
            a.Acumular(j + 1, j + 1, E[static_cast<std::size_t>(j)]);
        }
        f(0, j) = F[static_cast<std::size_t>(j)];
    }
    TFactorizacionDispersa::Instance().Factorizar(TOrdenamiento::Instance().Ordenar(a));
    const auto& sol = TSolucionDispersa::Instance();
    const TMatriz x = sol.Atras(a, sol.Adelante(a, f));
    std::vector<double> h(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
    {
        h[static_cast<std::size_t>(j)] = -x(0, j);
    }
    return h;
}
} // namespace

TEST(TSparseSolverTest, ListaDeAdyacenciaRechazaIndicesFueraDeRango)
{
    TAdjacencyList lista;
    EXPECT_THAT([&] { lista.SetSize(-1); }, ThrowsMessage<ESparseSolver>(HasSubstr(
                                                "[TAdjacenyList.SetSize] : Tamaño negativo")));
    lista.SetSize(3);
    EXPECT_THAT([&] { lista.Add(-1, {}); },
                ThrowsMessage<ESparseSolver>(HasSubstr("[TAdjacenyList.Add] : Indice negativo")));
    EXPECT_THAT([&] { lista.AddBidirectional(0, -2); },
                ThrowsMessage<ESparseSolver>(
                    HasSubstr("[TAdjacenyList.AddBidirectional] : Indice de nodo negativo")));
    EXPECT_THAT([&] { lista.GetListaDeNodo(3); },
                ThrowsMessage<ESparseSolver>(
                    HasSubstr("[TAdjacenyList.GetListaDeNodo] : Indice fuera de rango")));
    lista.AddBidirectional(0, 1);
    lista.AddBidirectional(1, 0); // ya son vecinos
    EXPECT_EQ(lista.GetEntradas(), 2);
}

TEST(TSparseSolverTest, SistemaVacioEIndicesInvalidos)
{
    TSparseSolver s;
    EXPECT_THAT([&] { s.InitHydraulicSystem(TTablaIndices{}, 0); },
                ThrowsMessage<ESparseSolver>(
                    HasSubstr("[TSparseSolver.InitHydraulicSystem] :El sistema es vacio")));
    TTablaIndices t;
    t.ini = {0};
    t.fin = {5};
    EXPECT_THAT([&] { s.InitHydraulicSystem(t, 2); },
                ThrowsMessage<ESparseSolver>(HasSubstr("Indice fuera de rango")));
}

// Dos nudos unidos entre sí sin camino a ninguna fuente: la matriz es singular
// y el mensaje lleva las etiquetas de cada nivel; el nudo fallido se informa.
TEST(TSparseSolverTest, GrupoSinFuenteNoEsDefinidoPositivo)
{
    TTablaIndices t;
    t.ini = {-1, 1};
    t.fin = {0, 2};
    TSparseSolver s;
    s.InitHydraulicSystem(t, 3);
    const std::vector<double> D = {1.0, 2.0};
    const std::vector<double> F = {0.0, 0.0, 0.0};
    const std::vector<double> E = {0.0, 0.0, 0.0};
    std::vector<double> H(3);
    EXPECT_THAT([&] { s.SolveSystem(D, F, E, H); },
                ThrowsMessage<ESparseSolver>(AllOf(
                    StartsWith("[TSSMatrix.NumericalFactorization] :La matriz no es positivamente "
                               "definida"),
                    HasSubstr(" [TSSMatrix.NumericalFactorization] "),
                    HasSubstr(" [TSparseSolver.SolveSystem] "))));
    EXPECT_TRUE(s.GetNudoFallido() == 1 || s.GetNudoFallido() == 2);
}

// La estructura se analiza una vez por topología; un cambio de arcos o de
// orden obliga a repetirla.
TEST(TSparseSolverTest, AnalisisSimbolicoUnaVezPorTopologia)
{
    TSparseSolver s;
    TTablaIndices t = Rejilla(4);
    s.InitHydraulicSystem(t, 16);
    s.InitHydraulicSystem(t, 16);
    EXPECT_EQ(s.GetAnalisis(), 1);
    std::swap(t.ini[3], t.fin[3]);
    s.InitHydraulicSystem(t, 16);
    EXPECT_EQ(s.GetAnalisis(), 2);
    s.SetOrdenamiento(TSparseSolver::TOrden::Identidad);
    s.InitHydraulicSystem(t, 16);
    EXPECT_EQ(s.GetAnalisis(), 3);
}

// En una rejilla el grado mínimo da mucho menos relleno que el orden natural;
// la compresión de subíndices guarda menos subíndices que entradas. Los dos
// órdenes dan las mismas alturas salvo redondeo.
TEST(TSparseSolverTest, OrdenDeGradoMinimoReduceElRelleno)
{
    const TTablaIndices t = Rejilla(30);
    TSparseSolver natural(TSparseSolver::TOrden::Identidad);
    TSparseSolver minimo(TSparseSolver::TOrden::MinimoGrado);
    natural.InitHydraulicSystem(t, 900);
    minimo.InitHydraulicSystem(t, 900);
    // Orden natural de una rejilla: banda de 30, unas 30 entradas por columna.
    EXPECT_GT(natural.GetFactor().GetNoCeros(), 25000);
    EXPECT_LT(minimo.GetFactor().GetNoCeros(), natural.GetFactor().GetNoCeros() / 2);
    EXPECT_LT(static_cast<long long>(natural.GetFactor().GetSubindices()),
              natural.GetFactor().GetNoCeros() / 10);

    std::vector<double> D(t.ini.size());
    for (std::size_t i = 0; i < D.size(); ++i)
    {
        D[i] = 1.0 + static_cast<double>((i * 7919) % 97);
    }
    std::vector<double> F(900);
    for (std::size_t j = 0; j < F.size(); ++j)
    {
        F[j] = 0.01 * static_cast<double>((j * 31) % 17) - 0.05;
    }
    const std::vector<double> E(900, 0.0);
    std::vector<double> hNatural(900);
    std::vector<double> hMinimo(900);
    natural.SolveSystem(D, F, E, hNatural);
    minimo.SolveSystem(D, F, E, hMinimo);
    for (std::size_t j = 0; j < 900; ++j)
    {
        EXPECT_NEAR(hMinimo[j], hNatural[j], 1e-9 * (1.0 + std::fabs(hNatural[j]))) << j;
    }
}

// Rejilla mediana (3 600 nudos: el orden de relleno reducido prueba también la
// disección anidada): la factorización supernodal, con el orden de relleno
// reducido y con el natural (bloques de otra forma), da las alturas de una
// factorización por columnas salvo redondeo, también al refactorizar con otros
// coeficientes y con términos de emisores en la diagonal.
TEST(TSparseSolverTest, SupernodalCoincideConColumnasEnRejillaMediana)
{
    constexpr int kLado = 60;
    constexpr int kNudos = kLado * kLado;
    const TTablaIndices t = Rejilla(kLado);
    TSparseSolver natural(TSparseSolver::TOrden::Identidad);
    TSparseSolver minimo(TSparseSolver::TOrden::MinimoGrado);
    natural.InitHydraulicSystem(t, kNudos);
    minimo.InitHydraulicSystem(t, kNudos);
    EXPECT_LT(minimo.GetFactor().GetNoCeros(), natural.GetFactor().GetNoCeros() / 2);
    std::vector<double> F(kNudos);
    std::vector<double> E(kNudos, 0.0);
    for (std::size_t j = 0; j < F.size(); ++j)
    {
        F[j] = 0.01 * static_cast<double>((j * 31) % 17) - 0.05;
    }
    for (std::size_t j = 0; j < E.size(); j += 97)
    {
        E[j] = 0.5;
    }
    std::vector<double> D(t.ini.size());
    std::vector<double> hNatural(kNudos);
    std::vector<double> hMinimo(kNudos);
    for (const int semilla : {7919, 104729})
    {
        for (std::size_t i = 0; i < D.size(); ++i)
        {
            D[i] = 1e-3 + static_cast<double>((i * static_cast<std::size_t>(semilla)) % 97);
        }
        natural.SolveSystem(D, F, E, hNatural);
        minimo.SolveSystem(D, F, E, hMinimo);
        const std::vector<double> hColumnas = PorColumnas(t, kNudos, D, F, E);
        for (std::size_t j = 0; j < hColumnas.size(); ++j)
        {
            const double tolerancia = 1e-9 * (1.0 + std::fabs(hColumnas[j]));
            ASSERT_NEAR(hMinimo[j], hColumnas[j], tolerancia)
                << "semilla " << semilla << ", nudo " << j;
            ASSERT_NEAR(hNatural[j], hColumnas[j], tolerancia)
                << "semilla " << semilla << ", nudo " << j;
        }
    }
    EXPECT_EQ(minimo.GetAnalisis(), 1);
}

// En una red mediana, dos nudos unidos sólo entre sí hacen singular la matriz;
// la factorización supernodal lo informa con el mensaje y el nudo de siempre.
TEST(TSparseSolverTest, GrupoSinFuenteEnRejillaMediana)
{
    constexpr int kLado = 40;
    constexpr int kNudos = kLado * kLado + 2;
    TTablaIndices t = Rejilla(kLado);
    t.ini.push_back(kNudos - 2);
    t.fin.push_back(kNudos - 1);
    TSparseSolver s;
    s.InitHydraulicSystem(t, kNudos);
    const std::vector<double> D(t.ini.size(), 1.0);
    const std::vector<double> F(kNudos, 0.0);
    const std::vector<double> E(kNudos, 0.0);
    std::vector<double> H(kNudos);
    EXPECT_THAT([&] { s.SolveSystem(D, F, E, H); },
                ThrowsMessage<ESparseSolver>(
                    AllOf(StartsWith("[TSSMatrix.NumericalFactorization] :La matriz no es "
                                     "positivamente definida"),
                          HasSubstr(" [TSparseSolver.SolveSystem] "))));
    EXPECT_TRUE(s.GetNudoFallido() == kNudos - 2 || s.GetNudoFallido() == kNudos - 1)
        << s.GetNudoFallido();
}
