#include "Presentacion/TTablaResultados.h"

#include "Comun/TProgreso.h"
#include "Presentacion/ReduccionGrafica.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::Optional;

namespace
{
class TTablaResultadosTest : public EntornoGUI
{
public:
    // Un embalse de 100 m y tres nudos sin demanda: la carga es 100 en todos.
    void RedNumerica(const char* tercero = "3")
    {
        fachada.AddEmbalse("R", 0, 0, 0, 100);
        const char* nodos[] = {"2", "1", tercero};
        for (int i = 0; i < 3; ++i)
        {
            fachada.AddNodo(nodos[i], 10.0 * (i + 1), 0, 0, 0);
        }
        fachada.AddTubo("10", "R", "1", 0.3, 100, 0.0001, 0);
        fachada.AddTubo("11", "1", "2", 0.3, 100, 0.0001, 0);
        fachada.AddTubo("12", "2", tercero, 0.3, 100, 0.0001, 0);
        gui.CalcularEstatico();
    }

    TTablaResultados tabla{gui};
};

// Tras un cálculo permanente: sin serie, "00:00" solo, cargas en ID
// ascendente, la gráfica con x = 1, 2, 3 y el cambio de unidad convierte.
TEST_F(TTablaResultadosTest, HoraFijaTrasCalculoPermanente)
{
    RedNumerica();
    tabla.PonerVariablesIniciales();
    EXPECT_FALSE(tabla.PermiteSerie());
    EXPECT_THAT(tabla.GetTiempos(), ElementsAre("00:00"));
    EXPECT_EQ(tabla.GetVariable(), "LGH");

    tabla.Llenar();
    ASSERT_EQ(tabla.Filas(), 3);
    EXPECT_EQ(tabla.Celda(0, 0), "ID");
    EXPECT_EQ(tabla.Celda(0, 1), "LGH");
    EXPECT_EQ(tabla.Celda(1, 1), "Metros");
    EXPECT_EQ(tabla.Celda(2, 0), "1");
    EXPECT_EQ(tabla.Celda(4, 0), "3");
    EXPECT_EQ(tabla.Celda(2, 1), "100");

    const TDatosGrafica g = tabla.Grafica();
    EXPECT_TRUE(g.omitidos.empty());
    EXPECT_EQ(g.tituloX, "ID");
    EXPECT_EQ(g.tituloY, "LGH");
    EXPECT_THAT(g.categorias, ElementsAre("1", "2", "3"));
    ASSERT_EQ(g.puntos.size(), 3u);
    ASSERT_EQ(g.perfil.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(g.puntos[static_cast<std::size_t>(i)].x, i + 1.0);
        EXPECT_NEAR(g.puntos[static_cast<std::size_t>(i)].y, 100.0, 1e-9);
    }

    tabla.SetUnidad("Pies");
    tabla.Llenar();
    EXPECT_EQ(tabla.Celda(1, 1), "Pies");
    EXPECT_EQ(tabla.Celda(2, 1), "328.084");
    EXPECT_EQ(tabla.TextoPortapapeles(), "ID\tLGH\n\tPies\n1\t328.084\n2\t328.084\n3\t328.084\n");
}

// IDs que no son números: son las categorías de la gráfica, en el orden de
// los IDs, y el perfil lleva los mismos valores de menor a mayor.
TEST_F(TTablaResultadosTest, IDsDeTextoSonCategorias)
{
    RedNumerica("N1");
    tabla.PonerVariablesIniciales();
    tabla.Llenar();
    EXPECT_EQ(tabla.Filas(), 3);
    EXPECT_EQ(tabla.Celda(4, 0), "N1");
    tabla.SetVariable("Z");
    tabla.Llenar();
    const TDatosGrafica g = tabla.Grafica();
    EXPECT_TRUE(g.omitidos.empty());
    ASSERT_EQ(g.categorias.size(), 3u);
    EXPECT_EQ(g.categorias.back(), "N1");
    ASSERT_EQ(g.puntos.size(), 3u);
    ASSERT_EQ(g.perfil.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(g.puntos[i].x, static_cast<double>(i + 1));
        EXPECT_EQ(g.perfil[i].x, static_cast<double>(i + 1));
    }
    EXPECT_TRUE(std::is_sorted(g.perfil.begin(), g.perfil.end(),
                               [](const TPuntoGrafica& a, const TPuntoGrafica& b)
                               { return a.y < b.y; }));
}

// Período extendido de 00:00 a 12:00 cada 00:30: la serie de un nudo tiene 25
// filas y la gráfica va de 0 a 720 minutos; sin elemento, sólo títulos y unidad.
TEST_F(TTablaResultadosTest, SerieDeTiempo)
{
    gui.Abrir(RED_MUESTRA);
    fachada.SetInicio("00:00");
    fachada.SetDuracion("12:00");
    fachada.SetDelta("00:30");
    TProgreso progreso;
    gui.CalcularDinamico(&progreso);
    tabla.PonerVariablesIniciales();
    EXPECT_TRUE(tabla.PermiteSerie());

    tabla.SetSerie(true);
    tabla.Llenar();
    EXPECT_EQ(tabla.Filas(), 0);
    EXPECT_EQ(tabla.Celda(0, 0), "HORA");
    EXPECT_TRUE(tabla.Grafica().puntos.empty());

    tabla.SetElemento("N33");
    tabla.Llenar();
    ASSERT_EQ(tabla.Filas(), 25);
    EXPECT_EQ(tabla.Celda(2, 0), "00:00");
    EXPECT_EQ(tabla.Celda(26, 0), "12:00");
    const TDatosGrafica g = tabla.Grafica();
    EXPECT_TRUE(g.omitidos.empty());
    EXPECT_TRUE(g.categorias.empty());
    EXPECT_EQ(g.tituloX, "Minutos");
    ASSERT_EQ(g.puntos.size(), 25u);
    EXPECT_EQ(g.puntos.front().x, 0.0);
    EXPECT_EQ(g.puntos.back().x, 720.0);
    // Cada fila es el valor del nudo en su paso: la carga cambia con el patrón.
    EXPECT_NE(tabla.Celda(2, 1), tabla.Celda(14, 1));

    // Otra pestaña olvida el elemento.
    tabla.SetPestana(1);
    EXPECT_EQ(tabla.GetElemento(), "");
    EXPECT_EQ(tabla.GetVariable(), "CAUDAL");
}

// Ordenar por valor cambia la tabla, no la gráfica; "Buscar" da la fila mostrada.
TEST_F(TTablaResultadosTest, OrdenPorValorYBusqueda)
{
    gui.Abrir(RED_MUESTRA);
    gui.CalcularEstatico();
    tabla.PonerVariablesIniciales();
    tabla.SetVariable("PRESION");
    tabla.Llenar();
    ASSERT_EQ(tabla.Filas(), 9);
    const std::vector<std::string> idsAntes = [&]
    {
        std::vector<std::string> r;
        for (int i = 0; i < 9; ++i)
        {
            r.push_back(tabla.Clave(i));
        }
        return r;
    }();
    tabla.OrdenarPorValor(true);
    for (int f = 2; f < 10; ++f)
    {
        EXPECT_LE(std::stod(tabla.Celda(f, 1)), std::stod(tabla.Celda(f + 1, 1)));
    }
    // El nudo más alto y lejano tiene la menor presión.
    EXPECT_EQ(tabla.Celda(2, 0), "N33");
    EXPECT_EQ(tabla.Buscar(" N33 "), 0);
    EXPECT_EQ(tabla.Buscar("X"), -1);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(tabla.Clave(i), idsAntes[static_cast<std::size_t>(i)]);
    }
    tabla.OrdenarPorValor(false);
    EXPECT_EQ(tabla.Celda(10, 0), "N33");
    tabla.OrdenarPorClave();
    EXPECT_EQ(tabla.Celda(2, 0), "N11");
}

