// Estado de partida de una red importada: [STATUS] y los [CONTROLS] que actúan
// en el instante 0 (todos quedan además en los controles de la red), y su
// vuelta por un .inp exportado.
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
std::string Archivo(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_estado_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}
} // namespace

TEST(EstadoInicialInpTest, EstadosYControlesDelInstanteCero)
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    const std::string archivo = Archivo("estado.inp");
    EscribirLineasTexto(
        archivo, {"[JUNCTIONS]", "J1\t10\t1", "J2\t10\t1", "J3\t10\t1", "[RESERVOIRS]", "R\t40",
                  "[TANKS]", "T\t10\t3\t0\t6\t10", "[PIPES]", "P1\tR\tJ1\t100\t200\t120\t0\tOpen",
                  "P2\tJ2\tT\t100\t200\t120\t0\tOpen", "P3\tJ3\tT\t100\t200\t120\t0\tOpen",
                  "P4\tJ1\tJ3\t100\t200\t120\t0\tOpen", "P5\tJ1\tJ3\t100\t200\t120\t0\tOpen",
                  "[PUMPS]", "B1\tJ1\tJ2\tHEAD 1", "[VALVES]", "V1\tJ2\tJ3\t200\tPRV\t30\t0",
                  "[CURVES]", "1\t10\t40", "[STATUS]",
                  // P5 cerrado (lo abre un control), B1 cerrada (la abre otro), V1 con
                  // estado fijo abierto (un control le da después un ajuste).
                  "P5\tClosed", "B1\tClosed", "V1\tOpen", "[CONTROLS]",
                  "LINK B1 OPEN AT TIME 0",              // actúa
                  "LINK P5 OPEN IF NODE T BELOW 4",      // nivel inicial 3: actúa
                  "LINK P4 CLOSED IF NODE T ABOVE 5",    // no actúa en el instante 0
                  "LINK V1 25 AT TIME 0:00",             // ajuste de la reductora: actúa
                  "LINK P2 CLOSED AT TIME 6",            // más tarde
                  "LINK P3 CLOSED IF NODE J3 BELOW 20",  // según una presión aún desconocida
                  "LINK P1 CLOSED AT CLOCKTIME 6 PM",    // otra hora del reloj
                  "LINK P4 CLOSED AT CLOCKTIME 6:00 AM", // la del inicio: actúa
                  "[RULES]", "RULE 1", "IF TANK T LEVEL ABOVE 5", "THEN PUMP B1 STATUS IS CLOSED",
                  "[TIMES]", "Start ClockTime\t6:00 AM", "[OPTIONS]", "Units\tLPS", "[END]"});
    c.ImportarINP(archivo);
    TRed& red = c.GetControlRed().GetRedActual();
    EXPECT_TRUE(red.GetTubo("P5")->GetEstado());
    EXPECT_TRUE(red.GetTubo("B1")->GetEstado());
    EXPECT_FALSE(red.GetTubo("P4")->GetEstado());
    EXPECT_TRUE(red.GetTubo("P1")->GetEstado());
    EXPECT_TRUE(red.GetTubo("P2")->GetEstado());
    EXPECT_TRUE(red.GetTubo("P3")->GetEstado());
    EXPECT_TRUE(red.GetTubo("V1")->GetEstado());
    // 25 m de columna de agua.
    EXPECT_NEAR(red.GetTubo("V1")->GetValorVariable("P_OBJETIVO"), 25 * 9806.0, 1e-6);
    std::vector<std::string> textos;
    for (const auto& m : avisos.Mensajes())
    {
        textos.push_back(m.texto);
    }
    // El estado fijo abierto de V1 se importa y el control del instante 0 le
    // devuelve un ajuste: sigue siendo reductora.
    EXPECT_THAT(textos, Not(Contains(HasSubstr("De la sección [STATUS] no se importan"))));
    EXPECT_EQ(red.GetTubo("V1")->ComoValvula()->GetTipo(), "VRP");
    // Todos los controles y la regla quedan en la red, sin avisos de que falte algo.
    EXPECT_EQ(red.GetControles().Controles().size(), 8u);
    EXPECT_EQ(red.GetControles().Reglas().size(), 1u);
    EXPECT_THAT(textos, Not(Contains(HasSubstr("[CONTROLS]"))));
    EXPECT_THAT(textos, Not(Contains(HasSubstr("[RULES]"))));

    // Bomba y válvula cerradas vuelven cerradas por [STATUS] (sin los
    // controles, que las abrirían otra vez en el instante 0).
    red.GetControles().Limpiar();
    red.GetTubo("B1")->SetEstado(false);
    red.GetTubo("V1")->SetEstado(false);
    c.ExportarINP(archivo);
    c.ImportarINP(archivo);
    std::filesystem::remove(archivo);
    TRed& vuelta = c.GetControlRed().GetRedActual();
    EXPECT_FALSE(vuelta.GetTubo("B1")->GetEstado());
    EXPECT_FALSE(vuelta.GetTubo("V1")->GetEstado());
    EXPECT_FALSE(vuelta.GetTubo("P4")->GetEstado());
    EXPECT_TRUE(vuelta.GetTubo("P5")->GetEstado());
}

