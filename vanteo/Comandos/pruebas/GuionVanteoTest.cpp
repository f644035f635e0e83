// Guiones de verdad a través del programa vanteo, en una carpeta temporal; el
// registro se lee de ../MCL_LOG.txt.
#include "Comun/ArchivoTexto.h"
#include "Comun/NumeroTexto.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
class GuionVanteoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        raiz = std::filesystem::temp_directory_path()
               / ("vanteo_guion_" + std::to_string(::getpid()) + "_"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(raiz / "run");
    }

    void TearDown() override { std::filesystem::remove_all(raiz); }

    int Ejecutar(const std::vector<std::string>& lineas)
    {
        EscribirLineasTexto((raiz / "run" / "guion.mcl").string(), lineas);
        const std::string orden = "cd '" + (raiz / "run").string() + "' && '" + VANTEO_EJECUTABLE
                                  + "' red guion.mcl 2> errores.txt";
        const int estado = std::system(orden.c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    std::vector<std::string> Leer(const std::string& relativo) const
    {
        return LeerLineasTexto((raiz / relativo).string());
    }

    std::filesystem::path raiz;
};

// Embalse de 100 m, un tubo de 1000 m y 0.2 m, un nudo que toma 20 L/s.
const std::vector<std::string> kRed = {
    "# red de un tubo",
    "SET_UNIDAD\tNODO\tDEMANDA_BASE\tLps",
    "ADD_EMBALSE\tR",
    "ADD_NODO\tN1",
    "ADD_TUBO\tT1\tR\tN1",
    "UPDATE_EMBALSE\tR\t0\t0\t0\t100\t0",
    "UPDATE_NODO\tN1\t1000\t0\t10\t20",
    "UPDATE_TUBO\tT1\tR\tN1\t0.2\t1000\t0.0001\t0\tABIERTO",
    "HIDRA_EST",
    "REPORT\tcargas.txt\tNODO\tLGH",
    "REPORT\tcaudales.txt\tTUBO\tCAUDAL",
};
} // namespace

TEST_F(GuionVanteoTest, AbreCalculaEInforma)
{
    EXPECT_EQ(Ejecutar(kRed), 0);
    const auto log = Leer("MCL_LOG.txt");
    ASSERT_EQ(log.size(), 10u); // una entrada por línea ejecutada; el comentario no cuenta
    EXPECT_THAT(log[7], EndsWith(" - HIDRA_EST"));

    // Comprobación a mano: V = Q/A, Re = V·D/ν, f de Colebrook, h = f·L/D·V²/2g.
    const auto cargas = Leer("run/cargas.txt");
    ASSERT_EQ(cargas.size(), 1u);
    ASSERT_EQ(cargas[0].substr(0, 3), "N1\t");
    const double h = LeerNumero(cargas[0].substr(3));
    const double q = 0.020;
    const double area = std::numbers::pi * 0.2 * 0.2 / 4;
    const double v = q / area;
    const double nu = 1.007e-6; // orden de magnitud del agua a 20 °C
    const double re = v * 0.2 / nu;
    double f = 0.02;
    for (int i = 0; i < 50; ++i)
    {
        f = std::pow(-2 * std::log10(0.0001 / 0.2 / 3.7 + 2.51 / (re * std::sqrt(f))), -2);
    }
    const double perdida = f * 1000 / 0.2 * v * v / (2 * 9.81);
    EXPECT_NEAR(h, 100 - perdida, 0.05); // viscosidad y gravedad del programa difieren un poco
    EXPECT_LT(h, 100.0);
    EXPECT_THAT(Leer("run/caudales.txt"), ElementsAre("T1\t0.02"));
}

