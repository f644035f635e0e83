/*
 * Tests that control and rule text handed to TEdicionControles replaces the network's controls and
 * rules as a whole. Aplicar returns the number of controls and rules it read, and Texto writes
 * them back in a form that reads in the same way again. A text with errors throws one message that
 * lists every error with its line, and it leaves both the controls and the computed-results state
 * as they were. A valid change clears that state.
 */
#include "Presentacion/TEdicionControles.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Logica/TRed.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace
{
class TEdicionControlesTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        // The base setup runs first, before any element is added.
        EntornoGUI::SetUp();
        // Embalse R -> P1 -> J1 -> reductora V1 -> J2 -> P2 -> tanque T1.
        fachada.AddEmbalse("R", 0, 0, 0, 100);
        // Nodes and the tank come before the pipes and the valve, because those name them as their
        // ends.
        fachada.AddNodo("J1", 100, 0, 0, 0);
        fachada.AddNodo("J2", 200, 0, 0, 0);
        fachada.AddTanque("T1", "ENTRADA", 300, 0, 20);
        fachada.AddTubo("P1", "R", "J1", 0.2, 100, 0.0001, 0);
        fachada.AddValvula("VRP", "V1", "J1", "J2");
        fachada.AddTubo("P2", "J2", "T1", 0.2, 100, 0.0001, 0);
    }

    // Two lines under [CONTROLS] and one RULE give the (2, 1) that Aplicar is expected to return.
    // Every ID used here is created in SetUp.
    static constexpr const char* kTexto = "[CONTROLS]\n"
                                          "LINK P1 CLOSED AT TIME 6:30\n"
                                          "LINK V1 35 IF NODE T1 BELOW 2.5\n"
                                          "[RULES]\n"
                                          "RULE R1\n"
                                          "IF TANK T1 LEVEL > 5\n"
                                          "THEN PIPE P2 STATUS = CLOSED\n"
                                          "PRIORITY 2\n";
};
} // namespace

TEST_F(TEdicionControlesTest, AplicaElTextoYLoDevuelveIgual)
{
    TEdicionControles edicion(gui);
    EXPECT_TRUE(Red().GetControles().Vacio());
    EXPECT_EQ(edicion.Aplicar(kTexto), std::make_pair(2, 1));
    EXPECT_TRUE(gui.GetModificada());
    ASSERT_EQ(Red().GetControles().Controles().size(), 2U);

    // El texto escrito se vuelve a leer igual.
    const TControlesRed antes = Red().GetControles();
    const std::string texto = edicion.Texto();
    EXPECT_THAT(texto, AllOf(HasSubstr("[CONTROLS]"), HasSubstr("[RULES]"), HasSubstr("RULE R1")));
    // Round trip: the text from Texto must give the same counts and an equal TControlesRed under
    // operator==.
    EXPECT_EQ(edicion.Aplicar(texto), std::make_pair(2, 1));
    EXPECT_TRUE(Red().GetControles() == antes);

    // Un texto vacío los quita.
    EXPECT_EQ(edicion.Aplicar(""), std::make_pair(0, 0));
    EXPECT_TRUE(Red().GetControles().Vacio());
}

TEST_F(TEdicionControlesTest, TextoConErroresNoCambiaNada)
{
    TEdicionControles edicion(gui);
    // Applied first, so that the failed Aplicar below has a non-empty state to leave untouched.
    edicion.Aplicar(kTexto);
    const TControlesRed antes = Red().GetControles();
    // Resultados a la vista (como tras un cálculo).
    propios.Referencias().variables.SetCalculadoEstatico();
    ASSERT_TRUE(fachada.GetControlVariable().GetEstado().IsCalculado());

    // Cada error con su línea y su causa: un elemento que no existe, un
    // atributo de otro tipo de elemento, una regla sin THEN.
    const std::string malo = "LINK P1 CLOSED AT TIME 6\n"
                             "LINK X9 OPEN AT TIME 7\n"
                             "RULE R2\n"
                             "IF JUNCTION J1 LEVEL > 5\n"
                             "THEN PIPE P2 STATUS = OPEN\n"
                             "RULE R3\n"
                             "IF TANK T1 LEVEL > 5\n";
    try
    {
        edicion.Aplicar(malo);
        // Reached only if Aplicar returns without throwing.
        FAIL() << "se aplicó un texto con errores";
    }
    catch (const std::exception& e)
    {
        // All three errors appear in one message, so parsing goes on past the first bad line. The
        // line numbers count from the start of malo.
        EXPECT_THAT(MensajeDe(e),
                    AllOf(HasSubstr("Línea 2: el enlace \"X9\" no existe"),
                          HasSubstr("Línea 4: el atributo LEVEL no se aplica a JUNCTION \"J1\""),
                          HasSubstr("Línea 6: la regla \"R3\" no tiene THEN")));
    }
    EXPECT_TRUE(Red().GetControles() == antes);
    EXPECT_TRUE(fachada.GetControlVariable().GetEstado().IsCalculado());

    // Un cambio válido deja los resultados sin mostrar.
    edicion.Aplicar("LINK P1 OPEN AT TIME 1");
    EXPECT_FALSE(fachada.GetControlVariable().GetEstado().IsCalculado());
}
