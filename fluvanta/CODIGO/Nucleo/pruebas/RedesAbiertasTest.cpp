// Programas 14 y 15 (redes abiertas): ejemplos y una red propia de 7 nodos y
// 12 tuberías contra valores calculados aparte (pruebas/calculos_series_redes.py:
// Newton completo sobre todas las cabezas con jacobiano numérico, caudal de
// cada tubería por bisección; el diseño, por punto fijo entre diámetros de
// la lista y cabezas).
#include "Nucleo/HidraUtils.h"
#include "Nucleo/TCompRedesAbiertas.h"
#include "Nucleo/TDisRedesAbiertas.h"
#include "Nucleo/Unidades.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
const TMedida RHO_15{999.1, "Kilogramo/metro^3"};
const TMedida MU_15{0.00114, "Pascal por segundo"};

EstructuraVector DiametrosPrograma()
{
    const auto& todos = Unidades::DiametrosDelPrograma();
    return Unidades::ordenarYConvertir(EstructuraVector(todos.begin() + 1, todos.end()),
                                       "Milímetros");
}

// Ejemplo 6.1: 2 nodos, 5 embalses (el 3 alimenta), agua a 20 ºC.
TDatosRedAbierta Ejemplo61()
{
    return {{998.2, "Kilogramo/metro^3"},
            {0.001005, "Pascal por segundo"},
            {{3, 0.120, 35}, {2, 0.100, 20}},
            {{0.45, 800, 0.03e-3, 0, 43},
             {0.15, 600, 0.03e-3, 0, 34},
             {0.15, 700, 0.03e-3, 0, 30},
             {0.15, 300, 0.03e-3, 0, 12},
             {0.15, 200, 0.03e-3, 0, 0}},
            {{1, 2, 0.3, 550, 0.03e-3, 0}}};
}

// Ejemplo 6.2: 2 nodos, 5 embalses con su caudal demandado, agua a 15 ºC.
TDatosDisRedesAbiertas Ejemplo62()
{
    return {{RHO_15,
             MU_15,
             {{3, 0, 120}, {2, 0, 75}},
             {{0, 1300, 0.0003, 3.7, 150, 1.015},
              {0, 760, 0.0003, 2.5, 90, 0.310},
              {0, 540, 0.0003, 2.2, 70, 0.120},
              {0, 1150, 0.0003, 4.2, 55, 0.330},
              {0, 1350, 0.0005, 5.0, 38, 0.255}},
             {{1, 2, 0, 2360, 0.0005, 4.5}}},
            DiametrosPrograma(),
            0.015,
            1.46};
}

// Red propia: 7 nodos, 6 tuberías entre nodos y 6 a embalses.
//           E8 (100 m, alimenta)
//            |
//   E9(60)---1---2---3---E10(40)
//            |   |
//            4   5---E11(45)
//            |   |
//   E12(30)--6   7---E13(35)
TDatosRedAbierta RedPropia()
{
    return {RHO_15,
            MU_15,
            {{2, 0.020, 80},
             {0, 0.015, 70},
             {1, 0.010, 60},
             {0, 0.025, 65},
             {1, 0.010, 55},
             {1, 0.015, 50},
             {1, 0.010, 45}},
            {{0.6, 1200, 0.0001, 2.0, 100, 0.280},
             {0.2, 400, 0.0001, 1.0, 60, 0.030},
             {0.25, 500, 0.0001, 1.5, 40, 0.040},
             {0.2, 600, 0.0001, 1.2, 45, 0.035},
             {0.2, 700, 0.0001, 0.8, 30, 0.045},
             {0.15, 350, 0.0001, 1.1, 35, 0.025}},
            {{1, 2, 0.45, 900, 0.0001, 1.0},
             {2, 3, 0.3, 650, 0.0001, 0.5},
             {1, 4, 0.3, 800, 0.0001, 0.7},
             {2, 5, 0.35, 700, 0.0001, 0.6},
             {4, 6, 0.3, 500, 0.0001, 0.4},
             {5, 7, 0.2, 450, 0.0001, 0.9}}};
}

