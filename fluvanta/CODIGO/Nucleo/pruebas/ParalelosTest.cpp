// Programas 11, 12 y 13 (tuberías en paralelo): ejemplos contra valores
// calculados aparte (pruebas/calculos_series_redes.py: caudal de cada tubería
// por bisección sobre la ecuación de energía y pérdida común por bisección).
#include "Nucleo/HidraUtils.h"
#include "Nucleo/TcompParalelo.h"
#include "Nucleo/TdisenoParalelo.h"
#include "Nucleo/TpotenciaParalelo.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::Eq;
using ::testing::ThrowsMessage;

namespace
{
TMedida Mca(double valor)
{
    return {valor, "Metros de agua"};
}

EstructuraVector DiametrosPrograma()
{
    const auto& todos = Unidades::DiametrosDelPrograma();
    return Unidades::ordenarYConvertir(EstructuraVector(todos.begin() + 1, todos.end()),
                                       "Milímetros");
}

// Ejemplo 5.5: (L, D, ks, km), agua a 20 ºC.
TDatosCompParalelo Ejemplo55()
{
    return {Mca(26.4),
            Mca(0),
            {998.2, "Kilogramo/metro^3"},
            {0.001005, "Pascal por segundo"},
            {{627, 0.2, 1.5e-6, 10.6}, {627, 0.3, 3e-5, 10.6}}};
}

// Ejemplo 5.6 de paralelos: fluido "Otro", H1 = 875 kPa, Q_T = 460 L/s.
TDatosPotenciaParalelo Ejemplo56()
{
    return {{875, "Kilopascales"},
            {860, "Kilogramo/metro^3"},
            {7.19e-3, "Pascal por segundo"},
            {460, "Litros por segundo"},
            {{278, 0.45, 0.046e-3, 7.7}, {312, 0.3, 0.046e-3, 9.4}, {312, 0.3, 0.046e-3, 9.4}}};
}

// Ejemplo 5.7: tubería nueva junto a una existente de 300 mm.
TDatosDisenoParalelo Ejemplo57()
{
    return {Mca(2.7),
            Mca(0.5),
            {999.1, "Kilogramo/metro^3"},
            {0.00114, "Pascal por segundo"},
            {224.2, "Litros por segundo"},
            {138.5, "Litros por segundo"},
            {150, "Metros"},
            {150, "Metros"},
            {1.5e-6, "Metros"},
            {1.5e-4, "Metros"},
            {300, "Milímetros"},
            3.3,
            3.3,
            DiametrosPrograma()};
}

template <typename Programa, typename Datos>
void ComprobarMensajes(
    const Datos& base,
    const std::vector<std::pair<std::function<void(Datos&)>, std::string>>& casos)
{
    EXPECT_NO_THROW(Programa(base).Validar());
    for (const auto& [modificar, mensaje] : casos)
    {
        SCOPED_TRACE(mensaje);
        Datos datos = base;
        modificar(datos);
        EXPECT_THAT([&] { Programa(datos).Validar(); }, ThrowsMessage<TErrorFluvanta>(Eq(mensaje)));
    }
}
} // namespace

