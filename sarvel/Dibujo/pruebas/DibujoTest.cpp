// Dibujo de Sarvel sin ventanas: proyección, paso a píxeles, listas de
// dibujo, etiquetas con redondeo al par, textos del clic y puntos de las
// gráficas.
#include "Dibujo/DibujoRiego.h"
#include "Dibujo/Proyeccion.h"
#include "Dibujo/TTransformacion.h"
#include "Modelo/HidraUtils.h"
#include "Modelo/Riego.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace DibujoRiego;

namespace
{
// Estación en (0, 0, 100), un nodo en (100, 0, 90) y dos submódulos de 2 × 3
// plantas; tubos estación-nodo, nodo-submódulo 1 y nodo-submódulo 2.
Riego Proyecto()
{
    Riego r;
    r.AddNodoRed(7, 1, 100.0, 0.0, 0.0, 110.125);
    r.AddNodoRed(9, 0, 90.0, 0.0, 100.0, 100.375);
    TGeneracion g;
    g.laterales = 2;
    g.plantas = 6;
    g.x = 200.0;
    g.y = 0.0;
    g.z = 80.0;
    r.GenerarSubmodulo(g, false);
    g.y = 100.0;
    r.GenerarSubmodulo(g, false);
    r.AddTuboRed(1, 2, 0.0, 0.0015, 4.0);
    r.AddTuboRed(2, 3, 0.0, 0.0015, 3.0);
    r.AddTuboRed(2, 4, 0.0, 0.0015, 3.0);
    r.UnirSubmodulos();
    return r;
}

std::size_t Cuantos(const TListaDibujo& l, TSimbolo s)
{
    return static_cast<std::size_t>(std::count_if(l.Marcas().begin(), l.Marcas().end(),
                                                  [s](const TMarca& m) { return m.simbolo == s; }));
}
} // namespace

TEST(SarvelDibujo, ProyeccionIsometricaYGiros)
{
    using namespace Proyeccion;

    struct Caso
    {
        TPunto3 p;
        double h;
        double v;
    };

    for (const Caso& c : {Caso{{1, 0, 0}, 0.8660254, 0.5}, Caso{{0, 1, 0}, -0.8660254, 0.5},
                          Caso{{0, 0, 2}, 0.0, 2.0}, Caso{{1, 1, 1}, 0.0, 2.0}})
    {
        const TPunto2 q = Proyectar(c.p, TAngulos{});
        EXPECT_NEAR(q.h, c.h, 1e-6);
        EXPECT_NEAR(q.v, c.v, 1e-6);
    }
    // "Isométrico 3": α = 2π/3, β = −π/6.
    const TAngulos a3 = Isometrico(2);
    EXPECT_NEAR(a3.alfa, 2.0 * PI / 3.0, 1e-12);
    EXPECT_NEAR(a3.beta, -PI / 6.0, 1e-12);
    // Un cuarto de vuelta alrededor de Z lleva X a Y; alrededor de X lleva Y a Z.
    const TPunto3 z = Rotar({1, 0, 0}, 0, 0, PI / 2);
    EXPECT_NEAR(z.x, 0.0, 1e-12);
    EXPECT_NEAR(z.y, 1.0, 1e-12);
    const TPunto3 x = Rotar({0, 1, 0}, PI / 2, 0, 0);
    EXPECT_NEAR(x.y, 0.0, 1e-12);
    EXPECT_NEAR(x.z, 1.0, 1e-12);
}

