// Fórmula de pérdidas, coeficiente de Hazen–Williams de cada tubo y fluido de un
// archivo .inp importado por la fachada, y su ida y vuelta por el archivo de red.
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
std::string Archivo(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_formula_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

// Dos tubos en serie desde un embalse; las opciones dadas van en [OPTIONS].
std::string EscribirInp(const std::string& nombre,
                        const std::string& c1,
                        const std::string& c2,
                        const std::vector<std::string>& opciones)
{
    std::vector<std::string> l = {"[JUNCTIONS]",
                                  "J1\t10\t5",
                                  "J2\t12\t4",
                                  "[RESERVOIRS]",
                                  "R\t60",
                                  "[PIPES]",
                                  "P1\tR\tJ1\t500\t200\t" + c1 + "\t0\tOpen",
                                  "P2\tJ1\tJ2\t400\t150\t" + c2 + "\t0\tOpen",
                                  "[OPTIONS]"};
    l.insert(l.end(), opciones.begin(), opciones.end());
    l.push_back("[END]");
    const std::string archivo = Archivo(nombre);
    EscribirLineasTexto(archivo, l);
    return archivo;
}

// Valor de una opción escrita en [OPTIONS] ("" si no está).
std::string OpcionEscrita(const std::vector<std::string>& lineas, const std::string& clave)
{
    for (const std::string& l : lineas)
    {
        if (l.starts_with(clave + "\t"))
        {
            return l.substr(clave.size() + 1);
        }
    }
    return {};
}

// Campo de la fila de [PIPES] del tubo id.
std::string CampoTubo(const std::vector<std::string>& lineas, const std::string& id, int campo)
{
    bool dentro = false;
    for (const std::string& l : lineas)
    {
        if (l.starts_with("["))
        {
            dentro = l == "[PIPES]";
        }
        else if (dentro && l.starts_with(id + "\t"))
        {
            std::size_t inicio = 0;
            for (int i = 0; i < campo; ++i)
            {
                inicio = l.find('\t', inicio) + 1;
            }
            return l.substr(inicio, l.find('\t', inicio) - inicio);
        }
    }
    return {};
}

class FormulaYFluidoInpTest : public ::testing::Test
{
public:
    FormulaYFluidoInpTest() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }

    // Las pruebas que siguen en el proceso encuentran el agua y la ecuación de partida.
    ~FormulaYFluidoInpTest() override
    {
        h.SetTemperatura(temperatura);
        h.SetDensidadRelativa(1.0);
        c.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    TRed& Red() { return c.GetControlRed().GetRedActual(); }

    TControladora& c = TControladora::GetInstance();
    THidraulica& h = THidraulica::Instance();
    double temperatura = h.GetTemperatura();
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
};
} // namespace

// Cada fórmula de pérdidas fija la ecuación y el sentido de la columna de
// rugosidad; cada forma de la viscosidad, la del fluido (m²/s).
TEST_F(FormulaYFluidoInpTest, FormulaDePerdidasYFluidoDelArchivo)
{
    const struct
    {
        const char* nombre;
        std::vector<std::string> opciones;
        const char* ecuacion;
        double c1, c2;     // coeficiente de Hazen–Williams de P1 y P2
        double rugosidad1; // m (0.1 mm si el archivo no la da)
        double viscosidad; // m²/s
        double densidad;
        const char* aviso; // "" si ninguno
    } casos[] = {
        {"H-W, viscosidad relativa",
         {"Units\tLPS", "Headloss\tH-W", "Viscosity\t1.0"},
         "HAZEN-WILLIAMS",
         100,
         140,
         1e-4,
         1.0e-6,
         1.0,
         ""},
        {"sin fórmula ni fluido (los del formato)",
         {"Units\tLPS"},
         "HAZEN-WILLIAMS",
         100,
         140,
         1e-4,
         1.0e-6,
         1.0,
         ""},
        {"D-W, viscosidad absoluta en m²/s",
         {"Units\tLPS", "Headloss\tD-W", "Viscosity\t1.3e-6", "Specific Gravity\t0.998"},
         "DARCY-WEISSBACH",
         130,
         130,
         1e-4,
         1.3e-6,
         0.998,
         ""},
        {"D-W, viscosidad relativa 0.5, unidades de EE. UU.",
         {"Units\tGPM", "Headloss\tD-W", "Viscosity\t0.5"},
         "DARCY-WEISSBACH",
         130,
         130,
         0.1 * 0.3048e-3,
         0.5e-6,
         1.0,
         ""},
        {"H-W, viscosidad absoluta en pies²/s",
         {"Units\tGPM", "Headloss\tH-W", "Viscosity\t1.1e-005"},
         "HAZEN-WILLIAMS",
         100,
         140,
         1e-4,
         1.1e-5 * 0.3048 * 0.3048,
         1.0,
         ""},
        {"C-M",
         {"Units\tLPS", "Headloss\tC-M"},
         "HAZEN-WILLIAMS",
         130,
         130,
         1e-4,
         1.0e-6,
         1.0,
         "El archivo usa la fórmula de pérdidas C-M, que el programa no tiene: se calcula con "
         "Hazen-Williams y C = 130 en todos los tubos"},
    };

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        avisos.Limpiar();
        // La columna de rugosidad: C con H-W (100 y 140), mm o milipies con D-W
        // (0.1 y 0.2); con C-M no se usa.
        const bool dw = std::string(caso.ecuacion) == "DARCY-WEISSBACH";
        const std::string archivo =
            EscribirInp("formula.inp", dw ? "0.1" : "100", dw ? "0.2" : "140", caso.opciones);
        c.ImportarINP(archivo);
        std::filesystem::remove(archivo);
        EXPECT_EQ(h.GetEcuacionActual().GetID(), caso.ecuacion);
        EXPECT_EQ(Red().GetTubo("P1")->GetCoeficienteHW(), caso.c1);
        EXPECT_EQ(Red().GetTubo("P2")->GetCoeficienteHW(), caso.c2);
        EXPECT_NEAR(Red().GetTubo("P1")->GetRugosidad(), caso.rugosidad1, 1e-15);
        EXPECT_NEAR(h.GetViscosidad(), caso.viscosidad, 1e-18);
        EXPECT_EQ(h.GetDensidadRelativa(), caso.densidad);
        std::vector<std::string> textos;
        for (const auto& m : avisos.Mensajes())
        {
            textos.push_back(m.texto);
        }
        if (*caso.aviso != '\0')
        {
            EXPECT_THAT(textos, Contains(HasSubstr(caso.aviso)));
        }
        // Ningún aviso dice ya que C se lee como rugosidad absoluta.
        EXPECT_THAT(textos, Not(Contains(HasSubstr("rugosidad absoluta"))));
    }
}

