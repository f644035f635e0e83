#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlTime.h"
#include "Logica/TControlesRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Tanque K (cota 0, cilindro de 20 m, carga 20) que vacía la unión J (0.02 m³/s)
// por T y la unión J2 (0.01 m³/s) por T2: el tanque baja al ritmo de la
// demanda de lo que está abierto, sean cuales sean las cargas.
constexpr double kArea = std::numbers::pi * 100.0;
constexpr double kQJ = 0.02;
constexpr double kQJ2 = 0.01;

class TCorridaEventosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TControlTime::Instance().Reiniciar();
        TSimulacion::GetInstance().Reiniciar();
        control.SetCalculator("SPARSE_SOLVER");
        control.SetEcuacion("DARCY-WEISSBACH");
    }

    void TearDown() override
    {
        TControlDinamico::Instance().SetPatrones(nullptr);
        TSimulacion::GetInstance().Reiniciar();
        TControlTime::Instance().Reiniciar();
    }

    static std::unique_ptr<TRed> RedQueVacia()
    {
        auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
        red->AddTanque("K", "SALIDA", "0", "0", 0, 0, 0);
        red->SetCilindro("K", 20, 30);
        red->UpdateTanque("K", "SALIDA", "0", 0, 0, 0, 20, 0, 25, 2, 28, 0);
        red->AddNodo("J", 0, 0, 0, kQJ);
        red->AddNodo("J2", 0, 0, 0, kQJ2);
        red->AddTubo("T", "K", "J", 0.3, 100, 1e-4, 0);
        red->AddTubo("T2", "K", "J2", 0.2, 100, 1e-4, 0);
        return red;
    }

    static void Horas(const std::string& duracion, const std::string& delta = "01:00")
    {
        TSimulacion& s = TSimulacion::GetInstance();
        s.SetDelta(delta);
        s.SetDuracion(duracion);
    }

    static double Nivel(const TRed& red, int paso) { return red.GetTanque("K")->GetLGHEn(paso); }

    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    TCalculoRed calculo{control, TControlDinamico::Instance()};
    TNotificadorRegistro avisos;
    TNotificadorTemporal instalado{avisos};
    TPatrones patrones;
};

TPremisa Premisa(TPremisa::TObjeto objeto,
                 std::string id,
                 TPremisa::TAtributo atributo,
                 TPremisa::TRelacion relacion,
                 double valor)
{
    TPremisa p;
    p.objeto = objeto;
    p.id = std::move(id);
    p.atributo = atributo;
    p.relacion = relacion;
    p.valor = valor;
    return p;
}
} // namespace

TEST_F(TCorridaEventosTest, ControlesActuanEntreResultadosYCortanElPaso)
{
    // T2 se cierra a las 00:30 (entre dos resultados) o cuando el nivel de K
    // baja de 19.8 m, a los 0.2·área/0.03 s: el paso se corta ahí y la hora
    // 01:00 lleva ya el cierre. Sin cortes, el nivel a la 01:00 sería el de
    // las dos demandas durante toda la hora.
    const double tNivel = 0.2 * kArea / (kQJ + kQJ2);

    struct TCaso
    {
        const char* nombre;
        TControlSimple control;
        double cierre; // s
    };

    const TCaso casos[] = {
        {"a las 00:30", TControlSimple::AlTiempo(TAccionEnlace::Estado("T2", false), 1800), 1800},
        {"nivel bajo 19.8",
         TControlSimple::PorNudo(TAccionEnlace::Estado("T2", false), "K", true, false, 19.8),
         tNivel},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        auto red = RedQueVacia();
        red->GetControles().Controles().push_back(c.control);
        Horas("02:00");
        ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 3);
        const double nivel1 = 20 - ((kQJ + kQJ2) * c.cierre + kQJ * (3600 - c.cierre)) / kArea;
        EXPECT_NEAR(Nivel(*red, 0), 20, 1e-9);
        EXPECT_NEAR(Nivel(*red, 1), nivel1, 1e-6);
        EXPECT_NEAR(Nivel(*red, 2), nivel1 - kQJ * 3600 / kArea, 1e-6);
        EXPECT_NEAR(red->GetTubo("T2")->GetCaudalEn(0), kQJ2, 1e-9);
        EXPECT_EQ(red->GetTubo("T2")->GetCaudalEn(1), 0.0);
        EXPECT_EQ(red->GetNodo("J2")->GetLGHEn(1), 0.0); // separado: su cota
        // Los dos pasos de resultados más el intermedio del cierre.
        EXPECT_EQ(calculo.GetCalculos(), 4);
        ASSERT_EQ(calculo.GetCambios().size(), 1u);
        EXPECT_NEAR(calculo.GetCambios()[0].tiempo, c.cierre, 1e-6);
        EXPECT_EQ(calculo.GetCambios()[0].causa, TCausaEstado::Control);
        // El control actúa en la corrida, no en el modelo.
        EXPECT_TRUE(red->GetTubo("T2")->GetEstado());
    }
}

