/*
 * Checks the ideal head surface computed by TPlanoOptimo, ideal and real head losses, and the
 * Colebrook diameter fit. SuperficieLiteral is a slow reference: for every (reservoir, terminal)
 * pair it runs an inverse tracer over the whole graph and writes the curve's value into that
 * terminal's cone. PrepararSolucion must run first, because the surface depends on the computed
 * flows, the oriented pipes and the minimum distances. The meshed network checks that the cone
 * shortcut matches this reference exactly.
 */
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Diseno/TEcuacion2DFactory.h"
#include "Diseno/TPlanoOptimo.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TRedDiseno.h"
#include "RedesDiseno.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// La superficie tal como se describe: una pasada del trazador inverso sobre el
// grafo entero por cada par (embalse, terminal).
void SuperficieLiteral(TRed& red, TGenericEcuacion2D& ecuacion, double presionMinima)
{
    // The terminal head is the highest node elevation plus the minimum pressure, the same target
    // for every terminal.
    const double ht = red.GetMaximo("NODO", "Z") + presionMinima;
    std::vector<TEmbalse*> embalses;
    // Sources are numbered from 1, and only reservoirs are kept.
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (auto* e = dynamic_cast<TEmbalse*>(red.GetFuente(i)))
        {
            embalses.push_back(e);
        }
    }
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        red.GetNodo(i)->SetLGHIdeal(0.0);
    }
    for (TEmbalse* e : embalses)
    {
        // Picks the node with the largest positive distance; on a tie the first one found is kept.
        TNodo* lejano = nullptr;
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            TNodo* n = red.GetNodo(i);
            if (n->GetDistancia() > 0 && (!lejano || n->GetDistancia() > lejano->GetDistancia()))
            {
                lejano = n;
            }
        }
        // Fits the curve from the reservoir head at distance 0 down to the terminal head at the
        // farthest distance. Each later reservoir overwrites the values of the one before.
        ecuacion.SetParametros(ht, lejano->GetDistancia(), e->GetLGH(), 0.0);
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            lejano->SetLGHIdeal(lejano->GetZ() + presionMinima);
            red.GetNodo(i)->SetLGHIdeal(ecuacion.Evaluar(red.GetNodo(i)->GetDistancia()));
        }
    }
    std::set<TNodo*> terminales;
    std::vector<TNodo*> orden;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* n = red.GetNodo(i);
        // A node whose incoming arcs equal its open arcs counts as a terminal. orden keeps
        // node-index order, because iterating the pointer-ordered set would not be deterministic.
        if (n->GetArcosEntrantes().size() == n->GetArcosAbiertos().size())
        {
            terminales.insert(n);
            orden.push_back(n);
        }
    }
    for (TEmbalse* e : embalses)
    {
        for (TNodo* t : orden)
        {
            // Each pass clears every tracer, puts 1 at the terminal and traces back from it.
            // Non-terminal nodes with tracer ≥ 0.5 lie in that terminal's cone and take the
            // curve's value to its distance. Later passes overwrite earlier ones, and the tracer
            // from the last pass stays on the nodes.
            TRedDiseno(red).AnularTrazadores();
            t->SetTrazador(1.0);
            TCalidadRed(red, THidraulica::Instance()).CalcularTrazadorInverso(t->GetID());
            ecuacion.SetParametros(ht, t->GetDistancia(), e->GetLGH(), 0.0);
            for (int i = 1; i <= red.GetCountNodos(); ++i)
            {
                TNodo* j = red.GetNodo(i);
                if (terminales.count(j) > 0)
                {
                    continue;
                }
                t->SetLGHIdeal(ht);
                if (j->GetTrazador() >= 0.5)
                {
                    j->SetLGHIdeal(ecuacion.Evaluar(j->GetDistancia()));
                }
            }
        }
    }
}

