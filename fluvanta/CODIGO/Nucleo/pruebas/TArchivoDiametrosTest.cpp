/*
 * Exercises TArchivoDiametros against a real file in a temporary folder that each test gets for
 * itself. Groups of diameters are saved, listed, read back, deleted and rejected, and after each
 * step the exact bytes on disk are compared. SetUp only builds the path, so a test either creates
 * the file through the class or writes raw bytes with EscribirBytes first. Contenido and
 * EscribirBytes use binary mode, so the CR LF line ends and legacy bytes are checked exactly as
 * stored.
 */
#include "Nucleo/TArchivoDiametros.h"

#include "Nucleo/Unidades.h"
#include "base/TErrorFluvanta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
class TArchivoDiametrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the current test name, so two test binaries
        // running at once, or two tests in one run, get different paths.
        carpeta_ = std::filesystem::temp_directory_path()
                   / ("fluvanta_diametros_" + std::to_string(::getpid()) + "_"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta_);
        // Only the path is set here, and no file exists until a test writes one; the test at 75
        // relies on that to check that saving a group creates the file.
        ruta_ = carpeta_ / "Diametros.txt";
    }

    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    std::string Contenido() const
    {
        // Binary mode keeps each \r\n intact, so the expected strings can spell out the CR LF
        // terminators.
        std::ifstream archivo(ruta_, std::ios::binary);
        return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
    }

    void EscribirBytes(const std::string& bytes) const
    {
        // The temporary stream truncates the old content and closes at the end of the statement,
        // so the new bytes are on disk before the next call reads them.
        std::ofstream(ruta_, std::ios::binary) << bytes;
    }

    std::filesystem::path carpeta_;
    std::filesystem::path ruta_;
};
} // namespace

TEST_F(TArchivoDiametrosTest, GuardaYLeeGrupos)
{
    TArchivoDiametros archivo(ruta_);
    archivo.Crear();
    archivo.GuardarGrupo({50, 100}, "Milímetros", "PVC");
    archivo.GuardarGrupo({0.5, 0.75}, "Pulgadas", "Cobre tipo L");
    // Cada guardado reescribe el archivo; el ID sigue contando
    EXPECT_EQ(Contenido(), "[DIAMETROS]\r\nID\tVALOR\tUNIDADES\tGRUPO\r\n"
                           "2\t50\tMilímetros\tPVC\r\n3\t100\tMilímetros\tPVC\r\n"
                           "4\t0.5\tPulgadas\tCobre tipo L\r\n5\t0.75\tPulgadas\tCobre tipo L\r\n");
    // Names come back in the order the groups were saved, not sorted: "PVC" comes before "Cobre
    // tipo L".
    EXPECT_THAT(archivo.NombresGrupos(), ElementsAre("PVC", "Cobre tipo L"));
    const auto pvc = archivo.LeerGrupo("PVC");
    EXPECT_EQ(pvc.unidades, "Milímetros");
    // Un grupo de 50 y 100 mm se usa como 0.05 y 0.1 m
    const auto metros = Unidades::ordenarYConvertir(pvc.valores, pvc.unidades);
    EXPECT_THAT(metros, ElementsAre(0.05, 0.1));
    EXPECT_EQ(archivo.UnidadesGrupo("Cobre tipo L"), "Pulgadas");
    // The result follows the order of the request ("Cobre tipo L" first), not the order in the
    // file.
    const auto grupos = archivo.LeerGrupos({"Cobre tipo L", "PVC"});
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].nombre, "Cobre tipo L");
}

TEST_F(TArchivoDiametrosTest, GrupoRepetidoNoCambiaElArchivo)
{
    TArchivoDiametros archivo(ruta_);
    archivo.GuardarGrupo({50, 100}, "Milímetros", "PVC"); // crea el archivo
    const auto antes = Contenido();
    // A duplicate name throws, and the byte comparison below shows that nothing from the rejected
    // value 200 reached the file.
    EXPECT_THAT([&] { archivo.GuardarGrupo({200}, "Milímetros", "PVC"); },
                ThrowsMessage<TErrorFluvanta>(HasSubstr("Ese grupo ya existe")));
    EXPECT_EQ(Contenido(), antes);
}