TEST_F(TCorridaEventosTest, ReglaDeMayorPrioridadGana)
{
    // R1 (prioridad 1) cierra T2 con el nivel de K bajo 19.8; R2 lo quiere
    // abierto siempre. Con R2 de prioridad 2, T2 no se cierra; con 0.5, R1
    // lo cierra en la primera revisión de reglas (cada 360 s) tras cruzar el
    // nivel: 2160 s.
    struct TCaso
    {
        double prioridadR2;
        double cierre; // s; 3600 si no se cierra en la primera hora
    };

    for (const TCaso c : {TCaso{2.0, 3600}, TCaso{0.5, 2160}})
    {
        SCOPED_TRACE(c.prioridadR2);
        auto red = RedQueVacia();
        TRegla r1("R1");
        r1.AgregarPremisa(Premisa(TPremisa::TObjeto::Tanque, "K", TPremisa::TAtributo::Nivel,
                                  TPremisa::TRelacion::Menor, 19.8));
        r1.AgregarAccion(TAccionEnlace::Estado("T2", false));
        r1.SetPrioridad(1);
        TRegla r2("R2");
        r2.AgregarPremisa(Premisa(TPremisa::TObjeto::Sistema, "", TPremisa::TAtributo::Tiempo,
                                  TPremisa::TRelacion::MayorIgual, 0));
        r2.AgregarAccion(TAccionEnlace::Estado("T2", true));
        r2.SetPrioridad(c.prioridadR2);
        red->GetControles().Reglas() = {r1, r2};
        Horas("01:00");
        calculo.CalcularDinamico(*red, patrones);
        EXPECT_NEAR(Nivel(*red, 1),
                    20 - ((kQJ + kQJ2) * c.cierre + kQJ * (3600 - c.cierre)) / kArea, 1e-6);
        EXPECT_EQ(calculo.GetCambios().empty(), c.cierre == 3600);
    }
}

TEST_F(TCorridaEventosTest, TanqueLlenoCierraSuEntradaYTanqueVacioSuSalida)
{
    // Un embalse E (carga 30) llena K (máximo 21 m) por F mientras K da
    // 0.01 m³/s a J. La demanda de J sigue un patrón escalonado (la forma de
    // los archivos de intercambio), que hace la corrida por eventos.
    patrones.AgregarPatron("P", "constante");
    patrones.AgregarMultiplicador("P", "", 1.0, "00:00");
    patrones.GetPatron("P").SetEscalonado(1440);
    {
        auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
        red->AddEmbalse("E", 0, 0, 0, 30);
        red->AddTanque("K", "SALIDA", "0", "0", 0, 0, 0);
        red->SetCilindro("K", 20, 30);
        red->UpdateTanque("K", "SALIDA", "0", 0, 0, 0, 20, 0, 21, 2, 21, 0);
        red->AddNodo("J", 0, 0, 0, 0.01);
        red->GetNodo("J")->SetPatron("P");
        red->AddTubo("F", "E", "K", 0.3, 200, 1e-4, 0);
        red->AddTubo("T", "K", "J", 0.3, 100, 1e-4, 0);
        Horas("04:00");
        // Antes la corrida fallaba con el tanque por encima de su máximo.
        ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 5);
        int cierres = 0;
        int aperturas = 0;
        for (const TCambioCorrida& c : calculo.GetCambios())
        {
            EXPECT_EQ(c.causa, TCausaEstado::Tanque);
            EXPECT_EQ(c.accion.enlace, "F");
            (c.accion.abierto ? aperturas : cierres) += 1;
        }
        EXPECT_GE(cierres, 3);
        EXPECT_GE(aperturas, 1);
        for (int paso = 1; paso <= 4; ++paso)
        {
            // Lleno en cada hora, menos lo que J gastó desde que F se cerró.
            EXPECT_LE(Nivel(*red, paso), 21 + 1e-9) << paso;
            EXPECT_GE(Nivel(*red, paso), 21 - 0.01 * 3600 / kArea - 1e-6) << paso;
        }
        EXPECT_TRUE(avisos.Mensajes().empty());
        EXPECT_TRUE(red->GetTubo("F")->GetEstado());
    }
    {
        // Vacío: K (2.5 m, mínimo 2) da 0.01 m³/s a J: llega al mínimo a los
        // 0.5·área/0.01 s (4 h 22 min), T se cierra y K se queda en 2 m.
        auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
        red->AddTanque("K", "SALIDA", "0", "0", 0, 0, 0);
        red->SetCilindro("K", 20, 30);
        red->UpdateTanque("K", "SALIDA", "0", 0, 0, 0, 2.5, 0, 21, 2, 21, 0);
        red->AddNodo("J", 0, 0, 0, 0.01);
        red->GetNodo("J")->SetPatron("P");
        red->AddTubo("T", "K", "J", 0.3, 100, 1e-4, 0);
        Horas("06:00");
        ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 7);
        EXPECT_NEAR(Nivel(*red, 4), 2.5 - 0.01 * 4 * 3600 / kArea, 1e-6);
        EXPECT_NEAR(Nivel(*red, 5), 2.0, 1e-6);
        EXPECT_NEAR(Nivel(*red, 6), 2.0, 1e-6);
        EXPECT_EQ(red->GetTubo("T")->GetCaudalEn(6), 0.0);
        EXPECT_TRUE(red->GetTubo("T")->GetEstado());
    }
}

