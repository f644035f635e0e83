/*
 * Tests the shared TUnidadConverter, which converts between TUnidadItem values carrying a unit
 * name and a dimension code. A conversion multiplies by the source unit's factor to the internal
 * unit and then by the target's factor from it, using the factors as stored. The tests pin the
 * factor table, the unit families built by CrearUnidades, round trips through every unit, known
 * values, error messages, and names read in Windows-1252.
 */
#include "Comun/TUnidadConverter.h"

#include "Comun/TUnidades.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
// Every test goes through the one instance returned by Instance().
const TUnidadConverter& Conv()
{
    return TUnidadConverter::Instance();
}

// Both items get the same code, since units of different codes are refused.
double Convertir(const char* desde, const char* hacia, std::uint8_t codigo, double valor)
{
    return Conv().ConvertirUnidad(TUnidadItem(desde, codigo), TUnidadItem(hacia, codigo), valor);
}

// Unidad interna de cada código de dimensión.
const char* Interna(std::uint8_t codigo)
{
    // Internal unit per code as pinned by kTabla. Any other code falls to "s/m^2", which only code
    // 15 is meant to reach here.
    switch (codigo)
    {
        case 0:
            return "Metros";
        case 1:
            return "m^3/s";
        case 2:
            return "m/s";
        case 3:
            return "Pascales";
        case 4:
            return "Seg";
        case 5:
            return "m3";
        case 7:
            return "Kg/m^3";
        case 12:
            return "-";
        case 13:
            return "(m^3/s)/m^x";
        case 14:
            return "s^2/m^5";
        default:
            return "s/m^2";
    }
}

// aInterna multiplies a value in this unit to give the internal unit; deInterna goes back. They
// are stored separately, so tests compare against them exactly rather than against 1 / aInterna.
struct TFactorEsperado
{
    std::uint8_t codigo;
    const char* unidad;
    double aInterna;
    double deInterna;
};

// La tabla de factores completa, tal como la leen y escriben los archivos de red.
const TFactorEsperado kTabla[] = {
    {0, "Metros", 1, 1},
    {0, "Kilometros", 1000, 0.001},
    {0, "Pies", 0.3048, 3.2808398950131235},
    {0, "Milimetros", 0.001, 1000},
    {0, "Centimetros", 0.01, 100},
    {0, "Pulgadas", 0.0254, 39.37007874015748},
    {0, "Millas", 1609.344, 0.0006213711922373339},
    {0, "Milipies", 0.0003048, 3280.839895013123},
    {1, "m^3/s", 1, 1},
    {1, "m3/min", 1.0 / 60, 60},
    {1, "m^3/h", 1.0 / 3600, 3600},
    {1, "Lps", 0.001, 1000},
    {1, "L/Min", 1.0 / 60000, 60000},
    {1, "Pies^3/s", 0.028316846592, 35.31466672148859},
    {1, "Pies^3/min", 0.000471947443201, 2118.8800032848258},
    {1, "MegaGalón/día", 0.0438126363889, 22.824465323738234},
    {1, "Acre-Pie/día", 0.014276467262615741, 70.04533976123022},
    {1, "MegaLitro/día", 1 / 86.4, 86.4},
    {1, "m^3/día", 1.0 / 86400, 86400},
    {1, "Galones/min", 6.308333333333334e-05, 15852.047556142668},
    {2, "m/s", 1, 1},
    {2, "Km/h", 1 / 3.6, 3.6},
    {2, "Pies/s", 0.3048, 3.2808398950131235},
    {2, "Milla/Hora", 0.44704, 2.2369362920544025},
    {3, "Pascales", 1, 1},
    {3, "M.C.A.", 9806, 1.0 / 9806},
    {3, "Mega Pascales", 1000000, 1e-06},
    {3, "Atmosferas", 101325.33538686013, 9.8692e-06},
    {3, "Milimetros Hg", 133.32239911897358, 0.0075006151},
    {3, "KPa", 1000, 0.001},
    {3, "PSI", 6894.75908677537, 0.0001450377},
    {3, "Bar", 100000, 1e-05},
    {3, "Pulg Hg", 3376.8496694064174, 0.000296134},
    {3, "Kgf/cm^2", 98066.13580198486, 1.01972e-05},
    {4, "Seg", 1, 1},
    {4, "Min", 60, 1.0 / 60},
    {4, "Horas", 3600, 1.0 / 3600},
    {4, "Dias", 86400, 1.0 / 86400},
    {5, "m3", 1, 1},
    {5, "Lts", 0.001, 1000},
    {5, "Pies^3", 0.028316819907857067, 35.3147},
    {5, "acre-Pie", 1233.48677149, 0.0008107099509401647},
    {5, "Galón(U.S.A.)", 0.003785, 264.2007926023778},
    {7, "Kg/m^3", 1, 1},
    {7, "g/m^3", 0.001, 1000},
    {7, "g/litro", 1, 1},
    {7, "mg/m^3", 1e-06, 1000000},
    {7, "mg/litro", 0.001, 1000},
    {7, "micro g/litro", 1e-06, 1000000},
    {7, "g/cm^3", 1000, 0.001}, // factores físicos: 1 g/cm3 = 1000 kg/m3
    {12, "-", 1, 1},
    {13, "(m^3/s)/m^x", 1, 1},
    {13, "(Lps)/m^x", 0.001, 1000},
    {14, "s^2/m^5", 1, 1},
    {14, "s^2/pies^5", 380.1239, 0.002630721193800232},
    {14, "min^2/m^5", 3600, 1.0 / 3600},
    {15, "s/m^2", 1, 1},
    {15, "s/pies^2", 10.7639, 0.09290312990644654},
    {15, "min/m^2", 60, 1.0 / 60},
};
} // namespace