// Dos embalses, una malla de 4 × 4 nudos con cotas y demandas distintas y
// ramas muertas: varios terminales con conos que se cruzan.
std::unique_ptr<TRed> RedMallada()
{
    auto red = RedVacia();
    red->AddEmbalse("EA", -100, 0, 0, 95);
    red->AddEmbalse("EB", 500, 400, 0, 90);
    auto id = [](int i, int j)
    {
        return "N" + std::to_string(i) + std::to_string(j);
    };
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            // Elevations cycle from 5 to 9 and demands from 0.002 to 0.004, so no two neighbours
            // are alike.
            red->AddNodo(id(i, j), 100.0 * j, 100.0 * i, 5.0 + ((i * 3 + j) % 5),
                         0.002 + 0.001 * ((i + 2 * j) % 3));
        }
    }
    int k = 0;
    auto tubo = [&](const std::string& a, const std::string& b, double l)
    {
        red->AddTubo("T" + std::to_string(++k), a, b, 0.2, l, 1e-4, 0);
    };
    tubo("EA", id(0, 0), 100);
    tubo("EB", id(3, 3), 150);
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            // Horizontal pipes skip N12–N13. Vertical pipes exist only in columns 0 and 3 and from
            // row 1 to row 2, which leaves loops of different shapes. k names the pipes T1, T2,
            // ... in order.
            if (j + 1 < 4 && !(i == 1 && j == 2))
            {
                tubo(id(i, j), id(i, j + 1), 100 + 7 * i + 3 * j);
            }
            if (i + 1 < 4 && (j == 0 || j == 3 || i == 1))
            {
                tubo(id(i, j), id(i + 1, j), 110 + 5 * j);
            }
        }
    }
    // Dead-end branches hang off N01, N13 and N31, and two of them have two nodes.
    red->AddNodo("R1", 50, -50, 2, 0.003);
    red->AddNodo("R2", 50, -90, 1, 0.001);
    tubo(id(0, 1), "R1", 80);
    tubo("R1", "R2", 60);
    // Más ramas muertas, una de ellas con dos nudos.
    red->AddNodo("R3", 350, 150, 3, 0.002);
    red->AddNodo("R4", 150, 350, 4, 0.001);
    red->AddNodo("R5", 150, 420, 2, 0.001);
    tubo(id(1, 3), "R3", 70);
    tubo(id(3, 1), "R4", 50);
    tubo("R4", "R5", 40);
    return red;
}

void PrepararSolucion(TRed& red)
{
    TControlCalculoHidraulico control;
    // The order matters: the flow is computed first, then the pipes are oriented to it, then the
    // distances are measured along the oriented graph.
    CalcularRed(control, red);
    red.OrientarTubos();
    TCalidadRed(red, THidraulica::Instance()).CalcularDistanciaMinimaRed();
}
} // namespace

// Un embalse y una cadena: cada nudo lleva toda su agua y toma el valor de la
// ecuación en su distancia; el terminal toma la carga terminal.
TEST(PlanoOptimoTest, CadenaConLaEcuacionLinealYLasPerdidasDeDiseno)
{
    auto red = RedVacia();
    red->AddEmbalse("E", 0, 0, 0, 100);
    red->AddNodo("N1", 0, 0, 0, 0.01);
    red->AddNodo("N2", 0, 0, 0, 0.01);
    red->AddNodo("N3", 0, 0, 0, 0.01);
    red->AddTubo("T1", "E", "N1", 0.3, 100, 1e-4, 0);
    red->AddTubo("T2", "N1", "N2", 0.3, 100, 1e-4, 0);
    red->AddTubo("T3", "N2", "N3", 0.3, 100, 1e-4, 0);
    PrepararSolucion(*red);
    TEcuacion2DFactory fabrica;
    TPlanoOptimo plano;
    // Every node sits at elevation 0, so the terminal head of 10 equals the default design
    // pressure.
    EXPECT_DOUBLE_EQ(plano.GetLGHTerminal(*red), 10.0);
    // The line falls from 100 at distance 0 to 10 at 300, that is 30 per 100 m: 70, 40 and 10.
    plano.CalcularSuperficie(*red, fabrica.GetEcuacion2D("LINEAL"));
    EXPECT_NEAR(red->GetNodo("N1")->GetLGHIdeal(), 70.0, 1e-9);
    EXPECT_NEAR(red->GetNodo("N2")->GetLGHIdeal(), 40.0, 1e-9);
    EXPECT_NEAR(red->GetNodo("N3")->GetLGHIdeal(), 10.0, 1e-9);

    TRedDiseno diseno(*red);
    // Ideal losses are the differences in ideal head along each pipe: 100−70 for T1 and 40−10 for
    // T3.
    diseno.CalcularPerdidasIdeales();
    EXPECT_NEAR(red->GetTubo("T1")->GetPerdidaIdeal(), 30.0, 1e-9);
    EXPECT_NEAR(red->GetTubo("T3")->GetPerdidaIdeal(), 30.0, 1e-9);
    diseno.CalcularPerdidasReales();
    // The real loss comes from the head computed at step 0, here the reservoir's 100 minus the
    // head at N1.
    const double real = 100.0 - red->GetNodo("N1")->GetLGHEn(0);
    EXPECT_NEAR(red->GetTubo("T1")->GetPerdidaReal(), real, 1e-12);
    // ErrorPerdidas is the sum of absolute real-minus-ideal differences over the pipes.
    double error = 0;
    for (int i = 1; i <= 3; ++i)
    {
        error += std::fabs(red->GetTubo(i)->GetPerdidaReal() - red->GetTubo(i)->GetPerdidaIdeal());
    }
    EXPECT_NEAR(diseno.ErrorPerdidas(), error, 1e-12);
}

