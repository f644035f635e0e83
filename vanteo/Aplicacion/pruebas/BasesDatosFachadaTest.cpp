// La fachada con las bases de datos: cada red pública se importa, se guarda en
// cada base de datos, se abre de nuevo y se guarda como .vnt; las plantillas se
// hacen en una carpeta temporal que pasa a ser la carpeta de inicio.
#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace
{
std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Los .inp de las redes públicas; sin ellas, un solo caso que se salta con aviso.
std::vector<std::string> RedesPublicas()
{
    if (!HayRedesPublicas())
    {
        return {"sin_redes_publicas"};
    }
    std::vector<std::string> redes;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(CarpetaRedesPublicas(), ec))
    {
        if (e.path().extension() == ".inp")
        {
            redes.push_back(e.path().filename().string());
        }
    }
    std::sort(redes.begin(), redes.end());
    return redes;
}

class BasesDatosFachada : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(nombre.begin(), nombre.end(), '/', '_');
        dir = fs::temp_directory_path()
              / ("vanteo_fachada_bd_" + std::to_string(::getpid()) + "_" + nombre);
        fs::remove_all(dir);
        fs::create_directories(dir / "inicio");
        // La importación lee los patrones con la biblioteca de cálculo propia.
        setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
        previo = c.GetDirectorioInicio();
        c.SetDirectorioInicio((dir / "inicio").string());
        c.NuevaRed();
        c.SetCalculadorHidraulico("SPARSE_SOLVER");
        c.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    void TearDown() override
    {
        c.SetDirectorioInicio(previo);
        c.NuevaRed();
        fs::remove_all(dir);
    }

    void CrearPlantillas() const
    {
        TAccessConcreteDB::CrearBaseDeDatos((dir / "inicio" / "VanteoAcD.dll").string());
        TInterBaseConcreteDB::CrearBaseDeDatos((dir / "inicio" / "VanteoIbD.dll").string());
    }

    std::string Ruta(const std::string& nombre) const { return (dir / nombre).string(); }

    // Cargas permanentes por nudo, o el mensaje del cálculo si falla.
    std::map<std::string, double> Cargas(std::string& fallo)
    {
        std::map<std::string, double> cargas;
        try
        {
            c.CalcularEstatico();
        }
        catch (const std::exception& e)
        {
            fallo = MensajeDe(e);
            return cargas;
        }
        const TRed& r = c.GetControlRed().GetRedActual();
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            cargas[r.GetNodo(i)->GetID()] = r.GetNodo(i)->GetLGH();
        }
        return cargas;
    }

    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    fs::path dir;
    std::string previo;
};

class RedesPorBasesDeDatos : public BasesDatosFachada,
                             public ::testing::WithParamInterface<std::string>
{
};

// Un tipo de base de datos por sus operaciones de la fachada (usuario y clave
// cualesquiera: no se usan).
struct TTipo
{
    const char* nombre;
    void (*salvar)(TControladora&, const std::string&);
    void (*abrir)(TControladora&, const std::string&);
};

const TTipo kTipos[] = {
    {"Access",
     [](TControladora& f, const std::string& a) { f.SalvarAccess(a, "usuario", "clave"); },
     [](TControladora& f, const std::string& a)
     {
         f.AbrirAccess(a, "usuario", "clave");
     }},
    {"InterBase",
     [](TControladora& f, const std::string& a) { f.SalvarInterBase(a, "usuario", "clave"); },
     [](TControladora& f, const std::string& a)
     {
         f.AbrirInterBase(a, "usuario", "clave");
     }}};
} // namespace

// El .vnt de lo abierto de la base es idéntico byte a byte al guardado tras la
// importación (lo que también prueba el orden de las filas), y las cargas
// permanentes son las mismas que las de la red abierta de ese .vnt.
TEST_P(RedesPorBasesDeDatos, MismoArchivoYMismasCargas)
{
    SALTAR_SIN_REDES_PUBLICAS();
    CrearPlantillas();
    c.ImportarINP(CarpetaRedesPublicas() + "/" + GetParam());
    const std::string directo = Ruta("directo.vnt");
    c.SaveToTextFile(directo);
    c.LoadFromTextFile(directo);
    std::string falloTexto;
    const auto cargas = Cargas(falloTexto);
    for (const TTipo& tipo : kTipos)
    {
        SCOPED_TRACE(tipo.nombre);
        const std::string base = Ruta(std::string("red_") + tipo.nombre);
        tipo.salvar(c, base);
        c.NuevaRed();
        tipo.abrir(c, base);
        EXPECT_TRUE(c.GetArchivoActual().empty());
        const std::string vuelta = Ruta(std::string("vuelta_") + tipo.nombre + ".vnt");
        c.SaveToTextFile(vuelta);
        EXPECT_TRUE(Leer(vuelta) == Leer(directo)) << GetParam();
        std::string fallo;
        EXPECT_EQ(Cargas(fallo), cargas);
        EXPECT_EQ(fallo, falloTexto);
    }
}

INSTANTIATE_TEST_SUITE_P(Redes,
                         RedesPorBasesDeDatos,
                         ::testing::ValuesIn(RedesPublicas()),
                         [](const ::testing::TestParamInfo<std::string>& caso)
                         {
                             std::string n = fs::path(caso.param).stem().string();
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// Sin plantilla en la carpeta de inicio ni junto al ejecutable, guardar en un
// archivo nuevo da el mensaje de la plantilla y no deja archivo; con ella en la
// carpeta de inicio, la ruta es la suya. Una apertura fallida deja la red en uso.
TEST_F(BasesDatosFachada, PlantillaQueFaltaYAperturaFallida)
{
    c.AddEmbalse("R", 0, 0, 0, 100);
    c.AddNodo("A", 1, 0, 0, 0);
    const std::string acceso = (dir / "inicio" / "VanteoAcD.dll").string();
    EXPECT_EQ(c.RutaPlantilla("VanteoAcD.dll"), acceso);
    const std::string nueva = Ruta("nueva.db");
    for (const TTipo& tipo : kTipos)
    {
        const std::string etiqueta = std::string("[TControladora.Salvar") + tipo.nombre + "]\n";
        const std::string plantilla =
            (dir / "inicio"
             / (tipo.nombre == std::string("Access") ? "VanteoAcD.dll" : "VanteoIbD.dll"))
                .string();
        try
        {
            tipo.salvar(c, nueva);
            ADD_FAILURE() << etiqueta;
        }
        catch (const std::exception& e)
        {
            EXPECT_THAT(MensajeDe(e), HasSubstr(etiqueta));
            EXPECT_THAT(MensajeDe(e), HasSubstr("EL Archivo " + plantilla
                                                + "\nNO EXISTE\nNO ES POSIBLE CREARLO."));
        }
        EXPECT_FALSE(fs::exists(nueva));
    }
    CrearPlantillas();
    EXPECT_EQ(c.RutaPlantilla("VanteoAcD.dll"), acceso);
    c.SaveToTextFile(Ruta("red.vnt"));
    EXPECT_THROW(c.AbrirAccess(Ruta("no_existe.db"), "", ""), TExcepcion);
    EXPECT_EQ(c.GetControlRed().GetRedActual().GetCountNodos(), 1); // la red sigue en uso
    EXPECT_TRUE(c.GetArchivoActual().empty());
}