// EXPECT_EQ, not a tolerance: with the internal unit on one side, its factor of 1 leaves the
// stored factor unchanged.
TEST(TUnidadConverterTest, FactoresGuardadosSeUsanTalCual)
{
    for (const auto& f : kTabla)
    {
        SCOPED_TRACE(f.unidad);
        const TUnidadItem unidad(f.unidad, f.codigo);
        const TUnidadItem interna(Interna(f.codigo), f.codigo);
        // Exactos: la unidad interna aporta el factor 1 en su lado.
        EXPECT_EQ(Conv().GetFactorDeConversion(unidad, interna), f.aInterna);
        EXPECT_EQ(Conv().GetFactorDeConversion(interna, unidad), f.deInterna);
        // Una unidad hacia sí misma: el producto de sus dos factores, sin atajo.
        EXPECT_EQ(Conv().GetFactorDeConversion(unidad, unidad), f.aInterna * f.deInterna);
    }
}

// CrearUnidades must give each family its code, its units in this order (En(1) first) and the same
// code on every unit. Longitud and Diametro share code 0 but hold different units.
TEST(TUnidadConverterTest, CatalogoDeFamilias)
{
    struct Caso
    {
        TFamiliaUnidad familia;
        std::uint8_t codigo;
        std::vector<std::string> unidades;
    };

    using F = TFamiliaUnidad;
    const Caso casos[] = {
        {F::Longitud, 0, {"Metros", "Kilometros", "Pies", "Millas"}},
        {F::Diametro, 0, {"Metros", "Milimetros", "Centimetros", "Pulgadas", "Milipies"}},
        {F::Caudal,
         1,
         {"m^3/s", "m3/min", "m^3/h", "Lps", "L/Min", "Pies^3/s", "Pies^3/min", "MegaGalón/día",
          "Acre-Pie/día", "MegaLitro/día", "m^3/día", "Galones/min"}},
        {F::Velocidad, 2, {"m/s", "Km/h", "Pies/s", "Milla/Hora"}},
        {F::Presion,
         3,
         {"Pascales", "M.C.A.", "Mega Pascales", "Atmosferas", "Milimetros Hg", "KPa", "PSI", "Bar",
          "Pulg Hg", "Kgf/cm^2"}},
        {F::Tiempo, 4, {"Seg", "Min", "Horas", "Dias"}},
        {F::Volumen, 5, {"m3", "Lts", "Pies^3", "acre-Pie", "Galón(U.S.A.)"}},
        {F::Concentracion,
         7,
         {"Kg/m^3", "g/m^3", "g/litro", "mg/litro", "micro g/litro", "g/cm^3", "mg/m^3"}},
        {F::Adimensional, 12, {"-"}},
        {F::Caudal_PresionX, 13, {"(m^3/s)/m^x", "(Lps)/m^x"}},
        {F::Alpha, 14, {"s^2/m^5", "s^2/pies^5", "min^2/m^5"}},
        {F::Beta, 15, {"s/m^2", "s/pies^2", "min/m^2"}},
        {F::Potencia, 16, {"Vatios", "Kilovatios", "HP"}},
    };
    // Same count as kFamiliasUnidad, so no family escapes the check.
    ASSERT_EQ(std::size(casos), std::size(kFamiliasUnidad));
    for (const auto& c : casos)
    {
        const auto familia = CrearUnidades(c.familia);
        SCOPED_TRACE(c.unidades.front());
        EXPECT_EQ(familia->GetFamilia(), c.familia);
        EXPECT_EQ(familia->GetDimension(), c.codigo);
        std::vector<std::string> nombres;
        for (int i = 1; i <= familia->Count(); ++i)
        {
            nombres.push_back(familia->En(i)->GetID());
            EXPECT_EQ(familia->En(i)->GetDimension(), c.codigo);
        }
        EXPECT_EQ(nombres, c.unidades);
    }
}

