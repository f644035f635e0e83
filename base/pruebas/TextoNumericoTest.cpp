/*
 * Tests parsing of reals and integers, the separator fallback for files, 15-digit formatting and a
 * write-then-read round trip.
 */
#include "base/TextoNumerico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TextoNumerico;

TEST(TextoNumericoTest, LeeSoloTextosEnterosYFinitos)
{
    struct Caso
    {
        const char* texto;
        char separador;
        std::optional<double> esperado;
    };

    // An expected value of nullopt means the text must be rejected, and SCOPED_TRACE names the
    // failing case.
    const Caso casos[]{
        {"43.5", '.', 43.5},
        {"  -1.5E-6 ", '.', -1.5e-6},
        {"+2", '.', 2.0},
        {".5", '.', 0.5},
        {"5.", '.', 5.0},
        {"1,5", ',', 1.5},
        {"1,5E3", ',', 1500.0},
        // Prefijos, otro separador, textos especiales y basura: no son números
        {"1,5", '.', std::nullopt},
        {"1.5", ',', std::nullopt},
        {"12abc", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"1e", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"0x1p3", '.', std::nullopt},
        {"1e400", '.', std::nullopt},
        {"1 2", '.', std::nullopt},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoAReal(c.texto, c.separador), c.esperado);
    }
    // "-0" parses as -0.0, and TextoAReal then adds 0.0, which clears the sign bit.
    EXPECT_FALSE(std::signbit(*TextoAReal("-0", '.')));
}

TEST(TextoNumericoTest, ArchivosAceptanPuntoYComa)
{
    EXPECT_EQ(TextoARealArchivo("2.5"), 2.5);
    EXPECT_EQ(TextoARealArchivo("2,5"), 2.5);
    EXPECT_EQ(TextoARealArchivo("2;5"), std::nullopt);
}

TEST(TextoNumericoTest, EnterosSinParteDecimal)
{
    EXPECT_EQ(TextoAEntero("6"), 6);
    EXPECT_EQ(TextoAEntero(" -3 "), -3);
    EXPECT_EQ(TextoAEntero("2.5"), std::nullopt);
    // "6.0" is rejected because parsing stops at the point.
    EXPECT_EQ(TextoAEntero("6.0"), std::nullopt);
    EXPECT_EQ(TextoAEntero(""), std::nullopt);
    // The value exceeds long long, so std::from_chars reports result_out_of_range.
    EXPECT_EQ(TextoAEntero("99999999999999999999999"), std::nullopt);
}

TEST(TextoNumericoTest, EscribeQuinceCifrasSinCerosSobrantes)
{
    struct Caso
    {
        double valor;
        char separador;
        const char* esperado;
    };

    // 0.1 + 0.2 lies just above 0.3 but rounds to 15 digits as 3.00000000000000, which is trimmed
    // to "0.3". 0.00001 has exponent -5 and so takes E notation.
    const Caso casos[]{
        {0.0, '.', "0"},         {-0.0, '.', "0"},
        {43.5, '.', "43.5"},     {43.5, ',', "43,5"},
        {1.5e-6, '.', "1.5E-6"}, {1e-7, '.', "1E-7"},
        {0.0001, '.', "0.0001"}, {0.00001, '.', "1E-5"},
        {0.1 + 0.2, '.', "0.3"}, {123456789012345.0, '.', "123456789012345"},
        {1e15, '.', "1E15"},     {-2.5e20, ',', "-2,5E20"},
        {1200.0, '.', "1200"},   {1.0 / 3.0, '.', "0.333333333333333"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(RealATexto(c.valor, c.separador), c.esperado);
    }
    EXPECT_EQ(RealATexto(std::numeric_limits<double>::quiet_NaN(), '.'), "??????");
    EXPECT_EQ(RealATexto(-std::numeric_limits<double>::infinity(), '.'), "??????");
}

TEST(TextoNumericoTest, IdaYVueltaConservaElValor)
{
    for (const double x : {0.00114, 999.1, 1.5e-6, 0.028316846592, 380.123909, 1e-300})
    {
        SCOPED_TRACE(x);
        // Fifteen written digits need not reproduce every bit of a double, so EXPECT_DOUBLE_EQ
        // allows a few ULPs.
        EXPECT_DOUBLE_EQ(*TextoAReal(RealATexto(x, ','), ','), x);
    }
}
