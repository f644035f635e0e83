// Lo que llega al calculador con el paso (fluido y caudales de partida) y lo
// que reutiliza de un cálculo al siguiente.
#include "CalculoHidraulico/TCalculoGauss.h"
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TValvula.h"
#include "RedPrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
constexpr double kGamma = 9806.0; // Pa por metro de columna de agua

// Bomba de curva, tubos en malla y las válvulas que no siguen el modelo de
// estados (propósito general, rompedora, regulación): E1 (40) -> B -> J; J -> K
// y K -> M en malla con J -> VBP -> M; K -> VPG -> N, M -> VRC -> N; N -> E2 (30).
std::unique_ptr<TRed> RedConDispositivos()
{
    auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E1", 0, 0, 0, 40);
    red->AddEmbalse("E2", 0, 0, 0, 30);
    red->AddNodo("J", 0, 0, 0, 0.005);
    red->AddNodo("K", 0, 0, 5, 0.004);
    red->AddNodo("M", 0, 0, 0, 0.003);
    red->AddNodo("N", 0, 0, 0, 0.006);
    red->AddBomba("B", "E1", "J", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1});
    red->AddTubo("T1", "J", "K", 0.15, 500, 1e-4, 0);
    red->AddTubo("T2", "K", "M", 0.1, 400, 1e-4, 0);
    red->AddValvula("VBP", {"V1", "J", "M", 0.15, 50, 1e-4, 0, 0, 0});
    red->GetTubo("V1")->SetValorVariable("CAIDA_PRESION", 5 * kGamma);
    red->AddValvula("VPG", {"V2", "K", "N", 0.1, 10, 1e-4, 0, 0, 0});
    red->UpdateValvulaVPG("V2", 10000, 100, 2);
    red->AddValvula("VRC", {"V3", "M", "N", 0.15, 100, 1e-4, 2, 0, 50});
    red->AddTubo("T3", "N", "E2", 0.15, 300, 1e-4, 0);
    return red;
}

// Bomba de potencia constante de E (10) a J, que da su caudal a K (40).
std::unique_ptr<TRed> RedConPotencia()
{
    auto red = std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E", 0, 0, 0, 10);
    red->AddEmbalse("K", 0, 0, 0, 40);
    red->AddNodo("J", 0, 0, 0, 0.001);
    red->AddBomba("B", "E", "J", 0.3, 10, 1e-4, 0, {50, 0, 45, 0.05, 30, 0.1})->SetPotencia(5000.0);
    red->AddTubo("T", "J", "K", 0.15, 1000, 1e-4, 0);
    return red;
}

// Todo lo que un cálculo deja en la red: cargas, caudales, pérdidas propias de
// las válvulas y carga de las bombas.
std::vector<double> Resultados(const TRed& red)
{
    const TRedCalculo vista = TCalculoRed::Vista(red);
    std::vector<double> r;
    for (const TNodo* n : vista.nodos)
    {
        r.push_back(n->GetLGHEn(0));
    }
    for (const TTubo* arco : vista.arcos)
    {
        const TTubo& t = *arco;
        r.push_back(t.GetCaudalEn(0));
        if (const TValvula* v = t.ComoValvula())
        {
            r.push_back(v->GetPerdidasEn(0));
        }
        if (const TBomba* b = t.ComoBomba())
        {
            r.push_back(b->GetCabeza());
        }
    }
    return r;
}

double MayorDiferencia(const std::vector<double>& a, const std::vector<double>& b)
{
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        d = std::max(d, std::fabs(a[i] - b[i]));
    }
    return d;
}
} // namespace

