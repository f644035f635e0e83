/*
 * Tests the design controls of TControladoresDiseno on small tree networks. Each parameterized
 * test runs twice, once with the gradient calculator and once with EPANET. The fixture points the
 * EPANET library variable at the test library, registers the EPANET calculator with the fixture's
 * patterns and simulation, selects it when the parameter is true, and sets the design minimum
 * pressure to 20 m. The parameterized tests end with SeriesCerradas, which only checks anything
 * under EPANET. The last test, which is not parameterized, covers design by code, rounding, curve
 * choice, set matrices and cost.
 */
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TEmbalse.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"
#include "Logica/pruebas/TMatrizPrueba.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "RedesDiseno.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// The exact message expected when even the largest diameter in every pipe cannot reach the design
// pressure.
const char* const kTresRazones =
    "El diámetro Máximo en todas las tuberias\nno puede garantizar la presion mínima\nHay 3 "
    "posibles razones:\n1: El diámetro máximo es muy pequeño\n2: La LGH de los embalses es "
    "demasiado pequeña\n3: La presión mímina es muy grande";

double PresionMinima(const TRed& red)
{
    // The position output parameter is filled in but not used here.
    int posicion = 0;
    return red.GetPresionMinimaEn(0, posicion);
}

// Los avisos de una prueba, sin mostrarlos.
struct TAvisos
{
    // Declared before instalado so that the record already exists when instalado is built from it.
    // It collects every message sent while the struct is alive.
    TNotificadorRegistro registro;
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

class ControlDisenoTest : public ::testing::TestWithParam<bool>
{
protected:
    ControlDisenoTest()
    {
        // The last argument, 1, overwrites any existing value. The variable is set before the
        // EPANET calculator is registered.
        setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
        TCalculoEpanet::Registrar(
            c.calculo, [this]() -> const TPatrones& { return patrones; }, simulacion);
        if (GetParam())
        {
            c.calculo.SetCalculator("EPANET");
        }
        c.diseno.SetPresionMinimaDiseno(20);
    }

    const TControlEpanet* Epanet()
    {
        // Gives null when the gradient calculator is active, so SeriesCerradas then checks
        // nothing.
        auto* e = dynamic_cast<TCalculoEpanet*>(&c.calculo.GetCalculadora());
        return e != nullptr ? &e->GetControl() : nullptr;
    }

    // Cada serie abierta se cerró una vez.
    void SeriesCerradas()
    {
        if (const TControlEpanet* e = Epanet())
        {
            EXPECT_FALSE(e->EstaAbierto());
            EXPECT_EQ(e->GetContadores().aperturas, e->GetContadores().cierres);
        }
    }

    TPatrones patrones;
    TSimulacion simulacion;
    TControladoresDiseno c;
};
} // namespace

// A false parameter names the run "Gradiente" and a true one names it "EPANET".
INSTANTIATE_TEST_SUITE_P(Calculadores,
                         ControlDisenoTest,
                         ::testing::Values(false, true),
                         [](const auto& caso) { return caso.param ? "EPANET" : "Gradiente"; });