// Un valor pasa por cada unidad de cada familia hasta la interna y vuelve.
TEST(TUnidadConverterTest, IdaYVueltaPorTodasLasUnidades)
{
    // A positive, a negative and a small value, so sign handling and tiny magnitudes both go
    // through the round trip.
    const double valores[] = {123.456, -0.75, 1e-4};
    for (TFamiliaUnidad f : kFamiliasUnidad)
    {
        const auto familia = CrearUnidades(f);
        // En(1) is the family's internal unit, the midpoint of each round trip.
        const TUnidadItem& interna = *familia->En(1);
        for (int i = 1; i <= familia->Count(); ++i)
        {
            const TUnidadItem& unidad = *familia->En(i);
            SCOPED_TRACE(unidad.GetID());
            // Every catalogue unit must have its own factor entry; a null pointer means it would
            // silently get factor 1 (see Fallos).
            const auto* factores = Conv().BuscarFactores(unidad.GetDimension(), unidad.GetID());
            ASSERT_NE(factores, nullptr) << "unidad sin factores propios";
            for (double v : valores)
            {
                const double enInterna = Conv().ConvertirUnidad(unidad, interna, v);
                EXPECT_EQ(enInterna, v * factores->aInterna);
                const double deVuelta = Conv().ConvertirUnidad(interna, unidad, enInterna);
                EXPECT_EQ(deVuelta, enInterna * factores->deInterna);
                // Each leg matches the stored factor exactly. Returning to the start within 1e-12
                // relative bounds how far each aInterna/deInterna pair may stray from reciprocal.
                EXPECT_NEAR(deVuelta, v, std::abs(v) * 1e-12);
            }
        }
    }
}

