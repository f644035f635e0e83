#include "Logica/TTanque.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlTime.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/TGrafo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Tanque "T" (cilindro de 2 m de diámetro: área π m², Z 100, carga inicial
// 105) unido a un nudo "N" por el tubo "S" (de T a N) y el tubo "L" (de N a T).
class TTanqueTest : public TPruebaConReloj
{
protected:
    void SetUp() override
    {
        tanque = static_cast<TTanque*>(grafo.AddUnion(std::make_unique<TTanque>(
            "T", "ENTRADA", std::make_unique<TGeometriaCilindro>("T", 2.0, 10.0), 0, 0, 100,
            &grafo)));
        tanque->SetLGH(105.0);
        grafo.AddUnion(std::make_unique<TNodo>("N", &grafo, 0, 0, 90, 0.0));
        sale = static_cast<TTubo*>(grafo.AddArco(std::make_unique<TTubo>("S", grafo, "T", "N")));
        llega = static_cast<TTubo*>(grafo.AddArco(std::make_unique<TTubo>("L", grafo, "N", "T")));
    }

    void Pasos(int n)
    {
        TControlTime::Instance().SetNumeroPasos(n);
        tanque->SetNumeroPasos(n);
        sale->SetNumeroPasos(n);
        llega->SetNumeroPasos(n);
    }

    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    TTanque* tanque = nullptr;
    TTubo* sale = nullptr;
    TTubo* llega = nullptr;
};
} // namespace

TEST_F(TTanqueTest, NivelPorPasoConEntradaYDemanda)
{
    Pasos(3);
    // Entrada neta 0.005236 m³/s durante un minuto: sube 0.005236·60/π = 0.1 m.
    tanque->SetCaudalBaseEntrada(0.005236);
    tanque->AplicarPatronEntrada({1.0, 2.0, 1.0});
    TControlTime::Instance().SetPasoActual(1);
    tanque->ActualizarNivel(1.0, 1);
    EXPECT_NEAR(tanque->GetLGHEn(1), 105.1, 1e-5);
    // Repetir la actualización en otra pasada da lo mismo.
    tanque->ActualizarNivel(1.0, 1);
    EXPECT_NEAR(tanque->GetLGHEn(1), 105.1, 1e-5);

    // Paso 1: sale 0.03 por S y llega 0.01 por L: demanda +0.02; con la
    // entrada 2·0.005236 el nivel del paso 2 baja (0.02 − 0.010472)·60/π.
    sale->SetCaudalEn(1, 0.03);
    llega->SetCaudalEn(1, 0.01);
    tanque->CalcularDemanda(1);
    EXPECT_NEAR(tanque->GetDemandaEn(1), 0.02, 1e-15);
    TControlTime::Instance().SetPasoActual(2);
    tanque->ActualizarNivel(1.0, 2);
    EXPECT_NEAR(tanque->GetLGHEn(2),
                tanque->GetLGHEn(1) - (0.02 - 0.010472) * 60 / std::numbers::pi, 1e-9);
    // La presión es (carga − cota)·9806 del paso.
    EXPECT_NEAR(tanque->GetValorVariableEn("PRESION", 1), (tanque->GetLGHEn(1) - 100) * 9806, 1e-6);

    // Una geometría sin área no deja un nivel infinito.
    tanque->SetCilindro(0.0, 10.0);
    EXPECT_THAT(
        [&] { tanque->ActualizarNivel(1.0, 2); },
        ThrowsMessage<TExcepcion>(HasSubstr("El nivel del tanque T no es un número válido")));
}

TEST_F(TTanqueTest, LaCargaInicialSeEscribeEnElPasoCero)
{
    Pasos(4);
    TControlTime::Instance().SetPasoActual(3);
    tanque->SetValorVariable("LGH", 107.0);
    EXPECT_DOUBLE_EQ(tanque->GetLGHEn(0), 107.0);
    EXPECT_DOUBLE_EQ(tanque->GetLGHEn(3), 0.0);
    // Volver a un paso conserva el paso 0.
    tanque->SetNumeroPasos(1);
    EXPECT_DOUBLE_EQ(tanque->GetLGHEn(0), 107.0);
    EXPECT_THROW(tanque->GetLGHEn(1), AssertionException);
}

