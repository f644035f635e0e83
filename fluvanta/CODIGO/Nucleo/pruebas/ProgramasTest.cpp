// Núcleo de los programas 1 a 7: ejemplos contra valores calculados aparte
// (calculos_referencia.py, por bisección) y pruebas de plausibilidad.
#include "Nucleo/TCalibracionSimples.h"
#include "Nucleo/TComprobacionSimples.h"
#include "Nucleo/TDisenoSimples.h"
#include "Nucleo/TDisenoSimplesAltas.h"
#include "Nucleo/TFactorFriccion.h"
#include "Nucleo/TPotenciaSimples.h"
#include "Nucleo/TSeleccionBomba.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
// Pairs a value with a unit name as the unit lists spell it, so the tests can mix units and check
// that the programs compare converted values.
TMedida M(double valor, const char* unidad)
{
    return {valor, unidad};
}

// Head in metres of water. Unidades takes 9806 Pa per metre, so 450 kPa is 45.89 m and 50 kPa is
// 5.10 m in the cases below.
TMedida Mca(double valor)
{
    return {valor, "Metros de agua"};
}

// Density and dynamic viscosity pairs. The first pair gives ν = 0.001005/998.2 ≈ 1.007e-6 m²/s,
// and the second gives ν = 0.00114/999.1 ≈ 1.141e-6 m²/s.
const TMedida RHO_20 = M(998.2, "Kilogramo/metro^3");
const TMedida MU_20 = M(0.001005, "Pascal por segundo");
const TMedida RHO_15 = M(999.1, "Kilogramo/metro^3");
const TMedida MU_15 = M(0.00114, "Pascal por segundo");

// Drops the first of the program's diameters, as the design windows do, then sorts and converts
// millimetres to metres, so 300 mm appears as 0.3.
EstructuraVector DiametrosPrograma()
{
    const auto& todos = Unidades::DiametrosDelPrograma();
    return Unidades::ordenarYConvertir(EstructuraVector(todos.begin() + 1, todos.end()),
                                       "Milímetros");
}

// Example 2.1 in field order: a 293 mm pipe, 730 m long, with km = 11.8 and 43.5 m of head against
// 0 at the outlet.
TDatosComprobacionSimples Ejemplo21()
{
    return {M(293, "Milímetros"),
            M(1.5e-6, "Metros"),
            M(730, "Metros"),
            11.8,
            Mca(43.5),
            Mca(0),
            RHO_20,
            MU_20};
}

// Z2 = 16 m is the only non-zero head, and the efficiency is 100 %, so the power reduces to
// Q·ρ·9.806·Hb.
TDatosPotenciaSimples Ejemplo22Potencia()
{
    return {Mca(0),
            Mca(0),
            Mca(0),
            Mca(16),
            100,
            M(150, "Milímetros"),
            M(1.5e-6, "Metros"),
            M(970, "Metros"),
            9.4,
            RHO_15,
            MU_15,
            M(42, "Litros por segundo")};
}

// The same pipe and flow as the power example, with seed 0.001 and 6 decimals.
TDatosFactorFriccion Ejemplo22Factor()
{
    return {M(150, "Milímetros"),
            M(1.5e-6, "Metros"),
            M(42, "Litros por segundo"),
            0.001,
            6,
            RHO_15,
            MU_15};
}

// Shared by programs 4 and 5: roughness 0.15 mm, 2.2 m of head against 0, and the program's
// diameter list. Length, km and design flow vary per test.
TDatosDisenoSimples Ejemplo23(double L, double km, TMedida caudal)
{
    return {M(1.5e-4, "Metros"),
            M(L, "Metros"),
            km,
            Mca(2.2),
            Mca(0),
            caudal,
            M(999.3, "Kilogramo/metro^3"),
            M(1.17e-3, "Pascal por segundo"),
            DiametrosPrograma()};
}

// Calibration data: the flow is known and the roughness is the unknown. The pipe is 1200 mm and
// 2.8 km long, carries 3.72 m³/s under 32 m of head, and has km = 16.4.
TDatosCalibracionSimples Ejemplo61()
{
    return {M(3.72, "Metro^3/segundo"),
            M(1200, "Milímetros"),
            M(2.8, "Kilómetros"),
            Mca(32),
            RHO_15,
            MU_15,
            16.4};
}

