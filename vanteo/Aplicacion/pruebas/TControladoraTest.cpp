#include "Aplicacion/TControladora.h"

#include "Aplicacion/TCopiaCalculo.h"
#include "Aplicacion/pruebas/RedesInforme.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
class TControladoraTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        c.NuevaRed();
        c.SetCalculadorHidraulico("SPARSE_SOLVER");
        c.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    TRed& Red() { return c.GetControlRed().GetRedActual(); }

    // Embalse R (100 m) y nudos A, B en serie; unidades por omisión del registro.
    void RedBasica()
    {
        c.AddEmbalse("R", 0, 0, 0, 100);
        c.AddNodo("A", 1, 0, 0, 0);
        c.AddNodo("B", 2, 0, 0, 0);
        c.AddTubo("P1", "R", "A", 0, 0, 0, 0);
        c.AddTubo("P2", "A", "B", 0, 0, 0, 0);
        for (const char* t : {"P1", "P2"})
        {
            Red().GetTubo(t)->SetValores(0.2, 100, 0.0001, 0);
        }
    }

    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
};
} // namespace

TEST_F(TControladoraTest, VerificarRedPrecedenciaDeMensajes)
{
    const std::string desconectadas =
        "Hay Uniones Desconectadas\nHay dos posibles razones:\n1. Hay uniones "
        "sin Tubos.\n2. Hay uniones con todos sus tubos cerrados";

    struct Caso
    {
        const char* nombre;
        std::function<void(TControladoraTest&)> preparar;
        std::string mensaje;
    };

    const Caso casos[] = {
        {"sólo un embalse", [](TControladoraTest& t) { t.c.AddEmbalse("R", 0, 0, 0, 100); },
         "El número de Uniones debe ser mayor o igual a 2"},
        // Sin fuentes nada está conectado: la conexión manda sobre el recuento.
        {"sin fuentes",
         [](TControladoraTest& t)
         {
             t.c.AddNodo("A", 0, 0, 0, 0);
             t.c.AddNodo("B", 1, 0, 0, 0);
             t.c.AddTubo("P", "A", "B", 0.2, 100, 0.0001, 0);
         },
         desconectadas},
        {"red correcta", [](TControladoraTest& t) { t.RedBasica(); }, ""},
        {"longitud nula",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().GetTubo("P2")->SetValores(0.2, 0, 0.0001, 0);
         },
         "La longitud del tubo P2 debe ser mayor que Cero"},
        // Longitud y diámetro nulos en el mismo tubo: vale la última prueba.
        {"longitud y diámetro nulos",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().GetTubo("P2")->SetValores(0, 0, 0.0001, 0);
         },
         "El diámetro del tubo P2 debe ser mayor que Cero"},
        // Sólo cuenta el primer tubo con algún valor no válido.
        {"dos tubos mal",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().GetTubo("P1")->SetValores(0.2, 100, 0, 0);
             t.Red().GetTubo("P2")->SetValores(0, 100, 0.0001, 0);
         },
         "La rugosidad del tubo P1 debe ser mayor que Cero"},
        {"alfa nulo",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().AddValvula("VPG", "P2");
         },
         "El coeficiente alfa de la válvula P2 debe ser mayor que Cero"},
        // Un nudo que sólo los tubos cerrados separan de la fuente se calcula
        // aparte (TCalculoRed); uno sin ningún tubo, no.
        {"nudo tras un tubo cerrado",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().GetTubo("P2")->SetEstado(false);
         },
         ""},
        {"nudo sin tubos",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.c.AddNodo("C", 3, 0, 0, 0);
         },
         desconectadas},
    };
    for (const Caso& caso : casos)
    {
        SCOPED_TRACE(caso.nombre);
        c.NuevaRed();
        caso.preparar(*this);
        std::string m;
        EXPECT_EQ(c.VerificarRed(m), caso.mensaje.empty());
        EXPECT_EQ(m, caso.mensaje);
    }
}

