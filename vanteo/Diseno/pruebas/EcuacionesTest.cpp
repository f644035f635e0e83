/*
 * Checks the six two-point curve shapes built by the equation factory. It covers their values at
 * both ends and at the midpoint, shapes whose direction ignores the order of the points, the
 * quadratic's adjustable sag, a catenary fit that fails and keeps the previous curve, and the
 * factory's identifier list and error for an unknown ID.
 */
#include "Comun/Excepciones.h"
#include "Diseno/TEcuacion2DFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Las seis formas por (0, 100) y (1000, 60): el valor a media distancia y los
// dos extremos. La curva se ajusta con SetParametros(y2, x2, y1, x1).
TEST(EcuacionesTest, LasSeisFormasPorDosPuntos)
{
    struct Caso
    {
        const char* id;
        double medio;
    };

    // Midpoint values are checked to 1e-3. The linear value is the mean, 80. The quadratic's 74
    // equals 80 minus its default sag 0.15 times the 40 drop, and the same rule gives 90 for a sag
    // of −0.25.
    const Caso casos[] = {{"LINEAL", 80.0},      {"CUADRATICA", 74.0}, {"ELIPSE", 65.359},
                          {"GAUSSIANA", 88.011}, {"RECIPROCA", 75.0},  {"CATENARIA", 69.282}};
    TEcuacion2DFactory fabrica;
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.id);
        // The factory hands back a reference to an object it owns, so SetParametros changes state
        // that later calls with the same ID will see.
        TGenericEcuacion2D& e = fabrica.GetEcuacion2D(c.id);
        EXPECT_STREQ(e.GetID(), c.id);
        // The order is (y2, x2, y1, x1): (1000, 60) as the second point and (0, 100) as the first.
        e.SetParametros(60.0, 1000.0, 100.0, 0.0);
        EXPECT_NEAR(e.Evaluar(500.0), c.medio, 1e-3);
        EXPECT_NEAR(e.Evaluar(0.0), 100.0, 1e-9);
        EXPECT_NEAR(e.Evaluar(1000.0), 60.0, 1e-9);
    }
}

TEST(EcuacionesTest, FormasQueNoDependenDelOrdenDeLosPuntos)
{
    TEcuacion2DFactory fabrica;
    // La elipse va siempre de Ymax en Xmin a Ymin en Xmax.
    TGenericEcuacion2D& elipse = fabrica.GetEcuacion2D("ELIPSE");
    // The points are passed the other way round, yet the ellipse still runs from 100 at 0 to 60 at
    // 1000.
    elipse.SetParametros(100.0, 0.0, 60.0, 1000.0);
    EXPECT_NEAR(elipse.Evaluar(0.0), 100.0, 1e-9);
    EXPECT_NEAR(elipse.Evaluar(1000.0), 60.0, 1e-9);
    // La catenaria tiene su mínimo en el extremo bajo: creciente con x.
    TGenericEcuacion2D& catenaria = fabrica.GetEcuacion2D("CATENARIA");
    // Here the larger value sits at x = 1000, and the curve follows with its minimum at x = 0.
    catenaria.SetParametros(100.0, 1000.0, 60.0, 0.0);
    EXPECT_NEAR(catenaria.Evaluar(0.0), 60.0, 1e-9);
    EXPECT_NEAR(catenaria.Evaluar(1000.0), 100.0, 1e-9);
    // Una flecha negativa sube la parábola sobre la recta.
    auto& cuadratica = static_cast<TCuadratica&>(fabrica.GetEcuacion2D("CUADRATICA"));
    EXPECT_DOUBLE_EQ(cuadratica.GetFlecha(), 0.15);
    // The sag has to be set before SetParametros for the fit to use it.
    cuadratica.SetFlecha(-0.25);
    cuadratica.SetParametros(60.0, 1000.0, 100.0, 0.0);
    EXPECT_NEAR(cuadratica.Evaluar(500.0), 90.0, 1e-9);
}

TEST(EcuacionesTest, CatenariaSinAjusteValidoConservaElAnterior)
{
    TEcuacion2DFactory fabrica;
    TGenericEcuacion2D& c = fabrica.GetEcuacion2D("CATENARIA");
    c.SetParametros(60.0, 1000.0, 100.0, 0.0);
    const double antes = c.Evaluar(500.0);
    try
    {
        // A Y of 0 cannot be fitted. The message lists all four bounds, and the earlier fit keeps
        // giving the same midpoint value.
        c.SetParametros(0.0, 1000.0, 100.0, 0.0);
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_STREQ(e.what(), "[TCatenaria.SetParametros]:Los parametros no son validos\nXmin:=0"
                               "\n\nXmax:=1000\n\nYmin:=0\n\nYmax:=100");
    }
    EXPECT_DOUBLE_EQ(c.Evaluar(500.0), antes);
}

TEST(EcuacionesTest, FabricaConSusSeisIdentificadoresYElMensajeDeUnoDesconocido)
{
    TEcuacion2DFactory fabrica;
    // The factory lists its IDs in a different order from the cases above.
    EXPECT_THAT(fabrica.GetIdentificadores(), ElementsAre("LINEAL", "CUADRATICA", "CATENARIA",
                                                          "ELIPSE", "GAUSSIANA", "RECIPROCA"));
    // Repeated lookups return the same object.
    EXPECT_EQ(&fabrica.GetEcuacion2D("LINEAL"), &fabrica.GetEcuacion2D("LINEAL"));
    try
    {
        // An unknown ID throws, and the message reports how many equations exist.
        fabrica.GetEcuacion2D("SENO");
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_STREQ(e.what(), "[TEcuacion2DFactory.GetEcuacion2D]\nSENO no es ID valido de "
                               "Ecuacion\nNumEcuaciones = 6");
    }
}
