/*
 * Checks the diameter approximator, the pipe cost and the base-k encoder. For the approximator it
 * covers moving to neighbouring sizes, looking up an index, rounding every pipe of a network in
 * place, checking and sorting the active list, switching between named sets, and drawing random
 * sizes from a fixed seed. The cost tests pair a single-pipe formula with its sum over a network.
 * The encoder tests cover the round trip between digits and code and the check that a code fits in
 * 64 bits.
 */
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Diseno/TCodificador.h"
#include "Diseno/TCosto.h"
#include "Diseno/TDiameterAproximer.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Los movimientos dentro de la lista por omisión, con sus bordes.
TEST(DiameterAproximerTest, VecinosRedondeoEIndicesConLaListaPorOmision)
{
    TDiameterAproximer a;
    // The default list holds 20 diameters, from 0.0508 up to 1.8288.
    ASSERT_EQ(a.Count(), 20);
    EXPECT_DOUBLE_EQ(a.DiametroMinimo(), 0.0508);
    EXPECT_DOUBLE_EQ(a.DiametroMaximo(), 1.8288);

    struct Caso
    {
        double d, anterior, siguiente;
    };

    // A listed value steps one place each way (0.2032 gives 0.1524 and 0.254). A value between two
    // entries (0.22) is bracketed by them. Values below the minimum or above the maximum, and
    // steps past either end, saturate at that end.
    const Caso casos[] = {{0.2032, 0.1524, 0.254},  {0.22, 0.2032, 0.254}, {0.03, 0.0508, 0.0508},
                          {0.0508, 0.0508, 0.0635}, {2.0, 1.8288, 1.8288}, {1.8288, 1.524, 1.8288}};
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.d);
        EXPECT_DOUBLE_EQ(a.DiametroAnterior(c.d), c.anterior);
        EXPECT_DOUBLE_EQ(a.DiametroSiguiente(c.d), c.siguiente);
    }
    // The lookup tolerates a small offset: 0.2035 still maps to index 5, but 0.21 matches no entry
    // and gives -1.
    EXPECT_EQ(a.IndiceDiametro(0.2035), 5);
    EXPECT_EQ(a.IndiceDiametro(0.2032), 5);
    EXPECT_EQ(a.IndiceDiametro(0.21), -1);
    // Index 20 is one past the last of the 20 entries, so GetDiametro asserts.
    EXPECT_THROW(a.GetDiametro(20), AssertionException);

    // Redondeo: al más cercano, el menor en un empate; un diámetro comercial
    // (también interior, 8 pulgadas) se queda.
    TRed red("0", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("E", 0, 0, 0, 50);
    red.AddNodo("N", 0, 0, 0, 0);
    // Inputs and outputs pair by position: 0.22 is nearer 0.2032 than 0.254, 0.24 is nearer 0.254,
    // and 0.03 and 2.5 clamp to the ends.
    const double entradas[] = {0.22, 0.24, 0.03, 0.0508, 1.8288, 0.2032, 2.5};
    const double salidas[] = {0.2032, 0.254, 0.0508, 0.0508, 1.8288, 0.2032, 1.8288};
    for (std::size_t i = 0; i < std::size(entradas); ++i)
    {
        // Every pipe joins E to N and only the diameter differs, so each of T0..T6 tests one
        // rounding case.
        red.AddTubo("T" + std::to_string(i), "E", "N", entradas[i], 10, 1e-4, 0);
    }
    // RedondearDiametros writes the rounded value back into each pipe of the attached network, so
    // the results are read from red.
    a.SetRed(red);
    a.RedondearDiametros();
    for (std::size_t i = 0; i < std::size(entradas); ++i)
    {
        EXPECT_DOUBLE_EQ(red.GetTubo("T" + std::to_string(i))->GetDiametro(), salidas[i])
            << entradas[i];
    }
    // Un empate exacto va al menor.
    a.SetDiametros({0.25, 0.5});
    red.GetTubo("T0")->SetDiametro(0.375);
    a.RedondearDiametros();
    EXPECT_DOUBLE_EQ(red.GetTubo("T0")->GetDiametro(), 0.25);
}