TEST_F(TControladoraTest, CalculoEstaticoConservaElEstadoYAvisa)
{
    RedBasica();
    // Demanda en B mayor de lo que el embalse puede dar sin presión negativa.
    Red().GetNodo("B")->SetDemandaBase(0.5);
    const int iteraciones = c.CalcularEstatico();
    EXPECT_GT(iteraciones, 0);
    EXPECT_TRUE(c.GetConvergio());
    ASSERT_FALSE(avisos.Mensajes().empty());
    EXPECT_THAT(avisos.Mensajes().back().texto,
                StartsWith("ADVERTENCIA: Hay presiones negativas o nulas!\nNodo B"));

    // B, tras un tubo cerrado, queda fuera del cálculo con un aviso: caudal 0
    // y carga igual a su cota; el tubo sigue cerrado.
    Red().GetTubo("P2")->SetEstado(false);
    avisos.Limpiar();
    c.CalcularEstatico();
    EXPECT_TRUE(c.GetConvergio());
    EXPECT_FALSE(Red().GetTubo("P2")->GetEstado());
    EXPECT_EQ(Red().GetTubo("P2")->GetCaudal(), 0.0);
    EXPECT_EQ(Red().GetNodo("B")->GetLGH(), Red().GetNodo("B")->GetZ());
    EXPECT_NEAR(Red().GetNodo("A")->GetLGH(), 100.0, 1e-9);
    ASSERT_FALSE(avisos.Mensajes().empty());
    EXPECT_EQ(avisos.Mensajes().front().texto,
              "ADVERTENCIA: 1 nudos quedan separados de toda fuente por elementos cerrados; no "
              "se calculan, su caudal es 0 y su carga, su cota\nNodo B");

    // Un fallo de las comprobaciones deja la red como estaba.
    Red().GetTubo("P2")->SetEstado(true);
    Red().GetTubo("P2")->SetValores(0.2, 0, 0.0001, 0);
    EXPECT_THAT([&] { c.CalcularEstatico(); },
                ::testing::ThrowsMessage<TExcepcion>(
                    HasSubstr("La longitud del tubo P2 debe ser mayor que Cero")));
    EXPECT_TRUE(Red().GetTubo("P2")->GetEstado());
    EXPECT_EQ(Red().GetCountTubos(), 2);
}

TEST_F(TControladoraTest, UnaValvulaDeCheckeoCerradaPorElCalculoVuelveAbierta)
{
    // R1 (100 m) - P1 - A - CV - B - P2 - R2 (120 m): la válvula, orientada de A
    // a B, tendría caudal inverso; el cálculo la cierra (sin cambiar su estado)
    // y cada nudo se alimenta de su embalse.
    c.AddEmbalse("R1", 0, 0, 0, 100);
    c.AddEmbalse("R2", 3, 0, 0, 120);
    c.AddNodo("A", 1, 0, 0, 0.01);
    c.AddNodo("B", 2, 0, 0, 0.01);
    c.AddTubo("P1", "R1", "A", 0, 0, 0, 0);
    c.AddTubo("CV", "A", "B", 0, 0, 0, 0);
    c.AddTubo("P2", "R2", "B", 0, 0, 0, 0);
    for (const char* t : {"P1", "CV", "P2"})
    {
        Red().GetTubo(t)->SetValores(0.2, 100, 0.0001, 0);
    }
    Red().AddValvula("CHEQUE", "CV");
    c.CalcularEstatico();
    EXPECT_TRUE(Red().GetTubo("CV")->GetEstado());
    EXPECT_EQ(Red().GetTubo("CV")->GetCaudal(), 0.0);
    // Dentro de la prueba de convergencia (0.02/(700·3) m³/s).
    EXPECT_NEAR(Red().GetTubo("P1")->GetCaudal(), 0.01, 1e-6);
    EXPECT_TRUE(c.GetConvergio());
    EXPECT_LT(Red().GetNodo("A")->GetLGH(), 100.0);
}

