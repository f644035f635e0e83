// Red principal: caudales, diseño, comprobación, submódulo crítico y bomba.
// Los valores de la red de ejemplo salen de calculos_referencia.py (red_ejemplo).
#include "Modelo/Riego.h"
#include "Modelo/TErrorRiego.h"
#include "Modelo/pruebas/ProyectoTresSubmodulos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Submódulos con su resultado fijado (sin calcularlos): origen, H y Q.
void AgregarSubmodulo(Riego& r, double x, double y, double z, double cabeza, double caudal)
{
    const int i = r.AddSubModulo(0.0015, 25.4, z, y, x);
    r.SetResultadoSubmodulo(i, caudal, cabeza);
}

// La red de calculos_referencia.py: estación (1), unión (2), submódulos en 3 y 4.
Riego RedDeEjemplo()
{
    Riego r;
    AgregarSubmodulo(r, 400, 80, 5, 25.0, 0.004);
    AgregarSubmodulo(r, 380, -60, 1, 25.0, 0.0025);
    r.AddNodoRed(10, 1, 0, 0, 0);
    r.AddNodoRed(20, 0, 2, 0, 300);
    r.AddTuboRed(1, 2, 0.0, 0.0015, 4);
    r.AddTuboRed(2, 3, 2.0, 0.0015, 4);
    r.AddTuboRed(2, 4, 0.0, 0.0015, 4);
    return r;
}

class TInterlocutorPrueba : public TInterlocutorBomba
{
public:
    explicit TInterlocutorPrueba(bool si)
        : si_(si)
    {
    }

    void Mensaje(const std::string& texto) override { mensajes.push_back(texto); }

    bool OptimizarBomba(const TFigurasBomba& f) override
    {
        figuras = f;
        return si_;
    }

    std::vector<std::string> mensajes;
    TFigurasBomba figuras;

private:
    bool si_;
};
} // namespace

TEST(TredTest, CaudalesDeUnTuboDeUnComunYDeDosPrincipales)
{
    {
        Riego r;
        AgregarSubmodulo(r, 100, 0, 0, 30.0, 0.003);
        r.AddNodoRed(1, 1, 0, 0, 0);
        r.AddTuboRed(1, 2, 0, 0.0015, 4);
        r.ComprobarDiseno();
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).caudal, 0.003);
        EXPECT_DOUBLE_EQ(r.Red().CaudalTotal(), 0.003);
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).longitud, 100.0);
    }
    {
        Riego r = RedDeEjemplo();
        r.ComprobarDiseno();
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).caudal, 0.0065); // el común suma los dos
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(1).caudal, 0.004);
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(2).caudal, 0.0025);
        EXPECT_DOUBLE_EQ(r.Red().GetNodo(2).caudal, 0.0065);
    }
    {
        // Un submódulo en medio de la red: el tubo que llega a él lleva
        // también el caudal del que cuelga detrás.
        Riego r;
        AgregarSubmodulo(r, 100, 0, 0, 20.0, 0.003);
        AgregarSubmodulo(r, 200, 0, 0, 20.0, 0.002);
        r.AddNodoRed(1, 1, 0, 0, 0);
        r.AddTuboRed(2, 1, 0, 0.0015, 4);
        r.AddTuboRed(2, 3, 0, 0.0015, 4);
        r.ComprobarDiseno();
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).caudal, 0.005);
        EXPECT_DOUBLE_EQ(r.Red().GetTubo(1).caudal, 0.002);
    }
    {
        // Dos principales salen de la estación: el caudal total y la potencia los suman.
        Riego r;
        AgregarSubmodulo(r, 100, 0, 0, 20.0, 0.003);
        AgregarSubmodulo(r, -100, 0, 0, 20.0, 0.002);
        r.AddNodoRed(1, 1, 0, 0, 0);
        r.AddTuboRed(1, 2, 0, 0.0015, 4);
        r.AddTuboRed(3, 1, 0, 0.0015, 4);
        r.DisenarRed(30.0);
        TInterlocutorPrueba no(false);
        r.CalcularCabezaBomba(no);
        EXPECT_DOUBLE_EQ(r.CaudalTotal(), 0.005);
        EXPECT_DOUBLE_EQ(no.figuras.potenciaActual, 1.47); // 0.005·9.81·30 = 1.4715
        EXPECT_EQ(r.Red().GetTubo(1).caudal, 0.002);
    }
}