// Un enlace que no existe, un estado que no se entiende o un control o una
// regla mal escritos se rechazan nombrando la fila o la línea del archivo.
TEST(EstadoInicialInpTest, FilasMalasSeRechazan)
{
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);

    const struct
    {
        std::vector<std::string> filas;
        std::string mensaje;
    } casos[] = {
        {{"[STATUS]", "PX\tClosed"}, "[STATUS] Id : PX"},
        {{"[STATUS]", "P1\tmedio"}, "Estado o ajuste no válido: medio"},
        // Controles y reglas: la línea es la del archivo (la fila 9 es la cabecera).
        {{"[CONTROLS]", "LINK PX OPEN AT TIME 0"}, "Línea 10: el enlace \"PX\" no existe"},
        {{"[CONTROLS]", "LINK P1 CLOSED AT TIME 6:x"}, "Línea 10: \"6:x\" no es un tiempo"},
        {{"[RULES]", "RULE A", "IF LINK P1 LEVEL > 2", "THEN LINK P1 STATUS IS OPEN"},
         "Línea 11: el atributo LEVEL no se aplica a LINK \"P1\""},
        {{"[RULES]", "RULE A", "IF JUNCTION R PRESSURE > 2", "THEN LINK P1 STATUS IS OPEN"},
         "Línea 11: el nudo \"R\" no es JUNCTION"},
        {{"[RULES]", "RULE A", "IF NODE J1 PRESSURE > 2"},
         "Línea 10: la regla \"A\" no tiene THEN"},
        {{"[RULES]", "RULE A", "IF NODE J1 PRESSURE > 2", "THEN LINK P1 STATUS IS OPEN",
          "PRIORITY alta"},
         "Línea 13: la prioridad \"alta\" no es un número"},
    };

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.mensaje);
        std::vector<std::string> l = {"[JUNCTIONS]",  "J1\t10\t1",
                                      "[RESERVOIRS]", "R\t40",
                                      "[PIPES]",      "P1\tR\tJ1\t100\t200\t120\t0\tOpen",
                                      "[OPTIONS]",    "Units\tLPS"};
        l.insert(l.end(), caso.filas.begin(), caso.filas.end());
        l.push_back("[END]");
        const std::string archivo = Archivo("malo.inp");
        EscribirLineasTexto(archivo, l);
        EXPECT_THAT([&] { c.ImportarINP(archivo); },
                    ::testing::ThrowsMessage<std::exception>(HasSubstr(caso.mensaje)));
        std::filesystem::remove(archivo);
    }
}

