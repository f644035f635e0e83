// vanteo_mpi bajo mpirun: el diseño genético y la corrida de calibración dan
// con 1 y con 3 procesos (y con el programa sin MPI) los mismos archivos, byte
// a byte; un proceso que muere a mitad de corrida termina el trabajo entero
// con un mensaje que dice qué tenía pendiente, sin dejar procesos vivos.
#include "Comun/ArchivoTexto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using ::testing::HasSubstr;

namespace
{
namespace fs = std::filesystem;

std::string LeerBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// mpirun tal como corre aquí y en la integración continua (como root, en un
// contenedor de dos núcleos): más procesos que núcleos, sólo memoria
// compartida y sin copia directa entre procesos (que los contenedores suelen
// impedir), y sin informe de fugas de las bibliotecas de MPI.
std::string Mpirun(int procesos)
{
    return std::string("OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 '") + MPIEXEC
           + "' --oversubscribe --mca btl self,vader --mca btl_vader_single_copy_mechanism none"
             " --mca odls_base_sigkill_timeout 5 -x ASAN_OPTIONS=detect_leaks=0 -np "
           + std::to_string(procesos) + " '" + VANTEO_MPI + "'";
}

class RepartoMpiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        raiz = fs::temp_directory_path()
               / ("vanteo_mpi_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(raiz);
        fs::create_directories(raiz);
    }

    void TearDown() override { fs::remove_all(raiz); }

