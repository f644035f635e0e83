// Casos puntuales del intercambio .inp: valores escritos en las unidades del
// archivo, estado cerrado de ida y vuelta, secciones sin línea vacía y tipos de
// válvula que el modelo no tiene.
#include "Comun/ArchivoTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;

namespace
{
TIntercambioInp Intercambio()
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    return TIntercambioInp(TControlRed::GetInstance(), TControlVariable::GetInstance(),
                           TSimulacion::GetInstance());
}

TRed& Red()
{
    return TControlRed::GetInstance().GetRedActual();
}

std::string Archivo(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_casos_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

// Campos de la fila de una sección cuyo primer campo es id.
std::vector<std::string>
Fila(const std::vector<std::string>& lineas, const std::string& seccion, const std::string& id)
{
    bool dentro = false;
    for (const auto& l : lineas)
    {
        if (!l.empty() && l[0] == '[')
        {
            dentro = l == "[" + seccion + "]";
            continue;
        }
        if (dentro && l.rfind(id + "\t", 0) == 0)
        {
            std::vector<std::string> campos;
            std::size_t inicio = 0;
            for (std::size_t tab = l.find('\t'); tab != std::string::npos;
                 tab = l.find('\t', inicio))
            {
                campos.push_back(l.substr(inicio, tab - inicio));
                inicio = tab + 1;
            }
            campos.push_back(l.substr(inicio));
            return campos;
        }
    }
    return {};
}
} // namespace

// Demanda de 0.0015 m³/s escrita como 1.5 L/s, diámetro de 0.15 m como 150 mm,
// reductora de 98060 Pa con ajuste 10 m, tubo cerrado con "Closed"; al volver a
// importar, el tubo queda cerrado otra vez y la reductora con su presión.
TEST(CasosInpTest, ValoresEnUnidadesDelArchivoYEstadoCerrado)
{
    TControlRed& control = TControlRed::GetInstance();
    control.NuevaRed();
    // Unidades de partida: una importación anterior pudo dejar las de su archivo.
    TControlVariable::GetInstance().RestablecerUnidades();
    control.AddEmbalse("R", 0, 0, 0, 60);
    control.AddNodo("N1", 100, 0, 10, 0.0015);
    control.AddNodo("N2", 200, 0, 10, 0.001);
    control.AddNodo("N3", 300, 0, 10, 0.001);
    control.AddTubo("P1", "R", "N1", 0.15, 100, 0.0001, 0);
    control.AddTubo("P2", "N1", "N2", 0.15, 100, 0.0001, 0);
    control.AddTubo("P3", "N2", "N3", 0.15, 100, 0.0001, 0);
    control.AddTubo("P4", "N1", "N3", 0.1, 150, 0.0001, 0);
    control.SetEstadoTubo("P4", "CERRADO");
    Red().AddValvula("VRP", "P3");
    control.UpdateValvulaVRP("P3", 50, 10, 98060);

    const std::string archivo = Archivo("valores.inp");
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    Intercambio().ExportarINP(archivo);
    const auto lineas = LeerLineasTexto(archivo);
    const auto n1 = Fila(lineas, "JUNCTIONS", "N1");
    ASSERT_GE(n1.size(), 3u);
    EXPECT_EQ(n1[2], "1.5");
    const auto p1 = Fila(lineas, "PIPES", "P1");
    ASSERT_GE(p1.size(), 8u);
    EXPECT_EQ(p1[4], "150");
    EXPECT_THAT(Fila(lineas, "PIPES", "P4"), Contains("Closed"));
    const auto v = Fila(lineas, "VALVES", "P3");
    ASSERT_GE(v.size(), 6u);
    EXPECT_EQ(v[4], "PRV");
    EXPECT_EQ(v[5], "10");

    Intercambio().ImportarINP(archivo);
    std::filesystem::remove(archivo);
    EXPECT_FALSE(Red().GetTubo("P4")->GetEstado());
    // En SI en el modelo; en la unidad del archivo (m de agua) para el usuario.
    EXPECT_NEAR(Red().GetTubo("P3")->GetValorVariable("P_OBJETIVO"), 98060, 1e-6);
    EXPECT_NEAR(control.GetValorConvertido("VRP", "P_OBJETIVO", "P3"), 10, 1e-9);
}

