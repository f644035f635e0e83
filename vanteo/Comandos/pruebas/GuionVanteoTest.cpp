// Guiones de verdad a través del programa vanteo, en una carpeta temporal; el
// registro se lee de ../MCL_LOG.txt.
#include "Aplicacion/TControladora.h"
#include "Aplicacion/pruebas/RedesInforme.h"
#include "Comandos/pruebas/GuionPrueba.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/NumeroTexto.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
class GuionVanteoTest : public TGuionPrueba
{
protected:
    // Bytes tal cual (para ver los CR LF).
    std::string Bytes(const std::string& relativo) const
    {
        std::ifstream f(raiz / relativo, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    // Guarda en run/<archivo> una red hecha con la fachada de este proceso.
    void GuardarRed(const std::string& archivo, void (*hacer)(TControladora&))
    {
        TControladora& c = TControladora::GetInstance();
        c.NuevaRed();
        hacer(c);
        c.SaveToTextFile((raiz / "run" / archivo).string());
        c.NuevaRed();
    }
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
    // Un formato que la orden no conoce no hace nada: la línea no es un error.
    EXPECT_THAT(log[10], HasSubstr(" - IMPORTAR"));
    EXPECT_THAT(log[10], Not(HasSubstr("ERROR")));
    EXPECT_THAT(log[11], HasSubstr("SALVAR sin archivo"));
    EXPECT_THAT(log[12], EndsWith(" - HIDRA_EST"));
}

// "IMPORTAR" y "EXPORTAR" con un formato que no conocen no hacen nada: ni
// escriben, ni cambian la red, ni son un error.
TEST_F(GuionVanteoTest, UnFormatoDesconocidoNoHaceNada)
{
    auto lineas = kRed;
    lineas.insert(lineas.begin() + 8, {"EXPORTAR\tXML\tred.xml", "IMPORTAR\tXML\tred.xml",
                                       "IMPORTAR\tCSV\tred.csv\ta\tb"});
    EXPECT_EQ(Ejecutar(lineas), 0);
    EXPECT_FALSE(std::filesystem::exists(raiz / "run" / "red.xml"));
    EXPECT_THAT(Leer("run/caudales.txt"), ElementsAre("T1\t0.02"));
}

// SET_CONVERGENCIA elige la prueba de los cálculos que siguen: con la del
// cambio relativo las cargas son las de la prueba de siempre (a menos de 1 cm);
// una prueba o una tolerancia no válidas son un error de su línea.
TEST_F(GuionVanteoTest, PruebaDeConvergenciaElegida)
{
    ASSERT_EQ(Ejecutar(kRed), 0);
    const double siempre = LeerNumero(Leer("run/cargas.txt").at(0).substr(3));
    auto lineas = kRed;
    lineas.insert(lineas.begin() + 8, {"SET_CONVERGENCIA\tOTRA", "SET_CONVERGENCIA\tRELATIVA\t2",
                                       "SET_CONVERGENCIA\tRELATIVA\t0.0001"});
    EXPECT_EQ(Ejecutar(lineas), 1);
    const auto log = Leer("MCL_LOG.txt");
    ASSERT_EQ(log.size(), 13u);
    EXPECT_THAT(log[7], HasSubstr("La prueba OTRA no es válida: debe ser MAXIMA o RELATIVA"));
    EXPECT_THAT(log[8], HasSubstr("La tolerancia debe ser mayor que 0 y menor que 1"));
    EXPECT_THAT(log[9], EndsWith(" - SET_CONVERGENCIA\tRELATIVA\t0.0001"));
    EXPECT_NEAR(LeerNumero(Leer("run/cargas.txt").at(0).substr(3)), siempre, 0.01);
}

// Importa una red .inp, la calcula, informa y la exporta; una base de datos que no
// existe no se abre y la plantilla de junto al programa sirve para exportar.
TEST_F(GuionVanteoTest, ImportaCalculaYExportaArchivosInp)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const std::string hanoi = CarpetaRedesPublicas() + "/Hanoi.inp";
    // Como un usuario nuevo, sin elegir la ecuación: la importación toma la del
    // archivo (antes quedaba Darcy-Weisbach con los C leídos como 130 mm de
    // rugosidad y las cargas llegaban a -434 m).
    EXPECT_EQ(Ejecutar({"IMPORTAR\tINP\t" + hanoi, "HIDRA_EST", "REPORT\tcargas.txt\tNODO\tLGH",
                        "EXPORTAR\tINP\tsalida.inp", "IMPORTAR\tINP\tsalida.inp",
                        "IMPORTAR\tACCESS\tred.mdb", "EXPORTAR\tIB\tred.gdb"}),
              1);
    // Los avisos (presiones) ocupan varias líneas del registro.
    std::string log;
    for (const std::string& linea : Leer("MCL_LOG.txt"))
    {
        log += linea + "\n";
    }
    EXPECT_THAT(log, Not(HasSubstr("rugosidad absoluta")));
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

// Lo que pide el caso de uso de los tanques: la serie de niveles de 6 horas a
// pasos de 1 hora da 7 valores por tanque, iguales a los de los informes de un
// paso con SET_TIMEINDEX 0…6, y los niveles son los de la cuenta a mano
// (RedesInforme.h: KA baja 0.6 m por hora, KB sube 0.859437 m).
TEST_F(GuionVanteoTest, SerieDeNivelesDeTanquesIgualALosInformesDeCadaPaso)
{
    GuardarRed("tanques.vnt", redes_informe::RedDosTanques);
    std::vector<std::string> guion = {"OPEN\ttanques.vnt", "HIDRA_DIN\t00:00\t06:00\t01:00",
                                      "REPORT_SERIE\tniveles.txt\tTANQUE\tNIVEL"};
    for (int i = 0; i < 7; ++i)
    {
        guion.push_back("SET_TIMEINDEX\t" + std::to_string(i));
        guion.push_back("REPORT\tnivel" + std::to_string(i) + ".txt\tTANQUE\tNIVEL");
    }
    EXPECT_EQ(Ejecutar(guion), 0) << Bytes("MCL_LOG.txt");
    EXPECT_EQ(Bytes("run/niveles.txt"), "ID\t00:00\t01:00\t02:00\t03:00\t04:00\t05:00\t06:00\r\n"
                                        "KA\t5\t4.4\t3.8\t3.2\t2.6\t2\t1.4\r\n"
                                        "KB\t2\t2.859\t3.719\t4.578\t5.438\t6.297\t7.157\r\n");
    const auto serie = Leer("run/niveles.txt");
    ASSERT_EQ(serie.size(), 3u);
    std::vector<std::vector<std::string>> celdas;
    for (const std::string& linea : serie)
    {
        celdas.emplace_back();
        std::size_t inicio = 0;
        for (std::size_t tab; (tab = linea.find('\t', inicio)) != std::string::npos;
             inicio = tab + 1)
        {
            celdas.back().push_back(linea.substr(inicio, tab - inicio));
        }
        celdas.back().push_back(linea.substr(inicio));
        ASSERT_EQ(celdas.back().size(), 8u) << linea;
    }
    for (int i = 0; i < 7; ++i)
    {
        const auto c = static_cast<std::size_t>(i) + 1;
        EXPECT_THAT(Leer("run/nivel" + std::to_string(i) + ".txt"),
                    ElementsAre("KA\t" + celdas[1][c], "KB\t" + celdas[2][c]))
            << i;
    }
}

// Corridas de varios días por guion: HIDRA_DIN hasta "72:00" y "168:00", la
// serie con una columna por hora, SET_TIMEINDEX en la última y un control
// cargado que cierra la reductora a las 100 h (sólo dentro de la corrida larga).
TEST_F(GuionVanteoTest, CorridasDeVariosDiasConControles)
{
    GuardarRed("bombeo.vnt", redes_informe::RedBombaYReductora);
    EscribirLineasTexto((raiz / "run" / "controles.txt").string(),
                        {"LINK V CLOSED AT TIME 100:00"});

    struct TCaso
    {
        int horas;
        const char* ultimo; // caudal de la reductora en la última hora
    };

    for (const TCaso c : {TCaso{72, "0.015"}, TCaso{168, "0"}})
    {
        SCOPED_TRACE(c.horas);
        const std::string fin = std::to_string(c.horas) + ":00";
        EXPECT_EQ(Ejecutar({"OPEN	bombeo.vnt", "CARGAR_CONTROLES	controles.txt",
                            "HIDRA_DIN	00:00	" + fin + "	01:00",
                            "REPORT_SERIE	serie.txt	VRP	CAUDAL",
                            "SET_TIMEINDEX	" + std::to_string(c.horas),
                            "REPORT	ultimo.txt	VRP	CAUDAL"}),
                  0)
            << Bytes("MCL_LOG.txt");
        const auto serie = Leer("run/serie.txt");
        ASSERT_EQ(serie.size(), 2u);
        EXPECT_THAT(serie[0], ::testing::StartsWith("ID\t00:00\t01:00\t"));
        EXPECT_THAT(serie[0], EndsWith("\t" + fin));
        EXPECT_EQ(std::count(serie[0].begin(), serie[0].end(), '\t'), c.horas + 1);
        EXPECT_THAT(serie[1], ::testing::StartsWith("V\t0.015\t"));
        EXPECT_THAT(serie[1], EndsWith(std::string("\t") + c.ultimo));
        EXPECT_THAT(Leer("run/ultimo.txt"), ElementsAre(std::string("V\t") + c.ultimo));
    }
}

// Bombas y reductoras en REPORT, un tipo sin elementos, la serie tras un cálculo
// permanente y los fallos de REPORT_SERIE (que no dejan archivo alguno).
TEST_F(GuionVanteoTest, InformesDeBombasYValvulasYFallosDeLaSerie)
{
    GuardarRed("bombeo.vnt", redes_informe::RedBombaYReductora);
    EXPECT_EQ(
        Ejecutar({"OPEN\tbombeo.vnt", "HIDRA_EST", "REPORT\tbombas.txt\tBOMBA\tCAUDAL",
                  "REPORT\treductoras.txt\tVRP\tCAUDAL", "REPORT\tcabezas.txt\tBOMBA\tCABEZA_BOMBA",
                  "REPORT\tniveles.txt\tTANQUE\tNIVEL", "REPORT_SERIE\tserie.txt\tBOMBA\tCAUDAL",
                  "REPORT_SERIE\tmal.txt\tTANQUES\tNIVEL", "REPORT_SERIE\tmal.txt\tTANQUE\tCAUDAL",
                  "REPORT_SERIE\tmal.txt\tBOMBA",
                  "REPORT_SERIE\tno-existe/serie.txt\tBOMBA\tCAUDAL"}),
        1);
    EXPECT_THAT(Leer("run/bombas.txt"), ElementsAre("B\t0.03"));
    EXPECT_THAT(Leer("run/reductoras.txt"), ElementsAre("V\t0.015"));
    EXPECT_THAT(Leer("run/cabezas.txt"), ElementsAre("B\t48.2"));
    // Sin tanques: un archivo vacío, y la línea acaba bien.
    EXPECT_TRUE(std::filesystem::exists(raiz / "run" / "niveles.txt"));
    EXPECT_EQ(Bytes("run/niveles.txt"), "");
    EXPECT_EQ(Bytes("run/serie.txt"), "ID\tCAUDAL\r\nB\t0.03\r\n");

    const auto log = Leer("MCL_LOG.txt");
    ASSERT_GE(log.size(), 11u); // el último mensaje ocupa dos líneas
    for (std::size_t i = 0; i < 7; ++i)
    {
        EXPECT_THAT(log[i], Not(HasSubstr("*ERROR"))) << log[i];
    }
    EXPECT_THAT(log[7], HasSubstr("\"NO esta definido el tipo TANQUES\""));
    EXPECT_THAT(log[8], HasSubstr("CAUDAL NO es valida para el tipo TANQUE"));
    EXPECT_THAT(log[9], HasSubstr("El comando REPORT_SERIE espera 3 argumentos y recibió 2"));
    EXPECT_THAT(log[10], HasSubstr("No se pudo escribir el archivo no-existe/serie.txt"));
    // Ni el archivo de un informe fallido ni temporales a medias.
    for (const auto& e : std::filesystem::directory_iterator(raiz / "run"))
    {
        EXPECT_THAT(e.path().filename().string(), Not(HasSubstr(".tmp"))) << e.path();
        EXPECT_NE(e.path().filename().string(), "mal.txt");
    }
}

// El ejemplo del README corre tal como está escrito sobre las muestras.
TEST_F(GuionVanteoTest, ElEjemploDelReadmeCorreTalCual)
{
    const std::filesystem::path repositorio = RAIZ_REPOSITORIO;
    // El bloque del README es el guion de las muestras, línea a línea.
    const auto readme = LeerArchivoTexto((repositorio / "README.md").string());
    const auto guion = LeerLineasTexto((repositorio / "muestras" / "guion-series.mcl").string());
    std::string bloque;
    for (const std::string& linea : guion)
    {
        bloque += "    " + linea + "\n";
    }
    EXPECT_THAT(readme, HasSubstr(bloque)) << "el README debe mostrar muestras/guion-series.mcl";

    for (const auto& e : std::filesystem::directory_iterator(repositorio / "muestras"))
    {
        std::filesystem::copy(e.path(), raiz / "run" / e.path().filename());
    }
    EXPECT_EQ(Ejecutar(guion), 0) << Bytes("MCL_LOG.txt");
    // Un día a pasos de una hora: 25 valores por fila.
    for (const char* archivo : {"run/niveles.txt", "run/bombas.txt"})
    {
        const auto lineas = Leer(archivo);
        ASSERT_GE(lineas.size(), 2u) << archivo;
        EXPECT_EQ(std::count(lineas[0].begin(), lineas[0].end(), '\t'), 25) << archivo;
        EXPECT_THAT(lineas[0], ::testing::StartsWith("ID\t00:00\t01:00\t"));
        EXPECT_THAT(lineas[0], EndsWith("\t24:00"));
        for (const std::string& l : lineas)
        {
            EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), 25) << l;
        }
    }
}