TEST(SarvelDibujo, TransformacionCabeYAcercaSobreElPuntero)
{
    TExtension e;
    e.Agregar(0, 0);
    e.Agregar(100, 50);
    const TTransformacion t(e, 240, 240, 20);
    EXPECT_DOUBLE_EQ(t.Escala(), 2.0); // 200 px útiles para 100 m
    EXPECT_DOUBLE_EQ(t.Px(0), 20.0);
    EXPECT_DOUBLE_EQ(t.Px(100), 220.0);
    EXPECT_DOUBLE_EQ(t.Py(50), 70.0); // y hacia arriba
    EXPECT_DOUBLE_EQ(t.MundoX(t.Px(37.5)), 37.5);
    TTransformacion z = t;
    z.Zoom(2.0, 60.0, 100.0);
    EXPECT_NEAR(z.Px(t.MundoX(60.0)), 60.0, 1e-9);
    EXPECT_NEAR(z.Py(t.MundoY(100.0)), 100.0, 1e-9);
    z.Mover(10.0, -5.0);
    EXPECT_NEAR(z.Px(t.MundoX(60.0)), 70.0, 1e-9);
    // Una extensión de un solo punto no divide por cero.
    TExtension p;
    p.Agregar(5, 5);
    EXPECT_TRUE(std::isfinite(TTransformacion(p, 100, 100).Px(5)));
}

TEST(SarvelDibujo, EtiquetasRedondeanAlPar)
{
    const Riego r = Proyecto();
    // 110.125 y 100.375 son exactos en binario: el empate va al par.
    EXPECT_EQ(EtiquetaNodo(r, 1, TEtiquetaNodo::LGH, '.'), "110.12");
    EXPECT_EQ(EtiquetaNodo(r, 2, TEtiquetaNodo::LGH, ','), "100,38");
    EXPECT_EQ(EtiquetaNodo(r, 1, TEtiquetaNodo::Presion, '.'), "10.12");
    EXPECT_EQ(EtiquetaNodo(r, 2, TEtiquetaNodo::Elevacion, '.'), "90");
    EXPECT_EQ(EtiquetaNodo(r, 3, TEtiquetaNodo::ID, '.'), "3");
    EXPECT_EQ(EtiquetaNodo(r, 2, TEtiquetaNodo::Demanda, '.'), "0");
    EXPECT_EQ(EtiquetaNodo(r, 1, TEtiquetaNodo::Ninguna, '.'), "");
    EXPECT_EQ(EtiquetaNodo(r, 99, TEtiquetaNodo::ID, '.'), "");
    EXPECT_EQ(EtiquetaTubo(r, 0, TEtiquetaTubo::ID, '.'), "1");
    EXPECT_EQ(EtiquetaTubo(r, 0, TEtiquetaTubo::Diametro, '.'), "4");
    // Longitud en el espacio: √(100² + 10²) = 100.498…
    EXPECT_EQ(EtiquetaTubo(r, 0, TEtiquetaTubo::Longitud, ','), "100,5");
    EXPECT_EQ(EtiquetaTubo(r, 3, TEtiquetaTubo::ID, '.'), "");
}

TEST(SarvelDibujo, PlantaTieneTubosNodosYEtiquetasDeTubo)
{
    const Riego r = Proyecto();
    const TListaDibujo sin = Planta(r, TEtiquetaNodo::Ninguna, TEtiquetaTubo::Ninguna, '.');
    EXPECT_EQ(sin.Segmentos().size(), 3u);
    EXPECT_EQ(Cuantos(sin, TSimbolo::Estacion), 1u);
    EXPECT_EQ(Cuantos(sin, TSimbolo::NodoRed), 1u);
    EXPECT_EQ(Cuantos(sin, TSimbolo::Submodulo), 2u);
    EXPECT_EQ(Cuantos(sin, TSimbolo::Oculto), 0u);
    // El terminal de un submódulo está en su origen.
    const TSegmento& s = sin.Segmentos()[1];
    EXPECT_DOUBLE_EQ(s.x2, 200.0);
    EXPECT_DOUBLE_EQ(s.y2, 0.0);

    const TListaDibujo con = Planta(r, TEtiquetaNodo::ID, TEtiquetaTubo::ID, '.');
    ASSERT_EQ(Cuantos(con, TSimbolo::Oculto), 3u);
    const TMarca& medio = con.Marcas().back();
    EXPECT_DOUBLE_EQ(medio.x, 150.0);
    EXPECT_DOUBLE_EQ(medio.y, 50.0);
    EXPECT_EQ(medio.etiqueta, "3");
    EXPECT_EQ(con.Marcas()[3].etiqueta, "4");
}

