/*
 * Unit tests for the shared text helpers. They cover token splitting, bracketed labels and
 * numbered fields, "H:MM" times and their overflow limits, decimal rounding and quadratic
 * regression, and number formatting and strict parsing. They also cover encoding detection and
 * line splitting, writing whole files and writing them in parts with a commit step, and scoped
 * capture of notifications. Each test builds its inputs in place and compares against literal
 * expected values. The file-writing tests create and then remove their own folder under the system
 * temporary directory.
 */
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TNotificador.h"
#include "Comun/TTokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;
using V = std::vector<std::string>;

// In exact mode, a separator between two others yields an empty token, and a leading separator
// yields an empty first token. A trailing separator adds no empty last token, so "A\tB\t" gives
// {"A","B"}. Fused mode merges runs of separators into one. A leading run still produces a single
// empty token, so "\t\tA\t\tB" gives {"", "A", "B"}.
TEST(TTokenizerTest, Division)
{
    struct Caso
    {
        const char* texto;
        TTokenizer::Modo modo;
        V esperado;
    };

    const auto E = TTokenizer::Modo::Exacto;
    const auto F = TTokenizer::Modo::Fusionado;
    const Caso casos[] = {
        {"A\tB\t", E, {"A", "B"}},         {"\tA", E, {"", "A"}},
        {"a\t\tb", E, {"a", "", "b"}},     {"a\t\tb", F, {"a", "b"}},
        {"\t\tA\t\tB", F, {"", "A", "B"}}, {"", E, {}},
    };
    for (const auto& c : casos)
    {
        // The case text is shown with any failure, so the failing row of the table can be
        // identified.
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TTokenizer(c.texto, c.modo, "\t").Tokens(), c.esperado);
    }
    // With an empty separator set nothing is split: the whole text, tab included, is the only
    // token.
    EXPECT_EQ(TTokenizer("a\tb", E, "").Tokens(), V{"a\tb"});
    // Two tokens are valid at indices 0 and 1, so index 2 equals the count and must throw. The
    // message carries both numbers.
    EXPECT_THAT(
        [] { TTokenizer("A\tB", TTokenizer::Modo::Exacto, "\t").GetToken(2); },
        ThrowsMessage<TokenizerException>("[Tokenizer.GetToken]: Out of Range, i = 2 Count = 2"));
}

TEST(StringUtilsTest, EtiquetasYCampos)
{
    // GetLabel returns the text between the first opener and its closer, and an empty string when
    // there is no opener at all.
    EXPECT_EQ(GetLabel("[FIN NODO]", '[', ']'), "FIN NODO");
    EXPECT_EQ(GetLabel("sin etiqueta", '[', ']'), "");
    // The three malformed shapes are: a closer before the opener, a second opener before any
    // closer, and an opener that is never closed. Each one throws with the offending text
    // appended.
    for (const char* danada : {"]x[", "[a[b]", "[abierta"})
    {
        EXPECT_THAT([&] { GetLabel(danada, '[', ']'); },
                    ThrowsMessage<TExcepcion>(
                        std::string("[StringUtils][GetLabel]: Etiqueta dañada: ") + danada));
    }
    // Fields are counted from 1, and the empty ones left by leading separators are skipped. So
    // "::7:05" has exactly two fields, and index 0 or an index past the count gives "".
    EXPECT_EQ(GetField("::7:05", ":", 1), "7");
    EXPECT_EQ(GetField("::7:05", ":", 2), "05");
    EXPECT_EQ(GetField("::7:05", ":", 3), "");
    EXPECT_EQ(GetField("7:05", ":", 0), "");
    EXPECT_EQ(CountFields("::7:05", ":"), 2);
    EXPECT_EQ(RemoveChars("a-b_c", "-_"), "abc");
    // A line counts as a comment when it starts with ';'. An empty line is not a comment.
    EXPECT_TRUE(IsComment(";x"));
    EXPECT_FALSE(IsComment(""));
}

