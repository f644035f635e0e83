/*
 * Checks the mapping between world and view coordinates. It runs random round trips over
 * extensions of very different sizes, checks the messages that Ajustar and DesdeMedida throw for
 * inputs they cannot show, and checks that CajaMundo bounds the inverse image of a pixel
 * neighbourhood. When the transformation or its inputs are not finite, or the transformation
 * cannot be inverted, CajaMundo must return no box at all.
 */
#include "Mapa/TTransformacion.h"

#include "Comun/Excepciones.h"
#include "Mapa/TVista.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Non-finite values feed both the rejection cases and the checks that CajaMundo gives no box.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The name goes to SCOPED_TRACE, so a failed expectation says which extension caused it.
struct TCasoExtension
{
    const char* nombre;
    TExtension extension;
};

// Ida y vuelta mundo -> píxel -> mundo y píxel -> mundo -> píxel dentro de
// 1e-9 del tamaño de la extensión (y de la vista), con coordenadas de plano
// local, de proyección (centenares de kilómetros), diminutas y enormes.
TEST(TTransformacionTest, IdaYVueltaDentroDe1e9DeLaExtension)
{
    // The last two cases have zero height or zero size, and Ajustar must still give a mapping that
    // passes the same checks.
    const TCasoExtension casos[] = {
        {"plano", {0.0, 1000.0, 0.0, 1000.0}},
        {"proyeccion", {500000.0, 510000.0, 4500000.0, 4508000.0}},
        {"diminuta", {-0.5, 0.5, -0.25, 0.25}},
        {"enorme", {-1e7, 1e7, -2e6, 3e6}},
        {"una fila", {10.0, 990.0, 7.0, 7.0}},
        {"un punto", {3.0, 3.0, -4.0, -4.0}},
    };
    // A fixed seed makes every run draw the same points, so a failure can be reproduced.
    std::mt19937_64 azar(16);
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        // A 1000 x 800 view with a margin of 10 leaves [10, 990] x [10, 790] for drawing, and the
        // checks below expect every world point of the extension inside it.
        const TTransformacion t = TTransformacion::Ajustar(c.extension, 1000.0, 800.0, 10.0);
        // The tolerance scales with the largest side but never drops below 1. For example,
        // "proyeccion" allows 1e-9 * 10000 = 1e-5 world units, and "un punto" still allows 1e-9.
        const double tamano = std::max({c.extension.Ancho(), c.extension.Alto(), 1.0});
        std::uniform_real_distribution<double> ux(c.extension.xMin, c.extension.xMax);
        std::uniform_real_distribution<double> uy(c.extension.yMin, c.extension.yMax);
        std::uniform_real_distribution<double> upx(0.0, 1000.0);
        for (int i = 0; i < 2000; ++i)
        {
            const double x = ux(azar);
            const double y = uy(azar);
            const TPuntoVista v = t.AVista(x, y);
            // The 1e-6 slack absorbs rounding for points that land exactly on the margin.
            EXPECT_TRUE(v.x >= 10.0 - 1e-6 && v.x <= 990.0 + 1e-6) << v.x;
            EXPECT_TRUE(v.y >= 10.0 - 1e-6 && v.y <= 790.0 + 1e-6) << v.y;
            const TPuntoVista m = t.AMundo(v);
            EXPECT_LE(std::fabs(m.x - x), 1e-9 * tamano);
            EXPECT_LE(std::fabs(m.y - y), 1e-9 * tamano);
            // The pixel goes through 1000 x 800, the whole view, so the reverse trip is also
            // checked outside the drawing area.
            const TPuntoVista p{upx(azar), upx(azar) * 0.8};
            const TPuntoVista q = t.AMundo(p);
            EXPECT_LE(std::fabs(t.VistaX(q.x) - p.x), 1e-9 * 1000.0);
            EXPECT_LE(std::fabs(t.VistaY(q.y) - p.y), 1e-9 * 1000.0);
        }
        // El centro de la extensión va al centro de la vista, la y hacia arriba.
        const double cx = c.extension.xMin + 0.5 * c.extension.Ancho();
        const double cy = c.extension.yMin + 0.5 * c.extension.Alto();
        EXPECT_NEAR(t.VistaX(cx), 500.0, 1e-6);
        EXPECT_NEAR(t.VistaY(cy), 400.0, 1e-6);
        EXPECT_GT(t.escalaX, 0.0);
        // Equal magnitudes with opposite signs mean square pixels and a y axis that grows upwards.
        EXPECT_DOUBLE_EQ(t.escalaY, -t.escalaX);
    }
}