// Una sección seguida de otra cabecera sin línea vacía termina allí (antes, la
// cabecera se leía como fila y la importación fallaba); una válvula PSV entra
// como sostenedora con su presión (m de agua con LPS), sale otra vez como PSV
// con el mismo ajuste, y un ajuste que no es un número se rechaza.
TEST(CasosInpTest, SeccionesSinLineaVaciaYValvulaSostenedora)
{
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    Intercambio().ImportarINP(std::string(DATOS_PRUEBA) + "/sin_linea_vacia.inp");
    EXPECT_EQ(Red().GetCountNodos(), 2);
    EXPECT_EQ(Red().GetCountFuentes(), 1);
    EXPECT_EQ(Red().GetCountValvulas(), 1);
    const TTubo* v1 = Red().GetTubo("V1");
    ASSERT_NE(v1, nullptr);
    ASSERT_NE(v1->ComoValvula(), nullptr);
    EXPECT_EQ(v1->ComoValvula()->GetTipo(), "VSP");
    EXPECT_NEAR(v1->GetValorVariable("P_OBJETIVO"), 20 * 9806.0, 1e-6);
    EXPECT_NEAR(v1->ComoValvula()->GetCota(), 10.0, 1e-12); // la del nudo inicial
    for (const auto& a : avisos.Mensajes())
    {
        EXPECT_THAT(a.texto, Not(HasSubstr("se importa como tubo")));
    }
    // La importación elige las unidades del archivo: 1.5 L/s son 0.0015 m³/s.
    EXPECT_NEAR(Red().GetNodo("N1")->GetDemandaBase(), 0.0015, 1e-12);
    EXPECT_EQ(TControlVariable::GetInstance().GetUnidad("NODO", "DEMANDA_BASE"), "Lps");

    const std::string archivo = Archivo("psv.inp");
    Intercambio().ExportarINP(archivo);
    const auto v = Fila(LeerLineasTexto(archivo), "VALVES", "V1");
    ASSERT_GE(v.size(), 6u);
    EXPECT_EQ(v[4], "PSV");
    EXPECT_EQ(v[5], "20");
    Intercambio().ImportarINP(archivo);
    std::filesystem::remove(archivo);
    EXPECT_NEAR(Red().GetTubo("V1")->GetValorVariable("P_OBJETIVO"), 20 * 9806.0, 1e-6);

    EscribirLineasTexto(archivo, {"[JUNCTIONS]", "N1\t10\t1", "N2\t10\t1", "", "[RESERVOIRS]",
                                  "R1\t60", "", "[PIPES]", "P1\tR1\tN1\t100\t150\t0.1\t0\tOpen", "",
                                  "[VALVES]", "V1\tN1\tN2\t100\tPSV\tveinte\t0", "", "[OPTIONS]",
                                  "Units\tLPS", "", "[END]"});
    EXPECT_THAT([&] { Intercambio().ImportarINP(archivo); },
                ThrowsMessage<std::exception>(
                    AllOf(HasSubstr("No se pudo importar la tabla [VALVES] Id : V1"),
                          HasSubstr("'veinte' no es un valor numérico válido"))));
    std::filesystem::remove(archivo);
}

// Dos bombas y una válvula de propósito general: curvas 1 y 2 (tres puntos) para
// las bombas y 3 (seis puntos) para la válvula, en el orden de escritura.
TEST(CasosInpTest, NumeracionDeCurvasDeBombasYValvulaGeneral)
{
    TControlRed& control = TControlRed::GetInstance();
    control.NuevaRed();
    control.AddEmbalse("R", 0, 0, 0, 20);
    for (const char* n : {"N1", "N2", "N3", "N4"})
    {
        control.AddNodo(n, 0, 0, 0, 0.001);
    }
    control.AddTubo("B1", "R", "N1", 0.3, 10, 0.0001, 0);
    control.AddTubo("B2", "N1", "N2", 0.3, 10, 0.0001, 0);
    control.AddTubo("G1", "N2", "N3", 0.3, 10, 0.0001, 0);
    control.AddTubo("P1", "N3", "N4", 0.3, 10, 0.0001, 0);
    control.AddBomba("B1", TPuntosBomba{40, 35, 25, 0, 0.05, 0.1});
    control.AddBomba("B2", TPuntosBomba{30, 25, 15, 0, 0.05, 0.1});
    Red().AddValvula("VPG", "G1");
    control.UpdateValvulaVPG("G1", 5, 0, 100, 10, 1);

    const std::string archivo = Archivo("curvas.inp");
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    Intercambio().ExportarINP(archivo);
    const auto lineas = LeerLineasTexto(archivo);
    std::filesystem::remove(archivo);
    std::map<std::string, int> puntos;
    bool dentro = false;
    for (const auto& l : lineas)
    {
        if (!l.empty() && l[0] == '[')
        {
            dentro = l == "[CURVES]";
        }
        else if (dentro && !l.empty() && l[0] != ';')
        {
            ++puntos[l.substr(0, l.find('\t'))];
        }
    }
    EXPECT_EQ(puntos, (std::map<std::string, int>{{"1", 3}, {"2", 3}, {"3", 6}}));
    EXPECT_THAT(Fila(lineas, "PUMPS", "B1"), Contains("HEAD 1"));
    EXPECT_THAT(Fila(lineas, "PUMPS", "B2"), Contains("HEAD 2"));
    EXPECT_THAT(Fila(lineas, "VALVES", "G1"), Contains("3"));
}