// La carga terminal sale del nudo más alto de toda la red: el extremo bajo de
// una rama queda por encima de su cota más la presión mínima.
TEST(PlanoOptimoTest, LaCargaTerminalUsaElNudoMasAltoDeLaRed)
{
    auto red = RedArbol(80, 0.3);
    PrepararSolucion(*red);
    TEcuacion2DFactory fabrica;
    TPlanoOptimo plano;
    plano.SetPresionMinimaDiseno(20);
    plano.CalcularSuperficie(*red, fabrica.GetEcuacion2D("CUADRATICA"));
    // The highest elevation, 10, plus 20 gives 30. N3 at elevation 5 still gets 30, above its own
    // 25, and N2 gets the same head.
    EXPECT_DOUBLE_EQ(red->GetNodo("N3")->GetLGHIdeal(), 30.0);
    EXPECT_GT(red->GetNodo("N3")->GetLGHIdeal(), red->GetNodo("N3")->GetZ() + 20.0);
    EXPECT_DOUBLE_EQ(red->GetNodo("N2")->GetLGHIdeal(), 30.0);
}

// El atajo de los conos (sólo las pasadas del último embalse, cada una en el
// cono de su terminal) da exactamente lo que las pasadas enteras por cada par.
TEST(PlanoOptimoTest, LosConosDanLoMismoQueLasPasadasEnterasPorCadaPar)
{
    // Each shape gets a freshly built network, so nothing carries over between curves.
    for (const char* id : {"LINEAL", "CUADRATICA", "CATENARIA", "RECIPROCA"})
    {
        SCOPED_TRACE(id);
        auto red = RedMallada();
        PrepararSolucion(*red);
        TEcuacion2DFactory fabrica;
        SuperficieLiteral(*red, fabrica.GetEcuacion2D(id), 10.0);
        std::map<std::string, std::pair<double, double>> esperado;
        for (int i = 1; i <= red->GetCountNodos(); ++i)
        {
            const TNodo* n = red->GetNodo(i);
            esperado[n->GetID()] = {n->GetLGHIdeal(), n->GetTrazador()};
            // Every node is set to −1, so any node the plane leaves untouched shows up as a
            // mismatch.
            red->GetNodo(i)->SetLGHIdeal(-1);
            red->GetNodo(i)->SetTrazador(-1);
        }
        TPlanoOptimo plano;
        plano.CalcularSuperficie(*red, fabrica.GetEcuacion2D(id));
        int terminales = 0;
        for (int i = 1; i <= red->GetCountNodos(); ++i)
        {
            const TNodo* n = red->GetNodo(i);
            // Exact equality, not a tolerance: the shortcut must repeat the reference arithmetic
            // step for step, tracers included.
            EXPECT_EQ(n->GetLGHIdeal(), esperado[n->GetID()].first) << n->GetID();
            EXPECT_EQ(n->GetTrazador(), esperado[n->GetID()].second) << n->GetID();
            terminales += n->GetArcosEntrantes().size() == n->GetArcosAbiertos().size();
        }
        // At least three terminals make sure that cones really overlap.
        EXPECT_GE(terminales, 3);
    }
}