    // Corre el guion en su carpeta con el programa dado (Mpirun(n) o el
    // vanteo sin MPI); devuelve el código de salida.
    int Correr(const std::string& carpeta,
               const std::string& programa,
               const std::vector<std::string>& guion)
    {
        const fs::path dir = raiz / carpeta / "run";
        fs::create_directories(dir);
        for (const fs::path& f : archivos)
        {
            fs::copy_file(f, dir / f.filename(), fs::copy_options::overwrite_existing);
        }
        EscribirLineasTexto((dir / "guion.mcl").string(), guion);
        const std::string orden = "cd '" + dir.string() + "' && " + programa
                                  + " red guion.mcl > salida.txt 2> errores.txt";
        const int estado = std::system(orden.c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

    std::string Archivo(const std::string& carpeta, const std::string& nombre) const
    {
        return LeerBytes(raiz / carpeta / "run" / nombre);
    }

    // Las líneas del registro sin la fecha ni el tiempo de cálculo.
    std::string Registro(const std::string& carpeta) const
    {
        std::string t;
        for (std::string linea : LeerLineasTexto((raiz / carpeta / "MCL_LOG.txt").string()))
        {
            if (linea.size() > 22 && linea[2] == '-' && linea[5] == '-')
            {
                linea.erase(0, 22);
            }
            const std::size_t tiempo = linea.find("Tiempo de Cálculo = ");
            if (tiempo != std::string::npos)
            {
                linea.erase(tiempo);
            }
            t += linea + "\n";
        }
        return t;
    }

    // La red de bombeo con tres escenarios que multiplican todas las demandas.
    void RedEscenarios(const std::vector<std::string>& factores)
    {
        std::vector<std::string> red = LeerLineasTexto(RED_BOMBEO);
        const auto filas = [&red](const std::string& tabla, const std::vector<std::string>& nuevas)
        {
            const auto fin = std::find(red.begin(), red.end(), "[FIN " + tabla + "]");
            ASSERT_NE(fin, red.end()) << tabla;
            red.insert(fin, nuevas.begin(), nuevas.end());
        };
        std::vector<std::string> escenarios, grupos, acciones;
        for (std::size_t i = 0; i < factores.size(); ++i)
        {
            const std::string e = std::to_string(i + 1);
            escenarios.push_back(e + "\tE" + e + "\tDemandas por " + factores[i]);
            grupos.push_back("G" + e + "\t" + e + "\tG" + e + "\tNODO\tDEMANDA_BASE\tTODOS\t0\t0");
            acciones.push_back("A" + e + "\t.\tDEMANDA_BASE\tMULTIPLICACION\t" + factores[i] + "\tG"
                               + e + "\t" + e);
        }
        filas("ESCENARIO", escenarios);
        filas("GRUPO_CONDICION", grupos);
        filas("ACCION", acciones);
        EscribirLineasTexto((raiz / "escenarios.vnt").string(), red);
        archivos.push_back(raiz / "escenarios.vnt");
    }

    fs::path raiz;
    std::vector<fs::path> archivos;
};

// Embalse de 80 m y un árbol de cinco nudos, sin bombas.
const std::vector<std::string> kRedArbol = {
    "SET_UNIDAD\tNODO\tDEMANDA_BASE\tLps",
    "SET_UNIDAD\tTUBO\tDIAMETRO\tMetros",
    "SET_UNIDAD\tNODO\tPRESION\tM.C.A.",
    "ADD_EMBALSE\tE",
    "ADD_NODO\tN1",
    "ADD_NODO\tN2",
    "ADD_NODO\tN3",
    "ADD_NODO\tN4",
    "ADD_NODO\tN5",
    "ADD_TUBO\tT1\tE\tN1",
    "ADD_TUBO\tT2\tN1\tN2",
    "ADD_TUBO\tT3\tN1\tN3",
    "ADD_TUBO\tT4\tN3\tN4",
    "ADD_TUBO\tT5\tN4\tN5",
    "UPDATE_EMBALSE\tE\t0\t0\t0\t80\t0",
    "UPDATE_NODO\tN1\t500\t0\t10\t10",
    "UPDATE_NODO\tN2\t900\t0\t12\t8",
    "UPDATE_NODO\tN3\t500\t300\t10\t10",
    "UPDATE_NODO\tN4\t500\t600\t15\t6",
    "UPDATE_NODO\tN5\t800\t600\t11\t7.5",
    "UPDATE_TUBO\tT1\tE\tN1\t0.3048\t500\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT2\tN1\tN2\t0.3048\t400\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT3\tN1\tN3\t0.3048\t300\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT4\tN3\tN4\t0.3048\t300\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT5\tN4\tN5\t0.3048\t300\t0.1\t0\tABIERTO",
    "SET_PRESMIN_DISENO\t30",
    "SET_OPCIONES_AG\tSPARSE_SOLVER\t1234",
};
} // namespace

// La misma semilla con 1 y 3 procesos, y con el programa sin MPI: el mismo
// archivo de los mejores, el mismo diseño aplicado y el mismo registro.
TEST_F(RepartoMpiTest, DisenoAGIgualConUnoYTresProcesos)
{
    auto guion = kRedArbol;
    guion.insert(guion.end(),
                 {"DISENO_AG\t21\t8\t0.05\t100\tVERDADERO\tVERDADERO\t6", "REPORT_AG\tmejores.txt",
                  "REPORT\tdiam.txt\tTUBO\tDIAMETRO", "REPORT\tpres.txt\tNODO\tPRESION",
                  "DISENO_AG\t12\t3\t0.1\t50\tFALSO\tFALSO\t4", "REPORT_AG\tmejores2.txt"});
    ASSERT_EQ(Correr("uno", Mpirun(1), guion), 0) << Archivo("uno", "errores.txt");
    ASSERT_EQ(Correr("tres", Mpirun(3), guion), 0) << Archivo("tres", "errores.txt");
    ASSERT_EQ(Correr("solo", std::string("'") + VANTEO + "'", guion), 0)
        << Archivo("solo", "errores.txt");

    const std::string mejores = Archivo("uno", "mejores.txt");
    EXPECT_EQ(std::count(mejores.begin(), mejores.end(), '\n'), 10) << mejores;
    for (const char* nombre : {"mejores.txt", "diam.txt", "pres.txt", "mejores2.txt"})
    {
        EXPECT_EQ(Archivo("tres", nombre), Archivo("uno", nombre)) << nombre;
        EXPECT_EQ(Archivo("solo", nombre), Archivo("uno", nombre)) << nombre;
    }
    EXPECT_THAT(Registro("uno"), HasSubstr("Número de Simulaciones Hidráulicas = "));
    EXPECT_EQ(Registro("tres"), Registro("uno"));
    EXPECT_EQ(Registro("solo"), Registro("uno"));
}

// Tres escenarios de la red de bombeo (demandas por 0.7, 1.1 y 1.3): las series
// de cada escenario son las mismas con 1 y 3 procesos y sin MPI, y distintas
// entre escenarios.
TEST_F(RepartoMpiTest, CorrerEscenariosIgualConUnoYTresProcesos)
{
    RedEscenarios({"0.7", "1.1", "1.3"});

    std::vector<std::string> guion = {"OPEN\tescenarios.vnt", "SET_UNIDAD\tNODO\tPRESION\tM.C.A.",
                                      "CORRER_ESCENARIOS\t00:00\t12:00\t01:00"};
    for (const char* e : {"0", "1", "2", "3"})
    {
        guion.push_back(std::string("SET_ESCENARIO\t") + e);
        guion.push_back(std::string("REPORT_SERIE\tpres") + e + ".txt\tNODO\tPRESION");
        guion.push_back(std::string("REPORT_SERIE\tnivel") + e + ".txt\tTANQUE\tNIVEL");
    }
    ASSERT_EQ(Correr("uno", Mpirun(1), guion), 0) << Archivo("uno", "errores.txt");
    ASSERT_EQ(Correr("tres", Mpirun(3), guion), 0) << Archivo("tres", "errores.txt");
    ASSERT_EQ(Correr("solo", std::string("'") + VANTEO + "'", guion), 0)
        << Archivo("solo", "errores.txt");
    for (const char* e : {"0", "1", "2", "3"})
    {
        for (const std::string& nombre :
             {std::string("pres") + e + ".txt", "nivel" + std::string(e) + ".txt"})
        {
            const std::string uno = Archivo("uno", nombre);
            // Una fila por elemento con un valor por hora.
            EXPECT_GE(std::count(uno.begin(), uno.end(), '\t'), 13) << nombre;
            EXPECT_EQ(Archivo("tres", nombre), uno) << nombre;
            EXPECT_EQ(Archivo("solo", nombre), uno) << nombre;
        }
    }
    EXPECT_NE(Archivo("uno", "pres1.txt"), Archivo("uno", "pres3.txt"));
    EXPECT_NE(Archivo("uno", "nivel0.txt"), Archivo("uno", "nivel2.txt"));
    EXPECT_EQ(Registro("tres"), Registro("uno"));
}

// Un proceso de cálculo muere (SIGKILL) a mitad de un diseño genético largo:
// mpirun termina con un código distinto de 0 antes de un minuto, el rango 0
// dice qué tenía pendiente cada proceso y no queda ningún proceso del trabajo.
TEST_F(RepartoMpiTest, UnProcesoQueMuereTerminaElTrabajoConSuMensaje)
{
    auto guion = kRedArbol;
    guion.push_back("DISENO_AG\t60\t100000\t0.05\t100\tVERDADERO\tVERDADERO\t6");
    const fs::path dir = raiz / "muerte" / "run";
    fs::create_directories(dir);
    EscribirLineasTexto((dir / "guion.mcl").string(), guion);

    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);

