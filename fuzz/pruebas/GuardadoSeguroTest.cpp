// Un guardado que falla a medias (disco lleno, un nombre que es una carpeta)
// deja el archivo anterior byte a byte como estaba y no deja temporales.
#include "Aplicacion/TControladora.h"
#include "Comandos/TComandosVanteo.h"
#include "Comandos/TControlComando.h"
#include "Comandos/TMCL_Parser.h"
#include "Comun/TNotificador.h"
#include "LimiteArchivo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace
{
// Each test gets a controller holding a tiny computed network (reservoir R, junction J, one pipe),
// so every writer has something to save, plus a folder of its own.
class GuardadoSeguroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id plus the test name keep folders of parallel runs and of different tests
        // apart. remove_all clears leftovers from an interrupted earlier run.
        dir = fs::temp_directory_path()
              / ("entradas_guardado_" + std::to_string(::getpid()) + "_"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.AddEmbalse("R", 0, 0, 0, 50);
        c.AddNodo("J", 100, 0, 0, 0.01);
        c.AddTubo("T", "R", "J", 0.2, 100, 0.0001, 0);
        c.CalcularEstatico();
        // A function-local static makes command registration happen once per process, however many
        // tests run SetUp.
        static const bool registradas = []
        {
            RegistrarComandosVanteo();
            return true;
        }();
        (void)registradas;
        // The command singleton must point at this fixture's controller for the REPORT writer to
        // work. TearDown clears it before c is destroyed.
        TControlComando::GetInstance().SetFachada(&c);
    }

    void TearDown() override
    {
        TControlComando::GetInstance().SetFachada(nullptr);
        fs::remove_all(dir);
    }

    static std::string Leer(const fs::path& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    int ArchivosEnCarpeta() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(dir), {}));
    }

    struct TEscritor
    {
        const char* que;
        const char* nombre;
        std::function<void(const std::string&)> guardar;
    };

    // Each writer takes a full path. The three cover the native file, the export and a report
    // written through the command parser.
    std::vector<TEscritor> Escritores()
    {
        return {
            {".vnt", "red.vnt",
             [this](const std::string& r)
             {
                 c.SaveToTextFile(r);
             }},
            {".inp", "red.inp",
             [this](const std::string& r)
             {
                 c.ExportarINP(r);
             }},
            {"informe", "informe.txt",
             [](const std::string& r)
             {
                 TMCL_Parser::GetInstance().EjecutarLinea("REPORT\t" + r + "\tNODO\tLGH");
             }},
        };
    }

    // Members are built in declaration order, so propios exists before c takes its references, and
    // avisos exists before guarda wraps it.
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    fs::path dir;
};

TEST_F(GuardadoSeguroTest, DiscoLlenoDejaElArchivoAnterior)
{
    for (const auto& e : Escritores())
    {
        SCOPED_TRACE(e.que);
        const std::string ruta = (dir / e.nombre).string();
        e.guardar(ruta);
        const std::string antes = Leer(ruta);
        // The first save must exceed 4 bytes, or the 4-byte limit below would not cut the second
        // save partway through.
        ASSERT_GT(antes.size(), 4U);
        const int archivos = ArchivosEnCarpeta();
        {
            // Within this block every file of the process is capped at 4 bytes. The old limit
            // returns at the closing brace, before the checks below read the files.
            TLimiteArchivo limite(4);
            try
            {
                e.guardar(ruta);
                ADD_FAILURE() << "el guardado no falló";
            }
            catch (const std::exception& ex)
            {
                EXPECT_THAT(ex.what(), HasSubstr("No se pudo escribir el archivo"));
            }
        }
        EXPECT_EQ(Leer(ruta), antes);
        // Checks that the previous bytes are still there and that the entry count is unchanged,
        // which proves no partial temporary was left behind.
        EXPECT_EQ(ArchivosEnCarpeta(), archivos);
    }
}

TEST_F(GuardadoSeguroTest, NombreQueEsUnaCarpetaNoSeToca)
{
    for (const auto& e : Escritores())
    {
        SCOPED_TRACE(e.que);
        const fs::path carpeta = dir / e.nombre;
        // A directory with a file inside takes the target's name. The save must throw without
        // removing or altering it, and without leaving new entries.
        fs::create_directory(carpeta);
        std::ofstream(carpeta / "dentro.txt") << "intacto";
        const int archivos = ArchivosEnCarpeta();
        EXPECT_ANY_THROW(e.guardar(carpeta.string()));
        EXPECT_TRUE(fs::is_directory(carpeta));
        EXPECT_EQ(Leer(carpeta / "dentro.txt"), "intacto");
        EXPECT_EQ(ArchivosEnCarpeta(), archivos);
        fs::remove_all(carpeta);
    }
}
} // namespace
