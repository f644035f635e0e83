// Archivos de proyecto de Sarvel e intercambio de la red principal.
#include "Archivos/ArchivoProyecto.h"
#include "Archivos/ArchivoRed.h"
#include "Modelo/TErrorRiego.h"
#include "Modelo/pruebas/ProyectoTresSubmodulos.h"
#include "base/TTokenizer.h"
#include "base/TextoArchivo.h"
#include "base/TextoNumerico.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
namespace fs = std::filesystem;

namespace
{
// Each test gets its own temporary folder, named from the run's random seed and the test name. It
// is wiped before and after the test.
class ArchivosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path()
                   / ("sarvel_archivos_"
                      + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that used the same seed and test name.
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
    }

    void TearDown() override { fs::remove_all(carpeta_); }

    // Binary mode keeps CR LF as written, so file contents can be compared byte for byte.
    static std::string Leer(const fs::path& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    static void Escribir(const fs::path& ruta, const std::string& bytes)
    {
        std::ofstream f(ruta, std::ios::binary);
        f << bytes;
    }

    fs::path carpeta_;
};

// Un proyecto con un submódulo generado de 2 x 3, otro a mano con un lateral
// de sólo origen, y una red de estación, unión y los dos submódulos.
Riego ProyectoDePrueba()
{
    Riego r;
    r.SetDatosGenerales(20.0, 12.5, 0.55, 4, 0.92, 0.04, 8.0);
    TGeneracion g;
    g.laterales = 2;
    g.plantas = 6;
    g.x = 100;
    g.y = 20;
    g.z = 3.25;
    g.angulo = 30;
    r.GenerarSubmodulo(g, false);
    r.AddSubModulo(0.25, 50.8, -1.5, 0.1, 200);
    r.AddLateral(1, 0.002, 16, -1.5, 0.1, 201);
    // Ids 101 and 205 are not positions 1 and 2, so a reader that loses ids shows up in the checks
    // on GetNodo(2).id.
    r.AddNodoRed(101, 0, 0, 0, 0);
    r.AddNodoRed(205, 0, 1, 10, 150);
    r.AddTuboRed(1, 2, 0.5, 0.0015, 4);
    // Pipe ends 3 and 4 lie past the two network nodes, on the terminals of the two submodules.
    r.AddTuboRed(2, 3, 0, 0.0015, 3);
    r.AddTuboRed(2, 4, 1.25, 0.0015, 2.5);
    return r;
}
} // namespace

TEST_F(ArchivosTest, ProyectoVacioByteAByte)
{
    Riego r;
    const fs::path ruta = carpeta_ / "vacio.svl";
    ArchivoProyecto::Guardar(r, ruta);
    // An empty project still writes the default general data and empty network sections, ending in
    // "FIN.".
    EXPECT_EQ(Leer(ruta), "\r\nUNIFORMIDAD\r\n15\r\n15\r\n0.5\r\n2\r\n0.9\r\n0.05\r\n10\r\n"
                          "RED\tDE\tTUBERIAS\r\nNODOS\r\nTUBERIAS\r\nFIN.\r\n");
    EXPECT_EQ(r.NombreArchivo(), ruta.string());
    // Guardar writes through a temporary file, which must be gone once the save completes.
    EXPECT_FALSE(fs::exists(carpeta_ / "vacio.svl.tmp"));
}