// El fluido llega al calculador desde el control: cambiar las propiedades del
// agua del proceso no mueve ningún resultado de un control que no las usa
// (ningún tubo, válvula ni bomba las lee durante el cálculo), y las del
// control sí los mueven.
TEST(ArranqueYFluidoTest, ElFluidoLlegaConElPasoYNoDelProceso)
{
    TNotificadorRegistro avisos;
    TNotificadorTemporal instalado{avisos};
    const std::function<std::unique_ptr<TRed>()> redes[] = {RedConDispositivos, RedConPotencia};
    for (const auto& hacer : redes)
    {
        TControlCalculoHidraulico control;
        TCalculoRed calculo(control, TControlDinamico::Instance());
        auto red = hacer();
        // Dos veces: el segundo cálculo parte del sentido de los arcos del primero.
        calculo.CalcularEstatico(*red);
        calculo.CalcularEstatico(*red);
        const std::vector<double> antes = Resultados(*red);

        THidraulica& delProceso = THidraulica::Instance();
        const THidraulica guardada = delProceso;
        delProceso.SetViscosidad(5e-6);
        delProceso.SetGravedad(9.0);
        delProceso.SetDensidadRelativa(1.3);
        calculo.CalcularEstatico(*red);
        const std::vector<double> conOtroProceso = Resultados(*red);
        delProceso = guardada;
        EXPECT_EQ(conOtroProceso, antes);

        THidraulica agua;
        agua.SetViscosidad(5e-6);
        agua.SetGravedad(9.0);
        agua.SetDensidadRelativa(1.3);
        control.SetHidraulica(&agua);
        EXPECT_EQ(control.GetFluido(), (TFluido{5e-6, 9.0, 1.3}));
        calculo.CalcularEstatico(*red);
        EXPECT_GT(MayorDiferencia(Resultados(*red), antes), 1e-3);
        // La ecuación que elige el control pasa a las propiedades dadas.
        control.SetEcuacion("HAZEN-WILLIAMS");
        EXPECT_EQ(&agua.GetEcuacionActual(), &TEcuacionHazen_Williams::Instance());
    }
}

// Arranque en caliente: desde los caudales de un cálculo convergido (con
// emisores, que parten del caudal que esos caudales dejan en su nudo), el
// mismo cálculo converge en una o dos pasadas a las mismas cargas. Unos
// caudales que no son uno por arco se rechazan.
TEST(ArranqueYFluidoTest, ArranqueDesdeCaudalesDados)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    auto red = Rejilla(8, true);
    TCalculoSparseSolver sparse;
    const int enFrio = sparse.Calcular(0, red->vista, dw);
    ASSERT_TRUE(sparse.GetConvergio());
    const std::vector<double> caudales(sparse.GetQ().begin(), sparse.GetQ().end());
    const std::vector<double> cargas(sparse.GetH().begin(), sparse.GetH().end());

    TPasoCalculo paso;
    paso.caudalesIniciales = caudales;
    const int enCaliente = sparse.Calcular(0, red->vista, dw, paso);
    EXPECT_TRUE(sparse.GetConvergio());
    EXPECT_LE(enCaliente, 2);
    EXPECT_LT(enCaliente, enFrio);
    for (std::size_t j = 0; j < cargas.size(); ++j)
    {
        EXPECT_NEAR(sparse.GetH()[j], cargas[j], 1e-6);
    }

    // El arranque es de ese cálculo: el siguiente, sin caudales, vuelve a frío.
    EXPECT_EQ(sparse.Calcular(0, red->vista, dw), enFrio);

    const std::vector<double> pocos(3, 0.01);
    paso.caudalesIniciales = pocos;
    EXPECT_THAT([&] { sparse.Calcular(0, red->vista, dw, paso); },
                ThrowsMessage<TExcepcion>("[TGenericCalculoGradiente.Iterar] Hay 3 caudales de "
                                          "partida para "
                                          + std::to_string(red->vista.arcos.size()) + " arcos"));
}

