#include "Mapa/TIndiceEspacial.h"

#include "Mapa/Geometria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TSegmento
{
    double ax, ay, bx, by;
};

// Segmentos de una ciudad: muchos cortos en un centro denso, algunos sueltos
// por toda la extensión, unos pocos muy largos, puntos (a = b) y algunos con un
// extremo NaN, que el índice deja aparte.
std::vector<TSegmento> Ciudad(int n, std::mt19937_64& azar)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> centro(5000.0, 300.0);
    std::vector<TSegmento> s;
    for (int i = 0; i < n; ++i)
    {
        const double r = u(azar);
        const double ax = r < 0.7 ? centro(azar) : 10000.0 * u(azar);
        const double ay = r < 0.7 ? centro(azar) : 10000.0 * u(azar);
        const double largo = r < 0.02 ? 8000.0 : 60.0;
        TSegmento g{ax, ay, ax + largo * (u(azar) - 0.5), ay + largo * (u(azar) - 0.5)};
        if (r > 0.99)
        {
            g.bx = kNaN;
        }
        else if (r > 0.95)
        {
            g.bx = g.ax;
            g.by = g.ay;
        }
        s.push_back(g);
    }
    return s;
}

std::vector<TExtension> Cajas(const std::vector<TSegmento>& s)
{
    std::vector<TExtension> cajas;
    for (const auto& g : s)
    {
        TExtension e = TExtension::Vacia();
        if (!(e.Incluir(g.ax, g.ay) && e.Incluir(g.bx, g.by)))
        {
            e = TExtension::Vacia();
        }
        cajas.push_back(e);
    }
    return cajas;
}

// Prueba exacta de la vista sobre un segmento (la de los arcos del grafo).
bool Acierta(const TSegmento& g, const TTransformacion& t, double tol, TPuntoVista p)
{
    return DistanciaASegmento(p, t.AVista(g.ax, g.ay), t.AVista(g.bx, g.by)) <= tol;
}

int PrimeroRecorriendo(const std::vector<TSegmento>& s,
                       const TTransformacion& t,
                       double tol,
                       TPuntoVista p)
{
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
    {
        if (Acierta(s[i], t, tol, p))
        {
            return i;
        }
    }
    return -1;
}

TEST(TIndiceEspacialTest, VisitarYVisiblesDanLoMismoQueRecorrerTodo)
{
    std::mt19937_64 azar(1);
    const auto s = Ciudad(6000, azar);
    const auto cajas = Cajas(s);
    const TIndiceEspacial indice(cajas);
    ASSERT_EQ(indice.Count(), 6000);
    std::uniform_real_distribution<double> u(-500.0, 10500.0);
    std::uniform_real_distribution<double> lado(1.0, 3000.0);
    for (int q = 0; q < 300; ++q)
    {
        const double x = u(azar);
        const double y = u(azar);
        const TExtension consulta{x, x + lado(azar), y, y + lado(azar)};
        std::multiset<int> visitados;
        indice.Visitar(consulta, [&](int id) { visitados.insert(id); });
        std::multiset<int> esperados;
        for (int i = 0; i < static_cast<int>(cajas.size()); ++i)
        {
            if (cajas[i].EsFinita() && cajas[i].Corta(consulta))
            {
                esperados.insert(i);
            }
        }
        ASSERT_EQ(visitados, esperados);
    }
    // Visibles: los que cortan la vista, en orden ascendente.
    TVista vista{TTransformacion::Ajustar({4000, 6000, 4500, 5500}, 800, 400), 800, 400};
    const auto visibles = indice.Visibles(vista);
    const TExtension mundo = vista.GetExtensionMundo();
    std::vector<int> esperados;
    for (int i = 0; i < static_cast<int>(cajas.size()); ++i)
    {
        if (cajas[i].EsFinita() && cajas[i].Corta(mundo))
        {
            esperados.push_back(i);
        }
    }
    EXPECT_EQ(visibles, esperados);
    EXPECT_TRUE(TIndiceEspacial().Visibles(vista).empty());
    EXPECT_TRUE(TIndiceEspacial().GetExtension().EsVacia());
}

