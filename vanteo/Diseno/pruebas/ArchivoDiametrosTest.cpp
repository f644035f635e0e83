/*
 * Tests how TArchivoDiametros exports, reads and imports named diameter sets, using real files in
 * a temporary folder for each test. The fixture names the folder after the run's random seed and
 * the test name, and deletes it after every test. The cases check the exact bytes written, round
 * trips in millimetres and inches, lenient reading of files from other systems, rejections that
 * leave the aproximer unchanged, and how an import replaces an existing ID.
 */
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Diseno/TArchivoDiametros.h"
#include "Diseno/TDiameterAproximer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
namespace fs = std::filesystem;

class ArchivoDiametrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Seed plus test name gives every test, and every repeated run, its own folder under the
        // system temp directory.
        carpeta =
            fs::temp_directory_path()
            / ("diametros-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta);
    }

    void TearDown() override { fs::remove_all(carpeta); }

    std::string Ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

    void Escribir(const std::string& nombre, const std::string& bytes) const
    {
        // Binary mode writes the bytes as given, so the CR LF and LF cases reach the reader
        // untranslated.
        std::ofstream(Ruta(nombre), std::ios::binary) << bytes;
    }

    static std::string Bytes(const std::string& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        // Reads the whole file in binary so that line endings can be compared byte for byte.
        return {std::istreambuf_iterator<char>(f), {}};
    }

    fs::path carpeta;
};
} // namespace

// Exportar en milímetros bajo "sets.txt" escribe "sets.txt.txt" con CR LF, y
// la lectura devuelve el mismo conjunto; en pulgadas vuelve igual en metros.
TEST_F(ArchivoDiametrosTest, ExportaYReleeElMismoConjunto)
{
    const std::vector<TDiameterClass> conjuntos = {{"A", "tubos PVC", {0.1, 0.2}}};
    // Exportar returns the path it actually wrote. The test expects ".txt" to be appended even
    // though the name already ends in ".txt".
    const std::string ruta = TArchivoDiametros::Exportar(Ruta("sets.txt"), conjuntos, false);
    EXPECT_EQ(ruta, Ruta("sets.txt.txt"));
    EXPECT_FALSE(fs::exists(Ruta("sets.txt")));
    // Millimetre export writes 0.1 m as 100 and 0.2 m as 200. Every line ends in CR LF, and the
    // block closes with an empty line.
    EXPECT_EQ(Bytes(ruta), "A\r\ntubos PVC\r\nMilimetros\r\n100\r\n200\r\n\r\n");

    const std::vector<TDiameterClass> leidos = TArchivoDiametros::Leer(ruta);
    ASSERT_EQ(leidos.size(), 1u);
    EXPECT_EQ(leidos[0].GetID(), "A");
    EXPECT_EQ(leidos[0].GetDescripcion(), "tubos PVC");
    EXPECT_THAT(leidos[0].GetDiametros(), ElementsAre(0.1, 0.2));

    // In inches, 0.0508 m is written as 2 and 0.1524 m as 6.
    const std::string pulgadas =
        TArchivoDiametros::Exportar(Ruta("pulg"), {{"B", "acero", {0.0508, 0.1524}}}, true);
    EXPECT_THAT(Bytes(pulgadas), HasSubstr("Pulgadas\r\n2\r\n6\r\n"));
    // Una descripción vacía (de un archivo de red antiguo) sale como ".".
    const std::string vacia = TArchivoDiametros::Exportar(Ruta("vacia"), {{"C", "", {0.3}}}, false);
    EXPECT_EQ(Bytes(vacia), "C\r\n.\r\nMilimetros\r\n300\r\n\r\n");
    ASSERT_EQ(TArchivoDiametros::Leer(vacia).size(), 1u);

    const auto b = TArchivoDiametros::Leer(pulgadas);
    ASSERT_EQ(b.size(), 1u);
    // Reading inches back multiplies by a conversion factor, so the comparison uses a tolerance
    // instead of exact equality.
    EXPECT_NEAR(b[0].GetDiametros()[0], 0.0508, 1e-12);
    EXPECT_NEAR(b[0].GetDiametros()[1], 0.1524, 1e-12);
}