TEST(SarvelDibujo, Vista3DSinDisenoNoTienePiezometricas)
{
    const Riego r = Proyecto();
    const TListaDibujo l = Vista3D(r, {});
    EXPECT_EQ(l.Segmentos().size(), 3u);
    EXPECT_EQ(Cuantos(l, TSimbolo::PuntoRojo), 0u);
    // La estación (0, 0, 100) queda en h = 0, v = 100.
    EXPECT_NEAR(l.Marcas()[0].x, 0.0, 1e-9);
    EXPECT_NEAR(l.Marcas()[0].y, 100.0, 1e-9);
}

TEST(SarvelDibujo, ClicDaSubmoduloNodoYTuboEnEseOrden)
{
    Riego r = Proyecto();
    r.SetResultadoSubmodulo(0, 0.0025, 12.3456);
    r.UnirSubmodulos();
    const TListaDibujo l = Planta(r, TEtiquetaNodo::Ninguna, TEtiquetaTubo::Ninguna, '.');
    const TTransformacion t(l.Extension(), 400, 400);
    EXPECT_EQ(TextoClic(r, l, t, t.Px(200), t.Py(0), '.'),
              "Submódulo 1\nX = 200\nY = 0\nZ = 80\nQ = 2.5 lts/s\nH = 12.346 m");
    EXPECT_EQ(TextoClic(r, l, t, t.Px(100), t.Py(0), ','),
              "Nodo 9\nQ = 0 lts/s\nH = 0 m\nz = 90 m\nLGH = 100,375 m");
    EXPECT_EQ(TextoClic(r, l, t, t.Px(50), t.Py(0), '.'),
              "Tubo 1\nQ = 0 lts/s\nL = 100.498756211209 m\nD = 4 pulg");
    EXPECT_EQ(TextoClic(r, l, t, t.Px(50), t.Py(90), '.'), "");
}

TEST(SarvelDibujo, Submodulo3DYPuntosDeGraficas)
{
    Riego r = Proyecto();
    const TListaDibujo l = Submodulo3D(r, 0, {}, {});
    // 2 tramos del múltiple y 2 laterales de 3 plantas (3 tramos cada uno).
    EXPECT_EQ(l.Segmentos().size(), 8u);
    EXPECT_EQ(Cuantos(l, TSimbolo::Entrada), 1u);
    EXPECT_TRUE(Submodulo3D(r, 5, {}, {}).Vacia());

    const TPuntos lat = PuntosLateral(r, 0, 1, false);
    ASSERT_EQ(lat.z.size(), 4u);
    EXPECT_TRUE(lat.h.empty());
    EXPECT_DOUBLE_EQ(lat.z[0].second, 80.0);
    EXPECT_TRUE(PuntosLateral(r, 0, 7, true).h.empty());

    r.SetResultadoSubmodulo(0, 0.0005, 20.005);
    const TPuntos mul = PuntosMultiple(r, 0, true);
    ASSERT_EQ(mul.h.size(), 3u);
    EXPECT_DOUBLE_EQ(mul.h[0].first, 0.0);
    EXPECT_DOUBLE_EQ(mul.h[0].second, HidraUtils::redondear(2, 20.005));
    // Los laterales 1 y 2 nacen a 5 m del origen, uno a cada lado.
    EXPECT_DOUBLE_EQ(mul.h[1].first, 5.0);
    EXPECT_DOUBLE_EQ(mul.h[2].first, 5.0);

    EXPECT_EQ(Acotar(3, 2), 0);
    EXPECT_EQ(Acotar(-1, 2), 0);
    EXPECT_EQ(Acotar(1, 2), 1);
    EXPECT_EQ(Acotar(0, 0), 0);
}
