// Cada cálculo recibe su paso y sus ajustes: dos redes se calculan una tras
// otra, o a la vez en dos hilos, sin estado compartido, y una corrida larga se
// puede cancelar dejando la red como estaba.
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Comun/TProgreso.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlTime.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
// Una red con tanque, patrón y malla: sus resultados dependen del paso, del
// intervalo y de los multiplicadores, y así delatan cualquier mezcla.
struct TCaso
{
    double demanda;    // m³/s de cada nudo
    const char* delta; // intervalo
    const char* duracion;

    std::unique_ptr<TRed> Red() const
    {
        auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
        red->AddEmbalse("E", 0, 0, 0, 60);
        red->AddTanque("K", "SALIDA", "0", "0", 100, 0, 20);
        // Su nivel no puede pasar de la carga del embalse: sin avisos de límites.
        red->SetCilindro("K", 20, 45);
        red->UpdateTanque("K", "SALIDA", "0", 100, 0, 20, 45, 0, 41, 1, 42, 0);
        for (int i = 1; i <= 4; ++i)
        {
            red->AddNodo("N" + std::to_string(i), 20.0 * i, 10, 5, demanda);
            red->GetNodo("N" + std::to_string(i))->SetPatron("P");
        }
        red->AddTubo("T1", "E", "N1", 0.3, 400, 1e-4, 0);
        red->AddTubo("T2", "N1", "N2", 0.2, 300, 1e-4, 0);
        red->AddTubo("T3", "N2", "N3", 0.2, 300, 1e-4, 0);
        red->AddTubo("T4", "N3", "N4", 0.15, 300, 1e-4, 0);
        red->AddTubo("T5", "N4", "N1", 0.15, 500, 1e-4, 0);
        red->AddTubo("T6", "N3", "K", 0.2, 200, 1e-4, 0);
        return red;
    }

    void Ajustar(TSimulacion& s) const
    {
        s.Reiniciar();
        s.SetInicio("00:00");
        s.SetDelta(delta);
        s.SetDuracion(duracion);
    }
};

TPatrones Patrones()
{
    TPatrones p;
    p.AgregarPatron("P", "dia");
    p.AgregarMultiplicador("P", "", 0.6, "00:00");
    p.AgregarMultiplicador("P", "", 1.8, "08:00");
    p.AgregarMultiplicador("P", "", 1.0, "16:00");
    return p;
}

// Régimen permanente y período extendido de una red con sus propios
// controladores; devuelve todas las cargas de ambos.
std::vector<double> Correr(const TCaso& caso)
{
    auto red = caso.Red();
    TSimulacion simulacion;
    caso.Ajustar(simulacion);
    const TPatrones patrones = Patrones();
    TControlCalculoHidraulico control;
    TControlDinamico dinamico(simulacion);
    TCalculoRed calculo(control, dinamico);

    std::vector<double> r;
    calculo.CalcularEstatico(*red);
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        r.push_back(red->GetNodo(i)->GetLGHEn(0));
    }
    const int n = calculo.CalcularDinamico(*red, patrones);
    for (int k = 0; k < n; ++k)
    {
        for (int i = 1; i <= red->GetCountNodos(); ++i)
        {
            r.push_back(red->GetNodo(i)->GetLGHEn(k));
        }
        r.push_back(red->GetTanque("K")->GetLGHEn(k));
    }
    return r;
}
} // namespace

TEST(CalculoIndependiente, DosRedesEnTurnoYEnDosHilosDanSusPropiosResultados)
{
    const TCaso a{0.004, "01:00", "12:00"};
    const TCaso b{0.009, "00:30", "05:00"};
    // El paso que se muestra no cuenta para ningún cálculo, ni éstos lo mueven.
    TControlTime& reloj = TControlTime::Instance();
    reloj.SetNumeroPasos(5);
    reloj.SetPasoActual(3);

    const std::vector<double> soloA = Correr(a);
    const std::vector<double> soloB = Correr(b);
    ASSERT_EQ(soloA.size(), 4u + 13u * 5u);
    ASSERT_EQ(soloB.size(), 4u + 11u * 5u);
    EXPECT_NE(soloA[4 + 5 * 6 + 4], soloA[4 + 4]); // el tanque se mueve

    EXPECT_EQ(Correr(b), soloB);
    EXPECT_EQ(Correr(a), soloA);

    std::vector<double> hiloA, hiloB;
    std::thread ta([&] { hiloA = Correr(a); });
    std::thread tb([&] { hiloB = Correr(b); });
    ta.join();
    tb.join();
    EXPECT_EQ(hiloA, soloA);
    EXPECT_EQ(hiloB, soloB);
    EXPECT_EQ(reloj.GetPasoActual(), 3);
    reloj.Reiniciar();
}

TEST(CalculoIndependiente, CancelarEntrePasosDejaLaRedComoAntes)
{
    const TCaso caso{0.004, "01:00", "12:00"};
    auto red = caso.Red();
    TSimulacion simulacion;
    caso.Ajustar(simulacion);
    const TPatrones patrones = Patrones();
    TControlCalculoHidraulico control;
    TControlDinamico dinamico(simulacion);
    TCalculoRed calculo(control, dinamico);
    calculo.CalcularEstatico(*red);
    const double cargaN2 = red->GetNodo("N2")->GetLGHEn(0);
    const double caudalT6 = red->GetTubo("T6")->GetCaudalEn(0);

    // La comprobación de cada paso pide la cancelación en el cuarto: la
    // corrida se detiene antes del quinto.
    TProgreso progreso;
    int pasos = 0;
    auto verificar = [&](TRed&)
    {
        if (++pasos == 4)
        {
            progreso.Cancelar();
        }
        return std::string();
    };
    EXPECT_THAT([&] { calculo.CalcularDinamico(*red, patrones, verificar, &progreso); },
                ThrowsMessage<ECancelado>("Cálculo cancelado por el usuario"));
    EXPECT_EQ(pasos, 4);
    EXPECT_GT(progreso.GetFraccion(), 0.0);
    EXPECT_LT(progreso.GetFraccion(), 1.0);
    EXPECT_EQ(progreso.GetTexto(), "Hora 03:00");

    // Los resultados son los del régimen permanente de antes: un paso.
    EXPECT_EQ(red->GetNodo("N2")->GetNumeroPasos(), 1);
    EXPECT_EQ(red->GetNodo("N2")->GetLGHEn(0), cargaN2);
    EXPECT_EQ(red->GetTubo("T6")->GetCaudalEn(0), caudalT6);
    EXPECT_EQ(red->GetTanque("K")->GetNumeroPasos(), 1);

    // Sin cancelación la misma corrida termina con sus 13 pasos.
    TProgreso libre;
    EXPECT_EQ(calculo.CalcularDinamico(*red, patrones, {}, &libre), 13);
    EXPECT_EQ(libre.GetFraccion(), 1.0);
    EXPECT_THAT([&] { libre.Informar(1.5); },
                ThrowsMessage<AssertionException>(
                    ::testing::HasSubstr("La fracción de avance debe estar entre 0 y 1")));
}