TEST_F(TCorridaEventosTest, VariosDiasConControlesALaHora)
{
    // T2 se cierra a las 06:00 y se abre a las 18:00 de cada día: en 72 h
    // está abierto 36 h. Inicio 00:00, resultados cada hora.
    auto red = RedQueVacia();
    red->SetCilindro("K", 40, 30);
    const double area = std::numbers::pi * 400.0;
    red->GetControles().Controles() = {
        TControlSimple::ALaHora(TAccionEnlace::Estado("T2", false), 6 * 3600),
        TControlSimple::ALaHora(TAccionEnlace::Estado("T2", true), 18 * 3600)};
    Horas("72:00");
    ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 73);
    EXPECT_EQ(TControlDinamico::Instance().HoraDePaso(72), "72:00");
    const auto nivel = [&](double horasAbierto, double horas)
    {
        return 20 - (kQJ * horas + kQJ2 * horasAbierto) * 3600 / area;
    };
    EXPECT_NEAR(Nivel(*red, 7), nivel(6, 7), 1e-6);
    EXPECT_NEAR(Nivel(*red, 30), nivel(18, 30), 1e-6);
    EXPECT_NEAR(Nivel(*red, 72), nivel(36, 72), 1e-6);
    EXPECT_NEAR(red->GetTubo("T2")->GetCaudalEn(50), kQJ2, 1e-9); // 02:00 del tercer día
    EXPECT_EQ(red->GetTubo("T2")->GetCaudalEn(60), 0.0);          // 12:00 del tercer día
    // Cierres a las 6, 30 y 54 h; aperturas a las 18, 42 y 66 h.
    EXPECT_EQ(calculo.GetCambios().size(), 6u);
    // Las horas de los controles caen en horas de resultados: ningún paso intermedio.
    EXPECT_EQ(calculo.GetCalculos(), 73);
}

