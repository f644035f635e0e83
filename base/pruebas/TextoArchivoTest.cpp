/*
 * Checks tokenizer splitting with and without joined delimiters, its index check, UTF-8 detection
 * and Windows-1252 conversion.
 */
#include "base/TextoArchivo.h"

#include "base/TTokenizer.h"

#include <gtest/gtest.h>

using TextoArchivo::TokenizerException;
using TextoArchivo::TTokenizer;

TEST(TTokenizerTest, CortaEnCadaDelimitador)
{
    const TTokenizer sinUnir("a\t\tb", "\t", false);
    ASSERT_EQ(sinUnir.Count(), 3);
    EXPECT_EQ(sinUnir.GetToken(1), "");
    const TTokenizer unidos("a\t\tb\t", "\t", true);
    ASSERT_EQ(unidos.Count(), 2);
    EXPECT_EQ(unidos.GetToken(1), "b");
    EXPECT_THROW(unidos.GetToken(-1), TokenizerException);
}

TEST(TextoArchivoTest, DistingueUtf8DeWindows1252)
{
    EXPECT_TRUE(TextoArchivo::EsUtf8("Milímetros"));
    // 0xED leads a three-byte sequence, but the following 'm' is not a continuation byte.
    EXPECT_FALSE(TextoArchivo::EsUtf8("Mil\xEDmetros"));
    EXPECT_FALSE(TextoArchivo::EsUtf8("corte\xC3"));
    EXPECT_EQ(TextoArchivo::Windows1252AUtf8("\x80 \xED"), "€ í");
}
