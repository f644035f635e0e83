/*
 * Tests TControlColor: the basic colour list and its parallel list of names, the twelve predefined
 * scales with the twelfth current, colour lookup by fraction on the current scale, and export of
 * all scales to a matrix. GetEscala both returns and selects a scale, so tests call it before
 * GetColor to choose what GetColor interpolates. Out-of-range positions and fractions raise the
 * MoveTo error of the ordered list. AddEscala validates a two-column matrix, names the scale and
 * its segments, and makes the new scale current.
 */
#include "Logica/TControlColor.h"

#include "Comun/Excepciones.h"
#include "Logica/TEscalaItem.h"
#include "Logica/pruebas/TMatrizPrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
// Walks the list from First to Eof and collects IDs in list order; the cursor moves, so the list
// cannot be const.
std::vector<std::string> Claves(TGenericLista& l)
{
    std::vector<std::string> v;
    for (l.First(); !l.Eof(); l.Next())
    {
        v.push_back(l.Current()->GetID());
    }
    return v;
}

// Builds the exact out-of-range message of TListaOrdenadaAdapter.MoveTo for a given position text.
std::string FueraDeRango(const std::string& posicion)
{
    return "[TListaOrdenadaAdapter.MoveTo]: Index(" + posicion + ") Fuera del rango.";
}
} // namespace

TEST(TControlColorTest, ColoresBasicosYNombresParalelos)
{
    const TControlColor colores;
    // Colours are keyed by their decimal value as a string, in the same order as the names list
    // below.
    EXPECT_EQ(Claves(*colores.GetColores()),
              (std::vector<std::string>{"16777215", "0", "65535", "16711680", "255", "65280",
                                        "8323199", "32767", "16776960"}));
    EXPECT_EQ(Claves(*colores.GetNombresColores()),
              (std::vector<std::string>{"Blanco", "Negro", "Amarillo", "Azul", "Rojo", "Verde",
                                        "Violeta", "Naranja", "Cyan"}));
}

TEST(TControlColorTest, PredefinidasEnOrdenConLaDoceActual)
{
    TControlColor colores;
    // Scales are numbered from 1 to 12, and the last one starts as current.
    ASSERT_EQ(colores.GetNumEscalas(), 12);
    EXPECT_EQ(&colores.GetEscalaActual(), &colores.GetEscala(12));
    EXPECT_EQ(colores.GetEscala(1).GetID(), "Blanco-Blanco");
    EXPECT_EQ(Claves(const_cast<TGenericLista&>(colores.GetEscala(7).GetSegmentos())),
              (std::vector<std::string>{"Azul-Rojo"}));
    EXPECT_EQ(Claves(const_cast<TGenericLista&>(colores.GetEscala(10).GetSegmentos())),
              (std::vector<std::string>{"Rojo-Naranja", "Naranja-Amarillo", "Amarillo-Verde",
                                        "Verde-Cyan", "Cyan-Azul"}));
    // La 11 y la 12 se llaman igual; la 12 son cinco franjas planas.
    EXPECT_EQ(colores.GetEscala(11).GetID(), colores.GetEscala(12).GetID());
    EXPECT_EQ(Claves(const_cast<TGenericLista&>(colores.GetEscala(12).GetSegmentos())),
              (std::vector<std::string>{"Azul-Azul", "Cyan-Cyan", "Verde-Verde",
                                        "Amarillo-Amarillo", "Rojo-Rojo"}));
    // Una posición fuera de la lista falla como MoveTo y no cambia la actual.
    EXPECT_THAT([&] { colores.GetEscala(13); }, ThrowsMessage<TExcepcion>(FueraDeRango("13")));
    EXPECT_THAT([&] { colores.GetEscala(0); }, ThrowsMessage<TExcepcion>(FueraDeRango("0")));
    EXPECT_EQ(&colores.GetEscalaActual(), &colores.GetEscala(12));
}

TEST(TControlColorTest, TablaDeColores)
{
    TControlColor colores;
    // Matriz de un tramo negro a negro: la escala 13.
    TMatrizPrueba negro{{"0", "0"}};
    // The added scale becomes number 13.
    colores.AddEscala(negro);

    // The largest double below 1.
    const double casiUno = std::nextafter(1.0, 0.0);

    struct Caso
    {
        int escala;
        double x;
        TColor color;
    };

    const Caso casos[] = {
        // Azul → Rojo; a la mitad el azul baja a 255 + ⌊−127.5⌋ = 127.
        {7, 0.0, 16711680},
        {7, 0.5, 8323199},
        {7, 1.0, 255},
        // Rojo ⌊63.75⌋ = 63; azul 255 + ⌊−63.75⌋ = 191 (hacia menos infinito).
        {7, 0.25, 63 + 65536 * 191},
        // Cinco franjas planas: Cyan entero en la segunda, Rojo al final.
        {12, 0.0, 16711680},
        {12, 0.2, 16776960},
        {12, 0.3, 16776960},
        {12, 0.3999, 16776960},
        {12, 1.0, 255},
        // n·x redondea a n justo por debajo de 1: sigue siendo el último tramo.
        {12, casiUno, 255},
        {11, casiUno, 255},
        // Amarillo → Verde → Azul → Rojo: frontera entre tramos.
        {9, 1.0 / 3.0, 65280},
        {13, 0.0, 0},
        {13, 0.5, 0},
        {13, 1.0, 0},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE("escala " + std::to_string(c.escala) + " x = " + std::to_string(c.x));
        // Selecting the scale is what makes GetColor use it.
        colores.GetEscala(c.escala);
        EXPECT_EQ(colores.GetColor(c.x), c.color);
    }
}

