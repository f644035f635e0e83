#include "Comun/Excepciones.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TCurvasNivel.h"
#include "Mapa/TEcuacion3D_Gravitacional.h"
#include "Mapa/TRejillaSuperficie.h"
#include "Mapa/TSuperficie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using ::testing::HasSubstr;

TEST(TEcuacion3D_GravitacionalTest, ValorPropioYPuntoMedio)
{
    // Dos puntos de 10 y 20 y otros dos muy lejos.
    TEcuacion3D_Gravitacional e({{0, 0, 10}, {2, 0, 20}, {1e6, 1e6, 1000}, {-1e6, 3e6, -500}});
    EXPECT_EQ(e.Evaluar(0, 0), 10.0);
    EXPECT_EQ(e.Evaluar(0, 2), 20.0);
    EXPECT_EQ(e.Evaluar(1e6, 1e6), 1000.0);
    EXPECT_NEAR(e.Evaluar(0, 1), 15.0, 1e-9);
    // El orden de los argumentos es (y, x).
    TEcuacion3D_Gravitacional vertical({{0, 0, 10}, {0, 2, 20}});
    EXPECT_EQ(vertical.Evaluar(1, 0), 15.0);
    // Otro exponente pesa distinto fuera del punto medio.
    TEcuacion3D_Gravitacional p1({{0, 0, 10}, {4, 0, 20}}, 1.0);
    EXPECT_NEAR(p1.Evaluar(0, 1), (10.0 / 1 + 20.0 / 3) / (1.0 + 1.0 / 3), 1e-12);
}

TEST(TEcuacion3D_GravitacionalTest, DatosNoValidos)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(TEcuacion3D_Gravitacional({}), TExcepcion);
    EXPECT_THROW(TEcuacion3D_Gravitacional({{0, 0, 1}, {1, nan, 2}}), TExcepcion);
    EXPECT_THROW(TEcuacion3D_Gravitacional({{0, 0, 1}}, 0.0), TExcepcion);
}

TEST(TRejillaSuperficieTest, AjustesPorOmisionYMuestreo)
{
    const TAjustesSuperficie ajustes;
    EXPECT_EQ(ajustes.niveles, 20);
    EXPECT_EQ(ajustes.transparencia, 40);
    // 400 puntos: las filas de la rejilla se reparten en dos hilos.
    std::vector<TPuntoDato> puntos;
    for (int k = 0; k < 400; ++k)
    {
        const double x = k % 20 * 5.0, y = k / 20 * 5.0;
        puntos.push_back({x, y, std::sin(x) + y});
    }
    TEcuacion3D_Gravitacional e(puntos);
    e.SetRectangulo({0, 95, 0, 95});
    const TSuperficie s = TSuperficie::Calcular(e, ajustes);
    const TRejillaSuperficie& r = s.GetRejilla();
    ASSERT_EQ(r.GetNx(), 25);
    ASSERT_EQ(r.GetNy(), 25);
    EXPECT_EQ(r.GetValores().size(), 26u * 26u);
    EXPECT_EQ(r.X(0), 0.0);
    EXPECT_EQ(r.X(25), 95.0);
    EXPECT_DOUBLE_EQ(r.Y(5), 19.0);
    // Las filas que fueron a otro hilo dan los mismos números que una a una.
    double minimo = 1e300, maximo = -1e300;
    for (int j = 0; j <= 25; ++j)
    {
        for (int i = 0; i <= 25; ++i)
        {
            const double z = e.Evaluar(r.Y(j), r.X(i));
            ASSERT_EQ(r.Valor(i, j), z) << i << "," << j;
            minimo = std::min(minimo, z);
            maximo = std::max(maximo, z);
        }
    }
    EXPECT_EQ(r.GetMinimo(), minimo);
    EXPECT_EQ(r.GetMaximo(), maximo);
    EXPECT_EQ(TCurvasNivel::Niveles(minimo, maximo, 20).size(), 20u);

    // Bilineal sobre una rejilla dada: exacta en los nudos, lineal en las celdas.
    const TRejillaSuperficie plano({0, 10, 0, 20}, 2, 2, {0, 10, 20, 30, 40, 50, 60, 70, 80});
    EXPECT_EQ(plano.Interpolar(0, 0), 0.0);
    EXPECT_EQ(plano.Interpolar(10, 20), 80.0);
    EXPECT_DOUBLE_EQ(plano.Interpolar(2.5, 5), 20.0); // z = 2x + 3y
    EXPECT_DOUBLE_EQ(plano.Interpolar(7.5, 16), 63.0);
    EXPECT_TRUE(std::isnan(plano.Interpolar(10.5, 5)));
    EXPECT_EQ(plano.Fraccion(40), 0.5);
}

TEST(TRejillaSuperficieTest, RectanguloYMuestrasNoValidos)
{
    const double inf = std::numeric_limits<double>::infinity();
    TEcuacion3D_Gravitacional e({{0, 0, 1}, {1, 1, 2}});
    // Sin rectángulo (de −∞ a +∞) o sin alto.
    EXPECT_THROW(TRejillaSuperficie::Muestrear(e, 25, 25), TExcepcion);
    e.SetRectangulo({0, 1, 3, 3});
    EXPECT_THROW(TRejillaSuperficie::Muestrear(e, 25, 25), TExcepcion);
    e.SetRectangulo({0, 1, 0, 1});
    EXPECT_THROW(TRejillaSuperficie::Muestrear(e, 0, 25), TExcepcion);
    try
    {
        TRejillaSuperficie({0, 1, 0, 1}, 1, 1, {1, 2, inf, 4});
        FAIL();
    }
    catch (const TExcepcion& ex)
    {
        EXPECT_THAT(ex.what(), HasSubstr("no es finito"));
    }
}