TEST_P(ControlDisenoTest, AumentarConLaPresionCumplidaHaceDosCalculosYNoCambiaNada)
{
    auto red = RedArbol(80, 0.3048);
    // The pressure is already met, so the return value, the number of calculations, is 2 and no
    // diameter changes.
    EXPECT_EQ(c.diseno.DisenoPresionAumentar(*red), 2);
    EXPECT_THAT(Diametros(*red), Each(0.3048));
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, AumentarConTodoAlMaximoFallaConLasTresRazonesTrasUnCalculo)
{
    // Every pipe already has 1.8288 m, the largest default diameter, and the reservoir head is
    // only 25, so one calculation is enough to fail.
    auto red = RedArbol(25, 1.8288);
    try
    {
        c.diseno.DisenoPresionAumentar(*red);
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_STREQ(e.what(), kTresRazones);
    }
    EXPECT_EQ(c.calculo.GetContador(), 1);
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, AumentarSubeElTuboMasCargadoHastaCumplir)
{
    auto red = RedArbol(60, 0.0762);
    const int n = c.diseno.DisenoPresionAumentar(*red);
    EXPECT_GT(n, 3);
    EXPECT_GE(PresionMinima(*red), 20.0);
    for (double d : Diametros(*red))
    {
        // IndiceDiametro returns -1 for a value that is not in the list, so this checks that every
        // result is a commercial diameter.
        EXPECT_GE(c.diseno.GetAproximer().IndiceDiametro(d), 0) << d;
    }
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, DisminuirConTodoAlMinimoHaceDosCalculosYNoCambiaNada)
{
    auto red = RedArbol(80, 0.0508, 0.0005);
    EXPECT_EQ(c.diseno.DisenoPresionDisminuir(*red), 2);
    EXPECT_THAT(Diametros(*red), Each(0.0508));
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, DisminuirBajaMientrasSeCumpleLaPresion)
{
    auto red = RedArbol(80, 0.6096);
    c.diseno.DisenoPresionDisminuir(*red);
    EXPECT_GE(PresionMinima(*red), 20.0);
    // Un tamaño menos en cualquier tubo ya no cumple (o está en el mínimo).
    for (int i = 1; i <= red->GetCountTubos(); ++i)
    {
        TTubo* t = red->GetTubo(i);
        const double d = t->GetDiametro();
        EXPECT_LT(d, 0.6096);
        if (d == 0.0508)
        {
            continue;
        }
        t->SetDiametro(c.diseno.GetAproximer().DiametroAnterior(d));
        CalcularRed(c.calculo, *red);
        EXPECT_LT(PresionMinima(*red), 20.0) << t->GetID();
        t->SetDiametro(d);
    }
    SeriesCerradas();
}

// Un nudo alto al final de un tubo sin caudal tiene la carga del embalse (con
// EPANET, exacta: sus cargas llegan redondeadas): con la presión de diseño
// justo en la suya, cada reducción de ese tubo deja la presión mínima
// exactamente en la de diseño y se conserva.
TEST_P(ControlDisenoTest, UnaReduccionHastaJustoLaPresionMinimaSeConserva)
{
    if (!GetParam())
    {
        GTEST_SKIP() << "el gradiente deja la carga a un redondeo de la del embalse";
    }
    auto red = RedArbol(80, 0.3048);
    // J is at elevation 60 with no demand, and TJ carries no flow. With a reservoir head of 80 and
    // a design pressure of 20, J sits exactly at the minimum, so every reduction of TJ is kept
    // down to the smallest size.
    red->AddNodo("J", 0, 0, 60, 0.0);
    red->AddTubo("TJ", "E", "J", 0.3048, 100, 1e-4, 0);
    c.diseno.SetPresionMinimaDiseno(20.0);
    c.diseno.DisenoPresionDisminuir(*red);
    EXPECT_EQ(red->GetNodo("J")->GetLGHEn(0), 80.0);
    EXPECT_DOUBLE_EQ(red->GetTubo("TJ")->GetDiametro(), 0.0508);
    EXPECT_GE(PresionMinima(*red), 20.0);
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, DisenoRapidoDaDiametrosComercialesQueCumplen)
{
    auto red = RedArbol(80, 0.3);
    TAvisos avisos;
    const int n = c.diseno.DisenoRapido(*red);
    EXPECT_GT(n, 6);
    EXPECT_GE(PresionMinima(*red), 20.0);
    for (double d : Diametros(*red))
    {
        EXPECT_GE(c.diseno.GetAproximer().IndiceDiametro(d), 0) << d;
    }
    // The design puts the node demands back to their original values afterwards.
    EXPECT_THAT(Demandas(*red), ElementsAre(0.01, 0.01, 0.005));
    SeriesCerradas();
}

// Un fallo del paso de la superficie deja demandas y diámetros como antes.
TEST_P(ControlDisenoTest, UnFalloDeLaSuperficieDejaDemandasYDiametros)
{
    // A reservoir head of -5 makes the catenary's ymin negative, so its SetParametros throws
    // during the surface step.
    auto red = RedArbol(-5, 0.3);
    c.diseno.SetEcuacion2D("CATENARIA");
    const auto diametros = Diametros(*red);
    const auto demandas = Demandas(*red);
    EXPECT_THROW(c.diseno.DisenoSOP(*red), TExcepcion);
    EXPECT_EQ(Diametros(*red), diametros);
    EXPECT_EQ(Demandas(*red), demandas);
    SeriesCerradas();
}