TEST_F(ArchivosTest, GuardarAbrirGuardarDaLosMismosBytes)
{
    Riego r = ProyectoDePrueba();
    const fs::path svl = carpeta_ / "riego.svl";
    ArchivoProyecto::Guardar(r, svl);
    Riego abierto = ArchivoProyecto::Abrir(svl);
    EXPECT_EQ(abierto.NumSubmodulos(), 2);
    EXPECT_EQ(abierto.GetSubModulo(1).GetLateral(0).NumNodos(), 1);
    EXPECT_EQ(abierto.Red().GetNodo(2).id, 205); // el identificador, no la posición
    EXPECT_EQ(abierto.Ne(), 4);
    const fs::path svl2 = carpeta_ / "otra.svl";
    ArchivoProyecto::Guardar(abierto, svl2);
    EXPECT_EQ(Leer(svl), Leer(svl2));

    // Calculado (.sv2 en una carpeta con punto): se guardan y leen sus resultados.
    r.CalcularSubmodulos();
    fs::create_directories(carpeta_ / "a.b");
    const fs::path sv2 = carpeta_ / "a.b" / "riego.SV2";
    ArchivoProyecto::Guardar(r, sv2);
    // A computed project adds an ESTADO line after "FIN.".
    EXPECT_THAT(Leer(sv2), ::testing::EndsWith("FIN.\r\nESTADO\t1\t0\t0\t0\t0\t2\r\n"));
    EXPECT_EQ(ArchivoProyecto::ModoLectura(sv2), 2);
    // Only the file name's extension counts; a folder named "a.sv2" does not switch the mode.
    EXPECT_EQ(ArchivoProyecto::ModoLectura(carpeta_ / "a.sv2" / "riego.svl"), 1);
    Riego calculado = ArchivoProyecto::Abrir(sv2);
    EXPECT_GT(calculado.GetSubModulo(0).Cabeza(), 10.0);
    EXPECT_NEAR(calculado.GetSubModulo(0).Cabeza(), r.GetSubModulo(0).Cabeza(), 1e-12);
    EXPECT_NEAR(calculado.GetSubModulo(1).Caudal(), r.GetSubModulo(1).Caudal(), 1e-15);
    const fs::path sv2b = carpeta_ / "a.b" / "copia.sv2";
    ArchivoProyecto::Guardar(calculado, sv2b);
    EXPECT_EQ(Leer(sv2), Leer(sv2b));
    // En modo 1 los resultados se leen sólo si el estado guardado dice que están
    // calculados; sin la línea de estado (archivos anteriores) se ignoran.
    EXPECT_NEAR(ArchivoProyecto::Leer(sv2, '\t', 1).GetSubModulo(0).Cabeza(),
                r.GetSubModulo(0).Cabeza(), 1e-12);
    std::string sinEstado = Leer(sv2);
    // Cutting from ESTADO to the end gives a file without a state line, whose saved results are
    // then ignored.
    sinEstado.erase(sinEstado.find("ESTADO"));
    Escribir(carpeta_ / "sin-estado.svl", sinEstado);
    EXPECT_EQ(ArchivoProyecto::Abrir(carpeta_ / "sin-estado.svl").GetSubModulo(0).Cabeza(), 0.0);
}

TEST_F(ArchivosTest, LaBombaAceptadaYElDisenoSeGuardanYVuelvenSinRecalcular)
{
    Riego r = ProyectoDePrueba();
    r.CalcularSubmodulos();
    r.DisenarRed(40.0);
    r.BuscarSubmoduloCritico();
    r.OptimizarBomba(); // el "Sí" a la bomba óptima
    const double bomba = r.Red().CabezaFuente();
    // A head below the design value of 40 shows the accepted pump, not the design head, is what
    // gets saved.
    ASSERT_LT(bomba, 40.0);
    const fs::path ruta = carpeta_ / "disenado.svl";
    ArchivoProyecto::Guardar(r, ruta);
    const Riego abierto = ArchivoProyecto::Abrir(ruta);
    EXPECT_TRUE(abierto.Calculado());
    EXPECT_TRUE(abierto.Disenado());
    EXPECT_NEAR(abierto.Red().CabezaFuente(), bomba, 1e-9);
    ASSERT_EQ(abierto.Red().NumTerminales(), r.Red().NumTerminales());
    // Las presiones del plano (LGH - Z) de cada nodo y terminal, como se guardaron.
    for (int p = 1; p <= r.Red().NumNodos() + r.Red().NumTerminales(); ++p)
    {
        SCOPED_TRACE(p);
        EXPECT_NEAR(abierto.Red().GetNodo(p).lgh, r.Red().GetNodo(p).lgh, 1e-9);
        // Every node and terminal keeps a positive pressure (LGH above its elevation) after the
        // round trip.
        EXPECT_GT(abierto.Red().GetNodo(p).lgh - abierto.Red().GetNodo(p).z, 0.0);
    }
    for (int i = 0; i < r.Red().NumTubos(); ++i)
    {
        EXPECT_NEAR(abierto.Red().GetTubo(i).caudal, r.Red().GetTubo(i).caudal, 1e-12);
    }
    // Guardar lo abierto da los mismos bytes.
    const fs::path copia = carpeta_ / "copia.svl";
    Riego otra = ArchivoProyecto::Abrir(ruta);
    ArchivoProyecto::Guardar(otra, copia);
    EXPECT_EQ(Leer(ruta), Leer(copia));
}