// The pump curve is H = A·Q² + B·Q + C, as the units of A, B and C show. At the expected Q =
// 0.2472814 m³/s it gives -30.014 + 17.703 + 86.802 = 74.491 m. That equals the 37.1 m lift plus
// hf and hm.
TDatosSeleccionBomba Ejemplo44()
{
    return {Mca(0),
            Mca(0),
            Mca(0),
            Mca(37.1),
            M(500, "Milímetros"),
            M(0.00003, "Metros"),
            M(935.3, "Metros"),
            437,
            RHO_20,
            MU_20,
            M(-490.84, "Segundo^2/metro^5"),
            M(71.592, "Segundo/metro^2"),
            M(86.802, "Metros")};
}

// Comprueba que cada modificación de los datos hace fallar la validación con
// su mensaje.
template <typename Datos, typename Programa>
void ComprobarMensajes(
    const Datos& base,
    const std::vector<std::pair<std::function<void(Datos&)>, std::string>>& casos)
{
    // The unmodified data must validate, so each later failure comes from its single change.
    EXPECT_NO_THROW(Programa(base).Validar());
    for (const auto& [modificar, mensaje] : casos)
    {
        SCOPED_TRACE(mensaje);
        // A fresh copy per case keeps the changes from piling up.
        Datos datos = base;
        modificar(datos);
        // The match is exact: whether a message starts with "Error: " differs between programs and
        // between fields, and that prefix is part of the checked text.
        EXPECT_THAT([&] { Programa(datos).Validar(); },
                    ThrowsMessage<TErrorFluvanta>(::testing::Eq(mensaje)));
    }
}
} // namespace

