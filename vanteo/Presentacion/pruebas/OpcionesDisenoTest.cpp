/*
 * Tests the design options layer that turns dialog text into design-controller settings: arrow
 * limit, minimum pressure, cost coefficients, commercial diameter lists, named diameter sets and
 * genetic-design parameters. Each test drives TOpcionesDiseno on the fixture's facade and reads
 * results back through the facade's design controller. It checks the confirmation text and, for
 * rejected input, both the error message and that the stored value is unchanged. Fallo turns
 * failures into strings so that table-driven cases can compare them.
 */
#include "Comun/Excepciones.h"
#include "Diseno/TControlDiseno.h"
#include "Presentacion/TOpcionesDiseno.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pointwise;

namespace
{
class OpcionesDisenoTest : public EntornoGUI
{
public:
    // El mensaje del fallo de f (vacío si no falla).
    template <class F> static std::string Fallo(F f)
    {
        // Returns MensajeDe of any std::exception thrown by f, and an empty string when f returns
        // normally. Other exception types propagate and fail the test.
        try
        {
            f();
        }
        catch (const std::exception& e)
        {
            return MensajeDe(e);
        }
        return {};
    }

    // The EntornoGUI base is constructed before this member, so fachada already exists when
    // opciones binds to it.
    TOpcionesDiseno opciones{fachada};
};
} // namespace

// La flecha admitida va de -0.5 a 0.5 y se confirma en por ciento; un valor
// rechazado no cambia la guardada.
TEST_F(OpcionesDisenoTest, FlechaPresionYCostoConSusMensajes)
{
    struct Caso
    {
        const char* texto;
        const char* mensaje;
        const char* error;
    };

    // A comma decimal such as "0,25" is accepted, the bound -0.5 itself is accepted, and the
    // confirmation shows the value times 100.
    const Caso casos[] = {
        {"0.6", "", "La flecha debe ser menor a 0.5 (50%)"},
        {"-0.51", "", "La flecha debe ser superior a -0.5"},
        {"-0.5", "Flecha = -50%", ""},
        {"0,25", "Flecha = 25%", ""},
        {"abc", "", "no es un número válido"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.texto);
        const double antes = fachada.GetControlDiseno().GetFlecha();
        std::string mensaje;
        // When SetFlecha throws, the assignment never runs, so mensaje stays empty; that is why
        // rejected cases expect "".
        const std::string error = Fallo([&] { mensaje = opciones.SetFlecha(c.texto); });
        EXPECT_EQ(mensaje, c.mensaje);
        // An empty expected error marks a case that must succeed.
        if (*c.error == '\0')
        {
            EXPECT_EQ(error, "");
        }
        else
        {
            EXPECT_THAT(error, HasSubstr(c.error));
            EXPECT_EQ(fachada.GetControlDiseno().GetFlecha(), antes);
        }
    }

    EXPECT_EQ(opciones.SetPresionMinima("12.5"), "Presión Mínima = 12.5");
    EXPECT_EQ(fachada.GetControlDiseno().GetPresionMinimaDiseno(), 12.5);

    // Un tubo de 100 m y 0.2 m: 0.015 · 100 · 200^1.46.
    fachada.AddEmbalse("E", 0, 0, 100, 100);
    fachada.AddNodo("N", 100, 0, 0, 0.01);
    fachada.AddTubo("T", "E", "N", 0.2, 100, 0.0001, 0);
    EXPECT_EQ(opciones.SetCosto("0.015", "1.46"), "Coeficiente K = 0.015\nCoeficiente X = 1.46");
    // The 0.2 m diameter enters as 200 mm: 200^1.46 ≈ 2288.25, times 0.015 · 100 = 1.5, gives ≈
    // 3432.38.
    EXPECT_NEAR(opciones.CostoActual(), 3432.38, 0.01);
}

// La rejilla pasa a ser la lista activa en metros y ordenada; una lista vacía,
// una celda vacía o un valor no positivo se rechazan sin tocar la lista.
TEST_F(OpcionesDisenoTest, AceptarDiametrosOrdenaYRechazaListasInvalidas)
{
    // With the flag true, the cells are read as inches: 2 becomes 0.0508 m. The stored list is
    // sorted ascending whatever the entry order.
    EXPECT_EQ(opciones.AceptarDiametros({"6", "2", "4"}, true), "Diámetros Definidos!");
    EXPECT_THAT(fachada.GetControlDiseno().GetDiametrosComerciales(),
                Pointwise(DoubleNear(1e-12), {0.0508, 0.1016, 0.1524}));
    // With false, the same list comes back in millimetres: 0.0508 m becomes 50.8.
    EXPECT_THAT(opciones.GetDiametrosActivos(false),
                Pointwise(DoubleNear(1e-9), {50.8, 101.6, 152.4}));

    struct Caso
    {
        std::vector<std::string> celdas;
        const char* error;
    };

    // "1e400" overflows a double and is rejected as not a number. After each case, the list must
    // still hold the three diameters set above.
    const Caso casos[] = {{{}, "La lista de diámetros está vacía"},
                          {{"100", ""}, "No ingreso todos los diametros"},
                          {{"100", "0"}, "El diámetro 0 no es válido"},
                          {{"-3"}, "El diámetro -3 no es válido"},
                          {{"1e400"}, "no es un número válido"}};
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.error);
        EXPECT_THAT(Fallo([&] { opciones.AceptarDiametros(c.celdas, false); }), HasSubstr(c.error));
        EXPECT_EQ(fachada.GetControlDiseno().GetDiametrosComerciales().size(), 3u);
    }

    opciones.DiametrosPredeterminados();
    EXPECT_EQ(fachada.GetControlDiseno().GetDiametrosComerciales().size(), 20u);
    // CheckN throws when N exceeds M, with this exact text, including the double space.
    EXPECT_EQ(Fallo([] { TOpcionesDiseno::CheckN(21, 20); }),
              "[TControlGUI.CheckN]\nN  = 21 debe ser menor o igual a M = 20");
    // The cell text is scaled: 100 mm × 1/25.4 gives 3.93700787401575 inches. An empty cell stays
    // empty instead of becoming 0.
    EXPECT_EQ(TOpcionesDiseno::MultiplicarCelda("100", 1.0 / 25.4), "3.93700787401575");
    EXPECT_EQ(TOpcionesDiseno::MultiplicarCelda("", 2.0), "");
}