TEST_F(ArchivosTest, ArchivoCortadoSeRechazaConSuLinea)
{
    Riego r = ProyectoDePrueba();
    const fs::path ruta = carpeta_ / "completo.svl";
    ArchivoProyecto::Guardar(r, ruta);
    const std::string bytes = Leer(ruta);

    // Cortes: sin la red, sin los tubos, sin la marca de fin.
    const struct
    {
        const char* cortarEn;
        const char* texto;
    } cortes[] = {
        {"RED\tDE", "falta la red de tuberías"},
        {"NODOS", "El archivo termina antes de tiempo"},
        {"TUBERIAS\r\n", "falta la marca de fin (FIN.)"},
        {"FIN.", "falta la marca de fin (FIN.)"},
    };

    for (const auto& c : cortes)
    {
        SCOPED_TRACE(c.cortarEn);
        const fs::path cortado = carpeta_ / "cortado.svl";
        // Each cut keeps everything before the last occurrence of the marker. Cutting at "NODOS"
        // leaves the "RED\tDE\tTUBERIAS" line as the file's last line.
        Escribir(cortado, bytes.substr(0, bytes.rfind(c.cortarEn)));
        EXPECT_THAT([&] { ArchivoProyecto::Abrir(cortado); },
                    ThrowsMessage<TErrorLectura>(AllOf(HasSubstr("Línea "), HasSubstr(c.texto))));
    }
}

TEST_F(ArchivosTest, VersionUnoConBlancosYWindows1252ConComa)
{
    const fs::path v1 = carpeta_ / "v1.txt";
    Escribir(v1, "\nUNIFORMIDAD\n15\n2.5819889\n0.5\n2\n0.9\n0.05\n10\n"
                 "SUBMODULO 0 0 0\n25.4 0.0015 0 0\nLATERAL 5 0 0\n16 0.0015\n5 5 0\nFIN.\n");
    const Riego r = ArchivoProyecto::ImportarVersion1(v1);
    EXPECT_NEAR(r.Hm(), 15.0, 1e-6);
    EXPECT_EQ(r.GetSubModulo(0).GetLateral(0).NumNodos(), 2);

    // CR LF, Windows-1252 (una "ñ" suelta en una línea ignorada) y coma decimal.
    const fs::path w = carpeta_ / "windows.svl";
    Escribir(w,
             "\r\nUNIFORMIDAD\r\n20,5\r\n12,5\r\n0,5\r\n2\r\n0,9\r\n0,05\r\n10\r\n"
             "SUBMODULO\t1,5\t2\t3\r\n25,4\t0,0015\t30\t2,5\r\nLATERAL\t1,5\t2\t3\r\n16\t0,002\r\n"
             "1,5\t7\t3\r\nRED\tDE\tTUBERIAS\xf1\r\nNODOS\r\n1\t0\t0\t0\r\nTUBERIAS\r\n"
             "1\t1\t2\t0,0015\t4\t0\r\nFIN.\r\n");
    const Riego rw = ArchivoProyecto::Abrir(w);
    EXPECT_EQ(rw.Temperatura(), 20.5);
    EXPECT_EQ(rw.GetSubModulo(0).X(), 1.5);
    // Results are zero because ".svl" opens in mode 1 and this file has no ESTADO line.
    EXPECT_EQ(rw.GetSubModulo(0).Cabeza(), 0.0); // .svl: modo 1
    EXPECT_EQ(rw.Red().NumTubos(), 1);
    EXPECT_EQ(rw.Red().GetTubo(0).rugosidad, 0.0015);
}