TEST(TCurvasNivelTest, AnillosDeUnCono)
{
    // z = distancia al centro sobre [−10, 10]²: los niveles bajo 10 son
    // circunferencias cerradas de ese radio.
    const int n = 40;
    std::vector<double> v;
    for (int j = 0; j <= n; ++j)
    {
        for (int i = 0; i <= n; ++i)
        {
            v.push_back(std::hypot(-10.0 + i * 0.5, -10.0 + j * 0.5));
        }
    }
    const TRejillaSuperficie cono({-10, 10, -10, 10}, n, n, std::move(v));
    TAjustesSuperficie ajustes;
    ajustes.niveles = 6; // máximo 10√2: niveles cada 2.02
    const std::vector<TCurvaNivel> curvas = TCurvasNivel::Calcular(cono, ajustes);
    const std::vector<double> niveles = TCurvasNivel::Niveles(0.0, cono.GetMaximo(), 6);
    ASSERT_EQ(niveles.size(), 6u);
    int anillos = 0;
    for (const TCurvaNivel& c : curvas)
    {
        if (c.nivel < 9.5)
        {
            ++anillos;
            EXPECT_TRUE(c.cerrada) << c.nivel;
            EXPECT_EQ(c.puntos.front(), c.puntos.back());
            EXPECT_GT(c.puntos.size(), 8u);
            for (const TPuntoCurva& p : c.puntos)
            {
                ASSERT_NEAR(std::hypot(p.x, p.y), c.nivel, 0.03) << c.nivel;
            }
        }
        else
        {
            // Las de radio mayor que 10 cortan el borde: cuatro arcos abiertos.
            EXPECT_FALSE(c.cerrada);
        }
    }
    EXPECT_EQ(anillos, 4); // 2.02, 4.04, 6.06, 8.08: un anillo cada uno
    // Colores de la paleta de 10 pasos del rojo al azul, etiquetas con sus decimales.
    EXPECT_EQ(curvas.front().color, ajustes.ColorPaleta(1.0 / 7.0));
    EXPECT_NE(curvas.front().color, curvas.back().color);
    EXPECT_EQ(curvas.back().color, ajustes.ColorPaleta(6.0 / 7.0));
    EXPECT_EQ(curvas.front().etiqueta, "2");
}

TEST(TCurvasNivelTest, SillaDecididaPorLaMedia)
{
    // Esquinas (0,0) y (1,1) altas, las otras bajas; la media es 0.5.
    const TRejillaSuperficie silla({0, 1, 0, 1}, 1, 1, {1, 0, 0, 1});
    const auto puntos = [&](double nivel)
    {
        std::vector<std::vector<TPuntoCurva>> r = TCurvasNivel::Poligonales(silla, nivel);
        for (auto& l : r)
        {
            if (l.back().x < l.front().x || (l.back().x == l.front().x && l.back().y < l.front().y))
            {
                std::swap(l.front(), l.back());
            }
        }
        std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a[0].x < b[0].x; });
        return r;
    };
    // Nivel 0.4 < media: el centro es alto y los cortes rodean las esquinas bajas.
    const auto bajo = puntos(0.4);
    ASSERT_EQ(bajo.size(), 2u);
    EXPECT_EQ(bajo[0], (std::vector<TPuntoCurva>{{0, 0.6}, {0.4, 1}}));
    EXPECT_EQ(bajo[1], (std::vector<TPuntoCurva>{{0.6, 0}, {1, 0.4}}));
    // Nivel 0.6 > media: los cortes rodean las esquinas altas.
    const auto alto = puntos(0.6);
    ASSERT_EQ(alto.size(), 2u);
    EXPECT_EQ(alto[0], (std::vector<TPuntoCurva>{{0, 0.4}, {0.4, 0}}));
    EXPECT_EQ(alto[1], (std::vector<TPuntoCurva>{{0.6, 1}, {1, 0.6}}));
    // Una superficie plana no tiene curvas.
    const TRejillaSuperficie plana({0, 1, 0, 1}, 1, 1, {3, 3, 3, 3});
    EXPECT_TRUE(TCurvasNivel::Calcular(plana, TAjustesSuperficie{}).empty());
}

TEST(TAjustesSuperficieTest, ColoresYEtiquetas)
{
    TAjustesSuperficie a;
    EXPECT_EQ(a.Color(0.0), 255);
    EXPECT_EQ(a.Color(0.5), 65535);
    EXPECT_EQ(a.Color(1.0), 16711680);
    EXPECT_EQ(a.Color(0.25), ColorDeCanales(255, 128, 0));
    EXPECT_EQ(a.Color(-3.0), 255);
    EXPECT_EQ(a.Color(std::nan("")), 255);
    EXPECT_EQ(a.ColorPaleta(0.05), 255);
    EXPECT_EQ(a.ColorPaleta(0.95), 16711680);
    EXPECT_EQ(a.ColorPaleta(1.0), 16711680);
    EXPECT_EQ(a.Opacidad(), 153);
    a.transparencia = 101;
    EXPECT_THROW(a.Comprobar(), TExcepcion);

    const struct
    {
        double nivel, espaciado;
        const char* texto;
    } casos[] = {
        {21.93, 1.9, "22"}, {21.93, 0.19, "21.9"}, {0.00123, 0.0004, "0.0012"},
        {-4.5, 10, "-5"},   {1234.5, 50, "1235"},
    };

    for (const auto& c : casos)
    {
        EXPECT_EQ(TCurvasNivel::Etiqueta(c.nivel, c.espaciado), c.texto) << c.nivel;
    }
}
} // namespace