TEST(TredTest, DisenoComprobacionYBombaDeLaRedDeEjemplo)
{
    Riego r = RedDeEjemplo();
    EXPECT_EQ(r.DisenarRed(45.0), "Diseño Preliminar Finalizado.");
    EXPECT_TRUE(r.Disenado());
    // calculos_referencia.py: diámetros [3, 2.5, 2] y LGH2 = 37.548167,
    // LGH3 = 34.188581, LGH4 = 34.407616.
    EXPECT_EQ(r.Red().GetTubo(0).diametro, 3.0);
    EXPECT_EQ(r.Red().GetTubo(1).diametro, 2.5);
    EXPECT_EQ(r.Red().GetTubo(2).diametro, 2.0);
    EXPECT_NEAR(r.Red().GetNodo(1).lgh, 45.0, 1e-12);
    EXPECT_NEAR(r.Red().GetNodo(2).lgh, 37.548167, 1e-5);
    EXPECT_NEAR(r.Red().GetNodo(3).lgh, 34.188581, 1e-5);
    EXPECT_NEAR(r.Red().GetNodo(4).lgh, 34.407616, 1e-5);

    r.ComprobarDiseno();
    EXPECT_NEAR(r.Red().GetNodo(3).lgh, 34.188581, 1e-5);

    // Crítico: nodo 3 (submódulo 1), pérdidas 10.811419 m, se puede bajar 4.188581 m;
    // potencias 2.869425 kW (actual) y 2.602340 kW (óptima).
    TInterlocutorPrueba si(true);
    const TCriticoRed critico = r.CalcularCabezaBomba(si);
    ASSERT_EQ(si.mensajes.size(), 1u);
    EXPECT_EQ(si.mensajes[0], "Submódulo Crítico = 1\nNodo 3\nPérdidas = 10.81 m\n"
                              "La Cabeza de la bomba se puede disminuir en: 4.19 m");
    EXPECT_NEAR(critico.cabeza, 40.811419, 1e-5);
    EXPECT_DOUBLE_EQ(si.figuras.presionActual, 45.0);
    EXPECT_DOUBLE_EQ(si.figuras.potenciaActual, 2.87);
    EXPECT_DOUBLE_EQ(si.figuras.presionOptima, 40.81);
    EXPECT_DOUBLE_EQ(si.figuras.potenciaOptima, 2.6);
    EXPECT_FALSE(si.figuras.porGravedad);
    EXPECT_EQ(si.figuras.texto, "Desea optimizar la bomba?");

    // Tras "Sí" la estación da justo la cabeza mínima: nada más que bajar.
    EXPECT_NEAR(r.Red().CabezaFuente(), 40.811419, 1e-5);
    EXPECT_NEAR(r.Red().GetNodo(3).lgh - 5.0, 25.0, 1e-9);
    TInterlocutorPrueba otra(false);
    r.CalcularCabezaBomba(otra);
    EXPECT_THAT(otra.mensajes[0], HasSubstr("se puede disminuir en: 0 m"));
}

TEST(TredTest, BombaPorGravedad)
{
    Riego r;
    AgregarSubmodulo(r, 100, 0, 0, 20.0, 0.003);
    r.AddNodoRed(1, 1, 60, 0, 0); // la estación 60 m por encima del submódulo
    r.AddTuboRed(1, 2, 0, 0.0015, 4);
    r.DisenarRed(10.0);
    TInterlocutorPrueba si(true);
    const auto critico = r.CalcularCabezaBomba(si);
    EXPECT_LT(critico.cabeza, 0.0);
    EXPECT_TRUE(si.figuras.porGravedad);
    EXPECT_EQ(si.figuras.texto, "El sistema de riego puede Funcionar por gravedad!");
    EXPECT_NEAR(r.Red().CabezaFuente(), 10.0, 1e-12); // "Sí" no está disponible
}

