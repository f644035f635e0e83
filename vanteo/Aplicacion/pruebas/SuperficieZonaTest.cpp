// Zonas dibujadas en el mapa y superficies de una variable de los nudos, a
// través de una fachada propia.
#include "Aplicacion/TControladora.h"
#include "Aplicacion/TSuperficieRed.h"
#include "CalculoHidraulico/TEcuacion3D_Kriging.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TConstructorPoligono.h"
#include "Mapa/TEcuacion3D_Gravitacional.h"
#include "Mapa/TSuperficie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
class SuperficieZonaTest : public ::testing::Test
{
protected:
    SuperficieZonaTest() { c.NuevaRed(); }

    TRed& Red() { return c.GetControlRed().GetRedActual(); }

    TSuperficieRed::TDatos Datos(const std::string& variable, bool relativa = false)
    {
        return TSuperficieRed::PuntosDatos(c.GetControlRed(), propios.Referencias().variables,
                                           variable, relativa);
    }

    // El cuadrado (0,0)-(10,10) con cuatro clics y un quinto junto al primero.
    static TPoligono Cuadrado()
    {
        TConstructorPoligono constructor;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
        {
            EXPECT_FALSE(constructor.Agregar(x, y));
        }
        const std::optional<TPoligono> p = constructor.Agregar(6.0, -8.0 + 0.5);
        EXPECT_TRUE(p.has_value());
        return *p;
    }

    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
};

TEST_F(SuperficieZonaTest, GrupoPorZonaEnMetrosYEnKilometros)
{
    for (const char* unidad : {"Metros", "Kilometros"})
    {
        SCOPED_TRACE(unidad);
        c.NuevaRed();
        // El polígono y las posiciones en la unidad del mapa.
        c.SetUnidad("UNION", "X", unidad);
        c.SetUnidad("UNION", "Y", unidad);
        c.AddNodo("A", 5, 5, 0, 0);
        c.AddNodo("B", 15, 5, 0, 0);
        c.AddNodo("C", 2, 8, 0, 0);
        c.AddEmbalse("R", 1, 1, 0, 50);
        c.AddTubo("P1", "A", "C", 0, 0, 0, 0); // punto medio (3.5, 6.5): dentro
        c.AddTubo("P2", "A", "B", 0, 0, 0, 0); // (10, 5): en el borde
        c.AddTubo("P3", "B", "R", 0, 0, 0, 0); // (8, 3): dentro
        c.AddTubo("P4", "C", "B", 0, 0, 0, 0); // (8.5, 6.5): dentro
        Red().AddValvula("VRP", "P4");
        c.SetPoligonoZona(Cuadrado());
        c.CrearGrupoZona("Z1", "zona de nudos", "NODO");
        EXPECT_THAT(c.GetElementosGrupo("Z1"), ElementsAre("A", "C"));
        c.CrearGrupoZona("Z2", "zona de tubos", "TUBO");
        const std::vector<std::string> tubos = c.GetElementosGrupo("Z2");
        EXPECT_EQ(std::count(tubos.begin(), tubos.end(), "P1"), 1);
        EXPECT_EQ(std::count(tubos.begin(), tubos.end(), "P3"), 1);
        EXPECT_EQ(std::count(tubos.begin(), tubos.end(), "P4"), 1); // la válvula también
        EXPECT_EQ(std::count(tubos.begin(), tubos.end(), "B"), 0);
        EXPECT_THAT([&] { c.CrearGrupoZona("Z3", "x", "VALVULA"); },
                    ThrowsMessage<TExcepcion>(HasSubstr("Tipo no definido")));
    }
}

TEST_F(SuperficieZonaTest, ZonaSinPoligono)
{
    c.AddNodo("A", 5, 5, 0, 0);
    EXPECT_THAT([&] { c.CrearGrupoZona("Z1", "zona", "NODO"); },
                ThrowsMessage<TExcepcion>(AllOf(StartsWith("[TControladora.CrearGrupoZona]\n"),
                                                HasSubstr("polígono cerrado"))));
    // El tipo se comprueba antes que el polígono.
    EXPECT_THAT([&] { c.CrearGrupoZona("Z1", "zona", "EMBALSE"); },
                ThrowsMessage<TExcepcion>(HasSubstr("Tipo no definido")));
}

TEST_F(SuperficieZonaTest, EleccionDelInterpolador)
{
    const auto puntos = [](int n)
    {
        std::vector<TPuntoDato> p;
        for (int k = 0; k < n; ++k)
        {
            p.push_back({static_cast<double>(k % 10), static_cast<double>(k / 10), 1.0 * k});
        }
        return p;
    };
    EXPECT_NE(dynamic_cast<TEcuacion3D_Kriging*>(TSuperficieRed::CrearEcuacion(puntos(99)).get()),
              nullptr);
    const auto cien = TSuperficieRed::CrearEcuacion(puntos(100));
    const auto* g = dynamic_cast<TEcuacion3D_Gravitacional*>(cien.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetExponente(), 2.0);
}