struct TramoEsperado
{
    const char* desde;
    const char* hasta;
    double caudal; // L/s
};

void ComprobarRed(const TResultadoRedAbierta& r,
                  const std::vector<double>& cabezas,
                  const std::vector<TramoEsperado>& tramos,
                  double toleranciaCabeza,
                  double toleranciaCaudal)
{
    ASSERT_TRUE(r.Exito()) << r.error;
    ASSERT_EQ(r.cabezas.size(), cabezas.size());
    for (std::size_t k = 0; k < cabezas.size(); ++k)
    {
        EXPECT_NEAR(r.cabezas[k], cabezas[k], toleranciaCabeza) << "nodo " << k + 1;
    }
    ASSERT_EQ(r.tramos.size(), tramos.size());
    for (std::size_t i = 0; i < tramos.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.tramos[i].desde, tramos[i].desde);
        EXPECT_EQ(r.tramos[i].hasta, tramos[i].hasta);
        EXPECT_NEAR(r.tramos[i].caudal * 1000, tramos[i].caudal, toleranciaCaudal);
    }
}
} // namespace

TEST(TCompRedesAbiertasTest, Ejemplo61)
{
    // Newton completo: H1 = 36.19461 m, H2 = 22.89657 m. Los barridos
    // paran con cambios de 1 mm, de ahí las holguras.
    const auto r = TCompRedesAbiertas(Ejemplo61()).Calcular();
    ComprobarRed(r, {36.19461, 22.89657},
                 {{"Embalse 3", "Nodo 1", 384.737},
                  {"Nodo 1", "Embalse 4", 13.4351},
                  {"Nodo 1", "Embalse 5", 21.6699},
                  {"Nodo 2", "Embalse 6", 45.9388},
                  {"Nodo 2", "Embalse 7", 83.6933},
                  {"Nodo 1", "Nodo 2", 229.632}},
                 0.01, 0.3);
    EXPECT_GT(r.iteraciones, 1);
}

TEST(TCompRedesAbiertasTest, RedPropiaDeDoceTuberias)
{
    // Newton completo sobre las 7 cabezas.
    const auto r = TCompRedesAbiertas(RedPropia()).Calcular();
    ComprobarRed(r, {90.44077, 80.53931, 66.19358, 79.20441, 74.39596, 74.18729, 63.3038},
                 {{"Embalse 8", "Nodo 1", 704.8796},
                  {"Nodo 1", "Embalse 9", 128.3159},
                  {"Nodo 3", "Embalse 10", 188.9287},
                  {"Nodo 5", "Embalse 11", 102.7924},
                  {"Nodo 6", "Embalse 12", 117.5663},
                  {"Nodo 7", "Embalse 13", 62.2763},
                  {"Nodo 1", "Nodo 2", 398.9974},
                  {"Nodo 2", "Nodo 3", 198.9287},
                  {"Nodo 1", "Nodo 4", 157.5663},
                  {"Nodo 2", "Nodo 5", 185.0687},
                  {"Nodo 4", "Nodo 6", 132.5663},
                  {"Nodo 5", "Nodo 7", 72.2763}},
                 0.02, 1.0);
}

TEST(TCompRedesAbiertasTest, UnNodoConCabezasIguales)
{
    // Un nodo, alimentado por un embalse y entregando a otro, con su cabeza
    // supuesta igual a la del alimentador: sin desnivel no hay caudal ni
    // término Q/h (antes 0/0), y la corrección arranca con un desnivel mínimo.
    const TDatosRedAbierta d{{998.2, "Kilogramo/metro^3"},
                             {0.001005, "Pascal por segundo"},
                             {{2, 0.05, 50}},
                             {{0.3, 500, 0.0001, 2.0, 50}, {0.2, 300, 0.0001, 1.0, 20}},
                             {}};
    const TCompRedesAbiertas programa(d);
    EXPECT_NO_THROW(programa.Validar());
    const auto r = programa.Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    // Balance: lo que entra menos lo que sale es el caudal lateral.
    const double nu = 0.001005 / 998.2;
    const double H = r.cabezas[0];
    const double entra = HidraUtils::caudalConMenores(50 - H, 500, nu, 0.0001, 2.0, 0.3);
    const double sale = HidraUtils::caudalConMenores(H - 20, 300, nu, 0.0001, 1.0, 0.2);
    EXPECT_NEAR(entra - sale, 0.05, 2e-4);
}