    // Salga como salga la prueba, el trabajo no sigue corriendo.
    struct TRecoger
    {
        pid_t pid;
        bool recogido = false;

        ~TRecoger()
        {
            if (recogido)
            {
                return;
            }
            // mpirun termina a sus procesos al recibir SIGTERM.
            ::kill(-pid, SIGTERM);
            for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } recoger{hijo};

    if (hijo == 0)
    {
        ::setpgid(0, 0);
        const std::string orden = "cd '" + dir.string() + "' && " + Mpirun(3) + " red '"
                                  + (dir / "guion.mcl").string() + "' > salida.txt 2> errores.txt";
        ::execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // Los procesos del trabajo: los que tienen el guion de esta prueba en su
    // línea de órdenes; el rango, de su entorno.
    const std::string marca = (dir / "guion.mcl").string();
    const auto procesos = [&marca]()
    {
        std::vector<std::pair<pid_t, int>> v;
        for (const auto& e : fs::directory_iterator("/proc"))
        {
            const std::string nombre = e.path().filename().string();
            if (nombre.find_first_not_of("0123456789") != std::string::npos)
            {
                continue;
            }
            std::string linea = LeerBytes(e.path() / "cmdline");
            if (linea.find(marca) == std::string::npos
                || linea.find("vanteo_mpi") == std::string::npos || linea.rfind("sh", 0) == 0)
            {
                continue;
            }
            const std::string entorno = LeerBytes(e.path() / "environ");
            const std::size_t p = entorno.find("OMPI_COMM_WORLD_RANK=");
            if (p == std::string::npos)
            {
                continue;
            }
            v.emplace_back(static_cast<pid_t>(std::stol(nombre)),
                           std::atoi(entorno.c_str() + p + 21));
        }
        return v;
    };

    // Los tres rangos arrancan y el diseño está en marcha: se mata el rango 1.
    pid_t victima = -1;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (victima < 0 && std::chrono::steady_clock::now() < limite)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto v = procesos();
        if (v.size() == 3)
        {
            for (const auto& [pid, rango] : v)
            {
                if (rango == 1)
                {
                    victima = pid;
                }
            }
        }
    }
    ASSERT_GT(victima, 0) << "no arrancaron los tres procesos";
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_EQ(::kill(victima, SIGKILL), 0);