// Un tubo cerrado queda fuera: conserva estado y diámetro.
TEST_P(ControlDisenoTest, UnTuboCerradoQuedaFueraDelDiseno)
{
    auto red = RedArbol(80, 0.3);
    // T4 is closed, so SetRed leaves it out of the pipes to design.
    red->AddTubo("T4", "N2", "N3", 0.1, 500, 1e-4, 0);
    red->CerrarTubo("T4");
    TAvisos avisos;
    c.diseno.DisenoRapido(*red);
    EXPECT_FALSE(red->GetTubo("T4")->GetEstado());
    EXPECT_DOUBLE_EQ(red->GetTubo("T4")->GetDiametro(), 0.1);
    EXPECT_GE(PresionMinima(*red), 20.0);
    SeriesCerradas();
}

// Un extremo muerto sin demanda no tiene caudal: su tubo conserva el diámetro
// (ni 1.83 m ni casi 0 m) y un aviso lo nombra.
TEST_P(ControlDisenoTest, UnExtremoMuertoSinDemandaConservaSuDiametro)
{
    auto red = RedArbol(80, 0.3);
    // M has no demand and hangs from a single pipe, so TM carries no flow.
    red->AddNodo("M", 0, 0, 0, 0.0);
    red->AddTubo("TM", "N1", "M", 0.25, 200, 1e-4, 0);
    TAvisos avisos;
    c.diseno.DisenoSOP(*red);
    EXPECT_DOUBLE_EQ(red->GetTubo("TM")->GetDiametro(), 0.25);
    for (const char* id : {"T1", "T2", "T3"})
    {
        const double d = red->GetTubo(id)->GetDiametro();
        EXPECT_GT(d, 0.01) << id;
        EXPECT_LT(d, 1.8) << id;
    }
    // Exactly one warning is issued, and it names TM.
    ASSERT_EQ(avisos.Textos().size(), 1u);
    EXPECT_THAT(avisos.Textos()[0], HasSubstr("conservan su diámetro los tubos: TM"));
    SeriesCerradas();
}

// Con la semilla por omisión el diseño al azar se repite; el rápido da el costo
// al notificador.
TEST_P(ControlDisenoTest, DisenosAlAzarRepetiblesYElCostoAlNotificador)
{
    auto red = RedArbol(80, 0.3);
    c.diseno.DisenoPresionAleatorio(*red);
    EXPECT_GE(PresionMinima(*red), 20.0);
    const auto primero = Diametros(*red);
    // A second controller starts from the default seed, so it must reproduce the same random
    // design on an identical network.
    TControladoresDiseno otro;
    otro.diseno.SetPresionMinimaDiseno(20);
    auto copia = RedArbol(80, 0.3);
    otro.diseno.DisenoPresionAleatorio(*copia);
    EXPECT_EQ(Diametros(*copia), primero);
    SeriesCerradas();

    TAvisos avisos;
    // The last warning must be the cost, formatted the same way as CostoRed.
    EXPECT_EQ(c.diseno.DisenoAleatorioRapido(*red), 1);
    EXPECT_GE(PresionMinima(*red), 20.0);
    ASSERT_FALSE(avisos.Textos().empty());
    EXPECT_EQ(avisos.Textos().back(), "Costo = " + FormatearNumero(c.diseno.CostoRed(*red)));
    SeriesCerradas();
}

TEST_P(ControlDisenoTest, UnaCancelacionDevuelveDiametrosYDemandas)
{
    auto red = RedArbol(80, 0.3);
    const auto diametros = Diametros(*red);
    TProgreso progreso;
    // Cancelling before the call makes the design throw ECancelado, and diameters and demands are
    // restored afterwards.
    progreso.Cancelar();
    try
    {
        c.diseno.DisenoRapido(*red, &progreso);
        FAIL() << "debía fallar";
    }
    catch (const ECancelado& e)
    {
        EXPECT_STREQ(e.what(), "Cálculo cancelado por el usuario");
    }
    EXPECT_EQ(Diametros(*red), diametros);
    EXPECT_THAT(Demandas(*red), ElementsAre(0.01, 0.01, 0.005));
    SeriesCerradas();
}