TEST_F(SuperficieZonaTest, PuntosDeDatosPorTipoYVariable)
{
    c.AddNodo("A", 0, 0, 10, 0.001);
    c.AddNodo("B", 100, 0, 20, 0.002);
    c.AddNodo("C", 0, 50, 30, 0.003);
    c.AddEmbalse("R", 200, 80, 40, 60);
    c.GetControlRed().AddTanque("T", "ENTRADA", 50, 100, 25);
    EXPECT_EQ(Datos("Z").puntos.size(), 5u);            // nudos, embalses y tanques
    EXPECT_EQ(Datos("DEMANDA_BASE").puntos.size(), 3u); // sólo nudos
    const TSuperficieRed::TDatos d = Datos("Z");
    EXPECT_EQ(d.puntos[0], (TPuntoDato{0, 0, 10}));
    EXPECT_EQ(d.rectangulo.xMax, 200.0);
    EXPECT_EQ(d.rectangulo.yMax, 100.0);
    // Relativa a la esquina inferior izquierda (vistas en 3D).
    c.AddNodo("D", -20, -10, 5, 0);
    const TSuperficieRed::TDatos r = Datos("Z", true);
    EXPECT_EQ(r.rectangulo.xMin, 0.0);
    EXPECT_EQ(r.rectangulo.xMax, 220.0);
    EXPECT_EQ(r.rectangulo.yMax, 110.0);
    EXPECT_EQ(r.puntos[0], (TPuntoDato{20, 10, 10}));
    // Un valor infinito deja fuera al nudo en vez de hacer fallar el dibujo.
    Red().GetNodo("B")->SetValorVariable("TRAZADOR", std::numeric_limits<double>::infinity());
    EXPECT_EQ(Datos("TRAZADOR").puntos.size(), 5u); // A, C, D, R y T
}

TEST_F(SuperficieZonaTest, PresionSinEmbalses)
{
    c.AddEmbalse("R", 0, 0, 0, 100);
    c.AddNodo("A", 100, 0, 0, 0.001);
    c.AddNodo("B", 200, 50, 0, 0.001);
    c.AddTubo("P1", "R", "A", 0, 0, 0, 0);
    c.AddTubo("P2", "A", "B", 0, 0, 0, 0);
    for (const char* t : {"P1", "P2"})
    {
        Red().GetTubo(t)->SetValores(0.2, 100, 0.0001, 0);
    }
    // Antes del cálculo la presión no se puede leer de la matriz del mapa.
    EXPECT_THAT(
        [&] { c.CalcularSuperficie("PRESION", TAjustesSuperficie{}); },
        ThrowsMessage<TExcepcion>(StartsWith(std::string(TSuperficie::kMensajeMatriz) + "\n")));
    c.CalcularEstatico();
    EXPECT_EQ(Datos("PRESION").puntos.size(), 2u);
    EXPECT_EQ(Datos("LGH").puntos.size(), 3u);
}

TEST_F(SuperficieZonaTest, PuntosCoincidentesYCache)
{
    // Nueve nudos, dos en la misma posición: la matriz de distancias es singular.
    for (int k = 0; k < 9; ++k)
    {
        c.AddNodo("N" + std::to_string(k), k % 3 * 100.0, k / 3 * 100.0, 10.0 + k, 0);
    }
    c.AddNodo("D", 100, 100, 50, 0);
    const TAjustesSuperficie ajustes;
    EXPECT_THAT(
        [&] { c.CalcularSuperficie("Z", ajustes); },
        ThrowsMessage<TExcepcion>(AllOf(StartsWith(std::string(TSuperficie::kMensajeDibujo) + "\n"),
                                        HasSubstr("misma posición"))));
    EXPECT_EQ(Red().GetCountNodos(), 10);
    // Con 100 puntos o más (inverso de la distancia) la misma red se dibuja.
    for (int k = 0; k < 90; ++k)
    {
        c.AddNodo("M" + std::to_string(k), 3.0 + k * 2.0, 7.0 + k % 9 * 20.0, 1.0 * k, 0);
    }
    const auto s = c.CalcularSuperficie("Z", ajustes);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRejilla().GetValores().size(), 676u);
    EXPECT_EQ(s->GetAjustes().niveles, 20);
    EXPECT_FALSE(s->GetCurvas().empty());
    // Sin cambios, la misma superficie (también tras pedir la de las vistas en
    // 3D); un valor nuevo, o otra unidad, otra.
    const auto relativa = c.CalcularSuperficie("Z", ajustes, true);
    EXPECT_NE(relativa, s);
    EXPECT_EQ(relativa->GetRejilla().GetRectangulo().xMin, 0.0);
    EXPECT_EQ(c.CalcularSuperficie("Z", ajustes), s);
    EXPECT_EQ(c.CalcularSuperficie("Z", ajustes, true), relativa);
    c.SetValorFromObjeto("NODO", "Z", 70.0, "M3");
    const auto otra = c.CalcularSuperficie("Z", ajustes);
    EXPECT_NE(otra, s);
    c.SetUnidad("NODO", "Z", "Pies");
    EXPECT_NE(c.CalcularSuperficie("Z", ajustes), otra);
    // Sin extensión (un solo nudo) no hay rectángulo que muestrear.
    c.NuevaRed();
    c.AddNodo("A", 0, 0, 1, 0);
    EXPECT_THAT([&] { c.CalcularSuperficie("Z", ajustes); },
                ThrowsMessage<TExcepcion>(StartsWith(TSuperficie::kMensajeDibujo)));
}
} // namespace