// La reducción por columnas conserva extremos, primero y último, y no toca
// una línea corta o un rango sin ancho.
TEST(ReduccionGrafica, ConservaLoQueSeVe)
{
    std::vector<TPuntoGrafica> p;
    for (int i = 0; i < 100000; ++i)
    {
        const double y = i == 5000 ? 50.0 : (i == 7001 ? -50.0 : std::sin(i * 0.37));
        p.push_back({static_cast<double>(i), y});
    }
    const auto r = ReducirPorColumnas(p, 0, 99999, 800);
    EXPECT_LE(r.size(), 4u * 800u);
    EXPECT_EQ(r.front().x, 0.0);
    EXPECT_EQ(r.back().x, 99999.0);
    double ymin = 0;
    double ymax = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        ymin = std::min(ymin, r[i].y);
        ymax = std::max(ymax, r[i].y);
        if (i > 0)
        {
            EXPECT_LT(r[i - 1].x, r[i].x); // el orden de los puntos se conserva
        }
    }
    EXPECT_EQ(ymax, 50.0);
    EXPECT_EQ(ymin, -50.0);

    const std::vector<TPuntoGrafica> corta = {{0, 1}, {1, 2}, {2, 0}};
    EXPECT_EQ(ReducirPorColumnas(corta, 0, 2, 800).size(), 3u);
    EXPECT_EQ(ReducirPorColumnas(p, 5, 5, 800).size(), p.size());
}
} // namespace