TEST_F(TTanqueTest, LimitesDeNivelYVaciado)
{
    Pasos(4);
    tanque->SetNivelMin(2.0);
    tanque->SetNivelMax(8.0);
    tanque->SetNivelDesbordamiento(9.0);
    // Niveles 5, 8 (justo el máximo) y 2 (justo el mínimo): sin violación.
    tanque->SetLGHEn(1, 108.0);
    tanque->SetLGHEn(2, 102.0);
    tanque->SetLGHEn(3, 105.0);
    EXPECT_NO_THROW(tanque->ComprobarMinimo());
    EXPECT_NO_THROW(tanque->ComprobarMaximo());

    const struct
    {
        int paso;
        double carga;
        void (TTanque::*comprobar)() const;
        const char* mensaje;
    } casos[] = {
        {2, 101.9, &TTanque::ComprobarMinimo, "El nivel del tanque T está por debajo del mínimo"},
        {1, 109.5, &TTanque::ComprobarDesbordamiento,
         "El tanque T ha superado el nivel de desbordamiento"},
        {3, 108.5, &TTanque::ComprobarMaximo, "El tanque T ha superado el nivel máximo"},
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        const double antes = tanque->GetLGHEn(c.paso);
        tanque->SetLGHEn(c.paso, c.carga);
        try
        {
            (tanque->*c.comprobar)();
            ADD_FAILURE() << "no lanzó";
        }
        catch (const ENivel& e)
        {
            EXPECT_EQ(e.GetPropagable(), c.mensaje);
            EXPECT_EQ(e.GetPaso(), c.paso);
        }
        tanque->SetLGHEn(c.paso, antes);
    }

    // Bajo su cota en el paso 1: vaciado y los pasos siguientes a 0.
    tanque->SetLGHEn(1, 99.0);
    EXPECT_THAT([&] { tanque->ComprobarVacio(1); },
                ThrowsMessage<ENivel0>("El tanque T se ha vaciado"));
    EXPECT_DOUBLE_EQ(tanque->GetLGHEn(2), 0.0);
    EXPECT_DOUBLE_EQ(tanque->GetLGHEn(3), 0.0);
}

TEST_F(TTanqueTest, GeometriasYSusMensajes)
{
    EXPECT_THAT([&] { tanque->SetPrisma(1, 2, 3); },
                ThrowsMessage<TExcepcion>("El tanque no es un prisma"));
    tanque->SetGeometria(std::make_unique<TGeometriaPrisma>("T", 4.0, 0.0, 3.0));
    EXPECT_EQ(tanque->GetGeometria().GetTipo(), "PRISMA_PLANO");
    EXPECT_THAT([&] { tanque->ValidarGeometria(); },
                ThrowsMessage<TExcepcion>("El ancho del tanque T debe ser mayor a 0"));
    EXPECT_THAT([&] { tanque->GetGeometria().AplicarDivision("ANCHO", 0); },
                ThrowsMessage<TExcepcion>(HasSubstr("No se puede dividir por cero")));
    EXPECT_THAT(
        [&] { tanque->GetGeometria().GetValorVariable("DIAMETRO"); },
        ThrowsMessage<TExcepcion>("La variable DIAMETRO no está definida para el prisma plano"));
    tanque->SetPrisma(2.0, 5.0, 3.0);
    EXPECT_DOUBLE_EQ(tanque->GetGeometria().GetVolumen(), 30.0);
    EXPECT_THAT([&] { tanque->GetValorVariable("NADA"); },
                ThrowsMessage<TExcepcion>("La variable NADA no está definida para TTanque"));
}