TEST_F(TControladoraTest, Informe)
{
    RedBasica();
    c.CalcularEstatico();
    auto m = c.GetReporte("NODO", "LGH");
    ASSERT_EQ(m->RowCount(), 2);
    m->First();
    EXPECT_EQ(m->GetValue(1), "A");
    EXPECT_EQ(m->GetValue(2), "100");
    // Un tipo que no es de elementos de la red, o que no existe, conserva el mensaje.
    for (const char* tipo : {"CILINDRO", "PRISMA_PLANO", "TANQUES", "nodo"})
    {
        EXPECT_THAT([&] { c.GetReporte(tipo, "LGH"); },
                    ThrowsMessage<TExcepcion>(std::string("NO esta definido el tipo ") + tipo));
        EXPECT_THAT([&] { c.GetReporteSerie(tipo, "LGH"); },
                    ThrowsMessage<TExcepcion>(std::string("NO esta definido el tipo ") + tipo));
    }
    // Una variable que el tipo no tiene: el mensaje del registro.
    EXPECT_THAT([&] { c.GetReporte("VALVULA", "LGH"); },
                ThrowsMessage<TExcepcion>(HasSubstr("LGH NO es valida para el tipo VALVULA")));
    EXPECT_THAT([&] { c.GetReporteSerie("TANQUE", "CAUDAL"); },
                ThrowsMessage<TExcepcion>(HasSubstr("CAUDAL NO es valida para el tipo TANQUE")));
}

TEST_F(TControladoraTest, InformeDeBombasValvulasYTiposSinElementos)
{
    redes_informe::RedBombaYReductora(c);
    c.CalcularEstatico();
    const auto filas = [&](const std::string& tipo, const std::string& variable)
    {
        auto m = c.GetReporte(tipo, variable);
        std::vector<std::string> r;
        for (m->First(); !m->Eof(); m->Next())
        {
            r.push_back(m->GetValue(1) + "=" + m->GetValue(2));
        }
        return r;
    };
    // En serie, los caudales son las demandas de aguas abajo (redondeadas a 3 decimales).
    EXPECT_THAT(filas("BOMBA", "CAUDAL"), ElementsAre("B=0.03"));
    EXPECT_THAT(filas("BOMBA", "CABEZA_BOMBA"), ElementsAre("B=48.2"));
    EXPECT_THAT(filas("VRP", "CAUDAL"), ElementsAre("V=0.015"));
    EXPECT_THAT(filas("VALVULA", "CAUDAL"), ElementsAre("V=0.015"));
    EXPECT_THAT(filas("TUBO", "CAUDAL"), ElementsAre("B=0.03", "T1=0.02", "V=0.015"));
    EXPECT_THAT(filas("UNION", "X"), ElementsAre("J1=100", "J2=200", "J3=300", "R=0"));
    // Tipos del registro sin elementos en esta red: informes vacíos, sin error.
    const std::pair<const char*, const char*> vacios[] = {
        {"TANQUE", "NIVEL"}, {"VCC", "CAUDAL"}, {"CHEQUE", "PERDIDAS_VALVULA"}, {"VERTICE", "X"}};
    for (const auto& [tipo, variable] : vacios)
    {
        EXPECT_TRUE(filas(tipo, variable).empty()) << tipo;
    }
    // La variable queda como la actual de su tipo.
    EXPECT_EQ(c.GetControlRed().GetObjetoCurrentUnidad("VRP"), "CAUDAL");
    // En la unidad actual de la variable de ese tipo.
    c.SetUnidad("BOMBA", "CAUDAL", "Lps");
    EXPECT_THAT(filas("BOMBA", "CAUDAL"), ElementsAre("B=30"));
    EXPECT_THAT(filas("VRP", "CAUDAL"), ElementsAre("V=0.015"));
}

namespace
{
// Todo lo que se ve de los resultados: estado, horas, pasos y series.
struct TVistaResultados
{
    bool calculado;
    bool dinamico;
    std::vector<std::string> horas;
    int pasos;
    int paso;
    std::vector<double> series;

    static TVistaResultados De(TControladora& c)
    {
        const TControlEstado& e = c.GetControlVariable().GetEstado();
        return {e.IsCalculado(),
                e.IsDinamico(),
                c.GetSimulacion().ListaHoras(),
                c.GetControlRed().GetPasosMostrados(),
                c.GetControlRed().GetPasoActual(),
                TCopiaCalculo::AplanarSeries(c.GetControlRed().GetRedActual())};
    }
};
} // namespace

