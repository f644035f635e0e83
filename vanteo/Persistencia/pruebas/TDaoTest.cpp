/*
 * Tests for TDao, which writes a network document to the tab-separated table file and reads it
 * back. LlenarRedCompleta builds a network with non-SI display units, every element kind and the
 * extra tables. ExpectMismaRed then compares a saved-and-reopened copy with the original, field by
 * field and index by index, within a relative tolerance. Other tests fix exact bytes of some
 * blocks and the 50-table schema order, and check that legacy unit keys are read. They also check
 * that damaged files are rejected with their line while the open base stays loaded, and that a
 * failed save leaves the earlier file untouched. Each test works in its own temporary folder,
 * named after the test and removed in TearDown.
 */
#include "Persistencia/TDao.h"

#include "Comun/Excepciones.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TValvula.h"
#include "Persistencia/ClavesUnidades.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TRammDB.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace
{
// ---- Red de prueba con todo lo que guarda el archivo ----

void ElegirUnidadesNoSI(TControlVariable& u)
{
    // The display units are chosen so that almost every saved column needs a conversion; a unit
    // handling mistake then changes the written numbers instead of passing unnoticed.
    u.SetUnidad("UNION", "X", "Pies");
    u.SetUnidad("UNION", "Y", "Kilometros");
    u.SetUnidad("UNION", "Z", "Pies");
    u.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
    u.SetUnidad("EMBALSE", "LGH", "Pies");
    u.SetUnidad("EMBALSE", "CONCENTRACION", "g/m^3");
    u.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    u.SetUnidad("TUBO", "LONGITUD", "Kilometros");
    u.SetUnidad("TUBO", "RUGOSIDAD", "Milimetros");
    // PSI: sus dos factores guardados no son inversos exactos.
    u.SetUnidad("VRP", "P_OBJETIVO", "PSI");
    u.SetUnidad("VRP", "POS_VALVULA", "Pies"); // no se guarda: la columna va en metros
    u.SetUnidad("VBP", "CAIDA_PRESION", "M.C.A.");
    u.SetUnidad("VCC", "Q_OBJETIVO", "Lps");
    u.SetUnidad("VPG", "ALPHA", "s^2/pies^5");
    u.SetUnidad("VPG", "BETA", "s/pies^2");
    u.SetUnidad("VPG", "GAMMA", "Pies");
    // The three heads and the three flows of the pump get the same unit each, so all six pump
    // columns are converted.
    for (const char* v : {"H1", "H2", "H3"})
    {
        u.SetUnidad("BOMBA", v, "Pies");
    }
    for (const char* v : {"Q1", "Q2", "Q3"})
    {
        u.SetUnidad("BOMBA", v, "Galones/min");
    }
    u.SetUnidad("BOMBA", "POTENCIA", "HP");
    u.SetUnidad("CILINDRO", "DIAMETRO", "Pies");
    u.SetUnidad("PRISMA_PLANO", "LARGO", "Pies");
}

// The network covers nine nodes, a reservoir, a cylinder tank and a prism tank, twelve links,
// seven valve kinds, a pump, vertices, marks, two patterns, settings, groups, diameter sets and
// the free text tables.
void LlenarRedCompleta(TDocumentoRed& d)
{
    ElegirUnidadesNoSI(d.unidades);
    TRed& r = *d.red;
    // Each node gets values that scale with its index, so a swapped or shifted row changes a
    // compared value. For example, N2 gets X 200.5, Y 2002.5, Z 20.25 and demand 0.003.
    for (int i = 1; i <= 9; ++i)
    {
        r.AddNodo("N" + std::to_string(i), 100.25 * i, 2000.5 + i, 10.125 * i, 0.0015 * i);
    }
    r.AddEmbalse("E1", -50.5, 12.75, 140.0, 150.5)->SetConcentracion(0.002);
    // K1 is an inlet tank with pattern P2 on its inlet, and K2 is an outlet tank with P1 on its
    // outlet. ExpectMismaRed compares both patterns, so each column is exercised once with a real
    // pattern and once with "0".
    TTanque* k1 = r.AddTanque("K1", "ENTRADA", "P2", "0", 900.0, 15.0, 30.0);
    k1->SetGeometria(std::make_unique<TGeometriaCilindro>("K1", 12.5, 6.0));
    k1->SetLGHEn(0, 33.75);
    k1->SetNivelDesbordamiento(5.5);
    k1->SetNivelMax(5.0);
    k1->SetNivelMin(0.5);
    k1->SetCaudalBaseEntrada(0.003);
    TTanque* k2 = r.AddTanque("K2", "SALIDA", "0", "P1", 950.0, 25.0, 32.0);
    // The prism geometry has an id ("GK2") that differs from its tank id, while K1 shares its id
    // with its geometry. The round trip checks both ids.
    k2->SetGeometria(std::make_unique<TGeometriaPrisma>("GK2", 10.0, 8.0, 4.0));
    k2->SetLGHEn(0, 34.5);
    k2->SetNivelDesbordamiento(3.9);
    k2->SetNivelMax(3.5);
    k2->SetNivelMin(0.2);
    k2->SetCaudalBaseSalida(0.001);

    // Each row gives a link id and its two end nodes. V1 to V7 are turned into valves and B1 into
    // a pump further down, by passing their ids to AddValvula and AddBomba.
    const char* extremos[][3] = {{"T1", "E1", "N1"}, {"T2", "N1", "N2"}, {"V1", "N2", "N3"},
                                 {"V2", "N3", "N4"}, {"V3", "N4", "N5"}, {"V4", "N5", "N6"},
                                 {"V5", "N6", "N7"}, {"V6", "N7", "N8"}, {"B1", "N8", "N9"},
                                 {"T3", "N9", "K1"}, {"T4", "N1", "K2"}, {"V7", "N4", "N6"}};
    int i = 0;
    for (const auto& e : extremos)
    {
        ++i;
        // The diameter, length and minor-loss coefficient grow with the index. The first link T1
        // gets 0.1624, 150.5 and 0.25, the twelfth gets 0.2724, 1806 and 3.
        r.AddTubo(e[0], e[1], e[2], 0.1524 + 0.01 * i, 150.5 * i, 0.00015, 0.25 * i);
    }
    // One closed link makes the round trip check the status column as well as the numeric ones.
    r.GetTubo("T2")->SetEstado(false);

    auto* vrp = dynamic_cast<TValvulaReductoraPresion*>(r.AddValvula("VRP", "V1"));
    vrp->SetPresionObjetivo(294180.0);
    vrp->SetPosicion(120.0);
    vrp->SetCota(7.5);
    // The dynamic_cast results are used without a null check. The test therefore relies on
    // AddValvula returning the concrete class that matches each type name.
    dynamic_cast<TValvulaReguladoraPresion*>(r.AddValvula("VBP", "V2"))->SetCaidaPresion(49030.0);
    dynamic_cast<TValvulaControlCaudal*>(r.AddValvula("VCC", "V3"))->SetCaudalObjetivo(0.0125);
    dynamic_cast<TValvulaPropositoGeneral*>(r.AddValvula("VPG", "V4"))
        ->SetCoeficientes(120.5, 3.25, 1.5);
    TCurva& c1 = d.AddCurva("C1");
    c1.AgregarPunto("001", 0.0, 100.0);
    c1.AgregarPunto("002", 50.0, 10.0);
    c1.AgregarPunto("003", 100.0, 0.5);
    // The regulating valve refers to curve C1 by id. ExpectMismaRed checks that the reopened valve
    // points at a curve with the same id.
    auto* vrc = dynamic_cast<TValvulaRegulacion*>(r.AddValvula("VRC", "V5"));
    vrc->SetCurva(c1);
    vrc->SetPorcentajeApertura(45.0);
    r.AddValvula("CHEQUE", "V6");
    // La sostenedora guarda su presión en la unidad de la fila P_OBJETIVO (PSI
    // aquí), aunque la suya sea otra.
    auto* vsp = dynamic_cast<TValvulaSostenedoraPresion*>(r.AddValvula("VSP", "V7"));
    vsp->SetPresionObjetivo(245150.0);
    vsp->SetPosicion(30.0);
    r.AddBomba("B1", {50.0, 0.0, 40.0, 0.01, 20.0, 0.02})->SetPotencia(7456.99872);

    // VX3 hangs on V5, which is a valve, so vertices of valve links are saved too, not only those
    // of plain pipes.
    r.AddVertice("VX1", "T1", 10.5, 20.25, 1.0);
    r.AddVertice("VX2", "T1", 11.5, 21.25, 1.5);
    r.AddVertice("VX3", "V5", 600.0, 2006.0, 2.0);
    r.AddMarca("M1", "Depósito norte [zona 2]", 400.5, 2001.0);
    r.AddMarca("M2", "", 410.5, 2002.0); // una etiqueta vacía también se guarda

    // Only N2 has a pattern and an emitter. Since N1's coefficient stays 0, the test later checks
    // that the EMISOR table holds no row for it.
    r.GetNodo("N2")->SetPatron("P1");
    r.GetNodo("N2")->SetCoeficienteEmisor(0.0004);
    r.GetNodo("N2")->SetExponenteEmisor(0.55);
    d.patrones->AgregarPatron("P1", "Residencial");
    d.patrones->AgregarMultiplicador("P1", "1", 0.8, "00:00");
    d.patrones->AgregarMultiplicador("P1", "2", 1.25, "06:30");
    d.patrones->AgregarMultiplicador("P1", "3", 1.4, "12:00");
    d.patrones->AgregarPatron("P2", ""); // nombre vacío
    d.patrones->AgregarMultiplicador("P2", "1", 1.0, "00:00");
    d.patrones->AgregarMultiplicador("P2", "2", 0.5, "12:00");

    // The analysis settings are set only so they can be compared after reopening. The response
    // node is left unset, and ExpectMismaRed expects "" for it.
    d.hidraulica.SetGravedad(9.81);
    d.hidraulica.SetTemperatura(20.0);
    d.hidraulica.SetTiempoCierre(2.5);
    d.hidraulica.SetTiempoAnalisis(60.0);
    d.hidraulica.SetNodoValvula("N3");
    d.hidraulica.SetCeleridad(1000.0);
    d.hidraulica.SetDeltaX(10.0);
    d.simulacion.SetInicio("06:00");
    d.simulacion.SetDuracion("24:00");
    d.simulacion.SetDelta("00:30");

    d.grupos = {{"G1", "TUBO", {"T1", "T2"}},
                {"TUBOConsecutivo", "TUBO", {"T1"}}, // especial: no se guarda
                {"G2", "NODO", {"N1"}}};
    // Diameter sets hold plain lists of values; the reopened copy must keep their order, as
    // checked for D2.
    d.diametros = {{"D1", "PVC", {0.1, 0.15, 0.2}}, {"D2", "Fundición", {0.25, 0.3, 0.35}}};
    // These text tables have no counterpart in the network model. The test puts one row in each so
    // their columns are carried as plain text.
    d.tablasTexto["SERIE"] = {{"S1", "", "PRESION", "PRESION", "N3"}};
    d.tablasTexto["SERIE_VALOR"] = {{"1", "S1", "01:00", "25.5"}, {"2", "S1", "02:00", "24"}};
    d.tablasTexto["ESCENARIO"] = {{"ESC1", "Verano", ""}};
    d.tablasTexto["GRUPO_ENUMERADO"] = {{"GE1", "", "NODO", "ESC1"}};
}

// Igualdad relativa de los valores internos tras guardar y abrir (15 cifras).
void Cerca(double esperado, double obtenido, const std::string& que)
{
    // The tolerance is relative for values of magnitude 1 or more and absolute below that. For
    // 2000.5 the allowed difference is about 2.0005e-10; for 0.0015 it is 1e-13.
    EXPECT_NEAR(obtenido, esperado, 1e-13 * std::max(1.0, std::fabs(esperado))) << que;
}

// Elements are compared by position, so the reader must rebuild each list in the order it was
// written. A reordered load fails even when the same ids are present.
void ExpectMismaRed(const TDocumentoRed& a, const TDocumentoRed& b)
{
    const TRed& ra = *a.red;
    const TRed& rb = *b.red;
    // ASSERT rather than EXPECT on the counts stops the test before indexing past the shorter
    // list.
    ASSERT_EQ(ra.GetCountNodos(), rb.GetCountNodos());
    for (int i = 1; i <= ra.GetCountNodos(); ++i)
    {
        const TNodo* x = ra.GetNodo(i);
        const TNodo* y = rb.GetNodo(i);
        ASSERT_EQ(x->GetID(), y->GetID());
        Cerca(x->GetX(), y->GetX(), x->GetID() + " X");
        Cerca(x->GetY(), y->GetY(), x->GetID() + " Y");
        Cerca(x->GetZ(), y->GetZ(), x->GetID() + " Z");
        Cerca(x->GetDemandaBase(), y->GetDemandaBase(), x->GetID() + " demanda");
        Cerca(x->GetCoeficienteEmisor(), y->GetCoeficienteEmisor(), x->GetID() + " emisor");
        Cerca(x->GetExponenteEmisor(), y->GetExponenteEmisor(), x->GetID() + " exponente");
        EXPECT_EQ(x->GetPatron(), y->GetPatron());
    }
    ASSERT_EQ(ra.GetCountFuentes(), rb.GetCountFuentes());
    for (int i = 1; i <= ra.GetCountFuentes(); ++i)
    {
        const TFuente* x = ra.GetFuente(i);
        const TFuente* y = rb.GetFuente(i);
        ASSERT_EQ(x->GetID(), y->GetID());
        Cerca(x->GetX(), y->GetX(), x->GetID() + " X");
        Cerca(x->GetY(), y->GetY(), x->GetID() + " Y");
        Cerca(x->GetZ(), y->GetZ(), x->GetID() + " Z");
        Cerca(x->GetLGHEn(0), y->GetLGHEn(0), x->GetID() + " LGH");
        // Sources mix reservoirs and tanks. The cast on the original decides which fields apply,
        // and the matching cast on the copy must also succeed, or the tank came back as another
        // kind.
        if (const auto* tx = dynamic_cast<const TTanque*>(x))
        {
            const auto* ty = dynamic_cast<const TTanque*>(y);
            ASSERT_NE(ty, nullptr);
            EXPECT_EQ(tx->GetTipo(), ty->GetTipo());
            Cerca(tx->GetNivelMax(), ty->GetNivelMax(), tx->GetID() + " nivel máximo");
            Cerca(tx->GetNivelMin(), ty->GetNivelMin(), tx->GetID() + " nivel mínimo");
            Cerca(tx->GetNivelDesbordamiento(), ty->GetNivelDesbordamiento(), "desbordamiento");
            Cerca(tx->GetCaudalBaseEntrada(), ty->GetCaudalBaseEntrada(), "caudal de entrada");
            Cerca(tx->GetCaudalBaseSalida(), ty->GetCaudalBaseSalida(), "caudal de salida");
            EXPECT_EQ(tx->GetPatronEntrada(), ty->GetPatronEntrada());
            EXPECT_EQ(tx->GetPatronSalida(), ty->GetPatronSalida());
            const auto& gx = tx->GetGeometria();
            const auto& gy = ty->GetGeometria();
            EXPECT_EQ(gx.GetID(), gy.GetID());
            EXPECT_EQ(gx.GetTipo(), gy.GetTipo());
            Cerca(gx.GetArea(), gy.GetArea(), tx->GetID() + " área");
            Cerca(gx.GetAltura(), gy.GetAltura(), tx->GetID() + " altura");
        }
        else
        {
            // Only reservoirs carry a concentration here; for tanks, that field is not compared.
            Cerca(x->GetConcentracion(), y->GetConcentracion(), x->GetID() + " concentración");
        }
    }
    ASSERT_EQ(ra.GetCountTubos(), rb.GetCountTubos());
    for (int i = 1; i <= ra.GetCountTubos(); ++i)
    {
        const TTubo* x = ra.GetTubo(i);
        const TTubo* y = rb.GetTubo(i);
        ASSERT_EQ(x->GetID(), y->GetID());
        EXPECT_EQ(x->GetUnionIni()->GetID(), y->GetUnionIni()->GetID());
        EXPECT_EQ(x->GetUnionFin()->GetID(), y->GetUnionFin()->GetID());
        Cerca(x->GetDiametro(), y->GetDiametro(), x->GetID() + " diámetro");
        Cerca(x->GetLongitud(), y->GetLongitud(), x->GetID() + " longitud");
        Cerca(x->GetRugosidad(), y->GetRugosidad(), x->GetID() + " rugosidad");
        Cerca(x->GetCoefMenores(), y->GetCoefMenores(), x->GetID() + " km");
        EXPECT_EQ(x->GetEstado(), y->GetEstado()) << x->GetID();
        // A link must be a valve in both documents or in neither; otherwise the later ComoValvula
        // result on the copy would be null.
        ASSERT_EQ(x->ComoValvula() != nullptr, y->ComoValvula() != nullptr) << x->GetID();
        if (const TValvula* vx = x->ComoValvula())
        {
            const TValvula* vy = y->ComoValvula();
            EXPECT_EQ(vx->GetTipo(), vy->GetTipo());
            Cerca(vx->GetPosicion(), vy->GetPosicion(), x->GetID() + " posición");
            Cerca(vx->GetCota(), vy->GetCota(), x->GetID() + " cota");
            // Each valve type lists the setting variables it stores by name. CHEQUE stores none,
            // so only its position, elevation and type are compared.
            static const std::map<std::string, std::vector<const char*>> ajustes = {
                {"VRP", {"P_OBJETIVO"}}, {"VBP", {"CAIDA_PRESION"}},
                {"VCC", {"Q_OBJETIVO"}}, {"VPG", {"ALPHA", "BETA", "GAMMA"}},
                {"VRC", {"% APERTURA"}}, {"CHEQUE", {}},
                {"VSP", {"P_OBJETIVO"}}};
            for (const char* v : ajustes.at(vx->GetTipo()))
            {
                Cerca(vx->GetValorVariable(v), vy->GetValorVariable(v), x->GetID() + " " + v);
            }
            if (const auto* cx = dynamic_cast<const TValvulaRegulacion*>(vx))
            {
                EXPECT_EQ(cx->GetCurva().GetID(),
                          dynamic_cast<const TValvulaRegulacion*>(vy)->GetCurva().GetID());
            }
        }
        ASSERT_EQ(x->ComoBomba() != nullptr, y->ComoBomba() != nullptr) << x->GetID();
        if (const TBomba* bx = x->ComoBomba())
        {
            const TBomba* by = y->ComoBomba();
            // POTENCIA is checked with the six curve values, so the HP display unit is covered on
            // both write and read.
            for (const char* v : {"H1", "H2", "H3", "Q1", "Q2", "Q3", "POTENCIA"})
            {
                Cerca(bx->GetValorVariable(v), by->GetValorVariable(v), x->GetID() + " " + v);
            }
        }
    }
    ASSERT_EQ(ra.GetCountVertices(), rb.GetCountVertices());
    for (int i = 1; i <= ra.GetCountVertices(); ++i)
    {
        const auto* x = Como<TVertice>(ra.GetListaVertices().En(i));
        const auto* y = Como<TVertice>(rb.GetListaVertices().En(i));
        EXPECT_EQ(x->GetID(), y->GetID());
        EXPECT_EQ(x->GetTuboID(), y->GetTuboID());
        Cerca(x->GetX(), y->GetX(), x->GetID() + " X");
        Cerca(x->GetY(), y->GetY(), x->GetID() + " Y");
        Cerca(x->GetZ(), y->GetZ(), x->GetID() + " Z");
    }
    ASSERT_EQ(ra.GetCountMarcas(), rb.GetCountMarcas());
    for (int i = 1; i <= ra.GetCountMarcas(); ++i)
    {
        EXPECT_EQ(ra.GetMarca(i)->GetTexto(), rb.GetMarca(i)->GetTexto());
        Cerca(ra.GetMarca(i)->GetX(), rb.GetMarca(i)->GetX(), "marca X");
        Cerca(ra.GetMarca(i)->GetY(), rb.GetMarca(i)->GetY(), "marca Y");
    }
    ASSERT_EQ(a.patrones->Count(), b.patrones->Count());
    for (int i = 1; i <= a.patrones->Count(); ++i)
    {
        const TPatron& x = a.patrones->GetPatronEn(i);
        const TPatron& y = b.patrones->GetPatronEn(i);
        EXPECT_EQ(x.GetID(), y.GetID());
        EXPECT_EQ(x.GetDescripcion(), y.GetDescripcion());
        ASSERT_EQ(x.NumeroMultiplicadores(), y.NumeroMultiplicadores());
        for (int k = 1; k <= x.NumeroMultiplicadores(); ++k)
        {
            EXPECT_EQ(x.HoraDe(k), y.HoraDe(k));
            EXPECT_EQ(x.ValorDe(k), y.ValorDe(k));
        }
    }
    // Besides the curve count, only C1's points are checked, through one abscissa and one
    // ordinate.
    ASSERT_EQ(a.curvas->Count(), b.curvas->Count());
    const TCurva& cb = b.GetCurva("C1");
    ASSERT_EQ(cb.NumeroPuntos(), 3);
    EXPECT_EQ(cb.GetX(2), 50.0);
    EXPECT_EQ(cb.GetY(3), 0.5);
    EXPECT_EQ(b.hidraulica.GetGravedad(), a.hidraulica.GetGravedad());
    EXPECT_EQ(b.hidraulica.GetTemperatura(), a.hidraulica.GetTemperatura());
    EXPECT_EQ(b.hidraulica.GetTiempoCierre(), a.hidraulica.GetTiempoCierre());
    EXPECT_EQ(b.hidraulica.GetNodoValvula(), a.hidraulica.GetNodoValvula());
    EXPECT_EQ(b.hidraulica.GetNodoRespuesta(), "");
    EXPECT_EQ(b.hidraulica.GetDeltaX(), a.hidraulica.GetDeltaX());
    EXPECT_EQ(b.simulacion.GetInicio(), a.simulacion.GetInicio());
    EXPECT_EQ(b.simulacion.GetDuracion(), a.simulacion.GetDuracion());
    EXPECT_EQ(b.simulacion.GetDelta(), a.simulacion.GetDelta());
    // Each unit key fed by the P_OBJETIVO row must come back as PSI after reading. This includes
    // the sustaining valve, whose pressure is written in that row's unit.
    for (const TClaveUnidad* d : DestinosUnidad("P_OBJETIVO"))
    {
        EXPECT_EQ(b.unidades.GetUnidad(d->tipo, d->variable), "PSI");
    }
    EXPECT_EQ(b.unidades.GetUnidad("BOMBA", "DIAMETRO"), "Milimetros"); // todos los arcos
}

// A fresh TDao per test; within a test the same instance is reused, so a base left open by one
// call is visible to the next.
class TDaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name comes from the test name, so tests in this fixture do not share files.
        dir = fs::temp_directory_path()
              / ("vanteo_dao_"
                 + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Ruta(const char* nombre) const { return (dir / nombre).string(); }

    static std::string Leer(const std::string& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    static void Escribir(const std::string& ruta, const std::string& bytes)
    {
        std::ofstream(ruta, std::ios::binary) << bytes;
    }

    // Bloque de una tabla tal como está en el archivo, de "[T]" a la línea vacía.
    static std::string Bloque(const std::string& texto, const std::string& tabla)
    {
        // Matching "[" + tabla + "]\r\n" includes the closing bracket and line end, so "[GRUPO]"
        // does not match the start of "[GRUPO_ENUMERADO]". The end marker is searched from the
        // start of the block so that a later table cannot be picked.
        const auto ini = texto.find("[" + tabla + "]\r\n");
        const std::string fin = "[FIN " + tabla + "]\r\n\r\n";
        const auto pos = texto.find(fin, ini);
        // When the header is missing, ini is npos and the later find also returns npos. This test
        // turns both cases into an empty string, which no expected block equals.
        if (ini == std::string::npos || pos == std::string::npos)
        {
            return {};
        }
        return texto.substr(ini, pos + fin.size() - ini);
    }

    fs::path dir;
    TDao dao;
};

// The text is saved, read back, compared and saved again. The second file must equal the first
// byte for byte, so any value that is rounded or reformatted on the way shows up as a difference.
TEST_F(TDaoTest, RedCompletaGuardadaYAbiertaEsIgualYVuelveAGuardarseIdentica)
{
    TDocumentoRed original;
    LlenarRedCompleta(original);
    const std::string uno = Ruta("uno.vnt");
    dao.SaveToTextFile(uno, original.Contenido());
    // Ni guardar ni leer dejan las tablas del archivo en memoria (con una red
    // grande serían otra copia entera de la red).
    EXPECT_FALSE(dao.HayBaseAbierta());

    // The registry is in place while the load runs. An empty message list afterwards means that
    // reading a file written by TDao raised no warnings.
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda(avisos);
    const auto leida = dao.CargarRed(uno);
    EXPECT_TRUE(avisos.Mensajes().empty());
    EXPECT_FALSE(dao.HayBaseAbierta());
    ExpectMismaRed(original, *leida);

    // Lo que el documento pone en uso: unidades y ajustes.
    TControlEstado estado;
    TControlVariable registro(estado);
    leida->CopiarUnidadesA(registro);
    // VRC has no length unit of its own in ElegirUnidadesNoSI. It reports Kilometros, which shows
    // that the TUBO unit is copied to the other link types.
    EXPECT_EQ(registro.GetUnidad("VRC", "LONGITUD"), "Kilometros");
    EXPECT_EQ(registro.GetUnidad("CILINDRO", "DIAMETRO"), "Pies");
    EXPECT_EQ(registro.GetUnidad("VRP", "POS_VALVULA"), "Metros"); // no va en el archivo
    THidraulica hidraulica;
    TSimulacion simulacion;
    // The copied settings are checked in the separate hydraulic and simulation objects, not only
    // inside the document.
    leida->CopiarAjustesA(hidraulica, simulacion);
    EXPECT_EQ(hidraulica.GetGravedad(), 9.81);
    EXPECT_EQ(hidraulica.GetNodoValvula(), "N3");
    EXPECT_EQ(simulacion.GetTextoDelta(), "00:30");

    const std::string dos = Ruta("dos.vnt");
    dao.SaveToTextFile(dos, leida->Contenido());
    EXPECT_EQ(Leer(dos), Leer(uno));

    // Lo que la red no tiene en el modelo vuelve tal cual (salvo la descripción
    // vacía de un grupo de escenario, que se guarda como ".").
    EXPECT_EQ(leida->tablasTexto.at("SERIE"), original.tablasTexto.at("SERIE"));
    EXPECT_EQ(leida->tablasTexto.at("ESCENARIO"), original.tablasTexto.at("ESCENARIO"));
    EXPECT_EQ(leida->tablasTexto.at("GRUPO_ENUMERADO")[0][1], ".");
    ASSERT_EQ(leida->grupos.size(), 2u);
    EXPECT_EQ(leida->grupos[0].elementos, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(leida->grupos[1].id, "G2");
    ASSERT_EQ(leida->diametros.size(), 2u);
    EXPECT_EQ(leida->diametros[1].diametros, (std::vector<double>{0.25, 0.3, 0.35}));

    // Filas que fijan el formato: coeficiente de emisor en (Lps)/m^x sin tocar la
    // unidad del usuario; posición de válvula en metros aunque se mostrara en pies;
    // presión en PSI; horas "hh:mm"; simulación guardada.
    const std::string texto = Leer(uno);
    // The coefficient 0.0004 is written as 0.4 because demand is in Lps (0.0004 × 1000). The next
    // line checks that the user's own unit for the coefficient is left as it was.
    EXPECT_THAT(texto, HasSubstr("\r\nEmisor_N2\tN2\t0.4\t0.55\r\n"));
    EXPECT_EQ(original.unidades.GetUnidad("NODO", "Coeficiente_Emisor"), "(m^3/s)/m^x");
    // The position is written as 120 even though POS_VALVULA was set to Pies. The pressure 294180
    // appears as 42.667190586 because P_OBJETIVO is in PSI.
    EXPECT_THAT(Bloque(texto, "VRP"), HasSubstr("\r\nV1\tVRP\t120\t7.5\t42.667190586\r\n"));
    EXPECT_THAT(Bloque(texto, "MULTIPLICADORES"), HasSubstr("\r\n2\tP1\t06:30\t1.25\r\n"));
    EXPECT_THAT(Bloque(texto, "SIMULACION"), HasSubstr("\r\n1\t06:00\t24:00\t00:30\r\n"));
    // M2's Y of 2002 is written as 2.002 because the coordinates use Kilometros. Its empty label
    // leaves nothing between the last tab and the line end.
    EXPECT_THAT(Bloque(texto, "MARCAS"), HasSubstr("\t2.002\t\r\n"));
    EXPECT_THAT(Bloque(texto, "GRUPO"), Not(HasSubstr("Consecutivo")));
    EXPECT_THAT(Bloque(texto, "EMISOR"), Not(HasSubstr("Emisor_N1"))); // coeficiente 0: sin fila
}
} // namespace

namespace
{
// Red pequeña: dos nudos, un embalse, un tanque, un tubo, un grupo y una marca.
void LlenarRedPequena(TDocumentoRed& d)
{
    d.red->AddNodo("N1", 1.0, 2.0, 3.0, 0.5);
    d.red->AddNodo("N2", 4.0, 5.0, 6.0, 1.25);
    d.red->AddEmbalse("E1", 0.0, 0.0, 50.0, 60.0);
    TTanque* k = d.red->AddTanque("K1", "SALIDA", "0", "0", 7.0, 8.0, 9.0);
    k->SetGeometria(std::make_unique<TGeometriaCilindro>("K1", 10.0, 5.0));
    k->SetNivelDesbordamiento(4.5);
    k->SetNivelMax(4.0);
    k->SetNivelMin(0.5);
    d.red->AddTubo("T1", "N1", "N2", 0.1524, 150.5, 0.00015, 0.0);
    d.red->AddTubo("T2", "E1", "N1", 0.2, 10.0, 0.00015, 0.0);
    d.red->AddMarca("M1", "Nota", 1.0, 1.0);
    d.grupos = {{"G1", "TUBO", {"T1"}}};
}
} // namespace

// The NODO block holds only id and demand (coordinates go elsewhere), so zero coordinates leave no
// trace in it.
TEST_F(TDaoTest, BloquesNodoYTuboByteAByteYLas50TablasEnOrden)
{
    TDocumentoRed d;
    d.red->AddNodo("N1", 0.0, 0.0, 0.0, 0.5);
    d.red->AddNodo("N2", 0.0, 0.0, 0.0, 1.25);
    d.red->AddTubo("T1", "N1", "N2", 0.1524, 150.5, 0.00015, 0.0);
    dao.SaveToTextFile(Ruta("red.vnt"), d.Contenido());
    const std::string texto = Leer(Ruta("red.vnt"));

    EXPECT_EQ(Bloque(texto, "NODO"),
              "[NODO]\r\n<ID\tDEMANDA_BASE>\r\nN1\t0.5\r\nN2\t1.25\r\n[FIN NODO]\r\n\r\n");
    // El coeficiente de Hazen–Williams se escribe siempre (130 si no se fijó).
    EXPECT_EQ(Bloque(texto, "TUBO"),
              "[TUBO]\r\n<ID\tNODO1\tNODO2\tLONGITUD\tDIAMETRO\tRUGOSIDAD\t"
              "COEF_MENORES\tCOEFICIENTE_HW>\r\n"
              "T1\tN1\tN2\t150.5\t0.1524\t0.00015\t0\t130\r\n[FIN TUBO]\r\n\r\n");
    // Una tabla sin filas queda con su encabezado.
    EXPECT_EQ(Bloque(texto, "BOMBA"),
              "[BOMBA]\r\n<ID\tH1\tH2\tH3\tQ1\tQ2\tQ3\tPOTENCIA>\r\n[FIN BOMBA]\r\n\r\n");
    EXPECT_THAT(texto, Not(HasSubstr("EMISOR\r\nEmisor_"))); // sin emisores, sin filas

    // Las 50 tablas, en el orden del esquema, con sus columnas.
    const TRammDB leida(Ruta("red.vnt"), "\t");
    ASSERT_EQ(dao.GetEsquema().Count(), 50);
    ASSERT_EQ(leida.TableCount(), 50);
    for (int i = 1; i <= 50; ++i)
    {
        const auto* t = Como<TItemTabla>(dao.GetEsquema().En(i));
        ASSERT_EQ(leida.TableName(i), t->GetID());
        std::string columnas;
        for (int c = 1; c <= leida.ColumnCount(t->GetID()); ++c)
        {
            columnas += (c > 1 ? "\t" : "") + leida.ColumnName(t->GetID(), c);
        }
        EXPECT_EQ(columnas, t->GetColumnas());
    }
}

TEST_F(TDaoTest, ClavesAntiguasDeUnidadesYArchivoSinUnidades)
{
    // The body uses a decimal comma ("2,5") and a TUBO block without the Hazen–Williams column.
    // Both must still load.
    const std::string cuerpo =
        "[NODO]\r\n<ID\tDEMANDA_BASE>\r\nN1\t2,5\r\nN2\t0\r\n[FIN NODO]\r\n\r\n"
        "[EMBALSE]\r\n<ID\tLGH>\r\nE1\t100\r\n[FIN EMBALSE]\r\n\r\n"
        "[EMBALSE_CONCENTRACION]\r\n<ID\tCONCENTRACION>\r\nE1\t3\r\n"
        "[FIN EMBALSE_CONCENTRACION]\r\n\r\n"
        "[UNION]\r\n<ID\tX\tY\tZ>\r\nN1\t10\t0\t0\r\n[FIN UNION]\r\n\r\n"
        "[TUBO]\r\n<ID\tNODO1\tNODO2\tLONGITUD\tDIAMETRO\tRUGOSIDAD\t"
        "COEF_MENORES>\r\nT1\tN1\tN2\t100\t150\t0.1\t0\r\n[FIN TUBO]\r\n\r\n";
    Escribir(Ruta("antiguo.vnt"), "[UNIDADES]\r\n<ID\tUNIDAD>\r\n"
                                  "tubo.diametro\tMilimetros\r\n"
                                  "NODO.DEMANDA\tLps\r\n"
                                  "EMBALSE_CONCENTRACION\tg/m^3\r\n"
                                  "Union.X\tPies\r\n"
                                  "TUBO.COLOR\tRojo\r\n"
                                  "[FIN UNIDADES]\r\n\r\n"
                                      + cuerpo);
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda(avisos);
    const auto d = dao.CargarRed(Ruta("antiguo.vnt"));
    // Una clave que ya no vale se avisa con su línea y la carga sigue.
    ASSERT_EQ(avisos.Mensajes().size(), 1u);
    EXPECT_THAT(avisos.Mensajes()[0].texto,
                AllOf(HasSubstr("Tabla UNIDADES, línea 7: [TControladora.LoadUnidadesFromDB]: "
                                "ID = TUBO.COLOR Ya no es valido.")));
    // The read values are converted to internal units. "2,5" Lps becomes 0.0025, 150 mm becomes
    // 0.15, 3 g/m^3 becomes 0.003 and 10 feet becomes 3.048.
    EXPECT_DOUBLE_EQ(d->red->GetNodo("N1")->GetDemandaBase(), 0.0025); // "2,5" Lps
    EXPECT_DOUBLE_EQ(d->red->GetTubo("T1")->GetDiametro(), 0.15);
    EXPECT_DOUBLE_EQ(d->red->GetEmbalse("E1")->GetConcentracion(), 0.003);
    EXPECT_DOUBLE_EQ(d->red->GetNodo("N1")->GetX(), 3.048);
    // The single tubo.diametro key must set the diameter unit of every link type, not only TUBO.
    for (const std::string& tipo : TiposArco())
    {
        EXPECT_EQ(d->unidades.GetUnidad(tipo, "DIAMETRO"), "Milimetros") << tipo;
    }

    // Sin UNIDADES: unidades internas y UNION no se lee (todo en el origen).
    Escribir(Ruta("sin.vnt"), cuerpo);
    const auto s = dao.CargarRed(Ruta("sin.vnt"));
    EXPECT_DOUBLE_EQ(s->red->GetNodo("N1")->GetDemandaBase(), 2.5);
    EXPECT_DOUBLE_EQ(s->red->GetTubo("T1")->GetDiametro(), 150.0);
    EXPECT_EQ(s->red->GetNodo("N1")->GetX(), 0.0);
}

TEST_F(TDaoTest, ArchivosDanadosSeRechazanConSuLineaSinTocarLoAbierto)
{
    TDocumentoRed original;
    LlenarRedPequena(original);
    const std::string bueno = Ruta("bueno.vnt");
    dao.SaveToTextFile(bueno, original.Contenido());
    const std::string texto = Leer(bueno);
    const auto abierta = dao.CargarRed(bueno);
    // A base is opened in the DAO first, so each failed load below can be checked against it. Its
    // NODO and TUBO tables hold two rows each.
    dao.LoadFromTextFile(bueno); // una base abierta que una lectura fallida no debe perder

    struct Caso
    {
        const char* buscar;
        const char* poner;
        std::vector<const char*> mensajes;
    };

    // Each case replaces the first occurrence of a text in the good file. The listed parts must
    // all appear in the error, including the line of the damaged row where the case names one.
    const Caso casos[] = {
        // Termina dentro de una tabla.
        {"[FIN TUBO]\r\n", "", {"[TDao.LoadFromTextFile]", "falta la línea [FIN TUBO]", "línea"}},
        {"N1\t0.5\r\n",
         "N1\t0.5\textra\r\n",
         {"No se pudo leer la fila N1\t0.5\textra", "(línea 11)"}},
        {"N2\t1.25\r\n", "N2]\t1.25\r\n", {"Etiqueta dañada: N2]\t1.25", "(línea 12)"}},
        {"T1\tN1\tN2\t150.5",
         "T1\tN1\tN2\tcien",
         {"No se pudieron cargar los tubos\nTabla TUBO, línea", "'cien' de la columna LONGITUD"}},
        {"T1\tN1\tN2", "T1\tN1\tN9", {"No se pudieron cargar los tubos", "N9"}},
        {"K1\tSALIDA\t0\t4.5\t4\t",
         "K1\tSALIDA\t0\t4.5\t5\t",
         {"No se pudieron cargar los tanques\nTabla TANQUE, línea 22",
          "El Nivel máximo debe ser inferior al nivel de desbordamiento"}},
        {"K1\tSALIDA\t0\t4.5\t4\t0.5\t0\tK1",
         "K1\tSALIDA\t0\t4.5\t4\t0.5\t0\tKX",
         {"No se pudieron cargar los tanques", "La geometría KX no está en la tabla GEOMETRIA"}},
        {"GRAVEDAD\t",
         "PESO\t",
         {"[LoadPropiedadFisicaFromDB]:\nNo existe la propiedad PESO en la "
          "tabla:\nPROPIEDAD_FISICA"}},
        {"G1\tTUBO\r\n",
         "G1\tCOLOR\r\n",
         {"Error cargando grupos\nTabla GRUPO, línea", "COLOR No esta definido como tipo valido"}},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.poner);
        const auto pos = texto.find(c.buscar);
        ASSERT_NE(pos, std::string::npos);
        std::string danado = texto;
        danado.replace(pos, std::string(c.buscar).size(), c.poner);
        // Removing "[FIN TUBO]" alone would still leave later table headers. Truncating at that
        // point makes the file end inside the TUBO table.
        if (std::string(c.buscar) == "[FIN TUBO]\r\n")
        {
            danado.resize(pos); // el archivo acaba dentro de TUBO
        }
        Escribir(Ruta("danado.vnt"), danado);
        try
        {
            dao.CargarRed(Ruta("danado.vnt"));
            ADD_FAILURE() << "se abrió un archivo dañado";
        }
        catch (const std::exception& e)
        {
            for (const char* m : c.mensajes)
            {
                EXPECT_THAT(e.what(), HasSubstr(m));
            }
        }
        // La base abierta sigue siendo la del archivo bueno y nada se escribió.
        EXPECT_EQ(dao.GetTabla("NODO")->RowCount(), 2);
        EXPECT_EQ(dao.GetTabla("TUBO")->RowCount(), 2);
        // Reading must not write back to the file, even when it fails.
        EXPECT_EQ(Leer(Ruta("danado.vnt")), danado);
    }
    EXPECT_EQ(abierta->red->GetCountTubos(), 2);
}

TEST_F(TDaoTest, UnGuardadoFallidoDejaElArchivoAnteriorIntacto)
{
    struct Caso
    {
        const char* nombre;
        void (*estropear)(TDocumentoRed&);
        std::vector<const char*> mensajes;
    };

    // Each case breaks one value that could not be read back after saving: a tab or line break
    // inside a text, a label equal to an end marker, an infinite number or an unknown tank type.
    const Caso casos[] = {
        {"etiqueta con tabulador",
         [](TDocumentoRed& d) { d.red->GetMarca(1)->SetTexto("a\tb"); },
         {"MARCAS", "tabulador o un salto de línea"}},
        {"etiqueta que cerraría la tabla",
         [](TDocumentoRed& d) { d.red->GetMarca(1)->SetTexto("[FIN MARCAS]"); },
         {"se leería como el final de la tabla"}},
        {"nombre de patrón con salto de línea",
         [](TDocumentoRed& d) { d.patrones->AgregarPatron("P1", "uno\r\ndos"); },
         {"PATRONES", "tabulador o un salto de línea"}},
        {"valor no finito",
         [](TDocumentoRed& d)
         { d.red->GetNodo("N1")->SetDemandaBase(std::numeric_limits<double>::infinity()); },
         {"Tabla NODO, elemento N1:", "no finito"}},
        {"tanque de tipo desconocido",
         [](TDocumentoRed& d) { d.red->GetTanque("K1")->SetTipo("MEDIO"); },
         {"Tabla TANQUE, elemento K1: El tanque de tipo MEDIO no es válido"}},
    };
    const std::string ruta = Ruta("red.vnt");
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        // A fresh document per case, saved once cleanly, gives a known earlier file to compare
        // against after the broken save.
        TDocumentoRed d;
        LlenarRedPequena(d);
        dao.SaveToTextFile(ruta, d.Contenido());
        const std::string antes = Leer(ruta);
        c.estropear(d);
        try
        {
            dao.SaveToTextFile(ruta, d.Contenido());
            ADD_FAILURE() << "se guardó un archivo que no se podría abrir";
        }
        catch (const std::exception& e)
        {
            // The message starts with the operation and the path, followed by a line break and
            // then the table and element at fault.
            EXPECT_THAT(e.what(), HasSubstr("[TDao.SaveToTextFile] Error al guardar el archivo "
                                            + ruta + "\n"));
            for (const char* m : c.mensajes)
            {
                EXPECT_THAT(e.what(), HasSubstr(m));
            }
        }
        // The earlier bytes must survive, and the folder must hold just that one file. A temporary
        // file left behind by the failed save would raise the count above 1.
        EXPECT_EQ(Leer(ruta), antes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "quedó un archivo temporal";
    }
}

// La red que exporta Sarvel ("a Vanteo") es texto separado por blancos, no el
// archivo de tablas: abrirla da un error claro y deja la red abierta.
TEST_F(TDaoTest, RedExportadaPorSarvelSeRechazaConUnMensajeClaro)
{
    TDocumentoRed original;
    LlenarRedPequena(original);
    const std::string bueno = Ruta("bueno.vnt");
    dao.SaveToTextFile(bueno, original.Contenido());
    // Loading and opening a good file first gives an open base whose rows can be checked after the
    // rejected file.
    dao.CargarRed(bueno);
    dao.LoadFromTextFile(bueno);
    try
    {
        dao.CargarRed(std::string(DATOS_PRUEBA) + "/sarvel-exportada.vnt");
        ADD_FAILURE() << "se abrió la red exportada por Sarvel";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("[TDao.LoadFromTextFile]"));
        EXPECT_THAT(e.what(), HasSubstr("sarvel-exportada.vnt"));
        EXPECT_THAT(e.what(), HasSubstr("(línea 3)"));
    }
    // The failed load leaves the previously opened NODO table with its two rows.
    EXPECT_EQ(dao.GetTabla("NODO")->RowCount(), 2);
}
