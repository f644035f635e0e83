// Corridas del diseño genético sobre una red pequeña con "EPANET" y con el
// método del gradiente en uno y dos hilos.
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/pruebas/RedesDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "DisenoGenetico/TUnif01Persist.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"
#include "Logica/pruebas/TMatrizPrueba.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TCalculoEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace
{
// Embalse a 60 m y una malla de cuatro nudos con una rama: siete tubos.
std::unique_ptr<TRed> RedMalla()
{
    // T7 crosses the loop between N1 and N3, and T6 is the branch to N5.
    auto red = RedVacia();
    red->AddEmbalse("E", 0, 0, 0, 60);
    red->AddNodo("N1", 500, 0, 10, 0.02);
    red->AddNodo("N2", 1000, 0, 12, 0.015);
    red->AddNodo("N3", 1000, 500, 8, 0.02);
    red->AddNodo("N4", 500, 500, 10, 0.01);
    red->AddNodo("N5", 1500, 500, 5, 0.005);
    red->AddTubo("T1", "E", "N1", 0.3048, 500, 1e-4, 0);
    red->AddTubo("T2", "N1", "N2", 0.2032, 500, 1e-4, 0);
    red->AddTubo("T3", "N2", "N3", 0.1524, 500, 1e-4, 0);
    red->AddTubo("T4", "N3", "N4", 0.1524, 500, 1e-4, 0);
    red->AddTubo("T5", "N4", "N1", 0.2032, 500, 1e-4, 0);
    red->AddTubo("T6", "N3", "N5", 0.1016, 500, 1e-4, 0);
    red->AddTubo("T7", "N1", "N3", 0.1524, 707, 1e-4, 0);
    return red;
}

// One test mode: the suffix of the test name, the calculator key given to SetCalculator and the
// thread count for the run.
struct TModo
{
    const char* nombre;
    const char* calculador;
    int hilos;
};

struct TAvisos
{
    TNotificadorRegistro registro;
    // Constructed after registro, it routes every notification during the test into registro.
    TNotificadorTemporal instalado{registro};

    std::vector<std::string> Textos() const
    {
        std::vector<std::string> v;
        for (const auto& m : registro.Mensajes())
        {
            v.push_back(m.texto);
        }
        return v;
    }
};

// Lo que identifica el archivo de una corrida: por rango, generación, costo,
// déficit y genes.
std::vector<double> Firma(const TControlDisenoGenetico& ag)
{
    // Walks ranks 1 to NumeroMejores, so two runs with equal Firma agree in order, generation,
    // cost, deficit and every gene.
    std::vector<double> v;
    for (int r = 1; r <= ag.NumeroMejores(); ++r)
    {
        const TIndividuo& ind = ag.GetMejores()->GetIndividuoRankeado(r);
        v.push_back(ind.GetGeneracion());
        v.push_back(ind.GetCosto());
        v.push_back(ind.GetDeficit());
        for (const TAlelo& a : ind.GetAlelos())
        {
            v.push_back(a.diametro);
        }
    }
    return v;
}

class ControlDisenoGeneticoTest : public ::testing::TestWithParam<TModo>
{
protected:
    ControlDisenoGeneticoTest()
    {
        // Points the EPANET library variable at the test build before the calculator is
        // registered; the final 1 overwrites any existing value.
        setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
        // The lambda captures this, so the registered calculator reads the fixture's patrones
        // whenever it asks for them.
        TCalculoEpanet::Registrar(
            c.calculo, [this]() -> const TPatrones& { return patrones; }, simulacion);
        c.calculo.SetCalculator(GetParam().calculador);
        parametros.presionMinima = 20;
        parametros.hilos = GetParam().hilos;
        // A fixed seed restarts both random generators, so each run of a mode can be repeated.
        parametros.semilla = 7;
    }

    const TControlEpanet* Epanet()
    {
        // Gives null for the gradient calculator, so SeriesCerradas checks nothing in those modes.
        auto* e = dynamic_cast<TCalculoEpanet*>(&c.calculo.GetCalculadora());
        return e != nullptr ? &e->GetControl() : nullptr;
    }

    void SeriesCerradas()
    {
        if (const TControlEpanet* e = Epanet())
        {
            EXPECT_FALSE(e->EstaAbierto());
            // Equal open and close counts show that a run left no EPANET session open, even after
            // failure or cancellation.
            EXPECT_EQ(e->GetContadores().aperturas, e->GetContadores().cierres);
        }
    }

    TPatrones patrones;
    TSimulacion simulacion;
    TControladoresDiseno c;
    TControlDisenoGenetico ag{c.calculo, c.diseno};
    TVO_ParamDisenoGenetico parametros;
};

// The gradient calculator runs with one thread and with two; EPANET only with one.
const TModo kModos[] = {{"EPANET", "EPANET", 1},
                        {"Gradiente1", "SPARSE_SOLVER", 1},
                        {"Gradiente2", "SPARSE_SOLVER", 2}};
} // namespace