TEST(DiameterAproximerTest, LaListaActivaSeCompruebaYSeOrdenaLosConjuntosGuardanSuOrden)
{
    TDiameterAproximer a;
    // The duplicate 0.1 is dropped and the rest is sorted.
    a.SetDiametros({0.3, 0.1, 0.2, 0.1});
    EXPECT_THAT(a.GetDiametros(), ElementsAre(0.1, 0.2, 0.3));
    EXPECT_DOUBLE_EQ(a.DiametroMaximo(), 0.3);

    const std::vector<std::vector<double>> malas = {
        {}, {0.1, 0.0}, {-0.2}, {0.1, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& v : malas)
    {
        EXPECT_THROW(a.SetDiametros(v), TExcepcion);
        EXPECT_THAT(a.GetDiametros(), ElementsAre(0.1, 0.2, 0.3));
    }

    // A set keeps its diameters in the given order. Selecting it loads a sorted copy into the
    // active list, and a second set with the same ID throws.
    a.AddConjunto("PVC", "Tubería de PVC", {0.16, 0.11, 0.2});
    EXPECT_THROW(a.AddConjunto("PVC", "otra", {0.1}), TExcepcion);
    a.SeleccionarConjunto("PVC");
    EXPECT_THAT(a.GetDiametros(), ElementsAre(0.11, 0.16, 0.2));
    EXPECT_THAT(a.GetConjuntos().at(0).GetDiametros(), ElementsAre(0.16, 0.11, 0.2));
    EXPECT_EQ(a.TotalDiametrosConjuntos(), 3);
    try
    {
        // An unknown set ID throws and leaves the active list untouched.
        a.SeleccionarConjunto("HD");
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_STREQ(e.what(), "El conjunto de diametros con ID: HD no se encuentra definido");
    }
    EXPECT_THAT(a.GetDiametros(), ElementsAre(0.11, 0.16, 0.2));
    // ResetDiametros restores the 20-entry default list.
    a.ResetDiametros();
    EXPECT_EQ(a.Count(), 20);
}

TEST(DiameterAproximerTest, ElGeneradorConSemillaRepiteYLosVecinosSaturanEnLosBordes)
{
    // Two separate instances draw identical sequences, so the generator starts from a fixed seed.
    // Every draw is a listed diameter.
    TDiameterAproximer a;
    TDiameterAproximer b;
    for (int i = 0; i < 50; ++i)
    {
        const double d = a.DiametroAleatorio();
        EXPECT_EQ(d, b.DiametroAleatorio());
        EXPECT_GE(a.IndiceDiametro(d), 0);
    }
    TRed red("0", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("E", 0, 0, 0, 50);
    red.AddNodo("N", 0, 0, 0, 0);
    red.AddTubo("A", "E", "N", 0.0508, 10, 1e-4, 0);
    red.AddTubo("B", "E", "N", 1.8288, 10, 1e-4, 0);
    red.AddTubo("C", "E", "N", 0.2032, 10, 1e-4, 0);
    a.SetRed(red);
    // The pipe index is 0-based in order of addition. A sits at the minimum and can only move up,
    // and B at the maximum can only move down. C may go either way, so 20 draws exercise both
    // branches.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_DOUBLE_EQ(a.DiametroVecino(0), 0.0635);
        EXPECT_DOUBLE_EQ(a.DiametroVecino(1), 1.524);
        const double v = a.DiametroVecino(2);
        EXPECT_TRUE(v == 0.1524 || v == 0.254) << v;
    }
    // DiametroVecino only proposes a value; it does not change the pipe.
    EXPECT_DOUBLE_EQ(red.GetTubo("C")->GetDiametro(), 0.2032);
}

TEST(CostoTest, CostoDeUnTuboYDeUnaRed)
{
    TCosto costo;
    EXPECT_NEAR(costo.Costo(100.0, 200.0), 3432.38, 0.01);
    // An infinite coefficient is rejected and the default 0.015 stays.
    EXPECT_THROW(costo.SetCoeficiente(std::numeric_limits<double>::infinity()), TExcepcion);
    EXPECT_DOUBLE_EQ(costo.GetCoeficiente(), 0.015);
    TRed red("0", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("E", 0, 0, 0, 50);
    red.AddNodo("N", 0, 0, 0, 0);
    red.AddTubo("A", "E", "N", 0.2, 100, 1e-4, 0);
    red.AddTubo("B", "E", "N", 0.1, 50, 1e-4, 0);
    TCostoCalculator calculador(costo);
    // Pipe A (100 m, 0.2 m) matches Costo(100, 200), so the network cost sums Costo(length,
    // diameter in millimetres) over the pipes.
    EXPECT_NEAR(calculador.CostoRed(red), costo.Costo(100, 200) + costo.Costo(50, 100), 1e-9);
}

TEST(CodificadorTest, DigitosEnBaseKYEspaciosQueNoCaben)
{
    // Two digits in base 3 give a maximum code of 3²−1 = 8. The first digit is the least
    // significant: 7 = 1 + 2·3 gives {1, 2}.
    TCodificador c(2, 3);
    EXPECT_EQ(c.GetCodigoMaximo(), 8);
    c.Decodificar(7);
    EXPECT_THAT(c.GetDigitos(), ElementsAre(1, 2));
    EXPECT_EQ(c.Codificar({1, 2}), 7);
    // 9 exceeds the maximum code of 8.
    EXPECT_THROW(c.Decodificar(9), AssertionException);
    // 20 diámetros: 20^14 cabe en 64 bits, 20^15 no (en 32 bits ya 20^16 daba 0).
    EXPECT_TRUE(TCodificador::Cabe(14, 20));
    EXPECT_FALSE(TCodificador::Cabe(15, 20));
    TCodificador grande(14, 20);
    // The maximum code of 14 base-20 digits decodes to every digit equal to 19.
    grande.Decodificar(grande.GetCodigoMaximo());
    for (int d : grande.GetDigitos())
    {
        EXPECT_EQ(d, 19);
    }
    try
    {
        // 16 base-20 digits exceed 64 bits, so the constructor itself throws.
        TCodificador(16, 20);
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("no caben en un entero de 64 bits"));
    }
}