TEST_F(GuionVanteoTest, LasLineasFallidasSeAnotanYElGuionSigue)
{
    auto lineas = kRed;
    lineas.insert(lineas.begin() + 8,
                  {"hidra_est", "HIDRA_EST\tx", "HIDRA_EST\t", "IMPORTAR\tXML\tred.xml", "SALVAR"});
    EXPECT_EQ(Ejecutar(lineas), 1);
    const auto log = Leer("MCL_LOG.txt");
    ASSERT_EQ(log.size(), 15u);
    EXPECT_THAT(log[7], HasSubstr("*ERROR en <hidra_est> -> \"hidra_est NO ES COMANDO VALIDO\""));
    EXPECT_THAT(log[8], HasSubstr("El comando HIDRA_EST espera 0 argumentos y recibió 1"));
    EXPECT_THAT(log[9], HasSubstr("\"[TItem.Init]: Imposible crear TItem sin ID\""));
    EXPECT_THAT(log[10], HasSubstr("El formato XML no es válido"));
    EXPECT_THAT(log[11], HasSubstr("SALVAR sin archivo"));
    EXPECT_THAT(log[12], EndsWith(" - HIDRA_EST"));
}

// Importa una red .inp, la calcula, informa y la exporta; una base de datos que no
// existe no se abre y la plantilla de junto al programa sirve para exportar.
TEST_F(GuionVanteoTest, ImportaCalculaYExportaArchivosInp)
{
    const std::string hanoi = std::string(REDES_PRUEBA) + "/Hanoi.inp";
    EXPECT_EQ(Ejecutar({"IMPORTAR\tINP\t" + hanoi, "SET_ECUACION_FRICC\tHAZEN-WILLIAMS",
                        "HIDRA_EST", "REPORT\tcargas.txt\tNODO\tLGH", "EXPORTAR\tINP\tsalida.inp",
                        "IMPORTAR\tINP\tsalida.inp", "IMPORTAR\tACCESS\tred.mdb",
                        "EXPORTAR\tIB\tred.gdb"}),
              1);
    // Los avisos (fórmula H-W del archivo, presiones) ocupan varias líneas del registro.
    std::string log;
    for (const std::string& linea : Leer("MCL_LOG.txt"))
    {
        log += linea + "\n";
    }
    EXPECT_THAT(log, HasSubstr("la rugosidad de sus tubos se lee como rugosidad absoluta"));
    EXPECT_THAT(log, HasSubstr(" - EXPORTAR\tINP\tsalida.inp\n"));
    EXPECT_THAT(log, HasSubstr(" - IMPORTAR\tINP\tsalida.inp"));
    EXPECT_THAT(log, HasSubstr("*ERROR en <IMPORTAR\tACCESS\tred.mdb> -> \"[TControladora."
                               "AbrirAccess]\n[AccessConcreteDB.Connect]: El archivo no existe"));
    EXPECT_THAT(log, HasSubstr(" - EXPORTAR\tIB\tred.gdb\n"));
    const auto cargas = Leer("run/cargas.txt");
    ASSERT_EQ(cargas.size(), 31u); // 31 nudos; el embalse está a 100 m
    for (const std::string& linea : cargas)
    {
        const double h = LeerNumero(linea.substr(linea.find('\t') + 1));
        EXPECT_GT(h, 30.0) << linea; // todos los nudos están a 30 m o menos
        EXPECT_LT(h, 100.0) << linea;
        if (linea.starts_with("2\t"))
        {
            // Referencia 97.1408 m; la fórmula H-W del programa difiere un poco.
            EXPECT_NEAR(h, 97.1408, 0.5);
        }
    }
    EXPECT_THAT(Leer("run/salida.inp"), ::testing::Contains("[JUNCTIONS]"));
}

TEST_F(GuionVanteoTest, GuardaAbreYCalculaEnPeriodoExtendido)
{
    auto lineas = kRed;
    lineas.insert(lineas.end(), {"SALVAR\tred.vnt", "OPEN\tred.vnt", "HIDRA_EST",
                                 "REPORT\tcargas2.txt\tNODO\tLGH", "HIDRA_DIN\t00:00\t02:00\t01:00",
                                 "SALVAR", "OPEN\tno-existe.vnt", "SALVAR"});
    EXPECT_EQ(Ejecutar(lineas), 1); // sólo fallan las dos últimas líneas
    // Los mensajes con saltos de línea ocupan varias líneas del registro.
    const auto log = Leer("MCL_LOG.txt");
    const auto fallo =
        std::find_if(log.begin(), log.end(),
                     [](const std::string& l) { return l.find("*ERROR") != std::string::npos; });
    ASSERT_NE(fallo, log.end());
    EXPECT_THAT(*fallo, HasSubstr("*ERROR en <OPEN\tno-existe.vnt>"));
    EXPECT_EQ(std::count_if(log.begin(), fallo,
                            [](const std::string& l)
                            { return l.find(" - ") != std::string::npos; }),
              16);
    // Tras una apertura fallida no hay archivo actual: SALVAR no pisa nada.
    EXPECT_THAT(log.back(), HasSubstr("SALVAR sin archivo"));
    // La red guardada y vuelta a abrir da las mismas cargas.
    EXPECT_EQ(Leer("run/cargas2.txt"), Leer("run/cargas.txt"));
    const auto archivo = Leer("run/red.vnt");
    EXPECT_NE(std::find(archivo.begin(), archivo.end(), "[NODO]"), archivo.end());
}

