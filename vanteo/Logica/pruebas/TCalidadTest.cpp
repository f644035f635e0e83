#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
constexpr double kArea01 = std::numbers::pi * 0.1 * 0.1 / 4; // m², D = 0.1 m

// Red hecha a mano con cargas y caudales dados (sin resolver la hidráulica).
struct TRedCalidad
{
    TRed red{"0", TListaOrdenadaFactory::GetInstance()};

    TEmbalse& Embalse(const std::string& id, double h) { return *red.AddEmbalse(id, 0, 0, 0, h); }

    TNodo& Nodo(const std::string& id, double h, double demanda = 0)
    {
        TNodo* n = red.AddNodo(id, 0, 0, 0, demanda);
        n->SetNumeroPasos(1);
        n->SetLGHEn(0, h);
        return *n;
    }

    TTubo&
    Tubo(const std::string& id, const std::string& a, const std::string& b, double l, double q)
    {
        TTubo* t = red.AddTubo(id, a, b, 0.1, l, 0.0001, 0);
        t->SetNumeroPasos(1);
        t->SetCaudal(q);
        return *t;
    }
};
} // namespace

TEST(TCalidadTest, MezclaPorCaudalesInyeccionYCasosLimite)
{
    TRedCalidad f;
    f.Embalse("R1", 100).SetTrazador(1.0);
    f.Embalse("R2", 100).SetTrazador(0.0);
    f.Embalse("R3", 100).SetTrazador(2.0);
    f.Nodo("B", 90);
    f.Nodo("J", 90, -0.001); // inyección de 1 L/s
    f.Nodo("Z", 95);
    f.Tubo("P1", "R1", "B", 100, 0.001);
    f.Tubo("P2", "R2", "B", 100, 0.003);
    f.Tubo("P3", "R3", "J", 100, 0.001);
    f.Tubo("P4", "R1", "Z", 100, 0.0); // sin caudal
    TCalidadRed calidad(f.red, THidraulica::Instance());

    f.red.OrientarTubos();
    TTrazadorCalculator trazador(f.red.GetGrafo(), THidraulica::Instance());
    f.red.CalcularGrafoRed(trazador);
    EXPECT_DOUBLE_EQ(static_cast<TUnion*>(f.red.GetNodo("B"))->GetValor(), 0.25);
    EXPECT_DOUBLE_EQ(static_cast<TUnion*>(f.red.GetNodo("J"))->GetValor(), 1.0);

    // Un nudo alimentado por un tubo sin caudal: 0 en concentración, edad y
    // distancia, y edad informada como infinita.
    f.red.GetNodo("Z")->SetConcentracion(7);
    Como<TEmbalse>(f.red.GetListaFuentes().En(1))->SetConcentracion(1.0);
    calidad.CalcularConcentracionRed();
    calidad.CalcularEdadRed();
    calidad.CalcularDistanciaMinimaRed();
    EXPECT_EQ(f.red.GetNodo("Z")->GetConcentracion(), 0.0);
    EXPECT_TRUE(std::isinf(f.red.GetNodo("Z")->GetEdad()));
    EXPECT_EQ(f.red.GetNodo("Z")->GetDistancia(), 0.0);
}

TEST(TCalidadTest, EdadYDistanciaEnUnaRedRamificada)
{
    // R -> A (100 m, 2 L/s) -> B (200 m, 1 L/s); R -> C (30 m, 1 L/s) -> B (40 m, 1 L/s).
    TRedCalidad f;
    f.Embalse("R", 100);
    f.Nodo("A", 95);
    f.Nodo("B", 80);
    f.Nodo("C", 90);
    f.Tubo("P1", "R", "A", 100, 0.002);
    f.Tubo("P2", "A", "B", 200, 0.001);
    f.Tubo("P3", "R", "C", 30, 0.001);
    f.Tubo("P4", "C", "B", 40, 0.001);
    TCalidadRed calidad(f.red, THidraulica::Instance());
    calidad.CalcularEdadRed();
    // Edad = suma de L·A/Q a lo largo del camino; en B mezcla de sus dos entradas.
    const double edadA = 100 * kArea01 / 0.002;
    const double edadC = 30 * kArea01 / 0.001;
    const double porA = edadA + 200 * kArea01 / 0.001;
    const double porC = edadC + 40 * kArea01 / 0.001;
    EXPECT_NEAR(f.red.GetNodo("A")->GetEdad(), edadA, 1e-9);
    EXPECT_NEAR(f.red.GetNodo("B")->GetEdad(), (porA + porC) / 2, 1e-9);

    calidad.CalcularDistanciaMinimaRed();
    EXPECT_DOUBLE_EQ(f.red.GetNodo("B")->GetDistancia(), 70.0); // R-C-B
    EXPECT_DOUBLE_EQ(f.red.GetTubo("P2")->GetDistanciaMedia(), (100.0 + 70.0) / 2);

    // Procedencia del agua de B: la mitad por A y la mitad por C; los trazadores quedan como
    // estaban.
    f.red.GetNodo("A")->SetTrazador(3.0);
    TNotificadorRegistro registro;
    const TNotificadorTemporal guarda(registro);
    const std::string informe = calidad.ReporteProcedencia("B");
    EXPECT_THAT(informe, HasSubstr("\nUnion A = 50%"));
    EXPECT_THAT(informe, HasSubstr("\nUnion C = 50%"));
    EXPECT_EQ(f.red.GetNodo("A")->GetTrazador(), 3.0);
    ASSERT_EQ(registro.Mensajes().size(), 1u);

    // Trazador inverso desde B: la mitad del agua de B pasó por A y la otra mitad por C.
    f.red.GetNodo("B")->SetTrazador(1.0);
    calidad.CalcularTrazadorInverso("B");
    EXPECT_DOUBLE_EQ(f.red.GetNodo("A")->GetTrazador(), 0.5);
    EXPECT_DOUBLE_EQ(f.red.GetNodo("C")->GetTrazador(), 0.5);
}