// Una red guardada en cada base de datos y abierta de nuevo da el mismo informe
// que a través de un .vnt; tras abrir una base no hay archivo actual (SALVAR sin
// archivo falla) y una ruta mala falla su línea con el mensaje de la conexión
// sin detener el guion. Las plantillas están en la carpeta de inicio.
TEST_F(GuionVanteoTest, GuardaYAbreBasesDeDatos)
{
    SALTAR_SIN_REDES_PUBLICAS();
    TAccessConcreteDB::CrearBaseDeDatos((raiz / "run" / "VanteoAcD.dll").string());
    TInterBaseConcreteDB::CrearBaseDeDatos((raiz / "run" / "VanteoIbD.dll").string());
    const std::string net3 = CarpetaRedesPublicas() + "/Net3.inp";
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

// CARGAR_CONTROLES: un texto válido sustituye los controles y reglas de la red
// (que se guardan con ella); uno con errores nombra sus líneas y no cambia nada.
TEST_F(GuionVanteoTest, CargarControlesDeUnArchivoDeTexto)
{
    EscribirLineasTexto((raiz / "run" / "buenos.txt").string(),
                        {"[CONTROLS]", "LINK T1 CLOSED AT TIME 6", "[RULES]", "RULE A",
                         "IF NODE N1 PRESSURE < 20", "THEN LINK T1 STATUS IS OPEN"});
    EscribirLineasTexto((raiz / "run" / "malos.txt").string(),
                        {"LINK T1 OPEN AT TIME 2", "LINK TX OPEN AT TIME 1",
                         "LINK T1 OPEN AT TIME 6:x", "RULE B", "IF NODE N1 PRESSURE < 20"});
    auto lineas = kRed;
    lineas.insert(lineas.end(),
                  {"CARGAR_CONTROLES\tbuenos.txt", "SALVAR\tuno.vnt", "CARGAR_CONTROLES\tmalos.txt",
                   "SALVAR\tdos.vnt", "OPEN\tdos.vnt", "SALVAR\ttres.vnt"});
    EXPECT_EQ(Ejecutar(lineas), 1);
    std::string log;
    for (const std::string& linea : Leer("MCL_LOG.txt"))
    {
        log += linea + "\n";
    }
    EXPECT_THAT(log, HasSubstr(" - CARGAR_CONTROLES\tbuenos.txt\n"));
    EXPECT_THAT(log, HasSubstr("*ERROR en <CARGAR_CONTROLES\tmalos.txt> -> \"[CARGAR_CONTROLES]"));
    EXPECT_THAT(log, HasSubstr("Línea 2: el enlace \"TX\" no existe"));
    EXPECT_THAT(log, HasSubstr("Línea 3: \"6:x\" no es un tiempo"));
    EXPECT_THAT(log, HasSubstr("Línea 4: la regla \"B\" no tiene THEN"));
    EXPECT_THAT(log, Not(HasSubstr("Línea 1:")));
    // Los buenos quedan en la red, se guardan y se leen de vuelta.
    const auto uno = Leer("run/uno.vnt");
    EXPECT_THAT(uno, ::testing::Contains("1\tLINK T1 CLOSED AT TIME 6:00:00"));
    EXPECT_THAT(uno, ::testing::Contains(HasSubstr("THEN LINK T1 STATUS = OPEN")));
    EXPECT_EQ(Leer("run/dos.vnt"), uno);
    EXPECT_EQ(Leer("run/tres.vnt"), uno);
}
