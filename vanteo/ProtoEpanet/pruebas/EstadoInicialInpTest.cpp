// Estado de partida de una red importada: [STATUS] y los [CONTROLS] que actúan
// en el instante 0, y su vuelta por un .inp exportado.
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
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
                  // estado fijo abierto, que el modelo no tiene.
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
    EXPECT_THAT(textos, Contains(HasSubstr("De la sección [STATUS] no se importan 1 filas")));
    EXPECT_THAT(textos, Contains(HasSubstr("De la sección [CONTROLS] sólo se importa lo que "
                                           "actúa en el instante 0: 4 de 8 filas no se importan")));
    EXPECT_THAT(textos,
                Contains(HasSubstr("La sección [RULES] del archivo no se importa (3 filas)")));

    // Bomba y válvula cerradas vuelven cerradas por [STATUS].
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

// Un enlace que no existe o un estado que no se entiende se rechazan nombrando la fila.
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
        {{"[CONTROLS]", "LINK PX OPEN AT TIME 0"}, "El enlace PX no existe"},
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