TEST_F(TControladoraTest, CorridaCanceladaOFallidaDejaLosResultadosDeAntes)
{
    redes_informe::RedDosTanques(c);
    c.SetInicio("00:00");
    c.SetDelta("01:00");

    // Una corrida que no llega al final: cancelada antes de su primer paso o
    // con un tubo de longitud 0 que rechazan las comprobaciones.
    struct Caso
    {
        const char* nombre;
        bool dinamico;
        bool cancelar;
    };

    const Caso casos[] = {
        {"período extendido cancelado", true, true},
        {"permanente cancelado", false, true},
        {"período extendido fallido", true, false},
        {"permanente fallido", false, false},
    };
    const auto correr = [&](const Caso& caso)
    {
        c.SetDuracion("12:00");
        TProgreso progreso;
        if (caso.cancelar)
        {
            progreso.Cancelar();
        }
        else
        {
            Red().GetTubo("TB")->SetValores(0.2, 0, 0.0001, 0);
        }
        try
        {
            if (caso.dinamico)
            {
                c.CalcularDinamico(&progreso);
            }
            else
            {
                c.CalcularEstatico(&progreso);
            }
            ADD_FAILURE() << caso.nombre << ": la corrida terminó";
        }
        catch (const ECancelado& e)
        {
            EXPECT_TRUE(caso.cancelar) << caso.nombre;
            EXPECT_THAT(MensajeDe(e), HasSubstr(TProgreso::kMensajeCancelado));
        }
        catch (const std::exception& e)
        {
            EXPECT_FALSE(caso.cancelar) << caso.nombre << ": " << MensajeDe(e);
        }
        Red().GetTubo("TB")->SetValores(0.2, 100, 0.0001, 0);
    };

    // Sin resultados antes: siguen sin resultados (ni botones ni horas).
    for (const Caso& caso : casos)
    {
        correr(caso);
        EXPECT_FALSE(c.GetControlVariable().GetEstado().IsCalculado()) << caso.nombre;
    }

    // Con los de un período extendido de 6 h mostrando la hora 3: los mismos.
    c.SetDuracion("06:00");
    ASSERT_EQ(c.CalcularDinamico(), 7);
    c.SetPasoActual(3);
    const TVistaResultados antes = TVistaResultados::De(c);
    ASSERT_EQ(antes.horas.size(), 7U);
    for (const Caso& caso : casos)
    {
        correr(caso);
        const TVistaResultados despues = TVistaResultados::De(c);
        EXPECT_EQ(despues.calculado, antes.calculado) << caso.nombre;
        EXPECT_EQ(despues.dinamico, antes.dinamico) << caso.nombre;
        EXPECT_EQ(despues.horas, antes.horas) << caso.nombre;
        EXPECT_EQ(despues.pasos, antes.pasos) << caso.nombre;
        EXPECT_EQ(despues.paso, antes.paso) << caso.nombre;
        EXPECT_TRUE(despues.series == antes.series) << caso.nombre;
    }

    // Un cambio de los datos deja de mostrarlos; la corrida siguiente vuelve a dar.
    c.DescartarResultados();
    EXPECT_FALSE(c.GetControlVariable().GetEstado().IsCalculado());
    c.CalcularEstatico();
    EXPECT_TRUE(c.GetControlVariable().GetEstado().IsEstatico());
}

