/*
 * Tests the free-standing rules of the calibration screens. They clean free text, read the
 * operands of a condition, convert an action's value to internal units, keep the marks of an
 * enumerated group and read a clock time as hours. Each test calls one rule directly with literal
 * input and checks either the value returned or the text of the exception thrown.
 */
#include "Presentacion/TReglasCalibra.h"

#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(TReglasCalibraTest, TextoLibreLimpiaYRechazaVacio)
{
    // Tabs, CR and LF each become one blank and the ends are trimmed, so "\r\n" leaves two blanks
    // between "nueva" and "de".
    EXPECT_EQ(TextoLibre("  Red\tnueva\r\nde prueba ", "Nombre", "E"), "Red nueva  de prueba");
    // Empty text and text made only of whitespace are both rejected, and the message starts with
    // the bracketed context passed as the third argument.
    for (const char* vacio : {"", "   ", "\t\r\n"})
    {
        EXPECT_THAT([&] { TextoLibre(vacio, "Descripción", "TFORNuevoEscenario.Aceptar"); },
                    ThrowsMessage<std::exception>(
                        HasSubstr("[TFORNuevoEscenario.Aceptar]:\nEl campo \"Descripción\" no "
                                  "puede estar vacío")))
            << '"' << vacio << '"';
    }
}

TEST(TReglasCalibraTest, ValoresCondicionSegunOperandos)
{
    // Only operand texts that the operator uses are read. A one-operand operator such as MENOR
    // repeats valor1 in valor2, so "15" gives 15 and 15.
    struct Caso
    {
        const char* operador;
        const char* t1;
        const char* t2;
        double v1;
        double v2;
    };

    // Los campos ocultos no se leen, aunque tengan basura.
    for (const Caso& k : {Caso{"TODOS", "x", "y", 0, 0}, Caso{"NINGUNO", "", "", 0, 0},
                          Caso{"MENOR", "15", "basura", 15, 15}, Caso{"ENTRE", "3", "5", 3, 5},
                          Caso{"ENTRE", "50", "50", 50, 50}})
    {
        const TValoresCondicion v = ValoresCondicion(k.operador, k.t1, k.t2);
        EXPECT_DOUBLE_EQ(v.valor1, k.v1) << k.operador;
        EXPECT_DOUBLE_EQ(v.valor2, k.v2) << k.operador;
    }
    // ENTRE accepts equal bounds (50, 50) but rejects a first bound above the second.
    EXPECT_THAT(
        [] { ValoresCondicion("ENTRE", "5", "3"); },
        ThrowsMessage<std::exception>(HasSubstr("El valor1 debe ser menor o igual al valor2")));
    EXPECT_THAT([] { ValoresCondicion("MAYOR", "abc", ""); },
                ThrowsMessage<std::exception>(HasSubstr("no es un valor numérico válido")));
}

TEST(TReglasCalibraTest, SoloSumaRestaYSustitucionConviertenUnidades)
{
    TControlEstado estado;
    TControlVariable variables(estado);
    variables.SetUnidad("TUBO", "RUGOSIDAD", "Milimetros");
    // With the rugosity unit in millimetres, an additive or replacing value of 2 is stored as
    // 0.002 metres.
    for (const char* op : {"SUMA", "RESTA", "SUSTITUCION"})
    {
        EXPECT_DOUBLE_EQ(ValorAccionInterno(variables, "TUBO", "RUGOSIDAD", op, 2), 0.002) << op;
    }
    // Factors are dimensionless, so 1.2 stays 1.2 whatever the variable's unit.
    for (const char* op : {"MULTIPLICACION", "DIVISION"})
    {
        EXPECT_DOUBLE_EQ(ValorAccionInterno(variables, "TUBO", "RUGOSIDAD", op, 1.2), 1.2) << op;
    }
}

TEST(TReglasCalibraTest, MarcasDeUnGrupoEnumerado)
{
    TMarcasElementos m;
    // Marked IDs missing from the list ("X") are dropped, and Seleccion follows list order rather
    // than the order of the marks.
    m.Cargar({"N1", "N2", "N3", "N4"}, {"N4", "N2", "X"});
    EXPECT_THAT(m.Seleccion(), ElementsAre("N2", "N4"));
    m.Invertir();
    EXPECT_THAT(m.Seleccion(), ElementsAre("N1", "N3"));
    // The index is a position in the loaded list: after Invertir, position 0 is "N1", so toggling
    // it leaves only "N3".
    m.Cambiar(0);
    EXPECT_THAT(m.Seleccion(), ElementsAre("N3"));
    EXPECT_EQ(m.GetNumMarcados(), 1);
    m.Todos();
    EXPECT_EQ(m.GetNumMarcados(), 4);
    m.Ninguno();
    EXPECT_TRUE(m.Seleccion().empty());
    // Una lista nueva empieza sin marcas; "Invertir" las marca todas.
    m.Cargar({"A", "B"});
    m.Invertir();
    EXPECT_THAT(m.Seleccion(), ElementsAre("A", "B"));
}

TEST(TReglasCalibraTest, HorasDeUnaSerie)
{
    // Minutes are divided by 60, so "0:15" gives 0.25.
    EXPECT_DOUBLE_EQ(HorasDeTexto("0:15"), 0.25);
    EXPECT_DOUBLE_EQ(HorasDeTexto("23:55"), 23.0 + 55.0 / 60.0);
    // Minutes above 59 are rejected by the time parser, whose name appears in the message.
    EXPECT_THAT([] { HorasDeTexto("7:75"); },
                ThrowsMessage<std::exception>(HasSubstr("GetTimeStringAsInteger")));
}
