/*
 * Tests TReglasLD against rule files written into a temporary folder for each test. It covers the
 * empty start, how SetConjuntos weights each family position and the error for a name from the
 * wrong family. It also covers how CargarReglas reads values, skips blank lines and keeps the old
 * rules when a load fails.
 */
#include "CalibracionDifusa/TReglasLD.h"

#include "Comun/Excepciones.h"
#include "Comun/TGenericMatrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

namespace
{
class TReglasLDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id plus the test name gives each test its own folder, which TearDown
        // removes.
        dir = fs::temp_directory_path()
              / ("vanteo_reglas_" + std::to_string(::getpid()) + "_"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Escribir(const char* nombre, const std::string& bytes) const
    {
        const auto ruta = (dir / nombre).string();
        // Binary mode keeps the line ends exactly as given, so both LF and CRLF files get tested.
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta;
    }

    // Regla r: "A<r>", "B<r>", "C<r>", "D<r>"; una línea vacía cada cien.
    std::string ArchivoNumerado(int lineas) const
    {
        std::string texto;
        for (int r = 0; r < lineas; ++r)
        {
            // A blank line goes before rules 50, 150, 250 and so on. Blank lines do not use up a
            // rule, so the values of rule r still come from line r.
            if (r % 100 == 50)
            {
                texto += "\r\n";
            }
            const auto n = std::to_string(r);
            texto += "A" + n + "\tB" + n + "\tC" + n + "\tD" + n + "\r\n";
        }
        return texto;
    }

    static std::string Celda(const TGenericMatrix& m, int regla, int columna)
    {
        // SetRow moves the matrix cursor, which a const reference does not allow. Rule r is row r
        // + 1.
        auto& mm = const_cast<TGenericMatrix&>(m);
        mm.SetRow(regla + 1);
        return mm.GetValue(columna);
    }

    fs::path dir;
    TReglasLD reglas;
};
} // namespace

TEST_F(TReglasLDTest, NaceConTodasLasReglasVacias)
{
    EXPECT_EQ(reglas.GetNumReglas(), 882);
    const auto& m = reglas.GetMatriz();
    ASSERT_EQ(m.RowCount(), 882);
    ASSERT_EQ(m.ColCount(), 4);
    // Samples the first, middle and last rows.
    for (int r : {0, 441, 881})
    {
        for (int c = 1; c <= 4; ++c)
        {
            EXPECT_EQ(Celda(m, r, c), "");
        }
    }
    EXPECT_EQ(reglas.GetReglaActual(), -1);
}

// Loading stops once rule 881 is filled. The lines for 882 to 899 are never read, and neither is
// the trailing 'x' line, which has only one value and would otherwise throw.
TEST_F(TReglasLDTest, SetConjuntosEligeLaFila)
{
    // 900 líneas con valores y algunas vacías: se llenan las 882 y el resto sobra.
    reglas.CargarReglas(Escribir("reglas.txt", ArchivoNumerado(900) + "x\r\n"));

    struct Caso
    {
        const char* dq;
        const char* dp;
        const char* presion;
        const char* velocidad;
        int regla;
    };

    // Besides the two extremes, each single-step case isolates one weight: VELMEDIAN adds 147,
    // DQ_IMPORTANTEN 21, PREPOCOIMPORTANTE 7 and DP_IMPORTANTEN 1. The top case is 147·5 + 21·6 +
    // 7·2 + 6 = 881.
    const Caso casos[] = {
        {"DQ_GRANP", "DP_GRANP", "PRECONSIDERABLEP", "VELALTAP", 881},
        {"DQ_GRANN", "DP_GRANN", "PRECONSIDERABLEN", "VELALTAN", 0},
        // 147·3 + 21·3 + 7·1 + 2
        {"DQ_BAJA", "DP_REGULARN", "PREPOCOIMPORTANTE", "VELBAJAP", 513},
        {"DQ_GRANN", "DP_GRANN", "PRECONSIDERABLEN", "VELMEDIAN", 147},
        {"DQ_IMPORTANTEN", "DP_GRANN", "PRECONSIDERABLEN", "VELALTAN", 21},
        {"DQ_GRANN", "DP_GRANN", "PREPOCOIMPORTANTE", "VELALTAN", 7},
        {"DQ_GRANN", "DP_IMPORTANTEN", "PRECONSIDERABLEN", "VELALTAN", 1},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.regla);
        reglas.SetConjuntos(c.dq, c.dp, c.presion, c.velocidad);
        const auto n = std::to_string(c.regla);
        EXPECT_EQ(reglas.GetReglaActual(), c.regla);
        EXPECT_EQ(reglas.GetSalida1(), "A" + n);
        EXPECT_EQ(reglas.GetSalida2(), "B" + n);
        EXPECT_EQ(reglas.GetSalida3(), "C" + n);
        EXPECT_EQ(reglas.GetSalida4(), "D" + n);
    }
}