TEST_F(TControladoraTest, ArchivoVacioOBinarioNoReemplazaLaRed)
{
    RedBasica();
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path()
        / ("vanteo_vacio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(carpeta);

    const struct
    {
        const char* nombre;
        std::string contenido;
        const char* mensaje;
    } casos[] = {
        {"vacio.vnt", "", "El archivo \"vacio.vnt\" está vacío: no es un archivo de red"},
        {"blancos.vnt", " \r\n\t\r\n",
         "El archivo \"blancos.vnt\" está vacío: no es un archivo de red"},
        {"imagen.vnt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "El archivo \"imagen.vnt\" no es un archivo de red"},
    };

    for (const auto& caso : casos)
    {
        const std::string ruta = (carpeta / caso.nombre).string();
        {
            std::ofstream salida(ruta, std::ios::binary);
            salida << caso.contenido;
        }
        try
        {
            c.LoadFromTextFile(ruta);
            ADD_FAILURE() << caso.nombre << " se abrió";
        }
        catch (const std::exception& e)
        {
            EXPECT_EQ(MensajeDe(e),
                      std::string("[TControladora.LoadFromTextFile]\n") + caso.mensaje);
        }
        EXPECT_EQ(Red().GetCountNodos(), 2) << caso.nombre;
        EXPECT_EQ(Red().GetCountTubos(), 2) << caso.nombre;
    }
    std::filesystem::remove_all(carpeta);
}

TEST_F(TControladoraTest, SerieDeNivelesDeTanquesComprobadaAMano)
{
    redes_informe::RedDosTanques(c);
    c.SetInicio("00:00");
    c.SetDuracion("06:00");
    c.SetDelta("01:00");
    ASSERT_EQ(c.CalcularDinamico(), 7);
    EXPECT_TRUE(avisos.Mensajes().empty());

    auto serie = c.GetReporteSerie("TANQUE", "NIVEL");
    ASSERT_EQ(serie->RowCount(), 2);
    ASSERT_EQ(serie->ColCount(), 8);
    serie->SetRow(0);
    std::vector<std::string> encabezados;
    for (int col = 1; col <= serie->ColCount(); ++col)
    {
        encabezados.push_back(serie->GetValue(col));
    }
    EXPECT_THAT(encabezados,
                ElementsAre("ID", "00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00"));
    const char* const ids[] = {"KA", "KB"};
    for (int fila = 1; fila <= 2; ++fila)
    {
        serie->SetRow(fila);
        EXPECT_EQ(serie->GetValue(1), ids[fila - 1]);
    }

    // Cada valor de la serie es el del informe de un paso con ese paso actual.
    for (int paso = 0; paso < 7; ++paso)
    {
        c.SetPasoActual(paso);
        auto unPaso = c.GetReporte("TANQUE", "NIVEL");
        unPaso->First();
        for (int fila = 1; fila <= 2; ++fila, unPaso->Next())
        {
            serie->SetRow(fila);
            EXPECT_EQ(unPaso->GetValue(1), serie->GetValue(1));
            EXPECT_EQ(unPaso->GetValue(2), serie->GetValue(paso + 2)) << fila << " " << paso;
        }
    }

    // Los niveles (sin redondear): los de la cuenta a mano, y cada cambio es el
    // caudal neto de entrada del paso anterior × Δt / área.
    const double areas[] = {redes_informe::kAreaA, redes_informe::kAreaB};
    const double cambio[] = {-redes_informe::kBajadaA, redes_informe::kSubidaB};
    const double inicial[] = {5, 2};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(ids[k]);
        double anterior = 0;
        double netoAnterior = 0;
        for (int paso = 0; paso < 7; ++paso)
        {
            c.SetPasoActual(paso);
            const double nivel = c.GetValorFromObjeto("TANQUE", "NIVEL", ids[k]);
            EXPECT_NEAR(nivel, inicial[k] + cambio[k] * paso, 1e-6) << paso;
            EXPECT_NEAR(nivel,
                        c.GetValorFromObjeto("TANQUE", "LGH", ids[k])
                            - c.GetValorFromObjeto("TANQUE", "Z", ids[k]),
                        1e-12);
            if (paso > 0)
            {
                EXPECT_NEAR(nivel - anterior, netoAnterior * 3600 / areas[k], 1e-6) << paso;
            }
            anterior = nivel;
            netoAnterior = c.GetValorFromObjeto("TANQUE", "CAUDAL_ENTRADA", ids[k])
                           - c.GetValorFromObjeto("TANQUE", "CAUDAL_SALIDA", ids[k])
                           - c.GetValorFromObjeto("TANQUE", "DEMANDA", ids[k]);
        }
    }
    // El informe no mueve el paso actual.
    c.SetPasoActual(3);
    c.GetReporteSerie("TANQUE", "NIVEL");
    EXPECT_EQ(c.GetControlRed().GetPasoActual(), 3);

    // Los caudales de los tubos por paso también: 10 y 2 L/s en todos.
    auto caudales = c.GetReporteSerie("TUBO", "CAUDAL");
    ASSERT_EQ(caudales->RowCount(), 2);
    for (int fila = 1; fila <= 2; ++fila)
    {
        caudales->SetRow(fila);
        for (int col = 2; col <= 8; ++col)
        {
            EXPECT_EQ(caudales->GetValue(col), fila == 1 ? "0.01" : "0.002");
        }
    }
}