TEST(PlanoOptimoTest, UnaCargaIdealNoFinitaFallaNombrandoEcuacionYNudo)
{
    auto red = RedArbol(80, 0.3);
    PrepararSolucion(*red);
    TEcuacion2DFactory fabrica;
    TPlanoOptimo plano;
    // Ymin ≤ 0 en la gaussiana: carga terminal negativa.
    plano.SetPresionMinimaDiseno(-50);
    try
    {
        plano.CalcularSuperficie(*red, fabrica.GetEcuacion2D("GAUSSIANA"));
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("[TPlanoOptimo.CalcularSuperficie]"));
        EXPECT_THAT(e.what(), HasSubstr("La ecuación GAUSSIANA da una LGH ideal no finita"));
        EXPECT_THAT(e.what(), HasSubstr("nudo N1"));
    }
}

// Colebrook: sin carga disponible o sin caudal el tubo conserva su diámetro;
// un caudal que 1.8288 m no lleva lo deja en 1.8288 m (THidraulica lanza en
// ambos casos).
TEST(PlanoOptimoTest, AjusteDeColebrookConservaOTopaYNombraLosTubos)
{
    THidraulica& h = THidraulica::Instance();
    // Arguments are roughness, length, an unnamed third value, head loss and flow. Zero loss
    // throws, and so does a flow of 50 that no diameter can carry.
    EXPECT_THROW(h.DiametroColebrook(1e-4, 100, 0, 0.0, 0.01), TExcepcion);
    EXPECT_THROW(h.DiametroColebrook(1e-4, 100, 0, 0.01, 50.0), TExcepcion);

    auto red = RedVacia();
    red->AddEmbalse("E", 0, 0, 0, 100);
    red->AddNodo("N", 0, 0, 0, 0.01);

    struct Caso
    {
        const char* id;
        double ideal, caudal;
    };

    // The cases cover zero and negative ideal loss, zero flow, an oversized flow and one normal
    // pipe.
    const Caso casos[] = {{"SINCARGA", 0.0, 0.01},
                          {"NEGATIVA", -1.0, 0.01},
                          {"SINCAUDAL", 5.0, 0.0},
                          {"ENORME", 0.01, 50.0},
                          {"NORMAL", 5.0, 0.05}};
    for (const Caso& c : casos)
    {
        // All pipes run in parallel from E to N with 0.3 m and 1000 m. Their ideal loss and step-0
        // flow are set directly, with no hydraulic calculation.
        TTubo* t = red->AddTubo(c.id, "E", "N", 0.3, 1000, 1e-4, 0);
        t->SetPerdidaIdeal(c.ideal);
        t->SetCaudalEn(0, c.caudal);
    }
    // The lambda supplies each pipe's roughness.
    const TAjusteColebrook ajuste = TRedDiseno(*red).AjustarDiametrosColebrook(
        h, [](const TTubo& t) { return t.GetRugosidad(); });
    // The names come back in alphabetical order, not in the order the pipes were added.
    EXPECT_THAT(ajuste.conservados, ElementsAre("NEGATIVA", "SINCARGA", "SINCAUDAL"));
    EXPECT_THAT(ajuste.alMaximo, ElementsAre("ENORME"));
    EXPECT_DOUBLE_EQ(red->GetTubo("SINCARGA")->GetDiametro(), 0.3);
    EXPECT_DOUBLE_EQ(red->GetTubo("SINCAUDAL")->GetDiametro(), 0.3);
    // The oversized flow caps the pipe at 1.8288, the top of the default list.
    EXPECT_DOUBLE_EQ(red->GetTubo("ENORME")->GetDiametro(), 1.8288);
    EXPECT_NEAR(red->GetTubo("NORMAL")->GetDiametro(),
                h.DiametroColebrook(1e-4, 1000, 0, 5.0, 0.05), 1e-12);
    // Round trip: with loss 5, the fitted diameter carries 0.05 again, within 1e-4.
    EXPECT_NEAR(h.CaudalColebrook(1e-4, 1000, red->GetTubo("NORMAL")->GetDiametro(), 5.0), 0.05,
                1e-4);
}
