/*
 * Tests that the hydraulic calculation control starts with its default solver and equation, lists
 * every registered name, and rejects unknown identifiers while keeping the current choice.
 * Choosing an equation is forwarded to the THidraulica singleton, so the test restores the default
 * equation afterwards. Calculation goes through the selected solver. A factory registered with
 * RegistrarCalculadora makes a listed but unusable solver work. The warning on non-convergence is
 * captured by a notifier guard that redirects messages to a local register for its lifetime.
 */
#include "CalculoHidraulico/TControlCalculoHidraulico.h"

#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "RedPrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Calculador externo mínimo instalado por el gancho de registro: una pasada que
// nunca converge, como el que agota sus iteraciones.
class TCalculoSinConvergencia : public TGenericCalculoHidraulico
{
public:
    // The base gets the same name under which the factory is registered, so selecting "EPANET"
    // reaches this class.
    TCalculoSinConvergencia()
        : TGenericCalculoHidraulico("EPANET")
    {
    }

protected:
    // Records the calculation type and counts calls, then reports 100 iterations, the number that
    // Calcular returns and the warning quotes.
    int CalcularEnPaso(int tipo_,
                       const TRedCalculo&,
                       const TGenericEcuacionFriccion&,
                       const TPasoCalculo&) override
    {
        tipo = tipo_;
        ++contador;
        return 100;
    }

public:
    // Always false, which makes the control emit its non-convergence warning after each
    // calculation.
    bool GetConvergio() const override { return false; }
};
} // namespace

TEST(TControlCalculoHidraulicoTest, RegistrosSeleccionesYMensajes)
{
    TControlCalculoHidraulico control;
    EXPECT_EQ(control.GetCalculadoraActual(), "SPARSE_SOLVER");
    EXPECT_EQ(control.GetEcuacion().GetID(), "DARCY-WEISSBACH");
    EXPECT_THAT(control.GetCalculadoras(),
                ElementsAre("CALCULO_DISPERSO", "EPANET", "GAUSS", "SPARSE_SOLVER"));
    EXPECT_THAT(control.GetEcuaciones(), ElementsAre("DARCY-WEISSBACH", "HAZEN-WILLIAMS", "S-J"));

    EXPECT_THAT(
        [&] { control.SetEcuacion("X"); },
        ThrowsMessage<TExcepcion>(
            "[TControlCalculoHidraulico.SetEcuacion]: XNO es un identificador de Ecuacion Valido"));
    EXPECT_EQ(control.GetEcuacion().GetID(), "DARCY-WEISSBACH");
    EXPECT_THAT(
        [&] { control.SetCalculator("NEWTON"); },
        ThrowsMessage<TExcepcion>("[TControlCalculoHidraulico.SetCalculator]: NEWTON NO es un "
                                  "identificador de Calculadora Hidráulica Válida"));
    EXPECT_EQ(control.GetCalculadoraActual(), "SPARSE_SOLVER");

    // Equation changes only reach THidraulica once it is attached here.
    control.SetHidraulica(&THidraulica::Instance());
    control.SetEcuacion("S-J");
    EXPECT_EQ(control.GetEcuacion().GetCodigo(), "D-W");
    EXPECT_EQ(&THidraulica::Instance().GetEcuacionActual(), &TEcuacionSJ::Instance());
    // Restores the default because the THidraulica singleton outlives this test.
    control.SetEcuacion("DARCY-WEISSBACH");

    // "EPANET" está registrado, pero sin su fábrica no se puede calcular.
    TRedPrueba red;
    red.Embalse("R", 30.0);
    red.Nodo("N1", 0.005);
    red.Tubo("T1", "R", "N1", 0.15, 300.0);
    // Selection succeeds because the name is registered; the failure only appears when Calcular
    // needs a factory.
    control.SetCalculator("EPANET");
    EXPECT_THAT([&] { control.Calcular(0, red.vista); },
                ThrowsMessage<TExcepcion>(HasSubstr("La calculadora EPANET no está disponible")));
}

// Un cálculo permanente con GAUSS devuelve las iteraciones del gradiente; los
// tipos 2, 3 y 4 se tratan como el 0; el aviso de no convergencia sólo sale
// cuando el calculador lo pide.
TEST(TControlCalculoHidraulicoTest, CalcularConElCalculadorEnUso)
{
    TControlCalculoHidraulico control;
    TRedPrueba red;
    red.Embalse("R", 30.0);
    TNodo& n1 = red.Nodo("N1", 0.005);
    red.Nodo("N2", 0.002);
    red.Tubo("T1", "R", "N1", 0.15, 300.0);
    red.Tubo("T2", "N1", "N2", 0.1, 200.0);
    red.Tubo("T3", "R", "N2", 0.1, 400.0);
    control.SetCalculator("GAUSS");
    TNotificadorRegistro registro;
    // From here until the guard is destroyed, messages go to registro, which stays empty for GAUSS
    // and holds one warning for the stub.
    TNotificadorTemporal guarda(registro);
    const int iteraciones = control.Calcular(0, red.vista);
    EXPECT_GE(iteraciones, 1);
    EXPECT_LE(iteraciones, 100);
    EXPECT_TRUE(control.GetConvergio());
    const double altura = n1.GetLGHEn(0);
    // Types 2, 3 and 4 must give the same iteration count and head at N1 as type 0.
    for (const int tipo : {2, 3, 4})
    {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(control.Calcular(tipo, red.vista), iteraciones);
        EXPECT_DOUBLE_EQ(n1.GetLGHEn(0), altura);
    }
    // One type-0 run plus the three in the loop gives 4.
    EXPECT_EQ(control.GetContador(), 4);
    control.ResetContador();
    EXPECT_EQ(control.GetContador(), 0);
    EXPECT_TRUE(registro.Mensajes().empty());

    // Installing a factory under the existing name makes EPANET usable without adding a new entry.
    control.RegistrarCalculadora("EPANET",
                                 [] { return std::make_unique<TCalculoSinConvergencia>(); });
    control.SetCalculator("EPANET");
    EXPECT_EQ(control.Calcular(0, red.vista), 100);
    EXPECT_FALSE(control.GetConvergio());
    ASSERT_EQ(registro.Mensajes().size(), 1u);
    EXPECT_EQ(registro.Mensajes()[0].tipo, TTipoMensaje::Aviso);
    EXPECT_THAT(registro.Mensajes()[0].texto, HasSubstr("no convergió en 100 iteraciones"));
}