// Un coeficiente fuera de (0, 300] o una viscosidad no positiva se rechazan
// nombrando la tabla y el elemento.
TEST_F(FormulaYFluidoInpTest, ValoresFueraDeRangoSeRechazan)
{
    const struct
    {
        const char* c2;
        std::vector<std::string> opciones;
        std::vector<std::string> mensaje;
    } casos[] = {
        {"0",
         {"Headloss\tH-W"},
         {"[PIPES] Id : P2",
          "El coeficiente de Hazen-Williams del tubo P2 debe ser mayor que 0 y no mayor que 300 "
          "(C = 0)"}},
        {"350", {"Headloss\tH-W"}, {"[PIPES] Id : P2", "(C = 350)"}},
        {"-20", {}, {"[PIPES] Id : P2", "(C = -20)"}},
        {"120",
         {"Headloss\tD-W", "Viscosity\t0"},
         {"[OPTIONS]", "La opción Viscosity debe ser un número mayor que 0: 0"}},
        {"120",
         {"Specific Gravity\tnada"},
         {"[OPTIONS]", "La opción Specific Gravity debe ser un número mayor que 0: nada"}},
    };

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.c2);
        std::vector<std::string> opciones = {"Units\tLPS"};
        opciones.insert(opciones.end(), caso.opciones.begin(), caso.opciones.end());
        const std::string archivo = EscribirInp("malo.inp", "100", caso.c2, opciones);
        EXPECT_THAT([&] { c.ImportarINP(archivo); },
                    ::testing::ThrowsMessage<TExcepcion>(
                        AllOf(HasSubstr(caso.mensaje[0]), HasSubstr(caso.mensaje[1]))));
        std::filesystem::remove(archivo);
    }
}

// .inp → .vnt → .inp conserva el C de cada tubo, la fórmula y el fluido, y el
// cálculo da las mismas cargas en los tres pasos.
TEST_F(FormulaYFluidoInpTest, IdaYVueltaPorElArchivoDeRed)
{
    const std::string inp =
        EscribirInp("ida.inp", "100", "140",
                    {"Units\tLPS", "Headloss\tH-W", "Viscosity\t0.9", "Specific Gravity\t0.998"});
    c.ImportarINP(inp);
    std::filesystem::remove(inp);
    c.CalcularEstatico();
    const double j2 = Red().GetNodo("J2")->GetLGH();

    const std::string vnt = Archivo("ida.vnt");
    c.SaveToTextFile(vnt);
    // Otro fluido y otra red en medio: el archivo de red trae los suyos.
    h.SetTemperatura(30);
    h.SetDensidadRelativa(1.0);
    c.NuevaRed();
    c.LoadFromTextFile(vnt);
    std::filesystem::remove(vnt);
    EXPECT_EQ(Red().GetTubo("P1")->GetCoeficienteHW(), 100.0);
    EXPECT_EQ(Red().GetTubo("P2")->GetCoeficienteHW(), 140.0);
    EXPECT_DOUBLE_EQ(h.GetViscosidad(), 0.9e-6);
    EXPECT_EQ(h.GetDensidadRelativa(), 0.998);
    c.CalcularEstatico();
    EXPECT_EQ(Red().GetNodo("J2")->GetLGH(), j2);

    const std::string vuelta = Archivo("vuelta.inp");
    c.ExportarINP(vuelta);
    const auto lineas = LeerLineasTexto(vuelta);
    EXPECT_EQ(OpcionEscrita(lineas, "HeadLoss"), "H-W");
    EXPECT_EQ(CampoTubo(lineas, "P1", 5), "100");
    EXPECT_EQ(CampoTubo(lineas, "P2", 5), "140");
    EXPECT_EQ(OpcionEscrita(lineas, "Specific Gravity"), "0.998");
    h.SetTemperatura(30);
    c.ImportarINP(vuelta);
    std::filesystem::remove(vuelta);
    EXPECT_DOUBLE_EQ(h.GetViscosidad(), 0.9e-6);
    EXPECT_EQ(h.GetDensidadRelativa(), 0.998);
    EXPECT_EQ(Red().GetTubo("P2")->GetCoeficienteHW(), 140.0);
    c.CalcularEstatico();
    EXPECT_NEAR(Red().GetNodo("J2")->GetLGH(), j2, 1e-9);
}