// Lo que escribe otro sistema: LF o CR LF, bloques separados por varias líneas
// vacías, el último sin línea vacía final, valores desordenados y con coma,
// una unidad desconocida (factor 1).
TEST_F(ArchivoDiametrosTest, LeeFinalesCRLFYElUltimoBloqueSinLineaVacia)
{
    for (const std::string fin : {"\n", "\r\n"})
    {
        SCOPED_TRACE(fin == "\n" ? "LF" : "CR LF");
        // Block A lists 200 before 100 and is followed by three line breaks. Block B has the unit
        // "m", one value written with a comma, and no final line break.
        Escribir("otro.txt", "A" + fin + "tubos PVC" + fin + "Milimetros" + fin + "200" + fin
                                 + "100" + fin + fin + fin + "B" + fin + "metros" + fin + "m" + fin
                                 + "0,3" + fin + "0.25");
        const auto c = TArchivoDiametros::Leer(Ruta("otro.txt"));
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].GetID(), "A");
        EXPECT_EQ(c[0].GetDescripcion(), "tubos PVC");
        // Leer returns the diameters in metres, sorted from smallest to largest.
        EXPECT_THAT(c[0].GetDiametros(), ElementsAre(0.1, 0.2));
        EXPECT_EQ(c[1].GetID(), "B");
        // The unknown unit "m" keeps a factor of 1, and "0,3" is read as 0.3.
        EXPECT_THAT(c[1].GetDiametros(), ElementsAre(0.25, 0.3));
    }
}

// Archivos que no dan una lista usable: nada se importa y el mensaje dice por qué.
TEST_F(ArchivoDiametrosTest, RechazaBloquesSinDiametrosOValoresNoValidos)
{
    struct Caso
    {
        const char* contenido;
        const char* mensaje;
    };

    const Caso casos[] = {
        {"A\r\ntubos\r\nMilimetros\r\n\r\n", "La lista de diámetros está vacía"},
        {"A\r\ntubos\r\nMilimetros\r\n100\r\n0\r\n\r\n", "El diámetro 0 no es válido"},
        {"A\r\ntubos\r\nMilimetros\r\n-5\r\n", "no es válido"},
        {"A\r\ntubos\r\nMilimetros\r\n10O\r\n", "Línea 4: \"10O\" no es un diámetro"},
        {"A\r\ntubos\r\n\r\nB\r\n", "termina antes de su descripción y su unidad"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.contenido);
        Escribir("malo.txt", c.contenido);
        // Each case uses a fresh aproximer that already holds set "A" with the description
        // "antes". The checks after the catch show that the file's set A never replaced it.
        TDiameterAproximer a;
        a.AddConjunto("A", "antes", {0.3});
        try
        {
            TArchivoDiametros::Importar(Ruta("malo.txt"), a);
            ADD_FAILURE() << "no lanzó";
        }
        catch (const TExcepcion& e)
        {
            EXPECT_THAT(e.what(), HasSubstr("[TArchivoDiametros.Leer]"));
            EXPECT_THAT(e.what(), HasSubstr(c.mensaje));
        }
        ASSERT_EQ(a.NumeroConjuntos(), 1);
        EXPECT_EQ(a.GetConjuntos()[0].GetDescripcion(), "antes");
    }
}

// Importar un ID que ya existe lo reemplaza en lugar de duplicarlo.
TEST_F(ArchivoDiametrosTest, ImportarReemplazaElConjuntoExistente)
{
    TDiameterAproximer a;
    a.AddConjunto("A", "viejo", {0.5});
    a.AddConjunto("C", "otro", {0.4});
    // An LF-only file: set A is replaced in millimetres, and a new set B is given in inches.
    Escribir("sets.txt", "A\nnuevo\nMilimetros\n100\n\nB\nb\nPulgadas\n2\n");
    // Importar returns the number of sets it read from the file.
    EXPECT_EQ(TArchivoDiametros::Importar(Ruta("sets.txt"), a), 2);
    // A is replaced in place at index 0, C stays at index 1, and the new set B is appended at
    // index 2.
    ASSERT_EQ(a.NumeroConjuntos(), 3);
    EXPECT_EQ(a.GetConjuntos()[0].GetID(), "A");
    EXPECT_EQ(a.GetConjuntos()[0].GetDescripcion(), "nuevo");
    EXPECT_THAT(a.GetConjuntos()[0].GetDiametros(), ElementsAre(0.1));
    EXPECT_EQ(a.GetConjuntos()[2].GetID(), "B");
}