TEST_F(TReglasLDTest, ConjuntoFueraDeSuFamilia)
{
    struct Caso
    {
        const char* dq;
        const char* dp;
        const char* presion;
        const char* velocidad;
        const char* mensaje;
    };

    const Caso casos[] = {
        {"DQ_BAJA", "DP_BAJA", "PREPOCOIMPORTANTE", "RAPIDA", "[TReglasLD.GetPosVelocidad]"},
        {"DP_BAJA", "DP_BAJA", "PREPOCOIMPORTANTE", "VELBAJAP", "[TReglasLD.GetPosDeltaQ]"},
        {"DQ_BAJA", "DP_BAJA", "VELBAJAP", "VELBAJAP", "[TReglasLD.GetPosPresion]"},
        {"DQ_BAJA", "DQ_BAJA", "PREPOCOIMPORTANTE", "VELBAJAP", "[TReglasLD.GetPosDeltaP]"},
        // Se buscan en el orden velocidad, ΔQ, presión, ΔP.
        {"x", "x", "x", "x", "[TReglasLD.GetPosVelocidad]"},
        {"x", "x", "x", "VELBAJAP", "[TReglasLD.GetPosDeltaQ]"},
        {"DQ_BAJA", "x", "x", "VELBAJAP", "[TReglasLD.GetPosPresion]"},
    };
    // Chooses rule 0 first, so each failing call below can be shown to leave it chosen.
    reglas.SetConjuntos("DQ_GRANN", "DP_GRANN", "PRECONSIDERABLEN", "VELALTAN");
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT([&] { reglas.SetConjuntos(c.dq, c.dp, c.presion, c.velocidad); },
                    ThrowsMessage<TExcepcion>(std::string(c.mensaje) + "\nConjunto no valido"));
        EXPECT_EQ(reglas.GetReglaActual(), 0); // la elegida no cambia
    }
}

TEST_F(TReglasLDTest, ArchivoDeReglas)
{
    // Menos líneas que reglas: las demás quedan vacías; sobran valores: se toman
    // los cuatro primeros; valores vacíos entre tabuladores cuentan.
    reglas.CargarReglas(Escribir("cortas.txt", "a\tb\tc\td\te\n\n1\t\t3\t4\t\n"));
    // The first line keeps a to d and drops e. The blank line is skipped, so '1\t\t3\t4\t' becomes
    // rule 1 with an empty second value, and rule 2 stays empty.
    EXPECT_EQ(Celda(reglas.GetMatriz(), 0, 4), "d");
    EXPECT_EQ(Celda(reglas.GetMatriz(), 1, 2), "");
    EXPECT_EQ(Celda(reglas.GetMatriz(), 1, 4), "4");
    EXPECT_EQ(Celda(reglas.GetMatriz(), 2, 1), "");

    // Una línea de tres valores falla con el error de rango del separador y la
    // base queda como estaba.
    const auto corta = Escribir("mala.txt", "A\tB\tC\tD\r\n\r\nA\tB\tC\r\n");
    EXPECT_THAT([&] { reglas.CargarReglas(corta); },
                ThrowsMessage<TExcepcion>("[TReglasLD.CargarReglas] " + corta
                                          + ", línea 3:\n[Tokenizer.GetToken]: Out of Range, "
                                            "i = 3 Count = 3"));
    // The rules from cortas.txt survive the failed load.
    EXPECT_EQ(Celda(reglas.GetMatriz(), 0, 4), "d");

    // Sólo tabuladores: valores vacíos, pero menos de cuatro.
    const auto tabuladores = Escribir("tabs.txt", "\t\t\t\n");
    // Three tabs close three empty values, one short of four.
    EXPECT_THAT([&] { reglas.CargarReglas(tabuladores); },
                ThrowsMessage<TExcepcion>(::testing::EndsWith("Out of Range, i = 3 Count = 3")));

    const auto ausente = (dir / "no_existe.txt").string();
    EXPECT_THAT([&] { reglas.CargarReglas(ausente); },
                ThrowsMessage<TExcepcion>(::testing::StartsWith("[TReglasLD.CargarReglas] ")));
    // The missing file throws too, and rule 0 still holds 'a' from the first load.
    EXPECT_EQ(Celda(reglas.GetMatriz(), 0, 1), "a");
}