TEST_F(ArchivosTest, ArchivosMalosNombranSuLinea)
{
    struct Caso
    {
        const char* nombre;
        std::string contenido;
        const char* texto;
        const char* clase;
    };

    const std::string cabecera = "\nUNIFORMIDAD\n15\n15\n0.5\n2\n0.9\n0.05\n10\n";
    const Caso casos[] = {
        {"número malo",
         cabecera + "SUBMODULO\t0\t0\t0\n25.4\t0.0015\t0\t0\nLATERAL\t5\t0\t0\n16\tabc\n",
         "Línea 13:\n'abc' no es un número real válido", "EConvertError"},
        {"cortado", "\nUNIFORMIDAD\n15\n15\n", "Línea 5:\nEl archivo termina antes de tiempo",
         "Exception"},
        {"emisor antes del lateral", cabecera + "SUBMODULO\t0\t0\t0\n25.4\t0.0015\t0\t0\n1\t2\t3\n",
         "Línea 12:\nUn emisor fuera de un lateral", "Exception"},
        {"emisor antes del submódulo", cabecera + "1\t2\t3\n", "Línea 10:\nUn emisor fuera",
         "Exception"},
        {"tubo a un nodo que no existe",
         cabecera + "RED\tDE\tTUBERIAS\nNODOS\n1\t0\t0\t0\nTUBERIAS\n1\t1\t9\t0.0015\t4\t0\n",
         "Línea 14:", "Exception"},
        {"datos generales", "\nUNIFORMIDAD\n15\n-2\n0.5\n2\n0.9\n0.05\n10\n",
         "Líneas 3 a 9:\n[Riego.SetDatosGenerales]:\nLa cabeza media", "Exception"},
    };
    for (const auto& c : casos)
    {
        const fs::path ruta = carpeta_ / "malo.svl";
        Escribir(ruta, c.contenido);
        try
        {
            ArchivoProyecto::Abrir(ruta);
            ADD_FAILURE() << c.nombre;
        }
        catch (const TErrorLectura& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(c.texto)) << c.nombre;
            // The wrapped error must also keep the class name of its cause: EConvertError for a
            // bad number, Exception otherwise.
            EXPECT_EQ(NombreClaseError(e), c.clase) << c.nombre;
        }
    }
}