// "Crear Diametros": sus tres mensajes, el ID repetido, los textos limpiados y
// la elección del conjunto como lista activa (ordenada).
TEST_F(OpcionesDisenoTest, ConjuntosCrearEditarYElegir)
{
    struct Caso
    {
        const char* id;
        const char* descripcion;
        std::vector<std::string> celdas;
        const char* error;
    };

    // A description of only whitespace counts as empty, just like an empty ID.
    const Caso casos[] = {
        {"", "PVC", {"100"}, "Los campos no pueden estar vacios"},
        {"A", " \t", {"100"}, "Los campos no pueden estar vacios"},
        {"A", "PVC", {}, "El número de diametros debe ser mayor a cero"},
        {"A", "PVC", {"100", " "}, "No ingreso todos los diametros"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(
            Fallo([&] { opciones.GuardarConjunto(true, c.id, c.descripcion, c.celdas, false); }),
            c.error);
    }
    EXPECT_EQ(fachada.GetControlDiseno().GetConjuntos().size(), 0u);

    // Tabs and line breaks in the description collapse to single spaces ("tubos\tPVC\r\n" becomes
    // "tubos PVC"). Cells read as millimetres are stored sorted in metres: 200 and 100 become 0.1
    // and 0.2.
    opciones.GuardarConjunto(true, "A", "tubos\tPVC\r\n", {"200", "100"}, false);
    EXPECT_THAT(Fallo([&] { opciones.GuardarConjunto(true, "A", "otro", {"50"}, false); }),
                HasSubstr("ya está definido"));
    const auto& conjuntos = fachada.GetControlDiseno().GetConjuntos();
    ASSERT_EQ(conjuntos.size(), 1u);
    EXPECT_EQ(conjuntos[0].GetDescripcion(), "tubos PVC");
    EXPECT_THAT(conjuntos[0].GetDiametros(), ElementsAre(0.1, 0.2));

    // With the first flag false, the existing set "A" is overwritten instead of rejected as a
    // duplicate. Inch cells 8 and 4 become 0.1016 and 0.2032 m, and are reported back sorted in
    // inches.
    opciones.GuardarConjunto(false, "A", "acero", {"8", "4"}, true);
    EXPECT_THAT(opciones.GetDiametrosConjunto("A", true), Pointwise(DoubleNear(1e-9), {4.0, 8.0}));
    EXPECT_EQ(opciones.GetDescripcionConjunto("A"), "acero");
    // Index 0 is the built-in DETERMINADOS set, so ElegirConjunto(1) selects "A" and
    // ElegirConjunto(0) restores the 20 defaults.
    EXPECT_THAT(opciones.GetListaConjuntos(), ElementsAre("DETERMINADOS", "A"));
    opciones.ElegirConjunto(1);
    EXPECT_THAT(fachada.GetControlDiseno().GetDiametrosComerciales(),
                Pointwise(DoubleNear(1e-12), {0.1016, 0.2032}));
    opciones.ElegirConjunto(0);
    EXPECT_EQ(fachada.GetControlDiseno().GetDiametrosComerciales().size(), 20u);
}

// El diálogo del diseño genético: la población mínima, enteros y límites.
TEST_F(OpcionesDisenoTest, ParametrosDelDisenoGenetico)
{
    // LeerParametros checks the fields in turn, so each correction exposes the next error:
    // population below 10, mutation outside 0 to 1, then a non-integer weight.
    TTextosDisenoGenetico t;
    t.poblacion = "5";
    EXPECT_EQ(Fallo([&] { TOpcionesDiseno::LeerParametros(t); }),
              "La población debe ser mayor o igual a 10");
    t.poblacion = "10";
    t.mutacion = "1.5";
    EXPECT_THAT(Fallo([&] { TOpcionesDiseno::LeerParametros(t); }), HasSubstr("entre 0 y 1"));
    t.mutacion = "0.1";
    t.peso = "2.5";
    EXPECT_THAT(Fallo([&] { TOpcionesDiseno::LeerParametros(t); }), HasSubstr("número entero"));
    t.peso = "40";
    t.sinEscalar = false;
    t.coeficiente = "4";
    t.aleatoria = false;
    const TVO_ParamDisenoGenetico p = TOpcionesDiseno::LeerParametros(t);
    EXPECT_EQ(p.tamanoPoblacion, 10);
    EXPECT_EQ(p.pesoPresion, 40.0);
    EXPECT_FALSE(p.probabilidadesSinEscalar);
    EXPECT_EQ(p.coeficienteReproduccion, 4.0);
    EXPECT_FALSE(p.poblacionAleatoria);
}