TEST(TCompRedesAbiertasTest, Mensajes)
{
    const auto rechaza =
        [](const std::function<void(TDatosRedAbierta&)>& modificar, const std::string& mensaje)
    {
        SCOPED_TRACE(mensaje);
        TDatosRedAbierta d = Ejemplo61();
        modificar(d);
        EXPECT_THAT([&] { TCompRedesAbiertas(d).Validar(); },
                    ThrowsMessage<TErrorFluvanta>(Eq(mensaje)));
    };
    rechaza([](auto& d) { d.nodos[0].cabezaSupuesta = 44; },
            "El embalse alimentador debe estar encima del nodo con el que conecta");
    rechaza([](auto& d) { d.nodos[1].caudalLateral = -1; },
            "Error en el nodo 2\nEl caudal lateral debe ser mayor o igual a 0");
    rechaza([](auto& d) { d.tubosEmbalse[3].diametro = 0; },
            "Fila 4 el diámetro debe ser mayor a 0");
    rechaza([](auto& d) { d.tubosNodos[0].longitud = 0; }, "Fila 1 la longitud debe ser mayor a 0");
    rechaza([](auto& d) { d.densidad.valor = 0; }, "La densidad debe ser mayor a 0");
    rechaza([](auto& d) { d.tubosNodos[0].nodoFinal = 3; },
            "Fila 1: los nodos de la tubería deben ser dos nodos distintos entre 1 y 2");
    rechaza(
        [](auto& d)
        {
            d.nodos[0].embalses = 0;
            d.nodos[1].embalses = 5;
        },
        "Error en el nodo 1: debe tener al menos un embalse, el embalse alimentador");
}

TEST(TDisRedesAbiertasTest, Ejemplo62)
{
    // Punto fijo con Newton completo: diámetros 600, 350, 200, 500 y 400 mm
    // a los embalses, 500 mm entre nodos; H = 117.87664 y 62.06663 m;
    // costo Σ 0.015·L·(1000 D)^1.46 = 886 040.7628.
    const auto r = TDisRedesAbiertas(Ejemplo62()).Calcular();
    ComprobarRed(r, {117.87664, 62.06663},
                 {{"Embalse 3", "Nodo 1", 1116.162},
                  {"Nodo 1", "Embalse 4", 338.081},
                  {"Nodo 1", "Embalse 5", 122.493},
                  {"Nodo 2", "Embalse 6", 342.488},
                  {"Nodo 2", "Embalse 7", 313.101},
                  {"Nodo 1", "Nodo 2", 655.589}},
                 0.01, 0.5);
    const double diametros[] = {0.6, 0.35, 0.2, 0.5, 0.4, 0.5};
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_DOUBLE_EQ(r.tramos[i].diametro, diametros[i]) << i;
    }
    EXPECT_NEAR(r.costo, 886040.7628, 0.01);
}

