// Bombas de potencia constante ("POWER" en [PUMPS]) de un archivo .inp: importación
// en unidades métricas y de pies, ida y vuelta por el archivo de red y por el
// .inp, cálculo con el calculador propio y con "EPANET", y potencias rechazadas.
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
constexpr double kVatiosPorHP = 745.699872;

std::string Archivo(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_potencia_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

// R (10) -> bomba PU -> J (demanda) -> P -> K (40), en las unidades dadas.
std::string
EscribirInp(const std::string& nombre, const std::string& unidades, const std::string& parametros)
{
    const bool pies = unidades == "GPM";
    const std::vector<std::string> l = {"[JUNCTIONS]",
                                        pies ? "J\t0\t15.85" : "J\t0\t1",
                                        "",
                                        "[RESERVOIRS]",
                                        pies ? "R\t32.8084" : "R\t10",
                                        pies ? "K\t131.2336" : "K\t40",
                                        "",
                                        "[PIPES]",
                                        pies ? "P\tJ\tK\t1640.42\t11.811\t0.3937\t0\tOpen"
                                             : "P\tJ\tK\t500\t300\t0.1\t0\tOpen",
                                        "",
                                        "[PUMPS]",
                                        "PU\tR\tJ\t" + parametros,
                                        "",
                                        "[OPTIONS]",
                                        "Units\t" + unidades,
                                        "Headloss\tD-W",
                                        "",
                                        "[END]"};
    const std::string archivo = Archivo(nombre);
    EscribirLineasTexto(archivo, l);
    return archivo;
}

// Parámetros de la fila de la bomba id en [PUMPS] ("" si no está).
std::string ParametrosBomba(const std::vector<std::string>& lineas, const std::string& id)
{
    bool dentro = false;
    for (const std::string& l : lineas)
    {
        if (l.starts_with("["))
        {
            dentro = l == "[PUMPS]";
        }
        else if (dentro && l.starts_with(id + "\t"))
        {
            std::size_t inicio = 0;
            for (int i = 0; i < 3; ++i)
            {
                inicio = l.find('\t', inicio) + 1;
            }
            return l.substr(inicio, l.find('\t', inicio) - inicio);
        }
    }
    return {};
}

class BombaPotenciaInpTest : public ::testing::Test
{
public:
    BombaPotenciaInpTest()
    {
        setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
        c.SetCalculadorHidraulico("SPARSE_SOLVER");
    }

    ~BombaPotenciaInpTest() override
    {
        c.SetCalculadorHidraulico("SPARSE_SOLVER");
        c.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    TRed& Red() { return c.GetControlRed().GetRedActual(); }

    const TBomba& Bomba() { return *Red().GetTubo("PU")->ComoBomba(); }

    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
};
} // namespace

// "POWER" es kW en un archivo métrico y HP en uno de pies; .inp → .vnt → .inp
// conserva la potencia y el cálculo da la misma carga en los tres pasos, también
// con el calculador "EPANET", que recibe la red por el .inp.
TEST_F(BombaPotenciaInpTest, PotenciaEnUnidadesDelArchivoIdaYVuelta)
{
    const struct
    {
        const char* unidades;
        double vatios;
    } casos[] = {{"LPS", 30000.0}, {"GPM", 30.0 * kVatiosPorHP}};

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.unidades);
        const std::string inp = EscribirInp("ida.inp", caso.unidades, "POWER\t30");
        c.ImportarINP(inp);
        std::filesystem::remove(inp);
        for (const auto& m : avisos.Mensajes())
        {
            EXPECT_THAT(m.texto, Not(HasSubstr("PU")));
        }
        ASSERT_NE(Red().GetTubo("PU")->ComoBomba(), nullptr);
        EXPECT_NEAR(Bomba().GetPotencia(), caso.vatios, 1e-9 * caso.vatios);
        c.CalcularEstatico();
        const double j = Red().GetNodo("J")->GetLGH();
        EXPECT_GT(j, 40.0);
        EXPECT_GT(Bomba().GetCaudal(), 0.0);

        const std::string vnt = Archivo("ida.vnt");
        c.SaveToTextFile(vnt);
        c.NuevaRed();
        c.LoadFromTextFile(vnt);
        std::filesystem::remove(vnt);
        EXPECT_NEAR(Bomba().GetPotencia(), caso.vatios, 1e-9 * caso.vatios);
        c.CalcularEstatico();
        EXPECT_NEAR(Red().GetNodo("J")->GetLGH(), j, 1e-9);

        const std::string vuelta = Archivo("vuelta.inp");
        c.ExportarINP(vuelta);
        const auto lineas = LeerLineasTexto(vuelta);
        EXPECT_THAT(ParametrosBomba(lineas, "PU"), HasSubstr("POWER "));
        c.ImportarINP(vuelta);
        std::filesystem::remove(vuelta);
        EXPECT_NEAR(Bomba().GetPotencia(), caso.vatios, 1e-9 * caso.vatios);
        c.CalcularEstatico();
        EXPECT_NEAR(Red().GetNodo("J")->GetLGH(), j, 1e-6);

        c.SetCalculadorHidraulico("EPANET");
        c.CalcularEstatico();
        EXPECT_NEAR(Red().GetNodo("J")->GetLGH(), j, 1e-4);
        c.SetCalculadorHidraulico("SPARSE_SOLVER");
    }
}

// Una potencia que no es un número positivo se rechaza al importar y al editar
// la bomba, sin cambiarla.
TEST_F(BombaPotenciaInpTest, PotenciasNoValidasSeRechazan)
{
    for (const char* potencia : {"-5", "0", "nan", "mucha"})
    {
        SCOPED_TRACE(potencia);
        const std::string inp = EscribirInp("mala.inp", "LPS", std::string("POWER\t") + potencia);
        EXPECT_THAT([&] { c.ImportarINP(inp); },
                    ::testing::ThrowsMessage<TExcepcion>(
                        AllOf(HasSubstr("[PUMPS] Id : PU"),
                              HasSubstr("La potencia de la bomba PU debe ser un número mayor "
                                        "que 0: "
                                        + std::string(potencia)))));
        std::filesystem::remove(inp);
    }

    const std::string inp = EscribirInp("buena.inp", "LPS", "POWER\t30");
    c.ImportarINP(inp);
    std::filesystem::remove(inp);
    TPuntosBomba puntos;
    for (const double p : {-1.0, std::nan("")})
    {
        puntos.potencia = p;
        EXPECT_THAT([&] { c.GetControlRed().UpDateBomba("PU", puntos); },
                    ::testing::ThrowsMessage<TExcepcion>(
                        HasSubstr("La potencia de la bomba PU debe ser un número mayor o igual "
                                  "que 0")));
        EXPECT_EQ(Bomba().GetPotencia(), 30000.0);
        EXPECT_THAT([&] { Red().GetTubo("PU")->SetValorVariable("POTENCIA", p); },
                    ::testing::ThrowsMessage<TExcepcion>(HasSubstr("[TBomba.SetPotencia]")));
        EXPECT_EQ(Bomba().GetPotencia(), 30000.0);
    }
    // En la unidad del usuario (la del archivo, kW).
    puntos.potencia = 12.5;
    c.GetControlRed().UpDateBomba("PU", puntos);
    EXPECT_EQ(Bomba().GetPotencia(), 12500.0);
}
