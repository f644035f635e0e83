#include "Mapa/TEjesMapa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
TEjesMapa Ejes(double ancho, double alto, const TExtension& rango)
{
    TEjesMapa e;
    e.SetTamano(ancho, alto);
    e.SetRango(rango);
    return e;
}

// El rango ocupa del 5 % al 95 % de la vista, la y hacia arriba, y la
// transformación va y vuelve.
TEST(TEjesMapaTest, AreaDeDibujoEIdaYVuelta)
{
    const TEjesMapa e = Ejes(800, 400, {0, 1000, 0, 1000});
    const TTransformacion t = e.GetTransformacion();
    EXPECT_DOUBLE_EQ(t.VistaX(0), 40.0);
    EXPECT_DOUBLE_EQ(t.VistaX(1000), 760.0);
    EXPECT_DOUBLE_EQ(t.VistaY(0), 380.0);
    EXPECT_DOUBLE_EQ(t.VistaY(1000), 20.0);
    for (const TPuntoVista m : {TPuntoVista{0, 0}, {123.25, 987.5}, {-50, 2000}})
    {
        const TPuntoVista v = t.AVista(m.x, m.y);
        const TPuntoVista vuelta = t.AMundo(v);
        EXPECT_NEAR(vuelta.x, m.x, 1e-9);
        EXPECT_NEAR(vuelta.y, m.y, 1e-9);
    }
}

TEST(TEjesMapaTest, RectangulosDeAumentarYDisminuir)
{
    const TEjesMapa e = Ejes(800, 400, {0, 1000, 0, 1000});
    const TExtension a = e.RectanguloAumentar({400, 200});
    EXPECT_DOUBLE_EQ(a.Ancho(), 200.0);
    EXPECT_DOUBLE_EQ(a.Alto(), 100.0);
    EXPECT_DOUBLE_EQ(a.xMin, 300.0);
    EXPECT_DOUBLE_EQ(a.yMin, 150.0);
    const TExtension d = e.RectanguloDisminuir({400, 200});
    EXPECT_DOUBLE_EQ(d.Ancho(), 1600.0);
    EXPECT_DOUBLE_EQ(d.Alto(), 800.0);

    // Acercar a un rectángulo de la cuarta parte del área muestra la cuarta
    // parte del rango, alrededor del punto del clic.
    TEjesMapa z = e;
    ASSERT_TRUE(z.Acercar(a, false));
    EXPECT_NEAR(z.GetRango().Ancho(), 1000.0 * 200.0 / 720.0, 1e-9);
    EXPECT_NEAR(z.GetRango().Alto(), 1000.0 * 100.0 / 360.0, 1e-9);
    EXPECT_FALSE(z.EsAutomatico());
    // Sin área no se acerca.
    EXPECT_FALSE(z.Acercar({10, 10, 5, 50}, false));
}

TEST(TEjesMapaTest, MantenerProporcionEnsanchaElEjeDeMenosUnidadesPorPixel)
{
    TEjesMapa e = Ejes(800, 400, {0, 1000, 0, 1000});
    e.MantenerProporcion();
    EXPECT_DOUBLE_EQ(e.GetRango().xMin, -500.0);
    EXPECT_DOUBLE_EQ(e.GetRango().xMax, 1500.0);
    EXPECT_DOUBLE_EQ(e.GetRango().yMin, 0.0);
    EXPECT_DOUBLE_EQ(e.GetRango().yMax, 1000.0);
    const TTransformacion t = e.GetTransformacion();
    EXPECT_NEAR(t.escalaX, -t.escalaY, 1e-12);

    TEjesMapa alto = Ejes(400, 800, {0, 1000, 0, 1000});
    alto.MantenerProporcion();
    EXPECT_DOUBLE_EQ(alto.GetRango().yMin, -500.0);
    EXPECT_DOUBLE_EQ(alto.GetRango().xMin, 0.0);
}

// Una red en línea o de un punto no deja un eje sin tamaño, y un rango
// manual con el mínimo no menor que el máximo se rechaza.
TEST(TEjesMapaTest, RangosSinTamanoSeEnsanchanYLosMalosSeRechazan)
{
    TEjesMapa e;
    e.SetAutomatico({0, 100, 50, 50});
    EXPECT_DOUBLE_EQ(e.GetRango().yMin, 0.0);
    EXPECT_DOUBLE_EQ(e.GetRango().yMax, 100.0);
    EXPECT_TRUE(e.GetTransformacion().EsInvertible());
    e.SetAutomatico({7, 7, 3, 3});
    EXPECT_DOUBLE_EQ(e.GetRango().Ancho(), 1.0);
    EXPECT_DOUBLE_EQ(e.GetRango().Alto(), 1.0);
    e.SetAutomatico(TExtension::Vacia());
    EXPECT_DOUBLE_EQ(e.GetRango().xMax, 1000.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TExtension malo :
         {TExtension{5, 5, 0, 1}, TExtension{0, 1, 2, 1}, TExtension{nan, 1, 0, 1}})
    {
        EXPECT_THAT([&] { e.SetRango(malo); }, ::testing::ThrowsMessage<std::exception>(
                                                   ::testing::HasSubstr("[TEjesMapa.SetRango]")));
    }
}

// La rueda acerca alrededor del puntero: el punto del mundo bajo él no se mueve.
TEST(TEjesMapaTest, EscalarYDesplazarConservanElPuntoBajoElPuntero)
{
    TEjesMapa e = Ejes(800, 400, {0, 1000, 0, 1000});
    const TPuntoVista p{250, 120};
    const TPuntoVista antes = e.GetTransformacion().AMundo(p);
    e.Escalar(p, 2.0, false);
    const TPuntoVista despues = e.GetTransformacion().AMundo(p);
    EXPECT_NEAR(antes.x, despues.x, 1e-9);
    EXPECT_NEAR(antes.y, despues.y, 1e-9);
    EXPECT_NEAR(e.GetRango().Ancho(), 500.0, 1e-9);

    e.Desplazar(72, 0, false); // 72 px = 50 unidades a esta escala
    EXPECT_NEAR(e.GetTransformacion().AMundo(p).x, antes.x - 50.0, 1e-9);
}
} // namespace