// Serie de cálculos: el siguiente de la serie parte del anterior. Sin cambios
// en lo que entra, da sus resultados sin una pasada; con un cambio (demanda,
// carga de una fuente, datos de un tubo, fluido) calcula desde los caudales
// anteriores con menos pasadas que en frío y llega a las cargas de un cálculo
// en frío. Un cálculo suelto en medio corta la serie.
TEST(ArranqueYFluidoTest, SerieDeCalculos)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();

    struct TCaso
    {
        const char* nombre;
        std::function<void(TRedPrueba&, TPasoCalculo&)> cambio;
        bool repite;
    };

    const TCaso casos[] = {
        {"nada", [](TRedPrueba&, TPasoCalculo&) {}, true},
        {"demanda", [](TRedPrueba& r, TPasoCalculo&) { r.vista.nodos[5]->SetDemandaEn(0, 1.3); },
         false},
        {"embalse", [](TRedPrueba& r, TPasoCalculo&) { r.vista.fuentes[1]->SetLGH(56.0); }, false},
        {"rugosidad",
         [](TRedPrueba& r, TPasoCalculo&) { r.vista.arcos[7]->SetValores(0.15, 110.0, 1e-3, 0.0); },
         false},
        {"fluido", [](TRedPrueba&, TPasoCalculo& p) { p.fluido.viscosidad *= 1.5; }, false},
        {"suelto en medio", [](TRedPrueba&, TPasoCalculo&) {}, false},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        auto red = Rejilla(8, true);
        TCalculoSparseSolver serie;
        TPasoCalculo paso;
        paso.serie = TSerieCalculo::Empieza;
        const int enFrio = serie.Calcular(0, red->vista, dw, paso);
        ASSERT_TRUE(serie.GetConvergio());
        const std::vector<double> cargas(serie.GetH().begin(), serie.GetH().end());
        const bool suelto = std::string(c.nombre) == "suelto en medio";
        if (suelto)
        {
            serie.Calcular(0, red->vista, dw);
        }
        paso.serie = TSerieCalculo::Sigue;
        c.cambio(*red, paso);
        const int pasadas = serie.Calcular(0, red->vista, dw, paso);
        EXPECT_TRUE(serie.GetConvergio());
        EXPECT_EQ(serie.GetRepetido(), c.repite);
        if (c.repite)
        {
            EXPECT_EQ(pasadas, 0);
            EXPECT_TRUE(std::equal(cargas.begin(), cargas.end(), serie.GetH().begin()));
            for (std::size_t j = 0; j < cargas.size(); ++j)
            {
                EXPECT_EQ(red->vista.nodos[j]->GetLGHEn(0), cargas[j]);
            }
            continue;
        }
        EXPECT_GE(pasadas, 1);
        TCalculoSparseSolver frio;
        TPasoCalculo pasoFrio = paso;
        pasoFrio.serie = TSerieCalculo::Ninguna;
        const int pasadasFrio = frio.Calcular(0, red->vista, dw, pasoFrio);
        if (suelto)
        {
            EXPECT_EQ(pasadas, pasadasFrio);
        }
        else
        {
            EXPECT_LT(pasadas, pasadasFrio);
        }
        EXPECT_LE(pasadasFrio, enFrio + 2);
        for (std::size_t j = 0; j < cargas.size(); ++j)
        {
            EXPECT_NEAR(serie.GetH()[j], frio.GetH()[j], 1e-3) << j;
        }
    }
}

// Pasadas con la factorización anterior: en una serie, el cálculo que sigue a
// otro tras un cambio pequeño de demanda resuelve alguna pasada (la primera,
// al menos) sin factorizar y llega a las cargas de un cálculo en frío; con
// emisores (cuyo término entra en la matriz) siempre factoriza. El calculador
// de Gauss, que no conserva su inversa entre cálculos, llega a lo mismo.
TEST(ArranqueYFluidoTest, PasadasConLaFactorizacionAnterior)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();

    struct TCaso
    {
        const char* nombre;
        bool emisores;
        bool gauss;
    };

    const TCaso casos[] = {
        {"dispersa", false, false}, {"con emisores", true, false}, {"gauss", false, true}};
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        auto red = Rejilla(8, c.emisores);
        std::unique_ptr<TGenericCalculoGradiente> serie;
        if (c.gauss)
        {
            serie = std::make_unique<TCalculoGauss>();
        }
        else
        {
            serie = std::make_unique<TCalculoSparseSolver>();
        }
        TPasoCalculo paso;
        paso.serie = TSerieCalculo::Empieza;
        serie->Calcular(0, red->vista, dw, paso);
        ASSERT_TRUE(serie->GetConvergio());
        red->vista.nodos[5]->SetDemandaEn(0, 1.05);
        paso.serie = TSerieCalculo::Sigue;
        const int pasadas = serie->Calcular(0, red->vista, dw, paso);
        ASSERT_TRUE(serie->GetConvergio());
        if (c.emisores)
        {
            EXPECT_EQ(serie->GetPasadasConFactor(), 0);
        }
        else if (!c.gauss)
        {
            EXPECT_GE(serie->GetPasadasConFactor(), 1);
            EXPECT_LT(serie->GetPasadasConFactor(), pasadas);
        }
        TCalculoSparseSolver frio;
        frio.Calcular(0, red->vista, dw);
        for (std::size_t j = 0; j < red->vista.nodos.size(); ++j)
        {
            EXPECT_NEAR(serie->GetH()[j], frio.GetH()[j], 1e-4) << j;
        }
    }
}

