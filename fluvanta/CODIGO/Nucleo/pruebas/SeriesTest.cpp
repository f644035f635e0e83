// Programas 8, 9, 10 y 10 con dos diámetros (tuberías en serie): ejemplos
// contra valores calculados aparte (pruebas/calculos_series_redes.py, con
// Colebrook y las pérdidas resueltos por bisección) y mensajes.
#include "Nucleo/HidraUtils.h"
#include "Nucleo/TDiseno2Serie.h"
#include "Nucleo/TcompSerie.h"
#include "Nucleo/TdisSerie.h"
#include "Nucleo/TpotSerie.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
TMedida Mca(double valor)
{
    return {valor, "Metros de agua"};
}

const TMedida RHO_15{999.1, "Kilogramo/metro^3"};
const TMedida MU_15{0.00114, "Pascal por segundo"};

EstructuraVector DiametrosPrograma()
{
    const auto& todos = Unidades::DiametrosDelPrograma();
    return Unidades::ordenarYConvertir(EstructuraVector(todos.begin() + 1, todos.end()),
                                       "Milímetros");
}

// Ejemplo 5.1: (L, D, ks, km, q) en SI.
TDatosCompSerie Ejemplo51()
{
    return {Mca(28.5),
            Mca(0),
            RHO_15,
            MU_15,
            {{0.6, 423, 0.0003, 4.2, 0.060},
             {0.5, 174, 1.5e-6, 3.4, 0.074},
             {0.3, 373, 1.5e-6, 5.3, 0.060},
             {0.25, 121, 1.5e-6, 7.5, 0.0}}};
}

// Ejemplo 5.6 de series: 2 tuberías, η = 75 %, elevación 31.7 m.
TDatosPotSerie Ejemplo56()
{
    return {75,
            RHO_15,
            MU_15,
            Mca(31.7),
            {{0.2, 184, 0.000046, 7.1, 0.094}, {0.15, 393, 1.5e-6, 11.2, 0.087}}};
}

// Ejemplo 5.3: 3 tuberías (L, ks, km, q), lista del programa.
TDatosDisSerie Ejemplo53()
{
    return {Mca(35.843),
            Mca(0),
            RHO_15,
            MU_15,
            {{0, 350, 1.5e-6, 7.9, 0.0451},
             {0, 123, 1.5e-6, 3.3, 0.0390},
             {0, 174, 1.5e-6, 3.5, 0.0732}},
            DiametrosPrograma()};
}

// Ejemplo 2.3 del programa 4, que también usa el cambio por dos diámetros.
TDatosDisenoSimples Ejemplo23()
{
    return {{1.5e-4, "Metros"},
            {150, "Metros"},
            3.3,
            Mca(2.2),
            Mca(0),
            {120, "Litros por segundo"},
            {999.3, "Kilogramo/metro^3"},
            {1.17e-3, "Pascal por segundo"},
            DiametrosPrograma()};
}

// Cada modificación de los datos hace fallar la validación con su mensaje.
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