TEST_F(TCorridaEventosTest, AjustesYPatronesDeLaRedActuanEnLaCorrida)
{
    // E (carga 30) -T- A -bomba B- J -regulación V- N, con demanda en J y en N.
    // Lo que la corrida cambia a la 01:00 (un control, un patrón escalonado)
    // da a esa hora las cargas del cálculo permanente de la red con ese
    // cambio hecho a mano; al terminar, la red vuelve a ser la de antes.
    const auto redBase = []
    {
        auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
        red->AddEmbalse("E", 0, 0, 0, 30);
        red->AddNodo("A", 0, 0, 0, 0);
        red->AddNodo("J", 0, 0, 0, 0.02);
        red->AddNodo("N", 0, 0, 0, 0.01);
        red->AddTubo("T", "E", "A", 0.3, 100, 1e-4, 0);
        red->AddBomba("B", "A", "J", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
        red->AddValvula("VRC", {"V", "J", "N", 0.15, 100, 1e-4, 2, 0, 50});
        return red;
    };
    const auto escalon = [this](const std::string& id, double desdeLaUna)
    {
        patrones.AgregarPatron(id, id);
        patrones.AgregarMultiplicador(id, "", 1.0, "00:00");
        patrones.AgregarMultiplicador(id, "", desdeLaUna, "01:00");
        patrones.GetPatron(id).SetEscalonado(1440);
    };
    const auto bomba = [](TRed& r)
    {
        return r.GetTubo("B")->ComoBomba();
    };
    const auto valvula = [](TRed& r)
    {
        return dynamic_cast<TValvulaRegulacion*>(r.GetTubo("V"));
    };
    const auto alaUna = [](TRed& r, TAccionEnlace a)
    {
        r.GetControles().Controles().push_back(TControlSimple::AlTiempo(std::move(a), 3600));
    };

    struct TCaso
    {
        const char* nombre;
        std::function<void(TRed&)> inicial; // en las dos redes
        std::function<void(TRed&)> corrida; // lo que la corrida hace a la 01:00
        std::function<void(TRed&)> aMano;   // lo mismo hecho antes del cálculo
    };

    const TCaso casos[] = {
        {"velocidad de la bomba por control", nullptr,
         [&](TRed& r) { alaUna(r, TAccionEnlace::Ajuste("B", 1.2)); },
         [&](TRed& r)
         {
             bomba(r)->SetVelocidad(1.2);
         }},
        {"abrir la bomba la pone a la nominal", [&](TRed& r) { bomba(r)->SetVelocidad(1.2); },
         [&](TRed& r) { alaUna(r, TAccionEnlace::Estado("B", true)); },
         [&](TRed& r)
         {
             bomba(r)->SetVelocidad(1.0);
         }},
        {"velocidad de la bomba por patrón", nullptr,
         [&](TRed& r)
         {
             escalon("PV", 0.8);
             bomba(r)->SetPatronVelocidad("PV");
         },
         [&](TRed& r)
         {
             bomba(r)->SetVelocidad(0.8);
         }},
        {"un patrón de velocidad 0 para la bomba", nullptr,
         [&](TRed& r)
         {
             escalon("P0", 0.0);
             bomba(r)->SetPatronVelocidad("P0");
         },
         [&](TRed& r)
         {
             bomba(r)->SetEstado(false);
         }},
        {"carga del embalse por patrón", nullptr,
         [&](TRed& r)
         {
             escalon("PE", 0.9);
             dynamic_cast<TEmbalse&>(*r.GetFuente("E")).SetPatronCarga("PE", 30);
         },
         [&](TRed& r)
         {
             r.GetFuente("E")->SetLGH(27);
         }},
        {"coeficiente de la válvula de regulación por control", nullptr,
         [&](TRed& r) { alaUna(r, TAccionEnlace::Ajuste("V", 50)); },
         [&](TRed& r)
         {
             valvula(r)->SetCoefMenores(50);
         }},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        auto esperada = redBase();
        if (c.inicial)
        {
            c.inicial(*esperada);
        }
        c.aMano(*esperada);
        Horas("01:00");
        calculo.CalcularDinamico(*esperada, patrones);

        auto red = redBase();
        if (c.inicial)
        {
            c.inicial(*red);
        }
        const double velocidad = bomba(*red)->GetVelocidad();
        c.corrida(*red);
        Horas("02:00");
        ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 3);
        for (const char* id : {"J", "N"})
        {
            EXPECT_NEAR(red->GetNodo(id)->GetLGHEn(1), esperada->GetNodo(id)->GetLGHEn(0), 1e-5)
                << id;
        }
        EXPECT_NEAR(red->GetTubo("B")->GetCaudalEn(1), esperada->GetTubo("B")->GetCaudalEn(0),
                    1e-7);
        EXPECT_TRUE(red->GetTubo("B")->GetEstado());
        EXPECT_EQ(bomba(*red)->GetVelocidad(), velocidad);
        EXPECT_EQ(red->GetFuente("E")->GetLGH(), 30.0);
        EXPECT_EQ(valvula(*red)->GetCoefMenores(), 2.0);
    }
}