TEST(TCalidadTest, DecaimientoYSherwood)
{
    TRedCalidad f;
    f.Embalse("R", 100).SetConcentracion(2.0);
    f.Nodo("A", 90);
    const double nu = THidraulica::Instance().GetViscosidad();
    TTubo& t = f.Tubo("P", "R", "A", 500, 0.0);
    TCalidad calidad(THidraulica::Instance());
    const double dif = calidad.GetDifusividad();
    const double sc = nu / dif;
    const auto kEsperado = [&](double re)
    {
        double sh = 0;
        if (re >= 2300)
        {
            sh = 0.023 * std::pow(re, 0.83) * std::cbrt(sc);
        }
        else
        {
            const double y = re * (0.1 / 500) * sc;
            sh = 3.65 + 0.0668 * y / (1 + 0.04 * std::pow(y, 2.0 / 3.0));
        }
        const double kf = sh * 86400 * dif / 0.1;
        return 0.15 * kf / ((0.15 + kf) * 0.025) + 0.55;
    };
    for (double re : {2299.0, 2300.0})
    {
        SCOPED_TRACE(re);
        // Caudal que da exactamente ese Reynolds (|V|·D/ν).
        t.SetCaudal(re * nu / 0.1 * kArea01);
        const double reTubo = t.GetValorVariable("REYNOLDS");
        ASSERT_NEAR(reTubo, re, 1e-6);
        EXPECT_NEAR(calidad.CalcularK(t), kEsperado(reTubo), 1e-9);
    }
    // El salto entre las dos fórmulas es grande: distinguirlas no depende del redondeo.
    EXPECT_GT(std::fabs(kEsperado(2299.999) - kEsperado(2300.0)), 1e-3);

    // El fluido es el que recibe el cálculo: con el doble de viscosidad, el
    // Reynolds de 2300 del proceso es 1150 para él (laminar).
    {
        THidraulica viscosa;
        viscosa.SetViscosidad(2.0 * nu);
        const double y = 1150.0 * (0.1 / 500) * 2.0 * sc;
        const double sh = 3.65 + 0.0668 * y / (1 + 0.04 * std::pow(y, 2.0 / 3.0));
        const double kf = sh * 86400 * dif / 0.1;
        EXPECT_NEAR(TCalidad(viscosa).CalcularK(t), 0.15 * kf / ((0.15 + kf) * 0.025) + 0.55, 1e-9);
    }

    // Sin coeficientes de reacción la concentración no decae.
    t.SetCaudal(0.001);
    TCalidadRed red(f.red, THidraulica::Instance());
    red.Concentracion().GetCalidad().SetCoeficientes(dif, 0.0, 0.0);
    red.CalcularConcentracionRed();
    EXPECT_DOUBLE_EQ(f.red.GetNodo("A")->GetConcentracion(), 2.0);
    red.Concentracion().GetCalidad().SetCoeficientes(dif, 0.55, 0.15);
    red.CalcularConcentracionRed();
    const double tiempo = 500 * kArea01 / 0.001;
    EXPECT_NEAR(f.red.GetNodo("A")->GetConcentracion(),
                2.0 * std::exp(-calidad.CalcularK(t) * tiempo / 86400), 1e-12);
}

TEST(TCalidadTest, UnCicloDeFlujoFallaConSuMensaje)
{
    // Tres nudos con la misma carga forman un anillo de sentidos.
    TRedCalidad f;
    f.Embalse("R", 100);
    f.Nodo("A", 90);
    f.Nodo("B", 90);
    f.Nodo("C", 90);
    f.Tubo("P0", "R", "A", 10, 0.001);
    f.Tubo("P1", "A", "B", 10, 0.001);
    f.Tubo("P2", "B", "C", 10, 0.001);
    f.Tubo("P3", "C", "A", 10, 0.001);
    TCalidadRed calidad(f.red, THidraulica::Instance());
    EXPECT_THAT([&] { calidad.CalcularConcentracionRed(); },
                ThrowsMessage<std::exception>(
                    HasSubstr("HAY CICLOS HIDRÁULICOS DEBIDO A LAS BAJAS DEMANDAS")));
}