TEST(TcompParaleloTest, Ejemplo55)
{
    // Cada tubería con 26.4 m (Colebrook resuelto por bisección):
    // 100.58759 y 259.26989 L/s.
    const auto r = TcompParalelo(Ejemplo55()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_NEAR(r.caudales[0] * 1000, 100.58759, 0.001);
    EXPECT_NEAR(r.caudales[1] * 1000, 259.26989, 0.001);
    EXPECT_NEAR(r.caudalTotal * 1000, 359.85748, 0.002);

    TDatosCompParalelo iguales = Ejemplo55();
    iguales.tubos[1] = iguales.tubos[0];
    const auto r2 = TcompParalelo(iguales).Calcular();
    EXPECT_DOUBLE_EQ(r2.caudales[0], r2.caudales[1]);
}

TEST(TcompParaleloTest, Mensajes)
{
    using D = TDatosCompParalelo;
    ComprobarMensajes<TcompParalelo, D>(
        Ejemplo55(),
        {{[](D& d) {
              d.cabezaLlegada = {300, "Kilopascales"};
          },
          "Error al leero los datos: Cabeza total\nError: La cabeza total debe ser mayor a la "
          "cabeza de llegada"},
         {[](D& d) { d.densidad.valor = -1; },
          "Error al leero los datos: Densidad\nError: La densidad debe ser mayor a 0"},
         {[](D& d) { d.tubos[1].diametro = 0; },
          "Error al leer datos de la tubería 2: Diametro\nError en la tubería 2\nEl diámetro "
          "debe ser mayor a 0"},
         {[](D& d) { d.tubos[0].coefMenores = -0.5; },
          "Error al leer datos de la tubería 1: Coef. Menores\nError en la tubería 1\nEl "
          "coeficiente de pérdidas menores debe ser mayor o igual a 0"}});
}

TEST(TpotenciaParaleloTest, Ejemplo56)
{
    // H1 = 875 kPa / (860·9.806) = 103.757073 m del fluido. Pérdida común
    // por bisección: caudales 271.8958, 94.0521 y 94.0521 L/s; H2 = 100.87724
    // m y 850.713908 kPa. La tolerancia de 0.1 L/s en la suma da la holgura.
    const auto r = TpotenciaParalelo(Ejemplo56()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    ASSERT_EQ(r.caudales.size(), 3u);
    EXPECT_NEAR(r.caudales[0] * 1000, 271.8958, 0.1);
    EXPECT_NEAR(r.caudales[1] * 1000, 94.0521, 0.1);
    EXPECT_DOUBLE_EQ(r.caudales[1], r.caudales[2]);
    EXPECT_NEAR(r.cabezaAbajo, 100.87724, 0.005);
    EXPECT_NEAR(r.presionAbajo, 850.713908, 0.05);
}

TEST(TpotenciaParaleloTest, UnaTuberiaYCaudalesPequenos)
{
    // Con una tubería lleva todo y H2 = H1 - su pérdida.
    TDatosPotenciaParalelo una = Ejemplo56();
    una.tubos.resize(1);
    auto r = TpotenciaParalelo(una).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_DOUBLE_EQ(r.caudales[0], 0.46);
    EXPECT_NEAR(
        r.cabezaAbajo,
        103.757073 - HidraUtils::perdidaTotal(278, 7.19e-3 / 860, 0.046e-3, 7.7, 0.46, 0.45), 1e-5);

    // Caudales totales por debajo de la tolerancia absoluta de 0.1 L/s: la
    // suma igual alcanza el total al 0.1 % y siempre hay una pasada.
    for (const double total : {0.8, 0.05})
    {
        SCOPED_TRACE(total);
        TDatosPotenciaParalelo d = Ejemplo56();
        d.caudalTotal = {total, "Litros por segundo"};
        r = TpotenciaParalelo(d).Calcular();
        ASSERT_TRUE(r.Exito()) << r.error;
        double suma = 0;
        for (const double q : r.caudales)
        {
            suma += q;
        }
        EXPECT_NEAR(suma * 1000, total, 1e-3 * total);
        EXPECT_LT(r.cabezaAbajo, 103.757073);
        EXPECT_GT(r.cabezaAbajo, 103.7);
    }
}

TEST(TpotenciaParaleloTest, Mensajes)
{
    using D = TDatosPotenciaParalelo;
    ComprobarMensajes<TpotenciaParalelo, D>(
        Ejemplo56(),
        {{[](D& d) { d.cabezaArriba.valor = 0; },
          "Error al leer el dato: Altura total\nError: La cabeza total debe ser mayor a 0"},
         {[](D& d) { d.caudalTotal.valor = 0; },
          "Error al leer el dato: Caudal Total\nError: El caudal total debe ser mayor a 0"},
         {[](D& d) { d.tubos[2].longitud = 0; },
          "Error al leer datos de la tubería 3: Longitud\nError en la tubería 3\nLa longitud "
          "debe ser mayor a 0"}});
}

TEST(TdisenoParaleloTest, Ejemplo57)
{
    // Nueva para 85.7 L/s con 2.2 m: 250 mm (menor de la lista). Pérdida
    // común por bisección: 93.34343 L/s por la nueva, 130.85657 por la
    // existente, H2 = 0.580468 m del fluido.
    const auto r = TdisenoParalelo(Ejemplo57()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_DOUBLE_EQ(r.diametroNueva, 0.25);
    EXPECT_NEAR(r.caudalNueva * 1000, 93.34343, 0.02);
    EXPECT_NEAR(r.caudalExistente * 1000, 130.85657, 0.02);
    EXPECT_NEAR(r.cabezaAbajo, 0.580468, 0.001);
}

TEST(TdisenoParaleloTest, ListaAgotadaEsMensaje)
{
    TDatosDisenoParalelo d = Ejemplo57();
    d.diametros = {0.05, 0.1};
    EXPECT_EQ(TdisenoParalelo(d).Calcular().error,
              "Error al resolver\nNo hay un diámetro que pueda transportar ese caudal.");
}

TEST(TdisenoParaleloTest, Mensajes)
{
    using D = TDatosDisenoParalelo;
    ComprobarMensajes<TdisenoParalelo, D>(
        Ejemplo57(),
        {// 2 m sobre 30 kPa (3.06 m): antes pasaba comparando los números tecleados.
         {[](D& d)
          {
              d.cabezaTotal = Mca(2);
              d.cabezaLlegada = {30, "Kilopascales"};
          },
          "Error al leer los datos: Cabeza totalError: La cabeza total debe ser mayor a la "
          "cabeza de llegada"},
         {[](D& d) { d.caudalActual.valor = 0; },
          "Error al leer los datos: Caudal actualError: El caudal actual debe ser mayor a 0"},
         {[](D& d) { d.coefMenoresExistente = -1; },
          "Error al leer los datos: Coeficiente de pèrdidas menores del tubo existenteError: El "
          "coeficiente de pérdidas menores de la tubería existente debe ser mayor o igual a 0"},
         {[](D& d) { d.diametroExistente.valor = 0; },
          "Error al leer los datos: Diàmetro del tubo existenteError: El diámetro de la tubería "
          "existente debe ser mayor a 0"}});
}

TEST(TcompParaleloTest, TuberiaQueNoSeComprueba)
{
    // Una rugosidad mayor que el diámetro da un caudal negativo en la
    // ecuación 2.3; antes se sumaba como si fuera un resultado.
    TDatosCompParalelo d = Ejemplo55();
    d.tubos[1].rugosidad = 2.0;
    const auto r = TcompParalelo(d).Calcular();
    EXPECT_EQ(r.error, "Error al calcular los caudales La tubería no transporta caudal con esos "
                       "datos: revise la rugosidad y el diámetro");
    EXPECT_TRUE(r.caudales.empty());

    TDatosPotenciaParalelo p = Ejemplo56();
    p.tubos[2].rugosidad = 2.0;
    EXPECT_THAT(TpotenciaParalelo(p).Calcular().error,
                ::testing::StartsWith("Error al resolver\nLa tubería no transporta caudal"));
}