TEST(TredTest, RedesQueNoSonArbolesDanErrorQueLasNombra)
{
    struct Caso
    {
        const char* nombre;
        std::vector<std::pair<int, int>> tubos; // posiciones: nodos 1..3, submódulo en 4
        const char* texto;
    };

    const Caso casos[] = {
        {"circuito", {{1, 2}, {2, 3}, {3, 1}, {3, 4}}, "el tubo 3 cierra un circuito"},
        {"nodo colgante", {{1, 2}, {2, 4}, {2, 3}}, "terminan en el nodo 30"},
        {"nodo suelto", {{1, 2}, {2, 4}}, "No están unidos a la estación de bombeo: nodo 30"},
        {"submódulo suelto", {{1, 2}, {2, 3}}, "submódulo 1"},
    };
    for (const auto& c : casos)
    {
        Riego r;
        AgregarSubmodulo(r, 100, 0, 0, 20.0, 0.003);
        r.AddNodoRed(10, 1, 0, 0, 0);
        r.AddNodoRed(20, 0, 0, 10, 10);
        r.AddNodoRed(30, 0, 0, 20, 10);
        for (const auto& [a, b] : c.tubos)
        {
            r.AddTuboRed(a, b, 0, 0.0015, 4);
        }
        EXPECT_THAT([&] { r.DisenarRed(40.0); }, ThrowsMessage<TErrorRiego>(HasSubstr(c.texto)))
            << c.nombre;
        EXPECT_FALSE(r.Disenado());
        EXPECT_THAT([&] { r.ComprobarDiseno(); }, ThrowsMessage<TErrorRiego>(HasSubstr(c.texto)))
            << c.nombre;
    }

    // Un extremo que no existe (la red se armó con más posiciones) y extremos iguales.
    Tred red;
    red.AddNodo(1, 1, 0, 0, 0);
    red.AddTubo(1, 2, 0, 0.0015, 4, 5);
    EXPECT_THAT([&] { red.Comprobar({}, 1.141e-6); },
                ThrowsMessage<TErrorRiego>(HasSubstr("El tubo 1 llega a un nodo que no existe")));
    EXPECT_THAT(
        [&] { red.AddTubo(1, 1, 0, 0.0015, 4, 5); },
        ThrowsMessage<TErrorRiego>(HasSubstr("Los dos extremos del tubo son el mismo nodo")));
    Riego r;
    r.AddNodoRed(1, 1, 0, 0, 0);
    EXPECT_THROW(r.AddTuboRed(1, 2, 0, 0.0015, 4), TErrorRiego); // no hay posición 2
}

TEST(TredTest, NiSetentaYDosPulgadasBastan)
{
    Riego r;
    AgregarSubmodulo(r, 1000, 0, 0, 30.0, 0.05);
    r.AddNodoRed(1, 1, 0, 0, 0);
    r.AddTuboRed(1, 2, 0, 0.0015, 4);
    // Hbomba = cabeza pedida: la pendiente es nula.
    EXPECT_THAT([&] { r.DisenarRed(30.0); },
                ThrowsMessage<TErrorRiego>(HasSubstr("Ni con 72 pulgadas el tubo 1")));
    EXPECT_FALSE(r.Disenado());
    EXPECT_EQ(r.Red().GetTubo(0).diametro, 4.0); // el diseño fallido no cambia nada
}