TEST_F(ArchivosTest, ExportarEImportarLaRed)
{
    Riego r;
    r.AddSubModulo(0.0015, 25.4, 0, 0, 100);
    r.AddLateral(0, 0.0015, 16, 0, 0, 105);
    r.AddNodo(0, 0, 0, 5, 105);
    r.AddNodoRed(1, 0, 0, 0, 0);
    r.AddNodoRed(2, 0, 0, 0, 50);
    r.AddNodoRed(3, 0, 0, 50, 0);
    // Network: station 1, nodes 2 and 3, and terminal 4 for the single submodule once it is
    // computed.
    r.AddTuboRed(1, 3, 0, 0.0015, 4); // estación - nodo 3
    r.AddTuboRed(3, 2, 0, 0.0015, 4);
    r.AddTuboRed(2, 4, 0, 0.0015, 3);
    EXPECT_THAT([&] { ArchivoRed::Lineas(r); },
                ThrowsMessage<TErrorRiego>(::testing::StrEq("Debe calcular la RED primero.")));
    r.CalcularSubmodulos();
    r.DisenarRed(30.0);
    const auto lineas = ArchivoRed::Lineas(r);
    // 12 lines: header, NODOS, three rows for positions 2..4, TANQUES, the station, TUBERIAS,
    // three pipes and "FIN.".
    ASSERT_EQ(lineas.size(), 12u);
    EXPECT_EQ(lineas[0], "RED DE TUBERIAS");
    EXPECT_THAT(lineas[2], ::testing::StartsWith("1 50 0 0 "));  // el nodo 2
    EXPECT_THAT(lineas[4], ::testing::StartsWith("3 100 0 0 ")); // el submódulo
    EXPECT_THAT(lineas[4], ::testing::EndsWith(
                               " " + TextoNumerico::RealATexto(r.GetSubModulo(0).Caudal(), '.')));
    EXPECT_EQ(lineas[5], "TANQUES");
    // The station's LGH of 30 is the design head passed to DisenarRed.
    EXPECT_EQ(lineas[6], "4 0 0 0 30 0");
    EXPECT_THAT(lineas[8], ::testing::StartsWith("1 4 2 ")); // estación - nodo 3: N y 2
    EXPECT_THAT(lineas[8], ::testing::EndsWith(" 0.0015 0"));
    EXPECT_EQ(lineas[11], "FIN.");

    const fs::path ruta = carpeta_ / "red.vnt";
    ArchivoRed::Exportar(r, ruta);
    // "a Vanteo" escribe el archivo de red de Vanteo; se vuelve a importar.
    EXPECT_EQ(Leer(ruta).substr(0, 19), "[UNION]\r\n<ID\tX\tY\tZ>");
    const Riego importada = ArchivoRed::Importar(ruta);
    ASSERT_EQ(importada.Red().NumNodos(), 4);
    EXPECT_EQ(importada.Red().GetNodo(1).id, 1); // la estación (E1) en la posición 1
    // El texto propio anterior se sigue importando.
    TextoArchivo::EscribirLineas(carpeta_ / "propia.txt", lineas);
    const Riego propia = ArchivoRed::Importar(carpeta_ / "propia.txt");
    ASSERT_EQ(propia.Red().NumNodos(), 4);
    // The station keeps its file number 4 as id but is placed at position 1. The pipe "4 2" then
    // ends at position 3.
    EXPECT_EQ(propia.Red().GetNodo(1).id, 4); // la estación vuelve a la posición 1
    EXPECT_EQ(propia.Red().GetTubo(0).hasta, 3);
    EXPECT_EQ(importada.Red().GetNodo(1).tipo, 1);
    EXPECT_EQ(importada.Red().GetNodo(4).x, 100.0);
    EXPECT_EQ(importada.Red().GetTubo(0).desde, 1);
    EXPECT_EQ(importada.Red().GetTubo(0).hasta, 3);
    EXPECT_EQ(importada.Red().GetTubo(0).longitud, 50.0);
    EXPECT_EQ(importada.Red().GetTubo(2).diametro, r.Red().GetTubo(2).diametro);

    Escribir(ruta, "RED\nNODOS\n1 0 0 0 0 0\nTANQUES\n2 5 0 0 0 0\nTUBERIAS\n1 2 1 4 0.0015\n2 0 1 "
                   "4 0.0015\nFIN.\n");
    try
    {
        ArchivoRed::Importar(ruta);
        ADD_FAILURE() << "se importó un tubo a la posición 0";
    }
    catch (const TErrorLectura& e)
    {
        EXPECT_EQ(e.Linea(), 8);
    }
    // The first field is "NODOS", not "RED", and the first line does not start with "[", so
    // neither format matches.
    Escribir(ruta, "NODOS\n");
    EXPECT_THAT([&] { ArchivoRed::Importar(ruta); },
                ThrowsMessage<TErrorRiego>(::testing::StrEq("Error: Archivo Invalido.")));
    Escribir(ruta, "RED DE TUBERIAS\nNODOS\n1 0 0 0 0 0\nTANQUES\n2 0 x 0 0 0\n");
    try
    {
        ArchivoRed::Importar(ruta);
        ADD_FAILURE();
    }
    catch (const TErrorLectura& e)
    {
        EXPECT_EQ(e.Linea(), 5);
        const std::string mensaje = MensajeError("Error : " + std::to_string(e.Linea()) + "\n", e);
        EXPECT_THAT(mensaje, ::testing::StartsWith("Error : 5\nLínea 5:\n'x' no es un número"));
        EXPECT_THAT(mensaje, ::testing::Not(HasSubstr("EConvertError")));
        EXPECT_THAT(mensaje, ::testing::Not(HasSubstr("[ImportarRed]")));
    }
}