TEST_F(TControladoraTest, SerieTrasUnCalculoPermanenteTieneUnaColumna)
{
    redes_informe::RedBombaYReductora(c);
    // Tras un período extendido y luego uno permanente, vale el permanente.
    c.SetDuracion("03:00");
    c.CalcularDinamico();
    EXPECT_EQ(c.GetReporteSerie("BOMBA", "CAUDAL")->ColCount(), 5);
    c.CalcularEstatico();
    auto m = c.GetReporteSerie("BOMBA", "CAUDAL");
    ASSERT_EQ(m->ColCount(), 2);
    ASSERT_EQ(m->RowCount(), 1);
    m->SetRow(0);
    EXPECT_EQ(m->GetValue(1), "ID");
    EXPECT_EQ(m->GetValue(2), "CAUDAL");
    m->SetRow(1);
    EXPECT_EQ(m->GetValue(0), "B");
    EXPECT_EQ(m->GetValue(1), "B");
    EXPECT_EQ(m->GetValue(2), "0.03");

    // Fila a fila: los encabezados y luego cada elemento, en orden de ID.
    std::vector<std::string> lineas;
    c.RecorrerReporteSerie("NODO", "DEMANDA_BASE",
                           [&](const std::vector<std::string>& celdas)
                           { lineas.push_back(celdas[0] + "|" + celdas[1]); });
    EXPECT_THAT(lineas, ElementsAre("ID|DEMANDA_BASE", "J1|0.01", "J2|0.005", "J3|0.015"));

    // Un tipo sin elementos da sólo los encabezados.
    lineas.clear();
    c.RecorrerReporteSerie("TANQUE", "NIVEL",
                           [&](const std::vector<std::string>& celdas)
                           { lineas.push_back(celdas[0] + "|" + celdas[1]); });
    EXPECT_THAT(lineas, ElementsAre("ID|NIVEL"));
}

TEST_F(TControladoraTest, ValoresNoFinitosConLasPalabrasDelPrograma)
{
    // R - P1 - A - CV (retención) - B.
    c.AddEmbalse("R", 0, 0, 0, 100);
    c.AddNodo("A", 1, 0, 0, 0.01);
    c.AddNodo("B", 2, 0, 0, 0.01);
    c.AddTubo("P1", "R", "A", 0, 0, 0, 0);
    c.AddTubo("CV", "A", "B", 0, 0, 0, 0);
    for (const char* t : {"P1", "CV"})
    {
        Red().GetTubo(t)->SetValores(0.2, 100, 0.0001, 0);
    }
    Red().AddValvula("CHEQUE", "CV");
    c.CalcularEstatico();
    c.CalcularEdadRed();
    // Valores no finitos puestos a mano donde el modelo los da: la edad de un nudo
    // sin agua (+∞), la pérdida de una retención cerrada (+∞); y un indefinido.
    const double inf = std::numeric_limits<double>::infinity();
    Red().GetNodo("A")->SetValorVariable("EDAD", inf);
    Red().GetNodo("B")->SetValorVariable("EDAD", std::nan(""));
    Red().GetTubo("CV")->ComoValvula()->SetPerdidasEn(0, inf);
    Red().GetNodo("B")->SetLGHEn(0, -inf);

    const auto informe = [&](const std::string& tipo, const std::string& variable)
    {
        std::vector<std::string> r;
        auto m = c.GetReporte(tipo, variable);
        for (m->First(); !m->Eof(); m->Next())
        {
            r.push_back(m->GetValue(1) + "=" + m->GetValue(2));
        }
        auto serie = c.GetReporteSerie(tipo, variable);
        for (int fila = 1; fila <= serie->RowCount(); ++fila)
        {
            serie->SetRow(fila);
            r.push_back("serie " + serie->GetValue(1) + "=" + serie->GetValue(2));
        }
        return r;
    };
    EXPECT_THAT(informe("NODO", "EDAD"),
                ElementsAre("A=Infinito", "B=", "serie A=Infinito", "serie B="));
    EXPECT_THAT(informe("CHEQUE", "PERDIDAS_VALVULA"),
                ElementsAre("CV=Infinito", "serie CV=Infinito"));
    c.SetUnidad("NODO", "PRESION", "M.C.A.");
    EXPECT_THAT(informe("NODO", "PRESION"),
                ElementsAre(StartsWith("A=99."), "B=-Infinito", StartsWith("serie A=99."),
                            "serie B=-Infinito"));
}

