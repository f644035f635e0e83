// Casos puntuales del intercambio .inp: valores escritos en las unidades del
// archivo, estado cerrado de ida y vuelta, secciones sin línea vacía y tipos de
// válvula que el modelo no tiene.
#include "Comun/ArchivoTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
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
#include <unistd.h>

using ::testing::Contains;
using ::testing::HasSubstr;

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
// cabecera se leía como fila y la importación fallaba); una válvula PSV, que el
// modelo no tiene, entra como un tubo simple.
TEST(CasosInpTest, SeccionesSinLineaVaciaYValvulaSinTipoEnElModelo)
{
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    Intercambio().ImportarINP(std::string(DATOS_PRUEBA) + "/sin_linea_vacia.inp");
    EXPECT_EQ(Red().GetCountNodos(), 2);
    EXPECT_EQ(Red().GetCountFuentes(), 1);
    EXPECT_EQ(Red().GetCountValvulas(), 0);
    const TTubo* v1 = Red().GetTubo("V1");
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->ComoValvula(), nullptr);
    // La importación elige las unidades del archivo: 1.5 L/s son 0.0015 m³/s.
    EXPECT_NEAR(Red().GetNodo("N1")->GetDemandaBase(), 0.0015, 1e-12);
    EXPECT_EQ(TControlVariable::GetInstance().GetUnidad("NODO", "DEMANDA_BASE"), "Lps");
}