    int estado = 0;
    pid_t terminado = 0;
    const auto plazo = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((terminado = ::waitpid(hijo, &estado, WNOHANG)) == 0
           && std::chrono::steady_clock::now() < plazo)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(terminado, 0) << "mpirun no terminó en un minuto tras la muerte del rango 1";
    recoger.recogido = true;
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_NE(WEXITSTATUS(estado), 0);
    const std::string errores = LeerBytes(dir / "errores.txt");
    EXPECT_THAT(errores, HasSubstr("Vanteo: la corrida repartida se interrumpió porque un proceso "
                                   "terminó antes de entregar su parte"));
    EXPECT_THAT(errores, ::testing::ContainsRegex("rango 1: individuos [0-9]+ a [0-9]+ de la "
                                                  "generación [0-9]+"));
    EXPECT_THAT(errores, HasSubstr("rank 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(procesos().empty()) << "quedaron procesos del trabajo";
}

// El escenario 2 vacía el tanque: la orden falla con el escenario y el rango
// que lo corrió, el guion sigue y la red base queda con los resultados de los
// escenarios anteriores, como sin MPI.
TEST_F(RepartoMpiTest, UnEscenarioQueFallaDiceSuEscenarioYSuRango)
{
    RedEscenarios({"0.7", "50", "1.3"});
    const std::vector<std::string> guion = {"OPEN\tescenarios.vnt",
                                            "CORRER_ESCENARIOS\t00:00\t12:00\t01:00",
                                            "REPORT\tpres.txt\tNODO\tPRESION"};
    EXPECT_EQ(Correr("tres", Mpirun(3), guion), 1) << Archivo("tres", "errores.txt");
    EXPECT_EQ(Correr("solo", std::string("'") + VANTEO + "'", guion), 1);
    EXPECT_THAT(Registro("tres"),
                HasSubstr("*ERROR en <CORRER_ESCENARIOS\t00:00\t12:00\t01:00> -> "
                          "\"[TRepartoMpi.CorrerEscenarios]:\nFalló el escenario 2 en el proceso "
                          "de rango 2:\n[TControladora.CalcularDinamico]\nError a las 01:00 horas. "
                          "El tanque K1 se ha vaciado\"\n"));
    EXPECT_THAT(Registro("tres"), HasSubstr("\nREPORT\tpres.txt\tNODO\tPRESION\n"));
    EXPECT_EQ(Archivo("tres", "pres.txt"), Archivo("solo", "pres.txt"));
}