TEST(TUnidadConverterTest, ValoresConocidos)
{
    struct Caso
    {
        const char* desde;
        const char* hacia;
        std::uint8_t codigo;
        double valor;
        double esperado;
    };

    // Worked values: Kilometros to Milimetros is 1 × 1000 × 1000 = 1e6; Lps to m^3/h is 0.001 ×
    // 3600 = 3.6; 5 mg/litro to g/cm^3 is 5 × 0.001 × 0.001 = 5e-6.
    const Caso casos[] = {
        {"Pies", "Metros", 0, 1, 0.3048},
        {"Kilometros", "Metros", 0, 1, 1000},
        {"Kilometros", "Milimetros", 0, 1, 1000000}, // longitud y diámetro comparten código
        {"Lps", "m^3/h", 1, 1, 3.6},
        {"M.C.A.", "Pascales", 3, 1, 9806},
        {"Atmosferas", "Pascales", 3, 1, 101325.33538686013},
        {"Pascales", "Atmosferas", 3, 1, 9.8692e-06},
        {"min^2/m^5", "s^2/m^5", 14, 2, 7200},
        {"s^2/pies^5", "s^2/m^5", 14, 1, 380.1239},
        {"s^2/m^5", "s^2/pies^5", 14, 1, 0.002630721193800232},
        {"g/cm^3", "Kg/m^3", 7, 1, 1000},
        {"mg/litro", "g/cm^3", 7, 5, 5e-6},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(std::string(c.desde) + " -> " + c.hacia);
        EXPECT_DOUBLE_EQ(Convertir(c.desde, c.hacia, c.codigo, c.valor), c.esperado);
    }
    // Los infinitos pasan (los mapas los muestran como "Infinito").
    EXPECT_EQ(Convertir("Pascales", "M.C.A.", 3, std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

// Code 6 has no factor table, so sinDimension fails even against itself.
TEST(TUnidadConverterTest, Fallos)
{
    const TUnidadItem metros("Metros", 0);
    const TUnidadItem segundos("Seg", 4);
    const TUnidadItem sinDimension("Algo", 6);
    EXPECT_THAT([&] { Conv().ConvertirUnidad(metros, segundos, 1); },
                ThrowsMessage<UnidadException>(
                    "[TUnidadConverter.ConvertirUnidad]Las Dimensiones NO son compatibles"));
    EXPECT_THAT([&] { Conv().GetFactorDeConversion(metros, segundos); },
                ThrowsMessage<UnidadException>("Las Dimensiones NO son compatibles"));
    // The inner message from GetFactorDeConversion appears inside ConvertirUnidad's prefix, so the
    // pinned text includes both names.
    EXPECT_THAT([&] { Conv().ConvertirUnidad(sinDimension, sinDimension, 1); },
                ThrowsMessage<UnidadException>("[TUnidadConverter.ConvertirUnidad]"
                                               "[TUnidadConverter.GetFactorDeConversion]"
                                               "NO se ha definido la Dimensión."));
    // Codes with no table all fail the same way; 16 is absent because Potencia has factors.
    for (std::uint8_t codigo : {6, 8, 11, 17, 255})
    {
        const TUnidadItem u("x", codigo);
        EXPECT_THAT([&] { Conv().GetFactorDeConversion(u, u); },
                    ThrowsMessage<UnidadException>(
                        "[TUnidadConverter.GetFactorDeConversion]NO se ha definido la Dimensión."));
    }
    EXPECT_THAT([&] { Conv().ConvertirUnidad(metros, metros, std::nan("")); },
                ThrowsMessage<UnidadException>(
                    "[TUnidadConverter.ConvertirUnidad]El valor a convertir NO es un número"));
    // Un nombre que la tabla de su código no recoge cuenta con factor 1.
    EXPECT_EQ(Convertir("Leguas", "Kilometros", 0, 5), 0.005);
}

// Los nombres leídos de un archivo antiguo en Windows-1252 coinciden con los del catálogo.
TEST(TUnidadConverterTest, NombresEnWindows1252)
{
    // The constructor stores the catalogue's spelling, so the converter finds the stored factor
    // for this name.
    const TUnidadItem megagalon("MegaGal\xF3n/d\xED"
                                "a",
                                1);
    EXPECT_EQ(megagalon.GetID(), "MegaGalón/día");
    EXPECT_EQ(Conv().ConvertirUnidad(megagalon, TUnidadItem("m^3/s", 1), 1), 0.0438126363889);

    // Buscar accepts both spellings and returns the same item, but a name without accents is not
    // matched.
    const TUnidadesVolumen volumen;
    const TUnidadItem* galon = volumen.Buscar("Gal\xF3n(U.S.A.)");
    ASSERT_NE(galon, nullptr);
    EXPECT_EQ(galon, volumen.Buscar("Galón(U.S.A.)"));
    EXPECT_EQ(galon->GetID(), "Galón(U.S.A.)");
    EXPECT_EQ(volumen.Buscar("Galon(U.S.A.)"), nullptr);
}