TEST(TTransformacionTest, AjustarRechazaLoQueNoSePuedeMostrar)
{
    const TExtension buena{0, 10, 0, 10};

    // Each case pairs bad input with the text its exception must contain.
    const struct
    {
        TExtension e;
        double ancho, alto, margen;
        const char* mensaje;
    } casos[] = {
        {{0, kNaN, 0, 10}, 100, 100, 0, "La extensión debe ser finita y no vacía"},
        {{0, kInf, 0, 10}, 100, 100, 0, "La extensión debe ser finita y no vacía"},
        {TExtension::Vacia(), 100, 100, 0, "La extensión debe ser finita y no vacía"},
        {buena, 0, 100, 0, "El tamaño de la vista debe ser mayor que 0"},
        {buena, 100, kNaN, 0, "El tamaño de la vista debe ser mayor que 0"},
        {buena, 100, 80, 40, "El margen debe estar entre 0 y la mitad"},
        {buena, 100, 80, -1, "El margen debe estar entre 0 y la mitad"},
        {{0, 1e-320, 0, 0}, 100, 100, 0, "no se puede mostrar"},
    };

    for (const auto& c : casos)
    {
        // Every message must start with the method tag and a line break, followed by the case's
        // own text. A margin of 40 on an 80-pixel height, exactly half, is rejected, and so is a
        // width of 1e-320, a subnormal double.
        EXPECT_THAT([&] { TTransformacion::Ajustar(c.e, c.ancho, c.alto, c.margen); },
                    ThrowsMessage<TExcepcion>(
                        AllOf(HasSubstr("[TTransformacion.Ajustar]:\n"), HasSubstr(c.mensaje))));
    }
}

TEST(TTransformacionTest, DesdeLaMedidaDeLosEjes)
{
    // Eje x: el píxel 100 vale 0 y el 1000 vale 450 -> 2 píxeles por unidad.
    // Eje y invertido: el píxel 100 vale 300 y el 1000 vale -150.
    const TTransformacion t = TTransformacion::DesdeMedida(0.0, 450.0, 300.0, -150.0);
    EXPECT_DOUBLE_EQ(t.escalaX, 2.0);
    // The pixel offset is 100 because world 0 falls on pixel 100: 2 * 0 + 100.
    EXPECT_DOUBLE_EQ(t.desplazamientoX, 100.0);
    EXPECT_DOUBLE_EQ(t.VistaX(450.0), 1000.0);
    EXPECT_DOUBLE_EQ(t.VistaY(300.0), 100.0);
    EXPECT_DOUBLE_EQ(t.VistaY(-150.0), 1000.0);
    // Equal bounds, a NaN bound and an infinite bound on one axis are all rejected.
    for (const auto& [a, b] : {std::pair{1.0, 1.0}, {kNaN, 2.0}, {0.0, kInf}})
    {
        EXPECT_THAT([&] { TTransformacion::DesdeMedida(a, b, 0.0, 1.0); },
                    ThrowsMessage<TExcepcion>(HasSubstr("deben ser finitos y distintos")));
    }
}

// La caja del mundo contiene toda imagen inversa de un punto del círculo,
// también con escalas negativas; sin transformación invertible no hay caja.
TEST(TTransformacionTest, CajaDelMundoCubreElRadio)
{
    // A negative x scale, a positive y scale and a large offset: the signs are the reverse of what
    // Ajustar produces.
    const TTransformacion t{-3.5, 0.25, 7.0, -1e5};
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const TPuntoVista centro{120.0, -40.0};
    // The samples below fill the square of half-side 5 around the centre, which contains the whole
    // circle of radius 5.
    const auto caja = t.CajaMundo(centro, 5.0, 5.0);
    ASSERT_TRUE(caja.has_value());
    for (int i = 0; i < 1000; ++i)
    {
        const double dx = 5.0 * u(azar);
        const double dy = 5.0 * u(azar);
        const TPuntoVista m = t.AMundo({centro.x + dx, centro.y + dy});
        EXPECT_TRUE(caja->Contiene(m.x, m.y));
    }
    // A negative size still gives a box, an empty one. A NaN size, an infinite centre, a zero
    // scale or a NaN offset give no box.
    EXPECT_TRUE(t.CajaMundo(centro, -1.0, 5.0)->EsVacia());
    EXPECT_FALSE(t.CajaMundo(centro, kNaN, 5.0).has_value());
    EXPECT_FALSE(t.CajaMundo({kInf, 0.0}, 1.0, 1.0).has_value());
    EXPECT_FALSE((TTransformacion{0.0, 1.0, 0.0, 0.0}).CajaMundo(centro, 1.0, 1.0).has_value());
    EXPECT_FALSE((TTransformacion{1.0, 1.0, kNaN, 0.0}).CajaMundo(centro, 1.0, 1.0).has_value());

    // A default-constructed view has no extent to report, so asking for one throws.
    EXPECT_THAT([] { TVista{}.GetExtensionMundo(); },
                ThrowsMessage<TExcepcion>(HasSubstr("[TVista.GetExtensionMundo]:\n")));
}
} // namespace