TEST_F(ArchivosTest, ExportarATresSubmodulosDaLaRedQueVanteoResuelve)
{
    // sarvel_vanteo_pruebas resuelve con Vanteo la red de datos/; aquí se
    // comprueba que es la que Sarvel exporta y que los resultados con que se
    // compara son los de Sarvel. SARVEL_REHACER_DATOS=1 los vuelve a escribir.
    Riego r = ProyectoTresSubmodulos();
    r.CalcularSubmodulos();
    r.DisenarRed(45.0);
    // DATOS_PRUEBA is the data folder path that the build supplies to this test.
    const fs::path datos = DATOS_PRUEBA;
    std::vector<std::string> resultados;
    const Tred& red = r.Red();
    for (int k = 1; k <= red.NumTerminales(); ++k)
    {
        // Reference results: each terminal's LGH, then each pipe's flow times 1000, the same scale
        // as the exported demands.
        resultados.push_back("S" + std::to_string(k) + " "
                             + TextoNumerico::RealATexto(red.GetNodo(red.NumNodos() + k).lgh, '.'));
    }
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        resultados.push_back("T" + std::to_string(i + 1) + " "
                             + TextoNumerico::RealATexto(red.GetTubo(i).caudal * 1000.0, '.'));
    }
    // Setting SARVEL_REHACER_DATOS overwrites the reference files with this run's output before
    // they are compared.
    if (std::getenv("SARVEL_REHACER_DATOS") != nullptr)
    {
        ArchivoRed::Exportar(r, datos / "tres-submodulos.vnt");
        TextoArchivo::EscribirLineas(datos / "tres-submodulos-resultados.txt", resultados);
    }
    ArchivoRed::Exportar(r, carpeta_ / "tres.vnt");
    // Igual salvo el redondeo de la última cifra de un número.
    const auto iguales = [](const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const TextoArchivo::TTokenizer fa(a[i], " \t", true);
            const TextoArchivo::TTokenizer fb(b[i], " \t", true);
            ASSERT_EQ(fa.Count(), fb.Count()) << a[i];
            for (int j = 0; j < fa.Count(); ++j)
            {
                const auto x = TextoNumerico::TextoARealArchivo(fa.GetToken(j));
                const auto y = TextoNumerico::TextoARealArchivo(fb.GetToken(j));
                if (x && y)
                    EXPECT_NEAR(*x, *y, 1e-9 * (1.0 + std::fabs(*y))) << a[i];
                else
                    EXPECT_EQ(fa.GetToken(j), fb.GetToken(j)) << a[i];
            }
        }
    };
    iguales(TextoArchivo::LeerLineas(carpeta_ / "tres.vnt"),
            TextoArchivo::LeerLineas(datos / "tres-submodulos.vnt"));
    iguales(resultados, TextoArchivo::LeerLineas(datos / "tres-submodulos-resultados.txt"));
}
