#include "Aplicacion/TControladora.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Persistencia/TGenericMatrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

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
        {"nudo tras un tubo cerrado",
         [](TControladoraTest& t)
         {
             t.RedBasica();
             t.Red().GetTubo("P2")->SetEstado(false);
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

    // Un fallo de las comprobaciones deja la red como estaba.
    Red().GetTubo("P2")->SetEstado(false);
    EXPECT_THAT([&] { c.CalcularEstatico(); },
                ::testing::ThrowsMessage<TExcepcion>(HasSubstr("Hay Uniones Desconectadas")));
    EXPECT_FALSE(Red().GetTubo("P2")->GetEstado());
    EXPECT_EQ(Red().GetCountTubos(), 2);
}

TEST_F(TControladoraTest, UnaValvulaDeCheckeoCerradaPorElCalculoVuelveAbierta)
{
    // R1 (100 m) - P1 - A - CV - B - P2 - R2 (120 m): la válvula, orientada de A
    // a B, tendría caudal inverso; el cálculo la cierra y cada nudo se alimenta
    // de su embalse.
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
    EXPECT_NEAR(Red().GetTubo("P1")->GetCaudal(), 0.01, 1e-9);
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
    EXPECT_THAT([&] { c.GetReporte("VALVULA", "LGH"); },
                ::testing::ThrowsMessage<TExcepcion>("NO esta definido el tipo VALVULA"));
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