// El índice sólo elige candidatos: con escalas distintas y negativas, clics
// sobre los elementos, tolerancias justo en la distancia de uno (el empate se
// lo lleva el primero en orden), elementos apartados por un extremo NaN (que
// aún aciertan cerca del otro extremo) y transformaciones que no dan caja de
// búsqueda, Primero da siempre lo mismo que el recorrido en orden.
TEST(TIndiceEspacialTest, PrimeroEsElDelRecorridoEnOrden)
{
    std::mt19937_64 azar(2);
    const auto s = Ciudad(4000, azar);
    const TIndiceEspacial indice(Cajas(s));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::uniform_int_distribution<int> elemento(0, static_cast<int>(s.size()) - 1);
    const TTransformacion transformaciones[] = {
        TTransformacion::Ajustar({0, 10000, 0, 10000}, 1000, 800),
        {0.37, -0.91, -120.0, 9000.0},
        {-12.0, 12.0, 60000.0, -59000.0},
        {0.0, 1.0, 0.0, 0.0},  // sin caja: recorre en orden
        {1.0, kNaN, 0.0, 0.0}, // ídem
    };
    int aciertos = 0;
    for (const auto& t : transformaciones)
    {
        for (int i = 0; i < 600; ++i)
        {
            const TSegmento& g = s[elemento(azar)];
            const double f = u(azar);
            TPuntoVista p = t.AVista(g.ax + f * 30.0 * (u(azar) - 0.5), g.ay + f * (u(azar) - 0.5));
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
            {
                p = {500.0 * u(azar), 500.0 * u(azar)};
            }
            double tol = 5.0 * u(azar);
            if (i % 3 == 0 && std::isfinite(g.bx))
            {
                tol = DistanciaASegmento(p, t.AVista(g.ax, g.ay), t.AVista(g.bx, g.by));
            }
            const int esperado = PrimeroRecorriendo(s, t, tol, p);
            const int obtenido =
                indice.Primero(t, tol, p, [&](int id) { return Acierta(s[id], t, tol, p); });
            ASSERT_EQ(obtenido, esperado) << "clic " << i;
            aciertos += esperado != -1;
        }
    }
    EXPECT_GT(aciertos, 1000); // la prueba no es trivial
}

// Un punto justo a la distancia de la tolerancia cuenta como acierto: el
// redondeo de la inversa no puede dejarlo fuera de la caja de búsqueda.
TEST(TIndiceEspacialTest, PuntosEnElBordeDeLaTolerancia)
{
    std::mt19937_64 azar(4);
    std::uniform_real_distribution<double> u(-1e6, 1e6);
    std::vector<TPuntoVista> puntos(3000);
    std::vector<TExtension> cajas;
    for (auto& p : puntos)
    {
        p = {u(azar), u(azar)};
        cajas.push_back({p.x, p.x, p.y, p.y});
    }
    const TIndiceEspacial indice(cajas);
    const TTransformacion t{1.0 / 3.0, -0.7, 1234.567, -89.1};
    int aciertos = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const double tol = 4.0 + i % 7;
        const TPuntoVista v = t.AVista(puntos[i].x, puntos[i].y);
        const TPuntoVista clic =
            i % 2 == 0 ? TPuntoVista{v.x + tol, v.y} : TPuntoVista{v.x, v.y - tol};
        const auto acierta = [&](int id)
        {
            return std::hypot(t.VistaX(puntos[id].x) - clic.x, t.VistaY(puntos[id].y) - clic.y)
                   <= tol;
        };
        int esperado = -1;
        for (int id = 0; id < static_cast<int>(puntos.size()) && esperado == -1; ++id)
        {
            esperado = acierta(id) ? id : -1;
        }
        ASSERT_EQ(indice.Primero(t, tol, clic, acierta), esperado);
        aciertos += esperado != -1;
    }
    EXPECT_GT(aciertos, 1000);
}

TEST(TIndiceEspacialTest, AdelgazarDejaElPrimeroDeCadaCeldaYLosGrandes)
{
    std::mt19937_64 azar(3);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    std::vector<TExtension> cajas;
    for (int i = 0; i < 20000; ++i)
    {
        const double x = u(azar);
        const double y = u(azar);
        cajas.push_back({x, x, y, y});
        if (i % 1000 == 0)
        {
            cajas.push_back({x, x + 30.0, y, y + 1.0}); // un tubo largo
        }
    }
    const TIndiceEspacial indice(cajas);
    // Un metro por píxel y celdas de 4 píxeles: 25 x 25 celdas.
    TVista vista{{1.0, -1.0, 0.0, 100.0}, 100.0, 100.0, 1000, 4.0};
    std::vector<int> ids = indice.Visibles(vista);
    ASSERT_EQ(ids.size(), cajas.size());
    const std::vector<int> todos = ids;
    EXPECT_TRUE(indice.Adelgazar(ids, vista));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    std::map<std::pair<int, int>, int> primeroDeCelda;
    int grandes = 0;
    for (int id : todos)
    {
        if (cajas[id].Ancho() > 0.0)
        {
            ++grandes;
            EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id));
            continue;
        }
        const std::pair celda{
            static_cast<int>(std::floor(vista.transformacion.VistaX(cajas[id].xMin) / 4.0)),
            static_cast<int>(std::floor(vista.transformacion.VistaY(cajas[id].yMin) / 4.0))};
        primeroDeCelda.try_emplace(celda, id);
    }
    EXPECT_EQ(ids.size(), primeroDeCelda.size() + grandes);
    EXPECT_LE(primeroDeCelda.size(), 25u * 25u);
    for (const auto& [celda, id] : primeroDeCelda)
    {
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id));
    }

    // Por debajo del umbral no se quita nada.
    vista.umbralDetalle = cajas.size();
    std::vector<int> enteros = todos;
    EXPECT_FALSE(indice.Adelgazar(enteros, vista));
    EXPECT_EQ(enteros, todos);
}
} // namespace