TEST(StringUtilsTest, Horas)
{
    // Minutes are hours * 60 + minutes, so 7:05 gives 425. Hours are not wrapped at 24, so 25:00
    // gives 1500.
    EXPECT_EQ(GetTimeStringAsInteger("7:05"), 425);
    EXPECT_EQ(GetTimeStringAsInteger("25:00"), 1500);
    // The reverse pads to two digits but lets hours grow: 6000 minutes gives "100:00".
    EXPECT_EQ(MinutosATexto(425), "07:05");
    EXPECT_EQ(MinutosATexto(6000), "100:00");
    // Minutes must be in 0..59 and hours must not be negative. Empty text throws a TExcepcion (or
    // a subclass) whose message starts with the unit label.
    EXPECT_THAT([] { GetTimeStringAsInteger("0:60"); },
                ThrowsMessage<TimeStringException>(
                    "[StringUtils/GetTimeStringAsInteger]\nLos minutos deben ser menores a 60"));
    EXPECT_THAT(
        [] { GetTimeStringAsInteger("-1:00"); },
        ThrowsMessage<TimeStringException>(HasSubstr("Las horas deben ser mayores o iguales a 0")));
    EXPECT_THAT([] { GetTimeStringAsInteger(""); },
                ThrowsMessage<TExcepcion>(StartsWith("[StringUtils/GetTimeStringAsInteger]")));
    // El mayor número de minutos que cabe, y horas cuyo producto por 60 se
    // saldría de un entero de 64 bits.
    EXPECT_EQ(GetTimeStringAsInteger("35791394:07"), 2147483647);
    // 35791394 * 60 + 8 = 2147483648, which is one past the largest 32-bit value. The two larger
    // hour counts reach 64-bit overflow while multiplying by 60.
    for (const char* hora : {"35791394:08", "444444444444444440:00", "9223372036854775807:00"})
    {
        EXPECT_THAT([hora] { GetTimeStringAsInteger(hora); },
                    ThrowsMessage<TimeStringException>(HasSubstr("La hora es demasiado grande")))
            << hora;
    }
}

// The cases show ties at the last kept decimal going to the even digit: 0.25 gives 0.2, 0.75 gives
// 0.8, -0.25 gives -0.2 and 2.5 gives 2.0 with 0 decimals. A value below the last decimal, such as
// 0.0000004 at 3 decimals, becomes 0. 12345678.12345 must come back unchanged at 3 decimals.
TEST(StringUtilsTest, RedondearDecimales)
{
    struct Caso
    {
        int d;
        double x, esperado;
    };

    const Caso casos[] = {
        {3, 0.0000004, 0.0},
        {1, 0.25, 0.2},
        {1, 0.75, 0.8},
        {1, -0.25, -0.2},
        {2, 1.005, 1.0},
        {0, 2.5, 2.0},
        {3, 12345678.12345, 12345678.12345},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(RedondearDecimales(c.d, c.x), c.esperado);
    }
}

TEST(StringUtilsTest, Regresiones)
{
    // The fit is alfa*x^2 + beta*x + gamma. The points (0,10), (1,9), (2,6) lie on 10 - x^2, so
    // the result is -1, 0, 10. The next set, 2, 5, 10, 17, lies on x^2 + 1.
    auto p = RegresionCuadratica({0, 1, 2}, {10, 9, 6});
    EXPECT_NEAR(p.alfa, -1, 1e-12);
    EXPECT_NEAR(p.beta, 0, 1e-12);
    EXPECT_NEAR(p.gamma, 10, 1e-12);
    p = RegresionCuadratica({1, 2, 3, 4}, {2, 5, 10, 17});
    EXPECT_NEAR(p.alfa, 1, 1e-12);
    EXPECT_NEAR(p.beta, 0, 1e-12);
    EXPECT_NEAR(p.gamma, 1, 1e-12);
    // The function throws with fewer than three points and when the x and y lists differ in
    // length.
    EXPECT_THAT(
        [] {
            RegresionCuadratica({1, 2}, {1, 2});
        },
        ThrowsMessage<TExcepcion>(
            "Fallo en la regresión cuadrática, se debe tener al menos 3 puntos"));
    EXPECT_THAT(
        [] {
            RegresionCuadratica({1, 2, 3}, {1, 2});
        },
        ThrowsMessage<TExcepcion>(HasSubstr("no tienen el mismo número de puntos")));
    // Puntos repetidos: sin regresión posible, nunca coeficientes no finitos.
    EXPECT_THAT(
        [] {
            // With two equal x values only two distinct abscissas remain, which cannot fix three
            // coefficients, so the call must throw.
            RegresionCuadratica({1, 1, 3}, {1, 2, 3});
        },
        ThrowsMessage<TExcepcion>("No se pudo hacer la regresión"));
    EXPECT_THAT(
        [] {
            RegresionCuadratica({1, 2, 2}, {1, 2, 3});
        },
        ThrowsMessage<TExcepcion>("No se pudo hacer la regresión"));
}