TEST_F(TArchivoDiametrosTest, RechazaNombresYDiametrosQueCorrompenElArchivo)
{
    TArchivoDiametros archivo(ruta_);
    archivo.Crear();
    const auto antes = Contenido();
    // Tab separates the columns and CR or LF end a record, so a name holding any of them is
    // refused, and so is an empty name.
    for (const char* nombre : {"", "A\tB", "A\nB", "A\r"})
    {
        EXPECT_THROW(archivo.GuardarGrupo({50}, "Milímetros", nombre), TErrorFluvanta);
    }
    EXPECT_THROW(archivo.GuardarGrupo({50, 0}, "Milímetros", "Malo"), TErrorFluvanta);
    EXPECT_THROW(archivo.GuardarGrupo({-50}, "Milímetros", "Malo"), TErrorFluvanta);
    EXPECT_THROW(archivo.GuardarGrupo({50}, "Leguas", "Malo"), TErrorFluvanta);
    // None of the seven rejected calls changes the header-only file.
    EXPECT_EQ(Contenido(), antes);
}

TEST_F(TArchivoDiametrosTest, EliminarTodosDejaElEncabezado)
{
    TArchivoDiametros archivo(ruta_);
    archivo.GuardarGrupo({50}, "Milímetros", "A");
    archivo.GuardarGrupo({60}, "Milímetros", "B");
    archivo.GuardarGrupo({70}, "Milímetros", "C");
    archivo.EliminarGrupos({"B"});
    EXPECT_THAT(archivo.NombresGrupos(), ElementsAre("A", "C"));
    archivo.EliminarGrupos({"A", "C"});
    // Removing every remaining group leaves the two header lines rather than an empty file.
    EXPECT_EQ(Contenido(), "[DIAMETROS]\r\nID\tVALOR\tUNIDADES\tGRUPO\r\n");
    EXPECT_TRUE(archivo.NombresGrupos().empty());
}

TEST_F(TArchivoDiametrosTest, LeeArchivosAntiguosEnWindows1252ConComa)
{
    // "Milímetros" en Windows-1252 (í = 0xED), finales CR LF, coma decimal
    EscribirBytes("[DIAMETROS]\r\nID\tVALOR\tUNIDADES\tGRUPO\r\n7\t12,5\tMil\xEDmetros\tAcero\r\n"
                  "8\t25\tMil\xEDmetros\tAcero\r\n");
    // A const object can read, so LeerGrupo is a const method; the decimal comma 12,5 comes back
    // as 12.5, and the unit text compares equal to the UTF-8 literal.
    const TArchivoDiametros archivo(ruta_);
    const auto grupo = archivo.LeerGrupo("Acero");
    EXPECT_EQ(grupo.unidades, "Milímetros");
    EXPECT_THAT(grupo.valores, ElementsAre(12.5, 25));
}

TEST_F(TArchivoDiametrosTest, FormatoIncorrecto)
{
    EscribirBytes("DIAMETROS\nID\tVALOR\tUNIDADES\tGRUPO\n");
    // The same object is used for all three cases, and its result changes after each
    // EscribirBytes, so every NombresGrupos call reads the file again.
    const TArchivoDiametros archivo(ruta_);
    EXPECT_THAT([&] { archivo.NombresGrupos(); }, ThrowsMessage<TErrorFluvanta>(HasSubstr(
                                                      "El archivo no tiene el formato Requerido")));
    EscribirBytes("[DIAMETROS]\nID\tVALOR\tUNIDADES\tGRUPO\n0\tdiez\tMetros\tX\n");
    EXPECT_THROW(archivo.NombresGrupos(), TErrorFluvanta);
    EscribirBytes("[DIAMETROS]\nID\tVALOR\tUNIDADES\tGRUPO\n0\t10\n");
    // Una línea corta: el mensaje del usuario, con la línea, no el del tokenizador.
    EXPECT_THAT([&] { archivo.NombresGrupos(); },
                ThrowsMessage<TErrorFluvanta>(
                    ::testing::StrEq("El archivo no tiene el formato Requerido (línea 3)")));
}