TEST(TredTest, LosExtremosSiguenASusNodosCuandoCambianLasPosiciones)
{
    Riego r;
    AgregarSubmodulo(r, 100, 0, 0, 20.0, 0.003);
    AgregarSubmodulo(r, 0, 100, 0, 20.0, 0.002);
    r.AddNodoRed(1, 1, 0, 0, 0);
    r.AddTuboRed(1, 2, 0, 0.0015, 4); // submódulo 1
    r.AddTuboRed(1, 3, 0, 0.0015, 4); // submódulo 2
    // Un nodo nuevo corre los terminales: los tubos siguen yendo a los submódulos.
    EXPECT_EQ(r.AddNodoRed(7, 0, 0, 50, 50), 2);
    EXPECT_EQ(r.Red().GetTubo(0).hasta, 3);
    EXPECT_EQ(r.Red().GetTubo(1).hasta, 4);
    r.AddTuboRed(1, 2, 0, 0.0015, 4);
    r.AddTuboRed(2, 4, 0, 0.0015, 4);
    r.DelTuboRed(1); // el submódulo 2 queda detrás del nodo nuevo
    EXPECT_EQ(r.Red().GetTubo(2).hasta, 4);
    r.ComprobarDiseno();
    EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).caudal, 0.003);
    EXPECT_DOUBLE_EQ(r.Red().GetTubo(1).caudal, 0.002);
    EXPECT_DOUBLE_EQ(r.Red().GetTubo(2).caudal, 0.002);

    EXPECT_THAT([&] { r.DelNodoRed(2); }, ThrowsMessage<TErrorRiego>(HasSubstr(
                                              "Primero debe eliminar los tubos conectados!")));
    EXPECT_THAT([&] { r.DelSubModulo(0); }, ThrowsMessage<TErrorRiego>(HasSubstr(
                                                "Primero debe eliminar los tubos conectados!")));
    r.DelTuboRed(2);
    r.DelTuboRed(1);
    r.DelNodoRed(2); // sin tubos: los terminales bajan una posición
    EXPECT_EQ(r.Red().GetTubo(0).hasta, 2);
    r.DelTuboRed(0);
    r.AddTuboRed(1, 3, 0, 0.0015, 4); // al submódulo 2
    r.DelSubModulo(0);                // el 2 pasa a ser el 1
    EXPECT_EQ(r.Red().GetTubo(0).hasta, 2);
    r.ComprobarDiseno();
    EXPECT_DOUBLE_EQ(r.Red().GetTubo(0).caudal, 0.002);

    EXPECT_THAT([&] { r.DelTuboRed(-1); },
                ThrowsMessage<TErrorRiego>(HasSubstr("Seleccione un Tubo para eliminar!")));
    r.DelTuboRed(0);
    EXPECT_THAT([&] { r.DelTuboRed(0); },
                ThrowsMessage<TErrorRiego>(HasSubstr("No hay Tubos para eliminar!")));
    r.DelNodoRed(1);
    EXPECT_THAT([&] { r.DelNodoRed(1); },
                ThrowsMessage<TErrorRiego>(HasSubstr("No hay Nodos para eliminar!")));
}

TEST(TredTest, DisenoRespetaLaVelocidadMaximaYLasPresiones)
{
    // Sólo con las presiones, el tronco sale con más de 3 m/s; con el límite
    // habitual de 2 m/s cada tubo queda dentro y los submódulos reciben su cabeza.
    const auto disenar = [](double velocidadMaxima)
    {
        Riego r = ProyectoTresSubmodulos();
        r.CalcularSubmodulos();
        r.SetVelocidadMaxima(velocidadMaxima);
        EXPECT_EQ(r.DisenarRed(45.0), "Diseño Preliminar Finalizado.");
        return r;
    };
    const auto velocidadMayor = [](const Riego& r)
    {
        double v = 0.0;
        for (int i = 0; i < r.Red().NumTubos(); ++i)
        {
            v = std::max(v, r.Red().Velocidad(i));
        }
        return v;
    };
    const Riego libre = disenar(10.0);
    for (int i = 0; i < libre.Red().NumTubos(); ++i)
        std::printf("libre tubo %d: %g pulg %g m/s\n", i + 1, libre.Red().GetTubo(i).diametro,
                    libre.Red().Velocidad(i));
    EXPECT_GT(velocidadMayor(libre), 3.0);

    const Riego r = disenar(2.0);
    const Tred& red = r.Red();
    for (int i = 0; i < red.NumTubos(); ++i)
        std::printf("2 m/s tubo %d: %g pulg %g m/s\n", i + 1, red.GetTubo(i).diametro,
                    red.Velocidad(i));
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LE(red.Velocidad(i), 2.0);
        EXPECT_GT(red.Velocidad(i), 0.0);
        EXPECT_GT(red.Perdida(i), 0.0);
    }
    for (int k = 0; k < red.NumTerminales(); ++k)
    {
        const Tnodo& t = red.GetNodo(red.NumNodos() + k + 1);
        EXPECT_GE(t.lgh - t.z, t.presionRequerida) << "submódulo " << k + 1;
    }
    // El tronco lleva los tres submódulos: no puede ser menor que lo de abajo.
    EXPECT_GE(red.GetTubo(0).diametro, red.GetTubo(1).diametro);
    EXPECT_GE(red.GetTubo(1).diametro, red.GetTubo(2).diametro);

    Riego malo = ProyectoTresSubmodulos();
    EXPECT_THROW(malo.SetVelocidadMaxima(0.0), TErrorRiego);
    EXPECT_THROW(malo.SetVelocidadMaxima(NAN), TErrorRiego);
}
