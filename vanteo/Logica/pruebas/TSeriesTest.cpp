/*
 * Tests TControlSeries: importing blocks of time series from tab-separated text files, looking
 * series up by type, variable and object, adding values one at a time, and writing and reading
 * them as tables. Each test works in a fresh temporary folder made the current directory, so files
 * the code writes there are removed afterwards. The folder name joins the run's random seed and
 * the test name so tests do not share files. Failed imports are checked to leave no series and to
 * use no series IDs.
 */
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Logica/TControlSeries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::ThrowsMessage;

namespace
{
class TSeriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = std::filesystem::temp_directory_path()
                  / ("series_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta);
        // The previous directory is saved so TearDown can leave the folder before deleting it.
        anterior = std::filesystem::current_path();
        std::filesystem::current_path(carpeta); // "Inicios.txt" va a la carpeta actual
    }

    void TearDown() override
    {
        // Going back first keeps the folder from being the working directory while it is removed.
        std::filesystem::current_path(anterior);
        std::filesystem::remove_all(carpeta);
    }

    std::string Archivo(const std::vector<std::string>& lineas)
    {
        const std::string ruta = (carpeta / "series.txt").string();
        EscribirLineasTexto(ruta, lineas);
        return ruta;
    }

    std::filesystem::path carpeta;
    std::filesystem::path anterior;
    TControlSeries series;
};
} // namespace

TEST_F(TSeriesTest, ImportaBloquesYConservaLaUltimaLectura)
{
    // Each block starts with the object ID, continuation lines start with a tab and ";---"
    // separates blocks.
    const std::string ruta = Archivo({"N12\t0:00\t31.5", "\t0:15\t31.2", "\t0:30\t30.8", ";---",
                                      "N40\t0:00\t28.0", "\t0:15\t27.5",
                                      // Sin separador: la última lectura del bloque no se pierde.
                                      "N41\t1:00\t20", "\t1:15\t21"});
    // Returns 3 series; times come back as HH:MM and "28.0" as "28", while 3 + 2 + 2 gives 7
    // values.
    EXPECT_EQ(series.ImportarSeries(ruta, "medidas", "NODO", "PRESION"), 3);
    EXPECT_THAT(series.GetSerie("NODO", "PRESION", "N12"),
                ElementsAre(Pair("00:00", "31.5"), Pair("00:15", "31.2"), Pair("00:30", "30.8")));
    EXPECT_THAT(series.GetSerie("NODO", "PRESION", "N40"),
                ElementsAre(Pair("00:00", "28"), Pair("00:15", "27.5")));
    EXPECT_THAT(series.GetSerie("NODO", "PRESION", "N41"),
                ElementsAre(Pair("01:00", "20"), Pair("01:15", "21")));
    EXPECT_EQ(series.GetNumValores(), 7);
    // El tipo también cuenta.
    EXPECT_THAT([&] { series.GetSerie("EMBALSE", "PRESION", "N12"); },
                ThrowsMessage<TExcepcion>(
                    "No se encontro una serie para el EMBALSE ObjectIden la variable PRESION"));
}

TEST_F(TSeriesTest, UnaImportacionFallidaNoCreaNada)
{
    // The blank line leaves the tokenizer with no tokens, so the import fails.
    const std::string vacia = Archivo({"N12\t0:00\t31.5", "", "N40\t0:00\t28.0"});
    EXPECT_THAT([&] { series.ImportarSeries(vacia, "", "NODO", "PRESION"); },
                ThrowsMessage<TExcepcion>("[Tokenizer.GetToken]: Out of Range, i = 0 Count = 0"));
    const std::string horaMala = Archivo({"N12\t0:00\t31.5", ";", "N40\t0:75\t28.0"});
    EXPECT_THAT([&] { series.ImportarSeries(horaMala, "", "NODO", "PRESION"); },
                ThrowsMessage<TExcepcion>(HasSubstr("Los minutos deben ser menores a 60")));
    // Neither failed import keeps a series, and the next new series still gets ID "1".
    EXPECT_EQ(series.Count(), 0);
    EXPECT_EQ(series.AddSerie("", "NODO", "PRESION", "N1"), "1");
}

TEST_F(TSeriesTest, IdentificadoresHorasYTablas)
{
    // These get IDs "1" and "2", so the values below go to P1's series.
    series.AddSerieConValores("d", "NODO", "PRESION", "N1", {{"1:00", "3"}, {"0:30", "2.5"}});
    series.AddSerie("e", "TUBO", "CAUDAL", "P1");
    series.AddValorSerie("2", "23:59", "1");
    // 23:59 is accepted and 24:00 is not.
    EXPECT_THAT([&] { series.AddValorSerie("2", "24:00", "1"); },
                ThrowsMessage<AssertionException>(HasSubstr("Logica/ValorItem")));
    EXPECT_THAT([&] { series.AddValorSerie("2", "1:00", "x"); }, ::testing::Throws<TExcepcion>());
    EXPECT_THAT([&] { series.AddValorSerie("9", "1:00", "1"); },
                ThrowsMessage<AssertionException>(HasSubstr("Logica/ControlSeries")));
    // Orden de llegada, no de hora.
    EXPECT_THAT(series.GetSerie("NODO", "PRESION", "N1"),
                ElementsAre(Pair("01:00", "3"), Pair("00:30", "2.5")));

    std::map<std::string, std::vector<std::vector<std::string>>> t;
    series.EscribirTablas(t);
    // The third value row holds the one added to series 2 at 23:59.
    EXPECT_THAT(t["SERIE_VALOR"][2], ElementsAre("3", "2", "23:59", "1"));
    TControlSeries leidas;
    leidas.LeerTablas(t);
    // Reading the tables restores 3 values, and new IDs continue from "3".
    EXPECT_EQ(leidas.GetNumValores(), 3);
    EXPECT_EQ(leidas.AddSerie("", "NODO", "PRESION", "N2"), "3");
}