INSTANTIATE_TEST_SUITE_P(Calculadores,
                         ControlDisenoGeneticoTest,
                         ::testing::ValuesIn(kModos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_P(ControlDisenoGeneticoTest, UnaGeneracionHace216CalculosYDejaLaRedComoEstaba)
{
    auto red = RedMalla();
    const std::vector<double> antes = Diametros(*red);
    parametros.numeroGeneraciones = 1;
    TAvisos avisos;
    // Ejecutar returns the number of hydraulic calculations, and the last notice reports the same
    // count with the elapsed time.
    EXPECT_EQ(ag.Ejecutar(*red, parametros), 216);
    ASSERT_FALSE(avisos.Textos().empty());
    EXPECT_THAT(avisos.Textos().back(),
                MatchesRegex("Número de Simulaciones Hidráulicas = 216\nTiempo de Cálculo = "
                             "[0-9]+ ms"));
    // EPANET modes request one thread, so in every mode the used count equals the requested one.
    EXPECT_EQ(ag.GetHilosUsados(), GetParam().hilos);
    EXPECT_EQ(Diametros(*red), antes);
    SeriesCerradas();
    // Tras la corrida los parámetros vuelven a los de omisión.
    EXPECT_EQ(ag.GetParametros().numeroGeneraciones, 100);

    TMatrizPrueba tabla;
    ag.LlenarTablaMejores(tabla);
    // One row per best individual, ten by default; cells are addressed as (column, row).
    ASSERT_EQ(tabla.RowCount(), 10);
    EXPECT_EQ(tabla.ColCount(), 4);
    for (int r = 1; r <= 10; ++r)
    {
        const TStatsIndividuo s = ag.DarStatsMejorIndividuo(r);
        EXPECT_EQ(tabla.Celda(1, r), std::to_string(s.generacion));
        EXPECT_EQ(tabla.Celda(4, r), std::to_string(s.nodosDeficit));
        // Only one generation ran, so no kept individual can come from a later one.
        EXPECT_LE(s.generacion, 1);
    }
    ag.AplicarMejorIndividuo(*red, 1);
    // After applying rank 1, the network's cost as computed by the design control equals the cost
    // stored for that individual.
    EXPECT_DOUBLE_EQ(c.diseno.CostoRed(*red), ag.DarStatsMejorIndividuo(1).costo);
    EXPECT_NEAR(LeerNumero(tabla.Celda(2, 1)), ag.DarStatsMejorIndividuo(1).costo,
                1e-9 * ag.DarStatsMejorIndividuo(1).costo);
    // Rank 11 lies beyond the ten best kept.
    EXPECT_THROW(ag.AplicarMejorIndividuo(*red, 11), TExcepcion);
}

TEST_P(ControlDisenoGeneticoTest, LaMismaSemillaRepiteLaCorrida)
{
    parametros.numeroGeneraciones = 3;
    // Twelve individuals pass the minimum population of 10.
    parametros.tamanoPoblacion = 12;
    TAvisos avisos;
    auto red = RedMalla();
    ag.Ejecutar(*red, parametros);
    const std::vector<double> primera = Firma(ag);
    ASSERT_EQ(ag.NumeroMejores(), 10);
    // A second run with the same seed must repeat the first exactly.
    ag.Ejecutar(*red, parametros);
    EXPECT_EQ(Firma(ag), primera);
    // Sin semilla las secuencias siguen: otra corrida.
    parametros.semilla.reset();
    ag.Ejecutar(*red, parametros);
    EXPECT_NE(Firma(ag), primera);
    if (GetParam().calculador != std::string("EPANET"))
    {
        // Uno o dos hilos: el mismo archivo.
        parametros.semilla = 7;
        // Swaps 1 and 2 threads, so the same seed is checked across thread counts.
        parametros.hilos = 3 - GetParam().hilos;
        ag.Ejecutar(*red, parametros);
        EXPECT_EQ(ag.GetHilosUsados(), parametros.hilos);
        EXPECT_EQ(Firma(ag), primera);
    }
}

TEST_P(ControlDisenoGeneticoTest, FalloHidraulicoYCancelacionDejanLosDiametros)
{
    // Un emisor de exponente 0: el método del gradiente falla en la primera
    // evaluación.
    if (GetParam().calculador != std::string("EPANET"))
    {
        auto red = RedMalla();
        red->GetNodo("N5")->SetCoeficienteEmisor(1.0);
        red->GetNodo("N5")->SetExponenteEmisor(0.0);
        const std::vector<double> antes = Diametros(*red);
        EXPECT_THROW(ag.Ejecutar(*red, parametros), TExcepcion);
        EXPECT_EQ(Diametros(*red), antes);
        // A failed run keeps no best individuals.
        EXPECT_EQ(ag.NumeroMejores(), 0);
    }

    auto malla = RedMalla();
    TProgreso progreso;
    // Already cancelled before Ejecutar starts.
    progreso.Cancelar();
    try
    {
        ag.Ejecutar(*malla, parametros, &progreso);
        FAIL() << "debía cancelarse";
    }
    catch (const ECancelado& e)
    {
        EXPECT_STREQ(e.what(), TProgreso::kMensajeCancelado);
    }
    // Compared with a fresh network, since the gradient case above changed another one.
    EXPECT_EQ(Diametros(*malla), Diametros(*RedMalla()));
    SeriesCerradas();

    // Cancelada en cuanto termina la primera generación (el progreso pasa de
    // 0): el archivo conserva las generaciones terminadas.
    TProgreso enCurso;
    parametros.numeroGeneraciones = 50;
    // fin lets the thread stop waiting if Ejecutar ends before the progress fraction moves.
    std::atomic<bool> fin{false};
    std::thread cancelador(
        [&]
        {
            while (!fin.load() && enCurso.GetFraccion() == 0.0)
            {
                std::this_thread::yield();
            }
            enCurso.Cancelar();
        });
    // Here cancellation comes from another thread while generations are being computed.
    EXPECT_THROW(ag.Ejecutar(*malla, parametros, &enCurso), ECancelado);
    fin.store(true);
    cancelador.join();
    // At least one generation finished before the cancel, not all 50, and the best list is still
    // filled.
    EXPECT_GE(ag.GetGeneracionesTerminadas(), 1);
    EXPECT_LT(ag.GetGeneracionesTerminadas(), 50);
    EXPECT_EQ(ag.NumeroMejores(), 10);
    EXPECT_EQ(Diametros(*malla), Diametros(*RedMalla()));
    SeriesCerradas();
}

TEST(ControlDisenoGenetico, ParametrosQueNoValenFallanSinTocarLaRed)
{
    TControladoresDiseno c;
    TControlDisenoGenetico ag(c.calculo, c.diseno);
    auto red = RedMalla();
    const std::vector<double> antes = Diametros(*red);

    struct TCaso
    {
        void (*cambiar)(TVO_ParamDisenoGenetico&, TControlDiseno&);
        const char* mensaje;
    };

    const TCaso casos[] = {
        {[](auto& p, auto&) { p.tamanoPoblacion = 9; }, "La población debe ser mayor o igual a 10"},
        {[](auto& p, auto&) { p.numeroGeneraciones = 0; },
         "El número de generaciones debe ser mayor o igual a 1"},
        {[](auto&, auto& d) { d.SetCoeficienteCosto(0); },
         "El coeficiente K del costo debe ser mayor que 0 (K = 0)"},
        {[](auto&, auto& d) { d.SetExponenteCosto(-1.5); },
         "El exponente x del costo debe ser mayor que 0 (x = -1.5)"},
        {[](auto& p, auto&) { p.probabilidadMutacion = 1.5; },
         "La probabilidad de mutación debe estar entre 0 y 1"},
    };
    for (const TCaso& caso : casos)
    {
        TVO_ParamDisenoGenetico p;
        // Restores the default cost coefficient and exponent so a change made by the previous case
        // does not carry over.
        c.diseno.SetCoeficienteCosto(TCosto::kCoeficientePorDefecto);
        c.diseno.SetExponenteCosto(TCosto::kExponentePorDefecto);
        caso.cambiar(p, c.diseno);
        try
        {
            ag.Ejecutar(*red, p);
            ADD_FAILURE() << caso.mensaje;
        }
        catch (const TExcepcion& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("[TControlDisenoGenetico.Ejecutar]:\n") + caso.mensaje);
        }
        EXPECT_EQ(Diametros(*red), antes);
        // A zero calculation counter shows that each rejection happens before any hydraulic
        // calculation.
        EXPECT_EQ(c.calculo.GetContador(), 0);
    }
}