TEST(ControlDisenoSinCalculoTest, DisenoPorCodigoRedondeoYAjustes)
{
    TControladoresDiseno c;
    auto red = RedVacia();
    red->AddEmbalse("E", 0, 0, 0, 50);
    red->AddNodo("N", 0, 0, 0, 0.01);
    red->AddTubo("A", "E", "N", 0.15, 100, 1e-4, 0);
    red->AddTubo("B", "E", "N", 0.25, 100, 1e-4, 0);
    // The list is sorted to 0.1, 0.2, 0.3. Two pipes with three sizes each give 9 codes, from 0 to
    // 8. Code 7 = 2·3 + 1 gives A the size at index 1 (0.2) and B the size at index 2 (0.3).
    c.diseno.SetDiametrosComerciales({0.3, 0.2, 0.1});
    EXPECT_EQ(c.diseno.GetCodigoMaximo(*red), 8);
    c.diseno.DisenarPorCodigo(*red, 8);
    EXPECT_THAT(Diametros(*red), ElementsAre(0.3, 0.3));
    c.diseno.DisenarPorCodigo(*red, 7);
    EXPECT_THAT(Diametros(*red), ElementsAre(0.2, 0.3));
    for (long long codigo : {9LL, -1LL})
    {
        try
        {
            c.diseno.DisenarPorCodigo(*red, codigo);
            FAIL() << "debía fallar";
        }
        catch (const TExcepcion& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(codigo == 9 ? "Code debe ser menor que 9 (Code =9)"
                                                        : "Code debe ser mayor que 0 (Code =-1)"));
        }
        // An out-of-range code throws and leaves the diameters from the previous code.
        EXPECT_THAT(Diametros(*red), ElementsAre(0.2, 0.3));
    }
    c.diseno.DisenarPorCodigo(*red, 0);
    EXPECT_THAT(Diametros(*red), ElementsAre(0.1, 0.1));

    // 0.26 rounds to 0.3, the nearest size. B is already commercial and keeps 0.1.
    red->GetTubo("A")->SetDiametro(0.26);
    EXPECT_EQ(c.diseno.DisenoRedondear(*red), 0);
    EXPECT_THAT(Diametros(*red), ElementsAre(0.3, 0.1));

    EXPECT_EQ(c.diseno.GetEcuacion2DActual(), "CUADRATICA");
    // An unknown identifier throws and leaves the current curve selected.
    EXPECT_THROW(c.diseno.SetEcuacion2D("SENO"), TExcepcion);
    EXPECT_EQ(c.diseno.GetEcuacion2DActual(), "CUADRATICA");
    c.diseno.SetEcuacion2D("ELIPSE");
    // The flecha can be set and read back even while ELIPSE is the current curve.
    c.diseno.SetFlecha(0.3);
    EXPECT_DOUBLE_EQ(c.diseno.GetFlecha(), 0.3);
    EXPECT_EQ(c.diseno.GetEcuacion2DActual(), "ELIPSE");
    // Conjuntos para el archivo de red: uno por fila y sus diámetros en su orden.
    c.diseno.AddConjunto("A", "primero", {0.2, 0.1});
    c.diseno.AddConjunto("B", "segundo", {0.3});
    TMatrizPrueba conjuntos;
    TMatrizPrueba lista;
    // The set matrix has one row per set. The diameter matrix has one row per diameter, in each
    // set's order: (A, 0.2), (A, 0.1), (B, 0.3).
    c.diseno.LlenarMatrizConjuntos(conjuntos);
    c.diseno.LlenarMatrizDiametros(lista);
    ASSERT_EQ(conjuntos.RowCount(), 2);
    EXPECT_EQ(conjuntos.Celda(1, 2), "B");
    EXPECT_EQ(conjuntos.Celda(2, 2), "segundo");
    ASSERT_EQ(lista.RowCount(), 3);
    EXPECT_EQ(lista.Celda(1, 2), "A");
    EXPECT_EQ(lista.Celda(2, 2), "0.1");
    EXPECT_EQ(lista.Celda(1, 3), "B");

    c.diseno.SetCoeficienteCosto(0.02);
    c.diseno.SetExponenteCosto(1.5);
    // Cost = coefficient · length · Σ (diameter in mm)^exponent. The two 100 m pipes at 0.3 m and
    // 0.1 m count as 300 and 100.
    EXPECT_NEAR(c.diseno.CostoRed(*red), 0.02 * 100 * (std::pow(300.0, 1.5) + std::pow(100.0, 1.5)),
                1e-6);
}