TEST(TControlColorTest, FraccionFueraDeRangoFallaComoMoveTo)
{
    TControlColor colores;
    colores.GetEscala(7); // un tramo

    struct Caso
    {
        double x;
        std::string posicion;
    };

    // For this one-segment scale the reported positions match ⌊x⌋ + 1: 1.5 and 1 + 1e-15 give 2,
    // while −0.5 and −1e-300 give 0. Non-finite and huge values keep their own text.
    const Caso casos[] = {
        {1.5, "2"},
        {-0.5, "0"},
        {-1e-300, "0"},
        {1.0 + 1e-15, "2"},
        // Un valor no finito (un cálculo fallido) se rechaza igual.
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {1e300, "1E300"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.posicion);
        EXPECT_THAT([&] { colores.GetColor(c.x); },
                    ThrowsMessage<TExcepcion>(FueraDeRango(c.posicion)));
    }
}

TEST(TControlColorTest, MatrizDeEscalas)
{
    const TControlColor colores;
    TMatrizPrueba m;
    colores.GetMatrizEscalas(m);
    // One row per scale, with the segment count followed by start and end colour for up to five
    // segments: 1 + 5·2 = 11 columns.
    ASSERT_EQ(m.RowCount(), 12);
    ASSERT_EQ(m.ColCount(), 11);
    const std::vector<std::string> escala7{"1", "16711680", "255", "", "", "", "", "", "", "", ""};
    const std::vector<std::string> escala9{"3",   "65535", "65280", "65280", "16711680", "16711680",
                                           "255", "",      "",      "",      ""};
    for (int c = 1; c <= 11; ++c)
    {
        SCOPED_TRACE(c);
        // Celda takes the column first, then the row.
        EXPECT_EQ(m.Celda(c, 7), escala7[static_cast<std::size_t>(c - 1)]);
        EXPECT_EQ(m.Celda(c, 9), escala9[static_cast<std::size_t>(c - 1)]);
    }
    EXPECT_EQ(m.Celda(1, 12), "5");
    EXPECT_EQ(m.Celda(10, 12), "255");
    // Scale 12's five segments fill every column, ending with 255.
    EXPECT_EQ(m.Celda(11, 12), "255");
}

TEST(TControlColorTest, AddEscalaNombraLosTramosYQuedaActual)
{
    TControlColor colores;
    // Aunque la actual sea otra, la nueva escala pasa a ser la actual.
    colores.GetEscala(3);
    TMatrizPrueba dos{{"255", "65280"}, {"-1", "16777216"}};
    const TEscala& nueva = colores.AddEscala(dos);
    // The new scale's segments are named after it with their 1-based index.
    EXPECT_EQ(nueva.GetID(), "Gama_12");
    EXPECT_EQ(&colores.GetEscalaActual(), &nueva);
    EXPECT_EQ(colores.GetNumEscalas(), 13);
    EXPECT_EQ(Claves(const_cast<TGenericLista&>(nueva.GetSegmentos())),
              (std::vector<std::string>{"Gama_121", "Gama_122"}));
    // Los números de fuera del intervalo se enmascaran: -1 es blanco, 2^24 negro.
    EXPECT_EQ(nueva.GetSegmento(2).GetColorInicio(), 16777215);
    EXPECT_EQ(nueva.GetSegmento(2).GetColorFin(), 0);
    // The new scale is current, and its first segment starts at 255.
    EXPECT_EQ(colores.GetColor(0.0), 255);

    TMatrizPrueba una{{"0", "0"}};
    EXPECT_EQ(colores.AddEscala(una).GetID(), "Gama_13");

    TMatrizPrueba m;
    colores.GetMatrizEscalas(m);
    EXPECT_EQ(m.RowCount(), 14);
    EXPECT_EQ(m.Celda(1, 13), "2");
    // Row 13 is the two-segment scale; column 5 is the end of its second segment, 0.
    EXPECT_EQ(m.Celda(5, 13), "0");
}

TEST(TControlColorTest, AddEscalaRechazaUnaMatrizMala)
{
    TControlColor colores;
    TMatrizPrueba texto{{"0", "255"}, {"rojo", "255"}};
    TMatrizPrueba vacia{};
    TMatrizPrueba unaColumna{{"0"}};
    TMatrizPrueba decimal{{"1.5", "0"}};

    struct Caso
    {
        TMatrizPrueba* matriz;
        std::string mensaje;
    };

    // Each bad matrix gets its own message under the AddEscala prefix.
    const Caso casos[] = {
        {&texto, "El color 'rojo' de la fila 2 no es un número entero"},
        {&vacia, "La escala debe tener al menos un tramo"},
        {&unaColumna, "Cada tramo necesita un color inicial y uno final (dos columnas)"},
        {&decimal, "El color '1.5' de la fila 1 no es un número entero"},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        EXPECT_THAT([&] { colores.AddEscala(*c.matriz); },
                    ThrowsMessage<TExcepcion>("[TControlColor.AddEscala]:\n" + c.mensaje));
        // A rejected matrix adds no scale and leaves scale 12 current.
        EXPECT_EQ(colores.GetNumEscalas(), 12);
        EXPECT_EQ(&colores.GetEscalaActual(), &colores.GetEscala(12));
    }
}