TEST(ProgramasTest, Programa1Ejemplo21)
{
    // Bisección: Q = 312.4299 L/s, V = 4.633696 m/s, Re = 1 348 486.6,
    // hf = 30.58141 m, hm = 12.91859 m
    const auto r = TComprobacionSimples(Ejemplo21()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    // Re ≈ 1.35 million is turbulent, so no laminar warning is expected.
    EXPECT_TRUE(r.avisos.empty()); // turbulento
    // hf + hm = 30.58141 + 12.91859 = 43.5 m, the whole head since z2 = 0. Q/V gives the area of a
    // 293 mm pipe, 0.06743 m².
    EXPECT_NEAR(r.caudal * 1000, 312.4299, 1e-3);
    EXPECT_NEAR(r.velocidad, 4.633696, 1e-5);
    EXPECT_NEAR(r.reynolds, 1348486.6, 5);
    EXPECT_NEAR(r.perdidasFriccion, 30.58141, 1e-4);
    EXPECT_NEAR(r.perdidasMenores, 12.91859, 1e-4);
}

TEST(ProgramasTest, Programa1Validaciones)
{
    using D = TDatosComprobacionSimples;
    // Each row puts one field out of range. Only the density and viscosity messages carry the
    // "Error: " prefix in this program.
    ComprobarMensajes<D, TComprobacionSimples>(
        Ejemplo21(),
        {{[](D& d) { d.diametro.valor = 0; }, "El diámetro debe ser mayor a 0"},
         {[](D& d) { d.rugosidad.valor = -1e-6; }, "La rugosidad debe ser mayor a 0"},
         {[](D& d) { d.longitud.valor = 0; }, "La longitud debe ser mayor a 0"},
         {[](D& d) { d.coefMenores = -1; },
          "El coeficiente de pérdidas menores debe ser mayor a 0"},
         {[](D& d) { d.cabezaLlegada = Mca(43.5); },
          "La cabeza total debe ser mayor a la cabeza de llegada"},
         // 40 m de agua contra 450 kPa (45.9 m): se comparan los valores convertidos
         {[](D& d)
          {
              d.cabezaTotal = Mca(40);
              d.cabezaLlegada = M(450, "Kilopascales");
          },
          "La cabeza total debe ser mayor a la cabeza de llegada"},
         {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser mayor a 0"},
         {[](D& d) { d.viscosidad.valor = -1; }, "Error: La viscosidad debe ser mayor a 0"}});
    // H = 40 m y z2 = 50 kPa (5.1 m): válido aunque 50 > 40 como números
    auto datos = Ejemplo21();
    // 50 kPa is 5.10 m, below the 40 m head. Comparing the raw numbers 50 and 40 would reject it.
    datos.cabezaTotal = Mca(40);
    datos.cabezaLlegada = M(50, "Kilopascales");
    EXPECT_NO_THROW(TComprobacionSimples(datos).Validar());
}

TEST(ProgramasTest, Programa1FlujoLaminarAvisa)
{
    auto datos = Ejemplo21();
    // Glycerine-like values in a 20 mm pipe with 1 m of head give a Reynolds number under 2000 and
    // the laminar warning, whose exact text is checked.
    datos.densidad = M(1260, "Kilogramo/metro^3"); // glicerina
    datos.viscosidad = M(1.49, "Pascal por segundo");
    datos.diametro = M(20, "Milímetros");
    datos.cabezaTotal = Mca(1);
    const auto r = TComprobacionSimples(datos).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_THAT(r.avisos, ::testing::ElementsAre("El número de reynolds en menor de 2000"));
}

TEST(ProgramasTest, Programa2Ejemplo22)
{
    const TFactorFriccion programa(Ejemplo22Factor());
    const auto newton = programa.Calcular(TMetodoFactor::Newton);
    const auto raphson = programa.Calcular(TMetodoFactor::NewtonRaphson);
    for (const auto* r : {&newton, &raphson})
    {
        // Both methods must reach the same factor. The relative roughness is 1.5e-6/0.15 = 1e-5.
        ASSERT_TRUE(r->HayResultados());
        EXPECT_DOUBLE_EQ(r->rugosidadRelativa, 1e-5);
        EXPECT_NEAR(r->factor, 0.0144603, 1e-6);
    }
    EXPECT_EQ(newton.iteraciones, 6);
    EXPECT_EQ(raphson.iteraciones, 4);
}

TEST(ProgramasTest, Programa2Validaciones)
{
    using D = TDatosFactorFriccion;
    ComprobarMensajes<D, TFactorFriccion>(
        Ejemplo22Factor(),
        {{[](D& d) { d.diametro.valor = 0; }, "Error: El diámetro debe ser mayor a 0"},
         {[](D& d) { d.rugosidad.valor = -1; }, "Error: La rugosidad debe ser mayor a 0"},
         {[](D& d) { d.caudal.valor = 0; }, "Error: El caudal debe ser mayor a 0"},
         {[](D& d) { d.semilla = 0; },
          "Error: El factor de fricción es siempre mayor a 0\nLa semilla debe ser mayor a 0"},
         {[](D& d) { d.decimales = -1; }, "Error: El número de decimales deben ser mayores a 0"},
         {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser mayor a 0"},
         {[](D& d) { d.viscosidad.valor = -0.001; }, "Error: La viscosidad debe ser mayor a 0"}});
    // Flujo laminar (glicerina): 64/Re sin iterar ni usar la semilla
    auto datos = Ejemplo22Factor();
    datos.densidad = M(1260, "Kilogramo/metro^3");
    datos.viscosidad = M(1.49, "Pascal por segundo");
    const auto r = TFactorFriccion(datos).Calcular(TMetodoFactor::NewtonRaphson);
    ASSERT_TRUE(r.HayResultados());
    // Re stays below the 2100 limit, so the factor is 64/Re with no iterations.
    EXPECT_LT(r.reynolds, 2100);
    EXPECT_DOUBLE_EQ(r.factor, 64.0 / r.reynolds);
    EXPECT_EQ(r.iteraciones, 0);
}

TEST(ProgramasTest, Programa3Ejemplo22)
{
    // Colebrook por bisección: f = 0.01446034, hf = 26.93339 m, hm = 2.707446 m,
    // Hb = 16 + hf + hm = 45.64083 m, P = Q·ρ·9.806·Hb = 18.78035 kW
    const auto r = TPotenciaSimples(Ejemplo22Potencia()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    // Hb = 16 + 26.93339 + 2.707446 = 45.64083 m, and 0.042·999.1·9.806·45.64083 ≈ 18 780 W.
    EXPECT_NEAR(r.cabeza, 45.64083, 1e-4);
    EXPECT_NEAR(r.potencia / 1000, 18.78035, 1e-4);
    // Re = (Q/A)·D/ν: V ≈ 2.3767 m/s in 150 mm, times 0.15, divided by 1.141e-6 m²/s.
    EXPECT_NEAR(r.reynolds, 312444.05, 0.01);
    EXPECT_NEAR(r.perdidasFriccion, 26.93339, 1e-4);
    EXPECT_NEAR(r.perdidasMenores, 2.707446, 1e-5);
}

TEST(ProgramasTest, Programa3Validaciones)
{
    using D = TDatosPotenciaSimples;
    // Efficiency is tried at both ends: 0 and 100.5 % are rejected with the same message.
    ComprobarMensajes<D, TPotenciaSimples>(
        Ejemplo22Potencia(),
        {{[](D& d) { d.Z2 = Mca(0); },
          "Error: La cabeza total en el punto dos  (Z2+H2) debe ser mayor a la cabeza total del "
          "punto 1(H1+Z1)"},
         // 16 m de agua en 2 contra 2 bares (20.4 m) en 1
         {[](D& d) { d.H1 = M(2, "Bares"); },
          "Error: La cabeza total en el punto dos  (Z2+H2) debe ser mayor a la cabeza total del "
          "punto 1(H1+Z1)"},
         {[](D& d) { d.diametro.valor = 0; }, "Error: El diàmetro debe ser mayor a 0"},
         {[](D& d) { d.rugosidad.valor = -1; }, "Error: La rugosidad debe ser mayor a 0"},
         {[](D& d) { d.longitud.valor = 0; }, "Error: La longitud debe ser mayor a 0"},
         {[](D& d) { d.coefMenores = -1; },
          "Error: El coeficiente de perdidas menores debe ser mayor a 0"},
         {[](D& d) { d.caudal.valor = 0; }, "Error: El caudal debe ser mayor a 0"},
         {[](D& d) { d.eficiencia = 0; }, "Error: La eficiencia debe estar entre 0 y 100 %"},
         {[](D& d) { d.eficiencia = 100.5; }, "Error: La eficiencia debe estar entre 0 y 100 %"},
         {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser mayor a 0"},
         {[](D& d) { d.viscosidad.valor = 0; }, "Error: La viscosidad debe ser mayor a 0"}});
}

TEST(ProgramasTest, Programa4Ejemplo23)
{
    // Diámetro exacto por bisección: 287.511 mm; el programa avanza de
    // 0.01 mm, así que queda a menos de 0.01 mm por encima.
    // Comercial 300 mm: Q = 133.2218 L/s, V = 1.884703, hf = 1.602308,
    // hm = 0.597692, Re = 482 918.8
    const auto r = TDisenoSimples(Ejemplo23(150, 3.3, M(120, "Litros por segundo"))).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_GE(r.real.diametro * 1000, 287.5109);
    EXPECT_LE(r.real.diametro * 1000, 287.5210);
    EXPECT_NEAR(r.real.caudal * 1000, 120.0, 0.01);
    // With z2 = 0, friction and minor losses share the whole 2.2 m.
    EXPECT_NEAR(r.real.perdidasFriccion + r.real.perdidasMenores, 2.2, 1e-6);
    EXPECT_NEAR(r.real.perdidasMenores, 0.574853, 1e-3);
    // This is the first listed diameter above 287.5 mm. The commercial results are computed for
    // it, and hf + hm is again 2.2 m.
    EXPECT_DOUBLE_EQ(r.comercial.diametro, 0.3);
    EXPECT_NEAR(r.comercial.caudal * 1000, 133.2218, 1e-3);
    EXPECT_NEAR(r.comercial.velocidad, 1.884703, 1e-5);
    EXPECT_NEAR(r.comercial.perdidasFriccion, 1.602308, 1e-5);
    EXPECT_NEAR(r.comercial.perdidasMenores, 0.597692, 1e-5);
    EXPECT_NEAR(r.comercial.reynolds, 482918.8, 5);
    // More than 28 000 steps of 0.01 mm means the search covered at least 280 mm of diameter.
    EXPECT_GT(r.iteraciones, 28000);
}

TEST(ProgramasTest, Programa4SinPerdidasMenoresDiseña)
{
    // km = 0: toda la cabeza es fricción; no hay velocidad límite de la
    // ecuación 2.6 y el diseño termina.
    const auto r = TDisenoSimples(Ejemplo23(150, 0.0, M(120, "Litros por segundo"))).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_EQ(r.real.perdidasMenores, 0.0);
    EXPECT_NEAR(r.real.perdidasFriccion, 2.2, 1e-9);
    // Without minor losses, all 2.2 m goes to friction, so a pipe smaller than 287.6 mm carries
    // 120 L/s.
    EXPECT_LT(r.real.diametro, 0.2876);
}

TEST(ProgramasTest, Programa4Mensajes)
{
    auto corta = Ejemplo23(150, 3.3, M(120, "Litros por segundo"));
    // The largest listed diameter, 0.2 m, is below the 287.5 mm needed.
    corta.diametros = {0.1, 0.2};
    EXPECT_EQ(TDisenoSimples(corta).Calcular().error,
              "Los diámetros especificados no son suficientes para transportar el caudal de "
              "diseño");
    const auto altas =
        TDisenoSimples(Ejemplo23(150, 5000, M(120, "Litros por segundo"))).Calcular();
    // Program 4 refuses km = 5000 with a pointer to program 5 instead of attempting a result.
    EXPECT_EQ(altas.error, "Debe pasar al programa 5, para diseño con altas pérdidas menores");
    using D = TDatosDisenoSimples;
    ComprobarMensajes<D, TDisenoSimples>(
        Ejemplo23(150, 3.3, M(120, "Litros por segundo")),
        {{[](D& d) { d.rugosidad.valor = -1; }, "Error: La rugosidad debe ser un número mayor a 0"},
         {[](D& d) { d.longitud.valor = 0; }, "Error: La longitud debe ser un número mayor a 0"},
         {[](D& d) { d.coefMenores = -1; },
          "Error: El coeficiente de pérdidas menores debe ser un número mayor a 0"},
         {[](D& d) { d.caudal.valor = 0; }, "Error: El caudal debe ser un número mayor a 0"},
         {[](D& d) { d.cabezaLlegada = M(30, "Kilopascales"); }, // 3.06 m > 2.2 m
          "Error: Cabeza total debe ser mayor a la cabeza de llegada"},
         {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser un número mayor a 0"},
         {[](D& d) { d.viscosidad.valor = 0; },
          "Error: La viscosidad debe ser un número mayor a 0"}});
}

TEST(ProgramasTest, Programa5Ejemplo23)
{
    // El programa 5 se detiene cuando las velocidades de las ecuaciones 2.3 y
    // 2.6 difieren menos de 0.02 m/s, así que su diámetro real es aproximado
    // (el exacto, por bisección, es 234.94 mm). Comercial 250 mm, por
    // bisección: Q = 137.0789 L/s, V = 2.792548, hf = 0.490190,
    // hm = 1.709810, Re = 596 280.6
    const auto r = TDisenoSimplesAltas(Ejemplo23(17, 4.3, M(0.12, "Metro^3/segundo"))).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    // The 3 mm of slack around the exact 234.94 mm allows for the 0.02 m/s stopping rule.
    EXPECT_NEAR(r.real.diametro * 1000, 234.94, 3.0);
    // The approximate diameter must carry at least the design flow of 0.12 m³/s.
    EXPECT_GE(r.real.caudal, 0.12);
    EXPECT_DOUBLE_EQ(r.comercial.diametro, 0.25);
    // hf + hm = 0.490190 + 1.709810 = 2.2 m for the 250 mm pipe.
    EXPECT_NEAR(r.comercial.caudal * 1000, 137.0789, 1e-3);
    EXPECT_NEAR(r.comercial.velocidad, 2.792548, 1e-5);
    EXPECT_NEAR(r.comercial.perdidasFriccion, 0.490190, 1e-5);
    EXPECT_NEAR(r.comercial.perdidasMenores, 1.709810, 1e-5);
    EXPECT_NEAR(r.comercial.reynolds, 596280.6, 5);
}

TEST(ProgramasTest, Programa5TerminaSiempre)
{
    // Dos casos que sin tope no terminaban: el paso de cabeza se reduce a
    // nada, o el diámetro crece sin límite.
    struct Caso
    {
        double ks, L, km, H, Qd;
    };

    // Columns are ks, L, km, H and Qd. The first case is a small flow through a short rough pipe;
    // the second is 0.5 m³/s with km = 30 under 5 m of head.
    const Caso casos[]{{0.15e-3, 17, 2, 10, 0.005}, {1.5e-6, 10, 30, 5, 0.5}};
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.Qd);
        auto datos = Ejemplo23(c.L, c.km, M(c.Qd, "Metro^3/segundo"));
        datos.rugosidad = M(c.ks, "Metros");
        datos.cabezaTotal = Mca(c.H);
        const auto r = TDisenoSimplesAltas(datos).Calcular();
        EXPECT_FALSE(r.Exito());
        // Failure is expected here. The check is that the pass count stays within the program's
        // cap, with one over allowed.
        EXPECT_LE(r.iteraciones, TDisenoSimplesAltas::MAXIMO_PASADAS + 1);
    }
    // El primero se detiene porque el paso de cabeza ya no cambia hf
    auto datos = Ejemplo23(17, 2, M(0.005, "Metro^3/segundo"));
    datos.rugosidad = M(0.15e-3, "Metros");
    datos.cabezaTotal = Mca(10);
    EXPECT_EQ(TDisenoSimplesAltas(datos).Calcular().error, "Demasiadas iteraciones");
}

TEST(ProgramasTest, Programa6Ejemplo61)
{
    // V = 3.289202, hm = 9.043280, hf = 22.95672, f = 0.01784230,
    // Re = 3 459 202, ks = 0.777873 mm (despejada de Colebrook)
    const TCalibracionSimples calibracion(Ejemplo61());
    // V = Q/A = 3.72/1.130973 for 1200 mm ≈ 3.2892 m/s.
    EXPECT_NEAR(calibracion.CalcularVel(), 3.289202, 1e-6);
    // hm = 16.4·V²/2g = 177.429/19.62 ≈ 9.0433, so this value matches 2g = 19.62.
    EXPECT_NEAR(calibracion.CalcularHm(), 9.043280, 1e-6);
    // f = hf·D·2g/(L·V²) with hf = 32 - 9.04328 = 22.95672 m gives 0.017842.
    EXPECT_NEAR(calibracion.CalcularFfriccion(), 0.01784230, 1e-8);
    EXPECT_NEAR(calibracion.CalcularReynolds(), 3459202.0, 1);
    // The roughness in mm, from solving Colebrook-White for ks with that f and Re.
    EXPECT_NEAR(calibracion.Calcular() * 1000, 0.777873, 1e-6);
}

TEST(ProgramasTest, Programa6Fallos)
{
    auto datos = Ejemplo61();
    // Replacing 32 m by 5 m leaves less head than the 9.04 m of minor losses, so hf and f come out
    // negative.
    datos.cabeza = Mca(5); // hm = 9.04 m > H: hf < 0
    EXPECT_THAT([&] { TCalibracionSimples(datos).Calcular(); },
                ThrowsMessage<TErrorFluvanta>(
                    ::testing::Eq("Error calculando la rugosidad .\n [CalcularKs] Revise los datos "
                                  "de entrada. Factor de fricción negativo")));
    datos.cabeza = Mca(9.0432799);
    datos.coefMenores = 16.4;
    datos.caudal = M(3.72, "Metro^3/segundo");
    auto exacto = Ejemplo61();
    // With km = 0 and H = 1 m, f = 1·1.2·19.62/(2800·10.8189) ≈ 7.8e-4. Then ks =
    // 3.7·D·(10^(-1/(2√f)) - 2.51/(Re√f)) has a first term near 1e-18 and a second near 2.6e-5, so
    // it is negative.
    exacto.coefMenores = 0; // hf = H: la rugosidad sale negativa con H pequeña
    exacto.cabeza = Mca(1);
    EXPECT_THAT([&] { TCalibracionSimples(exacto).Calcular(); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr("la rugosidad da negativa")));
    using D = TDatosCalibracionSimples;
    const std::vector<std::pair<std::function<void(D&)>, std::string>> casos{
        {[](D& d) { d.caudal.valor = 0; }, "Error: El caudal debe ser mayor a 0"},
        {[](D& d) { d.coefMenores = -1; },
         "Error: El coeficiente de pérdidas menores debe ser mayor a 0"},
        {[](D& d) { d.diametro.valor = 0; }, "Error: El diámetro debe ser mayor a 0"},
        {[](D& d) { d.longitud.valor = 0; }, "Error: La longitud debe ser mayor a 0"},
        {[](D& d) { d.cabeza.valor = 0; }, "Error: La cabeza total debe ser mayor a 0"},
        {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser mayor a 0"},
        {[](D& d) { d.viscosidad.valor = 0; }, "Error: La viscosidad debe ser mayora a 0"}};
    for (const auto& [modificar, mensaje] : casos)
    {
        D d = Ejemplo61();
        modificar(d);
        // Validar is called on the data directly, without building a calculation object.
        EXPECT_THAT([&] { TCalibracionSimples::Validar(d); },
                    ThrowsMessage<TErrorFluvanta>(::testing::Eq(mensaje)));
    }
}

// In Example 4.4, hf is small next to hm because km = 437.
TEST(ProgramasTest, Programa7Ejemplo44)
{
    // Cruce de curvas por bisección con Colebrook exacto: Q = 247.2814 L/s,
    // V = 1.259394 m/s, H = 74.49144 m, hf = 2.050126 m, hm = 35.34131 m,
    // f = 0.013552
    const auto r = TSeleccionBomba(Ejemplo44()).Calcular();
    ASSERT_TRUE(r.Exito()) << r.error;
    EXPECT_NEAR(r.caudal * 1000, 247.2814, 1e-3);
    EXPECT_NEAR(r.velocidad, 1.259394, 1e-5);
    EXPECT_NEAR(r.altura, 74.49144, 1e-4);
    EXPECT_NEAR(r.perdidasFriccion, 2.050126, 1e-5);
    EXPECT_NEAR(r.perdidasMenores, 35.34131, 1e-4);
}

TEST(ProgramasTest, Programa7BombasPequenasMedianasYGrandes)
{
    // Cruces calculados aparte (calculos_referencia.py, bombas_programa_7).
    // Las bombas pequeñas funcionan por debajo de 10 L/s; la de joroba da en
    // caudal nulo menos que el desnivel y aun así cruza al sistema.
    struct TCaso
    {
        const char* nombre;
        // D is in mm, L and ks in m, dz is the lift in metres of water, and A, B and C are the
        // pump curve coefficients.
        double D, L, ks, km, dz, A, B, C;
        TMedida rho, mu;
        double caudal, altura, hf; // L/s, m, m
    };

    // In "joroba", -1e6·Q² + 4000·Q + 5 gives 5 m at Q = 0, below the 7 m lift, but peaks at 9 m
    // at Q = 0.002 and so still crosses. In "grande", 80 - 10·1.7876986² ≈ 48.041 m.
    const TCaso casos[] = {
        {"pequeña", 50, 100, 5e-5, 2, 10, -400000, 0, 30, RHO_15, MU_15, 4.44230, 22.10640,
         11.584407},
        {"diminuta", 20, 30, 1.5e-6, 1, 3, -2e7, 0, 8, RHO_20, MU_20, 0.35275, 5.51138, 2.447091},
        {"joroba", 50, 50, 1.5e-6, 1, 7, -1e6, 4000, 5, RHO_20, MU_20, 2.50770, 8.74224, 1.659072},
        {"mediana", 500, 935.3, 3e-5, 437, 37.1, -490.84, 71.592, 86.802, RHO_20, MU_20, 247.2814,
         74.49144, 2.050126},
        {"grande", 1000, 2000, 1e-4, 5, 40, -10, 0, 80, RHO_20, MU_20, 1787.6986, 48.04134,
         6.720477},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        const TSeleccionBomba programa({Mca(0), Mca(0), Mca(0), Mca(c.dz), M(c.D, "Milímetros"),
                                        M(c.ks, "Metros"), M(c.L, "Metros"), c.km, c.rho, c.mu,
                                        M(c.A, "Segundo^2/metro^5"), M(c.B, "Segundo/metro^2"),
                                        M(c.C, "Metros")});
        EXPECT_NO_THROW(programa.Validar());
        const auto r = programa.Calcular();
        ASSERT_TRUE(r.Exito()) << r.error;
        // The tolerance is relative because the expected flows range from 0.35 to 1788 L/s.
        EXPECT_NEAR(r.caudal * 1000, c.caudal, c.caudal * 1e-5);
        EXPECT_NEAR(r.altura, c.altura, 1e-4);
        EXPECT_NEAR(r.perdidasFriccion, c.hf, 1e-4);
    }
}

TEST(ProgramasTest, Programa7BombaDebilYValidaciones)
{
    auto debil = Ejemplo44();
    // Even the curve's peak, 30 + 71.592²/(4·490.84) ≈ 32.61 m, stays below the 37.1 m lift.
    debil.C = M(30, "Metros"); // por debajo de los 37.1 m de desnivel
    const auto r = TSeleccionBomba(debil).Calcular();
    EXPECT_THAT(r.error, StartsWith("La bomba no alcanza la cabeza del sistema"));
    // Joroba por debajo del desnivel: ningún caudal sirve, y se dice cuánto falta
    auto joroba = debil;
    // The peak of -1e6·Q² + 1000·Q + 5 is at Q = 0.0005 with 5.25 m, which is 1.75 m short of the
    // 7 m lift.
    joroba.A = M(-1e6, "Segundo^2/metro^5");
    joroba.B = M(1000, "Segundo/metro^2");
    joroba.C = M(5, "Metros");
    joroba.Z2 = Mca(7);
    const auto rj = TSeleccionBomba(joroba).Calcular();
    EXPECT_THAT(rj.error, StartsWith("La bomba no alcanza la cabeza del sistema"));
    EXPECT_THAT(rj.error, HasSubstr("le faltan al menos"));
    // Curva sin cabeza positiva
    auto negativa = debil;
    // With B = 0, H = A·Q² - 1 is negative for every flow.
    negativa.C = M(-1, "Metros");
    negativa.B = M(0, "Segundo/metro^2");
    EXPECT_THAT(TSeleccionBomba(negativa).Calcular().error,
                StartsWith("La bomba no alcanza la cabeza del sistema"));
    using D = TDatosSeleccionBomba;
    // One message serves both the plain case and the one that fails only after converting units.
    const char* const cabezas =
        "Error: La cabeza total en 1 (H1+Z1) debe ser menor a la cabeza total en 2 (H2+Z2)";
    ComprobarMensajes<D, TSeleccionBomba>(
        Ejemplo44(),
        {{[](D& d) { d.Z2 = Mca(0); }, cabezas},
         // 1 bar (10.2 m) en 1 contra 5 m de agua en 2: rechazado tras convertir
         {[](D& d)
          {
              // 1 bar is 100000/9806 ≈ 10.20 m, above the 5 m at point 2.
              d.H1 = M(1, "Bares");
              d.Z2 = Mca(5);
          },
          cabezas},
         {[](D& d) { d.diametro.valor = 0; }, "Error: El diámetro debe ser mayor a 0"},
         {[](D& d) { d.rugosidad.valor = -1e-5; },
          "Error: La rugosidad debe ser mayor o igual a 0"},
         {[](D& d) { d.longitud.valor = 0; }, "Error: La longitud debe ser mayora a 0"},
         {[](D& d) { d.coefMenores = -1; },
          "Error: El coeficiente de pérdidas menores debe ser mayor o igual a 0"},
         {[](D& d) { d.densidad.valor = 0; }, "Error: La densidad debe ser mayor a 0"},
         {[](D& d) { d.viscosidad.valor = 0; }, "Error: La viscosidad debe ser mayora a 0"}});
    auto lisa = Ejemplo44();
    // The roughness message above asks for a value of at least 0, and zero roughness, a smooth
    // pipe, passes.
    lisa.rugosidad.valor = 0;
    EXPECT_NO_THROW(TSeleccionBomba(lisa).Validar());
}