// "Units GPM" elige pulgadas para los diámetros y galones por minuto para las
// demandas antes de leer ningún elemento.
TEST(CasosInpTest, UnidadesGPM)
{
    const std::string archivo = Archivo("gpm.inp");
    EscribirLineasTexto(archivo, {"[JUNCTIONS]", "N1\t10\t100", "", "[RESERVOIRS]", "R1\t200", "",
                                  "[PIPES]", "P1\tR1\tN1\t1000\t12\t0.01\t0\tOpen", "", "[OPTIONS]",
                                  "Units\tGPM", "Headloss\tD-W", "", "[END]"});
    Intercambio().ImportarINP(archivo);
    std::filesystem::remove(archivo);
    const TControlVariable& v = TControlVariable::GetInstance();
    EXPECT_EQ(v.GetUnidad("TUBO", "DIAMETRO"), "Pulgadas");
    EXPECT_EQ(v.GetUnidad("NODO", "DEMANDA_BASE"), "Galones/min");
    EXPECT_NEAR(Red().GetTubo("P1")->GetDiametro(), 12 * 0.0254, 1e-9);
    // Con el factor de la tabla de unidades (3.785 L por galón).
    EXPECT_NEAR(Red().GetNodo("N1")->GetDemandaBase(), 100 * 3.785e-3 / 60, 1e-12);
}

// Un rótulo de varias palabras entre comillas conserva todas sus palabras, y
// "CFS" elige pies cúbicos por segundo para los caudales.
TEST(CasosInpTest, RotuloDeVariasPalabrasYUnidadesCFS)
{
    const std::string archivo = Archivo("cfs.inp");
    EscribirLineasTexto(archivo, {"[JUNCTIONS]", "N1\t10\t1", "", "[RESERVOIRS]", "R1\t200", "",
                                  "[PIPES]", "P1\tR1\tN1\t1000\t12\t0.01\t0\tOpen", "", "[LABELS]",
                                  "100\t200\t\"Planta de bombeo norte\"", "", "[OPTIONS]",
                                  "Units\tCFS", "Headloss\tD-W", "", "[END]"});
    Intercambio().ImportarINP(archivo);
    std::filesystem::remove(archivo);
    EXPECT_EQ(TControlVariable::GetInstance().GetUnidad("NODO", "DEMANDA_BASE"), "Pies^3/s");
    ASSERT_EQ(Red().GetListaMarcas().Count(), 1);
    EXPECT_EQ(Como<TMarca>(Red().GetListaMarcas().En(1))->GetTexto(), "Planta de bombeo norte");
}

// La exportación escribe un emisor por nudo, también con coeficiente 0: al
// importar sólo se avisa cuando alguna fila pierde algo (coeficiente distinto de 0).
TEST(CasosInpTest, AvisoDeEmisoresSoloConCoeficienteDistintoDeCero)
{
    struct TCaso
    {
        const char* fila;
        const char* aviso; // nulo: ningún aviso de [EMITTERS]
    };

    const TCaso casos[] = {{"N2\t0\t;", nullptr},
                           {"N2\t0.5\t;", "[EMITTERS] del archivo no se importa (1 filas con "
                                          "coeficiente distinto de 0)"}};
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.fila);
        const std::string archivo = Archivo("emisores.inp");
        EscribirLineasTexto(archivo, {"[JUNCTIONS]",
                                      "N1\t10\t1",
                                      "N2\t10\t1",
                                      "",
                                      "[RESERVOIRS]",
                                      "R1\t60",
                                      "",
                                      "[PIPES]",
                                      "P1\tR1\tN1\t100\t150\t0.1\t0\tOpen",
                                      "P2\tN1\tN2\t100\t150\t0.1\t0\tOpen",
                                      "",
                                      "[EMITTERS]",
                                      "N1\t0\t;",
                                      c.fila,
                                      "",
                                      "[OPTIONS]",
                                      "Units\tLPS",
                                      "Headloss\tD-W",
                                      "",
                                      "[END]"});
        TNotificadorRegistro avisos;
        const TNotificadorTemporal guarda(avisos);
        Intercambio().ImportarINP(archivo);
        std::filesystem::remove(archivo);
        std::vector<std::string> textos;
        for (const auto& m : avisos.Mensajes())
        {
            textos.push_back(m.texto);
        }
        if (c.aviso != nullptr)
        {
            EXPECT_THAT(textos, Contains(HasSubstr(c.aviso)));
        }
        else
        {
            EXPECT_THAT(textos, Not(Contains(HasSubstr("[EMITTERS]"))));
        }
    }
}