TEST(TcompSerieTest, Ejemplo51)
{
    // Q1 tal que la suma de pérdidas sea 28.5 m: 397.007 L/s (bisección);
    // los demás restan los laterales. La tolerancia de 0.005 m en la cabeza
    // deja unos 0.04 L/s de holgura.
    const auto r = TcompSerie(Ejemplo51()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    const double esperados[] = {397.007, 337.007, 263.007, 203.007};
    ASSERT_EQ(r.caudales.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(r.caudales[i] * 1000, esperados[i], 0.05) << "tubería " << i + 1;
    }
}

TEST(TcompSerieTest, UnaTuberiaEsLaComprobacionSimple)
{
    TDatosCompSerie d = Ejemplo51();
    d.tubos.resize(1);
    d.tubos[0].coefMenores = 11.8;
    const auto r = TcompSerie(d).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    const auto simple =
        UntHydraulicUtils::comprobarTuberia(0, 11.8, 0.0003, 423, 0.6, 999.1, 0.00114, 28.5);
    ASSERT_TRUE(simple.mensaje.empty());
    EXPECT_NEAR(r.caudales[0], simple.Q, 1e-4 * simple.Q);
}

TEST(TcompSerieTest, LateralesMayoresQueLoQueLlegaEsError)
{
    // Antes se informaban caudales negativos como resultado.
    TDatosCompSerie d = Ejemplo51();
    d.tubos[1].caudalLateral = 2.0;
    const auto r = TcompSerie(d).Calcular();
    EXPECT_FALSE(r.Exito());
    EXPECT_THAT(r.error, ::testing::StartsWith("Error al calcular\n"));
    EXPECT_TRUE(r.caudales.empty());
}

TEST(TcompSerieTest, Mensajes)
{
    using D = TDatosCompSerie;
    ComprobarMensajes<TcompSerie, D>(
        Ejemplo51(),
        {{[](D& d)
          {
              d.cabezaTotal = {40, "Kilopascales"};
              d.cabezaLlegada = Mca(5);
          },
          "Error en el dato: Cabeza total\nError: La cabeza total debe ser mayor a la de llegada"},
         {[](D& d) { d.densidad.valor = 0; },
          "Error en el dato: Densidad\nError: La densidad debe ser mayor a 0"},
         {[](D& d) { d.tubos[2].diametro = 0; },
          "Error al leer los datos de tuberías: Diametro\nError: Los diámetros deben ser "
          "mayores a 0\nRevise el diametro de la tuberìa 3"},
         {[](D& d) { d.tubos[1].rugosidad = 0; },
          "Error al leer los datos de tuberías: Rugosidad\nError: Las rugosidades deben ser "
          "mayores a 0\nRevise la rugosidad de la tuberìa 2"},
         {[](D& d) { d.tubos[3].coefMenores = -1; },
          "Error al leer los datos de tuberías: Coef. Menores\nError: Los coeficientes de "
          "pérdidas menores deben ser mayores o iguales a 0\nRevise el coeficiente de pèrdidas "
          "menores de la tuberìa 4"}});
    // Las cabezas se comparan convertidas: 40 m sobre 50 kPa (5.1 m) pasa.
    D d = Ejemplo51();
    d.cabezaTotal = Mca(40);
    d.cabezaLlegada = {50, "Kilopascales"};
    EXPECT_NO_THROW(TcompSerie(d).Validar());
}

TEST(TpotSerieTest, Ejemplo56)
{
    // Q2 = 87 L/s, Q1 = 181 L/s; Hb = 31.7 + Σ pérdidas = 122.131407 m y
    // P = ρ·Q1·9.806·Hb/0.75 = 288.765644 kW (Colebrook por bisección).
    const auto r = TpotSerie(Ejemplo56()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_NEAR(r.caudales[0], 0.181, 1e-12);
    EXPECT_NEAR(r.cabeza, 122.131407, 1e-5);
    EXPECT_NEAR(r.potencia, 288.765644, 1e-4);
}

TEST(TpotSerieTest, CaudalesDesdeElFinalYCaudalNulo)
{
    TDatosPotSerie d = Ejemplo56();
    d.tubos.push_back({0.15, 100, 1.5e-6, 1.0, 0.0});
    d.tubos[0].caudalLateral = 0;
    d.tubos[1].caudalLateral = 0;
    d.tubos[2].caudalLateral = 0.05;
    auto r = TpotSerie(d).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_THAT(r.caudales, ::testing::ElementsAre(0.05, 0.05, 0.05));

    // Caudal entregado nulo: sin pérdidas y sin potencia, en vez de 64/0.
    d.tubos[2].caudalLateral = 0;
    r = TpotSerie(d).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_NEAR(r.cabeza, 31.7, 1e-9);
    EXPECT_DOUBLE_EQ(r.potencia, 0.0);
}

TEST(TpotSerieTest, Mensajes)
{
    using D = TDatosPotSerie;
    ComprobarMensajes<TpotSerie, D>(
        Ejemplo56(),
        {{[](D& d) { d.eficiencia = 0; },
          "Error al leer los datos: Eficiencia\nError en la eficiencia"},
         {[](D& d) { d.cabeza.valor = 0; },
          "Error al leer los datos: Cabeza total\nError: La cabeza debe ser mayor a 0"},
         {[](D& d) { d.tubos[1].diametro = -1; },
          "Error: El diámetro de la tubería 2 debe ser mayor a 0"},
         {[](D& d) { d.tubos[0].caudalLateral = -0.01; },
          "Error: El caudal lateral de la tubería 1 debe ser mayor o igual a 0"}});
}

TEST(TdisSerieTest, Ejemplo53)
{
    // Q = 157.3, 112.2 y 73.2 L/s. Primera pasada con H·Li/ΣL: 250, 250 y
    // 200 mm, sobrante 15.654665 m; la segunda baja la tubería 2 a 200 mm
    // (menor diámetro de la lista con pérdida <= sobrante + hf).
    const auto r = TdisSerie(Ejemplo53()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_THAT(r.diametros, ::testing::ElementsAre(0.25, 0.2, 0.2));
    double suma = 0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        suma += r.perdidasFriccion[i] + r.perdidasMenores[i];
    }
    EXPECT_NEAR(35.843 - suma, 11.01797, 1e-4); // sobrante final
}

TEST(TdisSerieTest, ListaAgotadaEsMensaje)
{
    // Caudal muy grande, o cabeza muy pequeña: la lista se acaba.
    for (const double cabeza : {35.843, 1e-6})
    {
        TDatosDisSerie d = Ejemplo53();
        d.cabezaTotal = Mca(cabeza);
        if (cabeza > 1)
        {
            d.tubos[2].caudalLateral = 50.0;
        }
        const auto r = TdisSerie(d).Calcular();
        EXPECT_EQ(r.error, "Error resolviendo el problema\nNo hay un diámetro que pueda "
                           "transportar ese caudal.");
    }
}

TEST(TdisSerieTest, Mensajes)
{
    using D = TDatosDisSerie;
    ComprobarMensajes<TdisSerie, D>(
        Ejemplo53(),
        {{[](D& d) { d.cabezaLlegada = Mca(40); },
          "Error al leer el dato: Cabeza\nError: La cabeza total debe ser mayor a la cabeza de "
          "llegada"},
         {[](D& d) { d.viscosidad.valor = 0; },
          "Error al leer el dato: Viscosidad\nError: La viscosidad debe ser mayora o igual a 0"},
         {[](D& d) { d.tubos.clear(); },
          "Error al leer el dato: Número de tuberías\nError: Debe existir al menos una tubería"},
         {[](D& d) { d.tubos[2].caudalLateral = 0; },
          "Error leyendo los datos de las tuberías: \nTuberia 3 : Caudal Lateral\nError en la "
          "tubería 3\nEl caudal debe ser un número mayor a 0"},
         {[](D& d) { d.tubos[0].longitud = 0; },
          "Error leyendo los datos de las tuberías: \nTuberia 1 : Longitud\nError en la tubería "
          "1\nLa longitud debe ser un número mayor a 0"},
         {[](D& d) {
              d.diametros = {0.1, 0.0};
          },
          "Los diámetros deben ser números mayores a 0"}});
}

TEST(TDiseno2SerieTest, Ejemplo23)
{
    // Diámetro continuo 287.511 mm: D1 = 300 y D2 = 250 mm; L1 = 125.9648 m
    // hace que las dos pérdidas sumen 2.2 m (bisección en L1).
    const auto r = TDiseno2Serie(Ejemplo23()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_DOUBLE_EQ(r.diametro1, 0.3);
    EXPECT_DOUBLE_EQ(r.diametro2, 0.25);
    EXPECT_NEAR(r.longitud1, 125.964821, 0.02);
    EXPECT_NEAR(r.longitud1 + r.longitud2, 150.0, 1e-9);
    EXPECT_NEAR(r.coefMenores1 + r.coefMenores2, 3.3, 1e-9);
}

TEST(TDiseno2SerieTest, FallosDelDisenoSimpleYDeLaLista)
{
    struct Caso
    {
        EstructuraVector diametros;
        std::string error;
    };

    const Caso casos[] = {
        // El diseño continuo cae en el menor de la lista.
        {{0.3, 0.35}, "No hay diámetro menor al diseño inicial: 0.3"},
        // El programa 4 no encuentra diámetro: se muestra su mensaje y se para.
        {{0.1, 0.2},
         "Los diámetros especificados no son suficientes para transportar el caudal de diseño"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.error);
        TDatosDisenoSimples d = Ejemplo23();
        d.diametros = c.diametros;
        EXPECT_EQ(TDiseno2Serie(d).Calcular().error, c.error);
    }
}

TEST(TDiseno2SerieTest, BiseccionSinSolucionTerminaConMensaje)
{
    // Glicerina a 1 L/s: el diseño simple usa Colebrook en régimen laminar y
    // el reparto 64/Re, que pierde más; ni todo D1 alcanza la cabeza y la
    // bisección antes partía el paso a la mitad para siempre.
    TDatosDisenoSimples d{{0, "Metros"},
                          {100, "Metros"},
                          0.0,
                          {5, "Metros de agua"},
                          {0, "Metros de agua"},
                          {1, "Litros por segundo"},
                          {1260, "Kilogramo/metro^3"},
                          {1.49, "Pascal por segundo"},
                          {0.02, 0.025, 0.05, 0.06, 0.075, 0.1, 0.15}};
    const auto r = TDiseno2Serie(d).Calcular();
    EXPECT_EQ(r.error, "No se logró repartir la longitud entre los dos diámetros: la cabeza "
                       "disponible queda fuera de las pérdidas con uno solo de ellos");
    EXPECT_LE(r.iteraciones, TDiseno2Serie::MAXIMO_BISECCIONES + 1);
}
