/*
 * Checks the Unidades namespace. ConvertirASI takes a value in a named unit to SI, and an unknown
 * unit or magnitude throws TErrorFluvanta. Every unit offered in the magnitude lists must have a
 * positive factor. The fluid list carries densities and viscosities, and the diameter helpers
 * sort, convert, pick and validate lists of diameters.
 */
#include "Nucleo/Unidades.h"

#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Unidades;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(UnidadesTest, ConversionesAlSI)
{
    struct Caso
    {
        const char* unidad;
        double valor;
        double esperado;
    };

    const Caso casos[]{
        {"Pies", 3, 0.9144},
        {"Metro^3/hora", 1, 1.0 / 3600.0},
        {"Metros de agua", 10, 98060},
        {"Milímetros", 293, 0.293},
        {"Kilómetros", 2.8, 2800},
        {"Metros", 730, 730},
        {"Litros por segundo", 42, 0.042},
        // Sin factor en la tabla original: 5 MPa no son 5 Pa
        {"Megapascales", 5, 5e6},
        {"Kilogramos/centímetro^2", 1, 98066.5},
        {"Kilopascales", 1, 1000.0},
        {"Bares", 1, 1e5},
        // Viscosidades dinámicas con sus factores físicos (lbf·s/pie², gf·s/cm²)
        {"Libra por segundo/pie^2", 1, 47.880259},
        {"Gramo por segundo/cm^2", 1, 98.0665},
        {"Pascal por segundo", 0.00114, 0.00114},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.unidad);
        // The tolerance is relative, one millionth of the expected value, so 5e6 Pa and 0.00114
        // Pa·s are held to the same precision.
        EXPECT_NEAR(ConvertirASI(c.unidad, c.valor), c.esperado, 1e-6 * c.esperado);
    }
}

TEST(UnidadesTest, UnidadDesconocidaEsUnError)
{
    EXPECT_THAT([] { ConvertirASI("Leguas", 1); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr("unidad desconocida")));
    EXPECT_THROW(Lista("Temperatura"), TErrorFluvanta);
}

TEST(UnidadesTest, TodaEntradaDeLasListasTieneFactor)
{
    for (const char* magnitud :
         {"Diámetro", "Rugosidad", "Longitud", "Cabeza", "Presión", "Densidad", "Viscosidad",
          "Caudal", "Bomba A", "Bomba B", "Bomba C"})
    {
        SCOPED_TRACE(magnitud);
        // Lista and FactorASI must agree: a unit offered in a list without a factor would fail
        // here.
        for (const auto& unidad : Lista(magnitud))
        {
            EXPECT_GT(FactorASI(unidad), 0.0) << unidad;
        }
        // Each of these magnitudes starts on the first unit of its list.
        EXPECT_EQ(IndiceInicial(magnitud), 0);
    }
}

TEST(UnidadesTest, ListaDeFluidos)
{
    const auto& fluidos = Lista("Fluido");
    ASSERT_EQ(fluidos.size(), 23u);
    EXPECT_EQ(fluidos[static_cast<std::size_t>(IndiceInicial("Fluido"))], "Agua a 15ºC");
    EXPECT_EQ(fluidos.back(), "Otro");
    const auto* agua = BuscarFluido("Agua a 20ºC");
    ASSERT_NE(agua, nullptr);
    EXPECT_EQ(agua->densidad, 998.2);
    EXPECT_EQ(agua->viscosidad, 0.001005);
    // "Otro", the last entry, has no fluid data, so BuscarFluido gives null;
    // TDialogoPrograma::SeleccionarFluido uses that to make density and viscosity editable.
    EXPECT_EQ(BuscarFluido("Otro"), nullptr);
}

TEST(UnidadesTest, ListasDeDiametros)
{
    // The result is the first listed diameter not below the request: 0.3 for 0.25, and 0.2 itself
    // for 0.2. When none reaches the request, the result is -1.
    EXPECT_EQ(primerDiametroMayor({0.1, 0.2, 0.3}, 0.25), 0.3);
    EXPECT_EQ(primerDiametroMayor({0.1, 0.2, 0.3}, 0.35), -1.0);
    EXPECT_EQ(primerDiametroMayor({0.1, 0.2, 0.3}, 0.2), 0.2);
    // 100 and 50 mm become 0.1 and 0.05 m and are sorted in ascending order.
    const auto lista = ordenarYConvertir({100, 50}, "Milímetros");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_DOUBLE_EQ(lista[0], 0.05);
    EXPECT_DOUBLE_EQ(lista[1], 0.1);
    EXPECT_EQ(DiametrosDelPrograma().size(), 22u);
    EXPECT_EQ(DiametrosDelPrograma()[1], 20);
}

TEST(UnidadesTest, DiametrosNoPositivosSeRechazan)
{
    // An empty list and any value at or below zero are both rejected.
    EXPECT_NO_THROW(ValidarDiametros({0.05, 0.1}));
    EXPECT_THAT([] { ValidarDiametros({}); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr("Debe haber al menos un diámetro")));
    for (const double malo : {0.0, -50.0})
    {
        EXPECT_THAT(
            [&] {
                ValidarDiametros({100, malo});
            },
            ThrowsMessage<TErrorFluvanta>(HasSubstr("mayores a 0")));
    }
}