// Serie de cálculos con una bomba de curva y válvulas que leen sus datos de su
// objeto: sin cambios, el siguiente da los resultados del anterior (caudales,
// cargas, pérdidas propias de las válvulas y carga de la bomba) sin una
// pasada; un cambio en la velocidad de la bomba o en el ajuste de una válvula
// se calcula y llega a lo mismo que un cálculo en frío.
TEST(ArranqueYFluidoTest, SerieConDispositivos)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();

    struct TCaso
    {
        const char* nombre;
        std::function<void(TRed&)> cambio;
        bool repite;
    };

    const TCaso casos[] = {
        {"nada", [](TRed&) {}, true},
        {"velocidad de la bomba", [](TRed& r) { r.GetBomba(1)->SetVelocidad(0.9); }, false},
        {"caida de la rompedora",
         [](TRed& r) {
             dynamic_cast<TValvulaReguladoraPresion&>(*r.GetTubo("V1")).SetCaidaPresion(2 * kGamma);
         },
         false},
        {"curva de la de proposito general",
         [](TRed& r) { r.UpdateValvulaVPG("V2", 20000, 100, 2); }, false},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        auto red = RedConDispositivos();
        TCalculoRed::PrepararDispositivos(*red);
        TPreparacionSimulacion(*red).PrepararEstatico();
        const TRedCalculo vista = TCalculoRed::Vista(*red);
        TCalculoSparseSolver serie;
        TPasoCalculo paso;
        paso.serie = TSerieCalculo::Empieza;
        serie.Calcular(0, vista, dw, paso);
        ASSERT_TRUE(serie.GetConvergio());
        const std::vector<double> antes = Resultados(*red);

        c.cambio(*red);
        paso.serie = TSerieCalculo::Sigue;
        const int pasadas = serie.Calcular(0, vista, dw, paso);
        EXPECT_TRUE(serie.GetConvergio());
        EXPECT_EQ(serie.GetRepetido(), c.repite);
        if (c.repite)
        {
            EXPECT_EQ(pasadas, 0);
            EXPECT_EQ(Resultados(*red), antes);
            continue;
        }
        EXPECT_GE(pasadas, 1);
        const std::vector<double> enSerie = Resultados(*red);
        EXPECT_GT(MayorDiferencia(enSerie, antes), 1e-4);
        TCalculoSparseSolver frio;
        frio.Calcular(0, vista, dw);
        EXPECT_LT(MayorDiferencia(Resultados(*red), enSerie), 1e-3);
    }
}

// La incidencia y el análisis del sistema se reutilizan sólo con la misma
// topología: otra vista con los mismos tamaños (los nudos en otro orden) da lo
// mismo que un calculador nuevo.
TEST(ArranqueYFluidoTest, OtraVistaConLosMismosTamanos)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    auto red = Rejilla(4, false);
    TCalculoSparseSolver usado;
    usado.Calcular(0, red->vista, dw);
    TRedCalculo otra = red->vista;
    std::reverse(otra.nodos.begin(), otra.nodos.end());
    usado.Calcular(0, otra, dw);
    EXPECT_EQ(usado.GetDimensionados(), 1);
    const std::vector<double> cargas(usado.GetH().begin(), usado.GetH().end());

    TCalculoSparseSolver nuevo;
    nuevo.Calcular(0, otra, dw);
    for (std::size_t j = 0; j < cargas.size(); ++j)
    {
        EXPECT_NEAR(cargas[j], nuevo.GetH()[j], 1e-9) << otra.nodos[j]->GetID();
    }
}
