/*
 * Checks TFormato's text output. FormatoCifras rounds to a number of significant figures and
 * switches to a mantissa with a " E" exponent outside a plain range. The output uses the decimal
 * separator given to the constructor, and FormatoMiles groups thousands and millions. Redondear
 * rounds halves to even without producing negative zero, and every formatter prints a fixed
 * placeholder for NaN and infinities.
 */
#include "Nucleo/TFormato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TFormatoTest, CuatroCifrasSignificativas)
{
    const TFormato formato('.');

    struct Caso
    {
        double valor;
        const char* esperado;
    };

    // The cases mark where plain notation ends: 0.1 and 9999 print plainly, while 0.05 and 12345.6
    // take an exponent. Trailing mantissa zeros are dropped, so the output is "5 E-2" and not
    // "5.000 E-2".
    const Caso casos[]{
        {12345.6, "1.235 E4"},
        {0.05, "5 E-2"},
        {0.5123456, "0.5123"},
        {0.0, "0"},
        {0.001234, "1.234 E-3"},
        {-0.001234, "-1.234 E-3"},
        {312.429927, "312.4"},
        {4.633696, "4.634"},
        {1348486.58, "1.348 E6"},
        {9999.0, "9999"},
        {0.1, "0.1"},
        {1e-5, "1 E-5"},
        {-0.00001, "-1 E-5"},
        {-0.00004, "-4 E-5"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(formato.FormatoCifras(4, c.valor), c.esperado);
    }
}

TEST(TFormatoTest, UsaElSeparadorRegionalYNuncaMuestraNoNumeros)
{
    const TFormato formato(',');
    EXPECT_EQ(formato.FormatoCifras(4, 0.5123456), "0,5123");
    EXPECT_EQ(formato.FormatoCifras(4, 12345.6), "1,235 E4");
    for (const double x :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        EXPECT_EQ(formato.FormatoCifras(4, x), "??????");
        EXPECT_EQ(formato.FormatoCientifico(4, x), "??????");
        EXPECT_EQ(formato.FormatoMiles(x), "??????");
    }
}

TEST(TFormatoTest, RedondeoConEmpatesAlParYSinMenosCero)
{
    // 2.5 rounds to 2 and 3.5 rounds to 4, because a half goes to the even neighbour.
    EXPECT_EQ(TFormato::Redondear(0, 2.5), 2.0);
    EXPECT_EQ(TFormato::Redondear(0, 3.5), 4.0);
    EXPECT_EQ(TFormato::Redondear(2, 1.234), 1.23);
    // -0.001 to two decimals gives a zero with its sign bit cleared, so no "-0" can reach the
    // text.
    EXPECT_FALSE(std::signbit(TFormato::Redondear(2, -0.001)));
    EXPECT_EQ(TFormato('.').FormatoCifras(4, -0.00000), "0");
}

TEST(TFormatoTest, SeparaMilesYMillones)
{
    const TFormato formato('.');
    // The ´ mark separates millions and a space separates thousands; 999.999 shows rounding that
    // carries into a new group.
    EXPECT_EQ(formato.FormatoMiles(1234567.891), "1´234 567.89");
    EXPECT_EQ(formato.FormatoMiles(4321.5), "4 321.5");
    EXPECT_EQ(formato.FormatoMiles(999.999), "1 000");
    EXPECT_EQ(formato.FormatoMiles(-25000000), "-25´000 000");
    EXPECT_EQ(formato.FormatoMiles(12.3), "12.3");
}

TEST(TFormatoTest, MantisaRedondeadaSigueEnSuRango)
{
    const TFormato formato('.');
    // 0.1 itself prints plainly, but 0.099999 gives "1 E-1". So the notation is chosen from the
    // value before rounding, and the carry from 9.9999 to 10 moves the exponent up instead of
    // printing "10 E-2".
    EXPECT_EQ(formato.FormatoCifras(4, 0.099999), "1 E-1");
    EXPECT_EQ(formato.FormatoCifras(4, 99999.9), "1 E5");
}