TEST_F(TCorridaEventosTest, ControlesPorPresionDesdeElPrimerCalculo)
{
    // La presión de J (unos 20 m) sólo se conoce tras el primer cálculo: el
    // control que cierra T2 con J sobre 10 m actúa ya en el instante 0, y el
    // cálculo se repite. Las premisas ACTIVE de las reglas leen si la
    // reductora R regula.
    auto red = RedQueVacia();
    red->GetControles().Controles().push_back(
        TControlSimple::PorNudo(TAccionEnlace::Estado("T2", false), "J", false, true, 10));
    Horas("01:00");
    calculo.CalcularDinamico(*red, patrones);
    EXPECT_EQ(red->GetTubo("T2")->GetCaudalEn(0), 0.0);
    ASSERT_EQ(calculo.GetCambios().size(), 1u);
    EXPECT_EQ(calculo.GetCambios()[0].tiempo, 0.0);
    EXPECT_EQ(calculo.GetCalculos(), 3); // el instante 0 dos veces y la 01:00
}

TEST_F(TCorridaEventosTest, PremisaActivaLeeSiLaValvulaRegula)
{
    // La reductora R (del tanque K a J) regula con objetivo 10 m y queda
    // abierta del todo con 40 m; la regla cierra T2 mientras R está activa.
    for (const auto& [objetivo, activa] : {std::pair{10.0, true}, std::pair{40.0, false}})
    {
        SCOPED_TRACE(objetivo);
        auto red = RedQueVacia();
        red->AddNodo("M", 0, 0, 0, 0.01);
        red->AddValvula("VRP", {"R", "K", "M", 0.2, 10, 1e-4, 0, 0, 5})
            ->SetValorVariable("P_OBJETIVO", objetivo * kPascalesPorMetroAgua);
        TRegla r("R1");
        TPremisa p;
        p.objeto = TPremisa::TObjeto::Enlace;
        p.id = "R";
        p.atributo = TPremisa::TAtributo::Estado;
        p.estado = TPremisa::TEstado::Activo;
        r.AgregarPremisa(p);
        r.AgregarAccion(TAccionEnlace::Estado("T2", false));
        red->GetControles().Reglas() = {r};
        Horas("01:00");
        calculo.CalcularDinamico(*red, patrones);
        EXPECT_EQ(red->GetTubo("T2")->GetCaudalEn(1) == 0.0, activa);
    }
}

TEST_F(TCorridaEventosTest, ControlesDanSuCurvaALaValvulaDePropositoGeneral)
{
    // El embalse E alimenta J (0.02 m³/s) a través de la válvula G, que pierde
    // 1000·Q² + 0.5 = 0.9 m. A las 00:30 un control le da la curva C1 y a la 01:30 una regla la
    // C2 (parábolas por sus tres puntos: 3 m y 6 m a 0.02 m³/s); al terminar,
    // la válvula vuelve a su curva.
    auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E", 0, 0, 0, 50);
    red->AddNodo("A", 0, 0, 0, 0);
    red->AddNodo("J", 0, 0, 0, kQJ);
    red->AddTubo("TA", "E", "A", 0.3, 10, 1e-4, 0);
    auto* g = dynamic_cast<TValvulaPropositoGeneral*>(
        red->AddValvula("VPG", {"G", "A", "J", 0.3, 1e-3, 1e-4, 0, 0, 0}));
    ASSERT_NE(g, nullptr);
    g->SetCoeficientes(1000.0, 0.0, 0.5);
    auto& controles = red->GetControles();
    controles.Curvas()["C1"] = {{0.0, 1.0}, {0.02, 3.0}, {0.04, 7.0}};
    controles.Curvas()["C2"] = {{0.0, 2.0}, {0.02, 6.0}, {0.04, 14.0}};
    controles.Controles().push_back(
        TControlSimple::AlTiempo(TAccionEnlace::Curva("G", "C1"), 1800));
    TRegla r("R1");
    r.AgregarPremisa(Premisa(TPremisa::TObjeto::Sistema, "", TPremisa::TAtributo::Tiempo,
                             TPremisa::TRelacion::MayorIgual, 5400));
    r.AgregarAccion(TAccionEnlace::Curva("G", "C2"));
    controles.Reglas() = {r};
    Horas("02:00");
    ASSERT_EQ(calculo.CalcularDinamico(*red, patrones), 3);
    auto perdida = [&red](int paso)
    {
        return red->GetNodo("A")->GetLGHEn(paso) - red->GetNodo("J")->GetLGHEn(paso);
    };
    EXPECT_NEAR(perdida(0), 0.9, 1e-3);
    EXPECT_NEAR(perdida(1), 3.0, 1e-3);
    EXPECT_NEAR(perdida(2), 6.0, 1e-3);
    EXPECT_EQ(g->GetAlpha(), 1000.0);
    EXPECT_EQ(g->GetBeta(), 0.0);
    EXPECT_EQ(g->GetGamma(), 0.5);
}