TEST(TDisRedesAbiertasTest, CaudalesDemandadosSiguenElArbol)
{
    // Nodo 2 supuesto más alto que el nodo 1: los sentidos salen del árbol,
    // no de las cabezas supuestas, y la tubería 1-2 lleva 330 + 255 L/s.
    TDatosDisRedesAbiertas d = Ejemplo62();
    d.red.nodos[1].cabezaSupuesta = 130;
    const auto demandas = TDisRedesAbiertas::CaudalesDemandados(d.red);
    EXPECT_DOUBLE_EQ(demandas.GetQd(1, 2), 0.585);
    EXPECT_DOUBLE_EQ(demandas.GetQd(2, 1), 0.585);
    EXPECT_DOUBLE_EQ(demandas.GetQd(2, 7), 0.255);

    // En la red propia, cada tubería entre nodos lleva lo que sale aguas
    // abajo, laterales incluidos.
    const auto propia = TDisRedesAbiertas::CaudalesDemandados(RedPropia());
    const std::vector<std::pair<std::pair<int, int>, double>> esperadas = {
        {{1, 2}, 0.145}, {{2, 3}, 0.050}, {{1, 4}, 0.085},
        {{2, 5}, 0.080}, {{4, 6}, 0.060}, {{5, 7}, 0.035}};
    for (const auto& [tubo, caudal] : esperadas)
    {
        EXPECT_NEAR(propia.GetQd(tubo.first, tubo.second), caudal, 1e-12);
    }
    EXPECT_THAT([&] { propia.GetQd(3, 4); },
                ThrowsMessage<TErrorFluvanta>(StartsWith(" [GetQd] ")));
}

TEST(TDisRedesAbiertasTest, RedPropiaDeDoceTuberias)
{
    TDatosDisRedesAbiertas d{RedPropia(), DiametrosPrograma(), 0.015, 1.46};
    ASSERT_NO_THROW(TDisRedesAbiertas(d).Validar());
    const auto r = TDisRedesAbiertas(d).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    // Ver calculos_series_redes.py, red_propia().
    const double diametros[] = {0.4, 0.15, 0.15, 0.2, 0.2, 0.15, 0.35, 0.2, 0.25, 0.25, 0.2, 0.2};
    for (std::size_t i = 0; i < 12; ++i)
    {
        EXPECT_DOUBLE_EQ(r.tramos[i].diametro, diametros[i]) << i;
    }
    const double cabezas[] = {78.84282, 70.2989, 61.09711, 64.25669, 55.0557, 46.88063, 48.91003};
    for (std::size_t k = 0; k < 7; ++k)
    {
        EXPECT_NEAR(r.cabezas[k], cabezas[k], 0.02) << "nodo " << k + 1;
    }
    EXPECT_NEAR(r.costo, 382287.5702, 0.01);
}

TEST(TDisRedesAbiertasTest, ListaAgotadaEsMensaje)
{
    TDatosDisRedesAbiertas d = Ejemplo62();
    d.diametros = {0.1, 0.2};
    const auto r = TDisRedesAbiertas(d).Calcular();
    EXPECT_THAT(r.error, StartsWith("Error al Resolver "));
    EXPECT_THAT(r.error,
                HasSubstr("[CalcularDij] No hay un diámetro que pueda transportar ese caudal."));
}

TEST(TDisRedesAbiertasTest, Mensajes)
{
    const auto rechaza = [](const std::function<void(TDatosDisRedesAbiertas&)>& modificar,
                            const std::string& mensaje)
    {
        SCOPED_TRACE(mensaje);
        TDatosDisRedesAbiertas d = Ejemplo62();
        modificar(d);
        EXPECT_THAT([&] { TDisRedesAbiertas(d).Validar(); },
                    ThrowsMessage<TErrorFluvanta>(Eq(mensaje)));
    };
    rechaza([](auto& d) { d.red.tubosEmbalse[4].cabezaEmbalse = 80; },
            "Alguna cota supuesta es incorrecta.  Nodo: 2");
    rechaza([](auto& d) { d.red.tubosEmbalse[0].cabezaEmbalse = 120; },
            "Alguna cota supuesta es incorrecta.  Nodo 1 ");
    rechaza([](auto& d) { d.red.tubosEmbalse[1].caudalDemanda = -0.1; },
            "Fila 2 el caudal demandado debe ser mayor o igual a 0");
    // Un ciclo (o un nodo suelto) no es una red abierta.
    rechaza(
        [](auto& d)
        {
            d.red.nodos.push_back({0, 0, 70});
            d.red.tubosNodos.push_back({1, 3, 0, 100, 0.0003, 0});
            d.red.tubosNodos.push_back({2, 3, 0, 100, 0.0003, 0});
        },
        "Las tuberías entre nodos deben formar una red abierta: un solo camino desde el nodo 1 "
        "hasta cada nodo");
}