// The expected strings show that negative zero prints as "0" and trailing zeros are dropped. At
// most 15 significant digits are kept, so 1/3 prints as fifteen 3s. Scientific form with an
// upper-case E is used for 1.5e-6 and for 1e15 and above, while 0.00001 and 123456789012345 stay
// in plain form.
TEST(NumeroTextoTest, EscrituraYLectura)
{
    struct Caso
    {
        double v;
        const char* texto;
    };

    const Caso casos[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5e-6, "1.5E-6"},
        {2e20, "2E20"},
        {0.00001, "0.00001"},
        {0.1, "0.1"},
        {123.456, "123.456"},
        {-3.0, "-3"},
        {100, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.3048, "0.3048"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormatearNumero(c.v), c.texto);
    }
    // The optional second argument is the decimal separator. NaN cannot be formatted and throws.
    EXPECT_EQ(FormatearNumero(2.5, ','), "2,5");
    EXPECT_THROW(FormatearNumero(std::nan("")), TExcepcion);

    // Reading accepts a comma as the decimal point, surrounding blanks, an exponent and a leading
    // '+'.
    EXPECT_DOUBLE_EQ(LeerNumero("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(LeerNumero(" 2.5E-3 "), 2.5e-3);
    EXPECT_DOUBLE_EQ(LeerNumero("+4"), 4);
    // IntentarLeerNumero returns no value, rather than throwing, for trailing text, inf/nan, empty
    // text, a second separator, hex prefixes and a doubled sign.
    for (const char* malo : {"1,5x", "inf", "nan", "", "1.2.3", "1,2.3", "0x10", "--1"})
    {
        SCOPED_TRACE(malo);
        EXPECT_FALSE(IntentarLeerNumero(malo).has_value());
    }
    EXPECT_TRUE(EsEntero("-12"));
    // Text with a decimal point is not an integer, even when the fraction is zero.
    EXPECT_FALSE(EsEntero("1.0"));
}

TEST(ArchivoTextoTest, CodificacionesYEscrituraSegura)
{
    // "Milímetros" en Windows-1252 y en UTF-8 se leen igual.
    EXPECT_EQ(DecodificarTexto("Mil\xEDmetros"), "Milímetros");
    EXPECT_EQ(DecodificarTexto("Milímetros"), "Milímetros");
    // A leading UTF-8 byte-order mark is removed.
    EXPECT_EQ(DecodificarTexto("\xEF\xBB\xBFok"), "ok");
    // Lines split on either CRLF or LF, and a final line break does not add an empty last line.
    EXPECT_EQ(DividirLineas("a\r\nb\nc"), (V{"a", "b", "c"}));
    EXPECT_EQ(DividirLineas("a\r\n"), V{"a"});

    // The process id in the folder name keeps concurrent runs of the test binary from sharing
    // files.
    const auto dir = std::filesystem::temp_directory_path()
                     / ("vanteo_archivo_prueba_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ruta = (dir / "lineas.txt").string();
    EscribirLineasTexto(ruta, {"uno", "dos"});
    std::ifstream f(ruta, std::ios::binary);
    // The file is read back in binary mode so that the raw line endings are compared.
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    // Every written line, including the last, ends in CRLF.
    EXPECT_EQ(bytes, "uno\r\ndos\r\n");
    EXPECT_EQ(LeerLineasTexto(ruta), (V{"uno", "dos"}));
    // Una carpeta inexistente falla sin tocar nada.
    EXPECT_THAT([&] { EscribirLineasTexto((dir / "no" / "x.txt").string(), {"a"}); },
                ThrowsMessage<TExcepcion>(StartsWith("No se pudo escribir el archivo")));
    // The folder is removed only here, so an assertion that stops the test early leaves it behind.
    std::filesystem::remove_all(dir);
}

// El camino rápido de los informes escribe lo mismo que redondear y formatear.
TEST(FormatearRedondeadoTest, IgualQueRedondearYFormatear)
{
    // These fixed values sit on or near rounding ties at several decimal counts, plus sign, zero
    // and very large or small magnitudes.
    std::vector<double> valores = {0,       -0.0,   1e-7,       -1e-7,    1e-6,      0.0004,
                                   -0.0004, 0.0005, 0.0015,     0.0025,   -0.0025,   1.0005,
                                   2.675,   1.005,  99.9995,    123.4567, 0.1 + 0.2, 9999999.9994,
                                   1e7,     -1e7,   12345678.9, 1e15,     -3.5e20,   0.5,
                                   -0.5,    1.5,    2.5,        1e-5,     4.4,       7.15662};
    // The fixed seed makes the 6000 random values the same on every run.
    std::mt19937_64 azar(31);
    std::uniform_real_distribution<double> exponente(-8, 9);
    std::uniform_real_distribution<double> mantisa(-10, 10);
    for (int i = 0; i < 3000; ++i)
    {
        // A mantissa in [-10, 10) times 10^e with e in [-8, 9) spreads values over about seventeen
        // orders of magnitude.
        valores.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
        // Valores con pocas cifras, donde caen los empates.
        valores.push_back(static_cast<double>(static_cast<long long>(mantisa(azar) * 1e5)) / 1e4);
    }
    std::string texto;
    for (const int decimales : {0, 1, 3, 5, 6})
    {
        for (const double x : valores)
        {
            // FormatearRedondeado writes into the caller's string, which is reused across calls.
            // ASSERT stops at the first mismatch, and the hexfloat output shows the exact bits of
            // the failing value.
            FormatearRedondeado(decimales, x, texto);
            ASSERT_EQ(texto, FormatearNumero(RedondearDecimales(decimales, x)))
                << decimales << " " << std::hexfloat << x;
        }
    }
}

// TEscritorTextoSeguro leaves the target file untouched until Confirmar. Dropping the writer
// unconfirmed keeps the old content and leaves no extra file in the folder. Writing after
// Confirmar throws an AssertionException, and creating a writer for a path in a missing folder
// throws at once.
TEST(ArchivoTextoTest, EscritorPorPartesSoloReemplazaAlConfirmar)
{
    const auto dir = std::filesystem::temp_directory_path()
                     / ("vanteo_escritor_prueba_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ruta = (dir / "serie.txt").string();
    EscribirLineasTexto(ruta, {"antes"});
    const auto bytes = [&]
    {
        std::ifstream f(ruta, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    const auto archivos = [&]
    {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(dir))
        {
            r.push_back(e.path().filename().string());
        }
        return r;
    };
    // Sin confirmar (un fallo a medias): el anterior intacto y sin temporales.
    {
        TEscritorTextoSeguro archivo(ruta);
        archivo.EscribirLinea("a medias");
        // 3 << 20 is 3145728 bytes.
        archivo.Escribir(std::string(3 << 20, 'x'));
    }
    EXPECT_EQ(bytes(), "antes\r\n");
    // The folder listing shows that no temporary file is left beside the target.
    EXPECT_EQ(archivos(), V{"serie.txt"});

    // Muchas líneas pequeñas y un bloque grande, en orden.
    std::string esperado;
    {
        TEscritorTextoSeguro archivo(ruta);
        for (int i = 0; i < 200000; ++i)
        {
            archivo.EscribirLinea("fila\t" + std::to_string(i));
            esperado += "fila\t" + std::to_string(i) + "\r\n";
        }
        // (2 << 20) + 7 is 2097159 bytes, a size that is not a round power of two.
        const std::string grande((2 << 20) + 7, 'z');
        archivo.Escribir(grande);
        esperado += grande;
        archivo.EscribirLinea("fin");
        esperado += "fin\r\n";
        EXPECT_EQ(bytes(), "antes\r\n"); // nada cambia hasta confirmar
        archivo.Confirmar();
        EXPECT_THAT([&] { archivo.EscribirLinea("tarde"); },
                    ThrowsMessage<AssertionException>(HasSubstr("ya confirmado")));
    }
    EXPECT_EQ(bytes(), esperado);
    EXPECT_EQ(archivos(), V{"serie.txt"});
    EXPECT_THAT([&] { TEscritorTextoSeguro((dir / "no" / "x.txt").string()); },
                ThrowsMessage<TExcepcion>(StartsWith("No se pudo escribir el archivo")));
    std::filesystem::remove_all(dir);
}

// While guarda lives, the global Notificador() sends messages to registro. After guarda is
// destroyed, Notificador() is no longer registro, and the captured message stays in registro.
TEST(TNotificadorTest, CapturaYRestaura)
{
    TNotificadorRegistro registro;
    {
        TNotificadorTemporal guarda(registro);
        Notificador().Notificar(TTipoMensaje::Aviso, "Presiones negativas");
    }
    ASSERT_EQ(registro.Mensajes().size(), 1u);
    EXPECT_EQ(registro.Mensajes()[0].texto, "Presiones negativas");
    EXPECT_NE(&Notificador(), &registro);
}