// El instante 0 del archivo: patrones girados según "Pattern Start", categorías
// de demanda con patrones distintos sumadas con un patrón que las combina,
// embalse con patrón de carga, reguladora con estado fijo abierto y control por
// un nivel de tanque igual al umbral.
TEST(EstadoInicialInpTest, CasoDelInstanteCeroDelArchivo)
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    const std::string archivo = Archivo("instante.inp");
    EscribirLineasTexto(archivo, {"[JUNCTIONS]",
                                  "J1\t10\t0",
                                  "J2\t10\t0",
                                  "J3\t10\t0",
                                  "[RESERVOIRS]",
                                  "R\t40\tPA",
                                  "[TANKS]",
                                  "T\t10\t3\t0\t6\t10",
                                  "[PIPES]",
                                  "P1\tR\tJ1\t100\t200\t120\t0\tOpen",
                                  "P2\tJ1\tJ2\t100\t200\t120\t0\tOpen",
                                  "P3\tJ3\tT\t100\t200\t120\t0\tOpen",
                                  "P4\tJ1\tT\t100\t200\t120\t0\tOpen",
                                  "[VALVES]",
                                  "V1\tJ2\tJ3\t200\tPRV\t30\t0.7",
                                  "[DEMANDS]",
                                  "J1\t2\tPA",
                                  "J1\t1\tPB",
                                  "J2\t4\tPA",
                                  "J2\t2\tPB",
                                  "J3\t5\tPA",
                                  "[PATTERNS]",
                                  "PA\t1\t2\t3\t4",
                                  "PB\t4\t1\t1\t1",
                                  "[STATUS]",
                                  "V1\tOpen",
                                  "[CONTROLS]",
                                  "LINK P4 CLOSED IF NODE T ABOVE 3",
                                  "LINK P2 CLOSED IF NODE T ABOVE 3.0003",
                                  "[TIMES]",
                                  "Pattern Timestep\t1:00",
                                  "Pattern Start\t1:00",
                                  "[OPTIONS]",
                                  "Units\tLPS",
                                  "[END]"});
    c.ImportarINP(archivo);
    std::filesystem::remove(archivo);
    TRed& red = c.GetControlRed().GetRedActual();
    const TPatrones& patrones = c.GetControlRed().GetPatrones();
    // El instante 0 es el segundo período (inicio a la 1:00).
    EXPECT_DOUBLE_EQ(patrones.GetPatron("PA").ValorEn(0.0), 2.0);
    EXPECT_DOUBLE_EQ(patrones.GetPatron("PA").ValorEn(120.0), 4.0);
    EXPECT_DOUBLE_EQ(patrones.GetPatron("PA").ValorEn(180.0), 1.0);
    // J1 y J2: dos tercios con PA y un tercio con PB, el mismo patrón nuevo.
    EXPECT_NEAR(red.GetNodo("J1")->GetDemandaBase(), 0.003, 1e-12);
    EXPECT_NEAR(red.GetNodo("J2")->GetDemandaBase(), 0.006, 1e-12);
    const std::string combinado = red.GetNodo("J1")->GetPatron();
    EXPECT_EQ(red.GetNodo("J2")->GetPatron(), combinado);
    EXPECT_EQ(red.GetNodo("J3")->GetPatron(), "PA");
    const TPatron& p = patrones.GetPatron(combinado);
    EXPECT_NEAR(p.ValorEn(0.0), (2.0 * 2 + 1.0 * 1) / 3, 1e-12);   // período 1
    EXPECT_NEAR(p.ValorEn(180.0), (2.0 * 1 + 1.0 * 4) / 3, 1e-12); // período 0
    // El embalse toma la carga del instante 0, 40 × 2, y conserva su patrón
    // con la carga base.
    EXPECT_NEAR(red.GetFuente("R")->GetLGH(), 80.0, 1e-9);
    EXPECT_EQ(red.GetEmbalse("R")->GetPatronCarga(), "PA");
    EXPECT_NEAR(red.GetEmbalse("R")->GetCargaBase(), 40.0, 1e-9);
    // Los patrones del archivo son escalonados: a la 1:30 vale el de la 1:00.
    EXPECT_DOUBLE_EQ(patrones.GetPatron("PA").ValorEn(90.0), 3.0);
    // La reductora abierta fija es una válvula de regulación abierta con su
    // coeficiente de pérdidas.
    const TValvula* v = red.GetTubo("V1")->ComoValvula();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetTipo(), "VRC");
    EXPECT_TRUE(red.GetTubo("V1")->GetEstado());
    EXPECT_NEAR(v->GetCoefMenores(), 0.7, 1e-12);
    // Nivel inicial 3 "ABOVE 3": el control actúa; "ABOVE 3.0003", no.
    EXPECT_FALSE(red.GetTubo("P4")->GetEstado());
    EXPECT_TRUE(red.GetTubo("P2")->GetEstado());
    std::vector<std::string> textos;
    for (const auto& m : avisos.Mensajes())
    {
        textos.push_back(m.texto);
    }
    EXPECT_THAT(textos, Contains(HasSubstr("Las categorías de demanda de 2 nudos se sumaron con 1 "
                                           "patrones nuevos")));
    EXPECT_THAT(textos, Contains(HasSubstr("1 válvulas reguladoras tienen estado fijo abierto")));
}