// Red guardada por la versión anterior del programa, sin la columna del
// coeficiente de Hazen–Williams: sus tubos leen 130 y las cargas son las que esa
// versión informó (REPORT, tres decimales) con cada ecuación. Los valores de
// rugosidad de sus tubos son los C de un .inp que entonces se leían como mm.
TEST_F(TControladoraTest, RedDeLaVersionAnteriorCalculaLasMismasCargas)
{
    c.LoadFromTextFile(std::string(DATOS_PRUEBA) + "/red-sin-coeficiente-hw.vnt");
    for (int i = 1; i <= Red().GetCountTubos(); ++i)
    {
        EXPECT_EQ(Red().GetTubo(i)->GetCoeficienteHW(), 130.0) << Red().GetTubo(i)->GetID();
    }
    // Su tabla de bombas no tiene la columna de la potencia: B1 sigue su curva.
    EXPECT_EQ(Red().GetTubo("B1")->ComoBomba()->GetPotencia(), 0.0);

    const struct
    {
        const char* ecuacion;
        std::vector<std::pair<const char*, double>> cargas;
    } casos[] = {
        {"HAZEN-WILLIAMS",
         {{"J1", 62.453},
          {"J2", 62.247},
          {"J3", 62.127},
          {"J4", 62.171},
          {"J5", 62.149},
          {"J6", 19.92}}},
        {"DARCY-WEISSBACH",
         {{"J1", 61.367},
          {"J2", 59.004},
          {"J3", 56.772},
          {"J4", 57.739},
          {"J5", 57.709},
          {"J6", 18.833}}},
    };

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.ecuacion);
        c.SetEcuacionFriccion(caso.ecuacion);
        c.CalcularEstatico();
        for (const auto& [id, carga] : caso.cargas)
        {
            EXPECT_NEAR(Red().GetNodo(id)->GetLGH(), carga, 0.0005 + 1e-9) << id;
        }
    }

    // Guardada de nuevo, la tabla de tubos lleva la columna y conserva cada C.
    Red().GetTubo("P2")->SetCoeficienteHW(95.5);
    const std::string archivo = ::testing::TempDir() + "red-con-coeficiente-hw.vnt";
    c.SaveToTextFile(archivo);
    c.NuevaRed();
    c.LoadFromTextFile(archivo);
    std::remove(archivo.c_str());
    EXPECT_EQ(Red().GetTubo("P2")->GetCoeficienteHW(), 95.5);
    EXPECT_EQ(Red().GetTubo("P3")->GetCoeficienteHW(), 130.0);
}

// Un C fuera de (0, 300] en el archivo se rechaza nombrando la tabla y la línea.
TEST_F(TControladoraTest, CoeficienteHWFueraDeRangoEnElArchivo)
{
    std::vector<std::string> lineas =
        LeerLineasTexto(std::string(DATOS_PRUEBA) + "/red-sin-coeficiente-hw.vnt");
    // La columna nueva en la tabla TUBO: 120 en los tubos, 301 en P4.
    bool enTubos = false;
    for (std::string& l : lineas)
    {
        if (l == "[TUBO]" || l == "[FIN TUBO]")
        {
            enTubos = l == "[TUBO]";
        }
        else if (enTubos && l.starts_with("<") && l.ends_with(">"))
        {
            l.insert(l.size() - 1, "\tCOEFICIENTE_HW");
        }
        else if (enTubos)
        {
            l += l.starts_with("P4\t") ? "\t301" : "\t120";
        }
    }
    const std::string archivo = ::testing::TempDir() + "red-coeficiente-hw-malo.vnt";
    EscribirLineasTexto(archivo, lineas);
    EXPECT_THAT([&] { c.LoadFromTextFile(archivo); },
                ::testing::ThrowsMessage<TExcepcion>(
                    AllOf(HasSubstr("Tabla TUBO, línea"),
                          HasSubstr("El coeficiente de Hazen-Williams del tubo P4 debe ser mayor "
                                    "que 0 y no mayor que 300 (C = 301)"))));
    std::remove(archivo.c_str());
}
