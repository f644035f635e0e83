/*
 * Tests TMCL_Parser by registering a stub command, TComandoEco, in the TControlComando singleton
 * under the names ECO1, SALVAR and ADD_NODO. Each test writes a script into its own temporary
 * folder and runs it. The helper points the parser at that script and at a log file one folder up,
 * runs it and returns the log's lines. Each test can then check both the log and the argument
 * lists the stub recorded into the fixture's vistos.
 */
#include "Comandos/TMCL_Parser.h"

#include "Comandos/TControlComando.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace
{
// Orden de prueba que anota sus argumentos y avisa cuando se le pide.
struct TComandoEco : TComando
{
    // n becomes the expected argument count given to TComando; vistos is a reference into the
    // fixture, which must outlive the command.
    TComandoEco(std::vector<std::vector<std::string>>& vistos_, int n)
        : TComando("ECO", n)
        , vistos(vistos_)
    {
    }

    void Ejecutar() override
    {
        std::vector<std::string> a;
        // Reads arguments 1 through GetEsperados(), so omitted optional ones are recorded too, as
        // the blanks the parser supplies for them.
        for (int i = 1; i <= GetEsperados(); ++i)
        {
            a.push_back(Arg(i));
        }
        vistos.push_back(a);
        // A first argument of avisa raises a warning, which the log shows after the line as ->
        // "cuidado".
        if (!a.empty() && a[0] == "avisa")
        {
            Notificador().Notificar(TTipoMensaje::Aviso, "cuidado");
        }
    }

    std::vector<std::vector<std::string>>& vistos;
};

class TMCL_ParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Carpeta propia de cada prueba: ctest las ejecuta en paralelo.
        dir = std::filesystem::temp_directory_path()
              / ("vanteo_mcl_" + std::to_string(::getpid()) + "_"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name())
              / "trabajo";
        std::filesystem::create_directories(dir);
        auto& control = TControlComando::GetInstance();
        // The factories capture this, so commands built during a test record into that test's own
        // vistos.
        control.Registrar("ECO1", [this] { return std::make_unique<TComandoEco>(vistos, 1); });
        control.Registrar("SALVAR", [this] { return std::make_unique<TComandoEco>(vistos, 1); });
        control.Registrar("ADD_NODO", [this] { return std::make_unique<TComandoEco>(vistos, 3); });
    }

    // Removes the parent folder, since the log is written beside trabajo rather than inside it.
    void TearDown() override { std::filesystem::remove_all(dir.parent_path()); }

    std::vector<std::string> Ejecutar(const std::vector<std::string>& guion, bool& bien)
    {
        const std::string ruta = (dir / "guion.mcl").string();
        EscribirLineasTexto(ruta, guion);
        auto& p = TMCL_Parser::GetInstance();
        p.SetArchivo(ruta);
        p.SetArchivoRegistro((dir.parent_path() / "MCL_LOG.txt").string());
        // Reset before each run so a test can check that the start hook fires exactly once per
        // run.
        iniciado = 0;
        p.SetAlIniciar([this] { ++iniciado; });
        bien = p.Ejecutar();
        return LeerLineasTexto((dir.parent_path() / "MCL_LOG.txt").string());
    }

    std::filesystem::path dir;
    std::vector<std::vector<std::string>> vistos;
    int iniciado = 0;
};
} // namespace

TEST_F(TMCL_ParserTest, UnaEntradaPorLineaEjecutadaYLosFallosNoDetienen)
{
    bool bien = true;
    const auto log = Ejecutar({"# comentario", "ECO1\tA", "eco1\tA", "ECO1", "ECO1\tA\t", "",
                               "ECO1\tavisa", "ADD_NODO\tN5", "SALVAR"},
                              bien);
    EXPECT_FALSE(bien);
    EXPECT_EQ(iniciado, 1);
    const std::string fecha =
        "[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] - ";
    // Nine script lines minus the comment and the empty line leave seven entries, failed lines
    // included.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_THAT(log[0], MatchesRegex(fecha + "ECO1\tA"));
    EXPECT_THAT(log[1],
                MatchesRegex(fecha + "\\*ERROR en <eco1\tA> -> \"eco1 NO ES COMANDO VALIDO\""));
    EXPECT_THAT(
        log[2],
        HasSubstr("*ERROR en <ECO1> -> \"[TComando.SetArgumentos] El comando ECO espera 1"));
    EXPECT_THAT(log[3], HasSubstr("-> \"[TItem.Init]: Imposible crear TItem sin ID\""));
    EXPECT_THAT(log[4], MatchesRegex(fecha + "ECO1\tavisa -> \"cuidado\""));
    // Los opcionales omitidos llegan como un blanco.
    EXPECT_THAT(vistos, ElementsAre(ElementsAre("A"), ElementsAre("avisa"),
                                    ElementsAre("N5", " ", " "), ElementsAre(" ")));

    // Una segunda corrida empieza el registro de nuevo.
    const auto log2 = Ejecutar({"ECO1\tB"}, bien);
    // A single entry shows that each run starts the log afresh instead of appending to the
    // previous one.
    EXPECT_TRUE(bien);
    EXPECT_EQ(log2.size(), 1u);
}

TEST_F(TMCL_ParserTest, GuionInexistente)
{
    auto& p = TMCL_Parser::GetInstance();
    p.SetArchivo((dir / "no.mcl").string());
    p.SetArchivoRegistro((dir / "log.txt").string());
    EXPECT_THROW(p.Ejecutar(), TExcepcion);
}
