/*
 * Tests the calibration DAO. It checks the schema of four tables and their columns in a fixed
 * order, and a save and reopen of one row. It also checks that a bad open or save throws with the
 * method label, and that a failed open keeps the data already loaded.
 */
#include "CalibracionDifusa/TDaoCalibra.h"

#include "Comun/Excepciones.h"
#include "Comun/TGenericMatrix.h"
#include "Persistencia/TGenericDB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
// Walks the list with its own cursor, so the returned order is the list's own order.
std::vector<std::string> Claves(TGenericLista& l)
{
    std::vector<std::string> v;
    for (l.First(); !l.Eof(); l.Next())
    {
        v.push_back(l.Current()->GetID());
    }
    return v;
}
} // namespace

TEST(TDaoCalibraTest, CuatroTablasIdaYVueltaYArchivoIncompleto)
{
    // The process id in the folder name keeps test processes running at the same time from sharing
    // files.
    const fs::path dir =
        fs::temp_directory_path() / ("vanteo_dao_calibra_" + std::to_string(::getpid()));
    fs::create_directories(dir);

    TDaoCalibra dao;
    EXPECT_EQ(Claves(*dao.GetDB().GetTables()),
              (std::vector<std::string>{"PRESION", "CAUDAL", "ELEMENTOS", "UNIDADES"}));
    EXPECT_EQ(Claves(*dao.GetDB().GetColumns("PRESION")),
              (std::vector<std::string>{"NODO_ID", "PRESION"}));
    EXPECT_EQ(Claves(*dao.GetDB().GetColumns("CAUDAL")),
              (std::vector<std::string>{"ID_TUBO", "CAUDAL"}));
    EXPECT_EQ(Claves(*dao.GetDB().GetColumns("ELEMENTOS")),
              (std::vector<std::string>{"ID", "TIPO"}));
    EXPECT_EQ(Claves(*dao.GetDB().GetColumns("UNIDADES")),
              (std::vector<std::string>{"ID", "UNIDAD"}));

    // Row values are given as one tab-separated string, in column order.
    dao.GetDB().InsertRow("PRESION", "N1\t25.5");
    const auto archivo = (dir / "medidas.txt").string();
    dao.Salvar(archivo);

    TDaoCalibra otro;
    otro.Abrir(archivo);
    // SelectAll returns a matrix with a cursor; First must be called before a row is read.
    auto presion = otro.GetDB().SelectAll("PRESION");
    ASSERT_EQ(presion->RowCount(), 1);
    presion->First();
    EXPECT_EQ(presion->GetValue(1), "N1");
    EXPECT_EQ(presion->GetValue(2), "25.5");

    // Un archivo sin la tabla CAUDAL se rechaza y la base abierta no cambia.
    const auto incompleto = (dir / "incompleto.txt").string();
    // Written in binary so the CRLF line ends and the final blank line reach the parser exactly as
    // given.
    std::ofstream(incompleto, std::ios::binary)
        << "[PRESION]\r\n<NODO_ID\tPRESION>\r\n[FIN PRESION]\r\n\r\n";
    EXPECT_THAT([&] { otro.Abrir(incompleto); },
                ThrowsMessage<TExcepcion>(
                    "[TDaoCalibra.Abrir]:\nFalta la tabla CAUDAL en el archivo " + incompleto));
    // The row from the earlier successful open is still there.
    EXPECT_EQ(otro.GetDB().SelectAll("PRESION")->RowCount(), 1);
    EXPECT_THAT([&] { otro.Abrir((dir / "no_existe.txt").string()); },
                ThrowsMessage<TExcepcion>(StartsWith("[TDaoCalibra.Abrir]:\n")));
    // Salvar en una carpeta que no existe falla sin dejar nada.
    EXPECT_THAT([&] { otro.Salvar((dir / "no" / "x.txt").string()); },
                ThrowsMessage<TExcepcion>(StartsWith("[TDaoCalibra.Salvar]:\n")));
    fs::remove_all(dir);
}