// Una red guardada en cada base de datos y abierta de nuevo da el mismo informe
// que a través de un .vnt; tras abrir una base no hay archivo actual (SALVAR sin
// archivo falla) y una ruta mala falla su línea con el mensaje de la conexión
// sin detener el guion. Las plantillas están en la carpeta de inicio.
TEST_F(GuionVanteoTest, GuardaYAbreBasesDeDatos)
{
    TAccessConcreteDB::CrearBaseDeDatos((raiz / "run" / "VanteoAcD.dll").string());
    TInterBaseConcreteDB::CrearBaseDeDatos((raiz / "run" / "VanteoIbD.dll").string());
    const std::string net3 = std::string(REDES_PRUEBA) + "/Net3.inp";
    EXPECT_EQ(
        Ejecutar({"IMPORTAR\tINP\t" + net3, "SALVAR\tred.vnt",
                  "EXPORTAR\tACCESS\tred.db\tusuario\tclave", "EXPORTAR\tIB\tred.fdb",
                  "EXPORTAR\tIB\tred.fdb", "OPEN\tred.vnt", "HIDRA_EST",
                  "REPORT\tvnt.txt\tNODO\tLGH", "IMPORTAR\tACCESS\tred.db", "SALVAR", "HIDRA_EST",
                  "REPORT\taccess.txt\tNODO\tLGH", "IMPORTAR\tIB\tred.fdb\tusuario\tclave",
                  "HIDRA_EST", "REPORT\tib.txt\tNODO\tLGH", "IMPORTAR\tIB\tno-existe/red.fdb",
                  "EXPORTAR\tACCESS\tno-existe/red.db", "HIDRA_EST", "REPORT\tfin.txt\tNODO\tLGH"}),
        1);
    std::string log;
    for (const std::string& linea : Leer("MCL_LOG.txt"))
    {
        log += linea + "\n";
    }
    EXPECT_THAT(log, HasSubstr("*ERROR en <SALVAR> -> \"SALVAR sin archivo"));
    EXPECT_THAT(log, HasSubstr("*ERROR en <IMPORTAR\tIB\tno-existe/red.fdb> -> "
                               "\"[TControladora.AbrirInterBase]\n[TInterBaseConcreteDB.Connect]: "
                               "El archivo no existe\n\rConnectionString: no-existe/red.fdb\n\r"
                               "No se pudo establecer la conexion a DB\""));
    EXPECT_THAT(log, HasSubstr("*ERROR en <EXPORTAR\tACCESS\tno-existe/red.db> -> "
                               "\"[TControladora.SalvarAccess]\n[DAO.SaveToAccessDB] No se pudo "
                               "copiar la plantilla "));
    // Usuario y clave no quedan en el registro.
    EXPECT_THAT(log, HasSubstr(" - EXPORTAR\tACCESS\tred.db\t****\t****\n"));
    EXPECT_THAT(log, Not(HasSubstr("clave")));
    EXPECT_THAT(log, Not(HasSubstr("usuario")));
    const auto vnt = Leer("run/vnt.txt");
    EXPECT_EQ(vnt.size(), 92u);
    EXPECT_EQ(Leer("run/access.txt"), vnt);
    EXPECT_EQ(Leer("run/ib.txt"), vnt);
    EXPECT_EQ(Leer("run/fin.txt"), vnt);
}
