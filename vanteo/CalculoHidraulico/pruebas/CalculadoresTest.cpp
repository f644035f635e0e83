#include "CalculoHidraulico/TCalculoDisperso.h"
#include "CalculoHidraulico/TCalculoGauss.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "Comun/Excepciones.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "RedPrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
std::vector<std::unique_ptr<TGenericCalculoGradiente>> Calculadores()
{
    std::vector<std::unique_ptr<TGenericCalculoGradiente>> c;
    c.push_back(std::make_unique<TCalculoSparseSolver>());
    c.push_back(std::make_unique<TCalculoGauss>());
    c.push_back(std::make_unique<TCalculoDisperso>());
    return c;
}

const TGenericEcuacionFriccion& Ecuacion(int k)
{
    if (k == 0)
    {
        return TEcuacionDarcy_Weissbach::Instance();
    }
    if (k == 1)
    {
        return TEcuacionSJ::Instance();
    }
    return TEcuacionHazen_Williams::Instance();
}
} // namespace

// Embalse de 100 m, T1 (800 m, Ø 0,25 m) hasta N1 (demanda 0,02 m³/s) y T2
// (500 m, Ø 0,15 m) hasta N2 (demanda 0,01 m³/s). En una red ramificada los
// caudales salen de la continuidad: Q1 = 0,03 y Q2 = 0,01 m³/s. Con
// Hazen–Williams (C = 130), h = 10,672·L·Q^1,851/(C^1,851·D^4,87):
//   h1 = 10,672·800·0,03^1,851/(130^1,851·0,25^4,87) = 1,353974 m,
//   h2 = 10,672·500·0,01^1,851/(130^1,851·0,15^4,87) = 1,332730 m,
// luego H(N1) = 100 − 1,353974 = 98,646026 m y H(N2) = 98,646026 − 1,332730 =
// 97,313296 m. (El exponente 1,852 del solucionador no cambia la solución: r se
// recalcula en cada pasada con el caudal del arco.)
TEST(CalculadoresTest, RedRamificadaContraElCalculoAMano)
{
    for (auto& calculador : Calculadores())
    {
        SCOPED_TRACE(calculador->GetID());
        TRedPrueba red;
        red.Embalse("R", 100.0);
        TNodo& n1 = red.Nodo("N1", 0.02);
        TNodo& n2 = red.Nodo("N2", 0.01);
        TTubo& t1 = red.Tubo("T1", "R", "N1", 0.25, 800.0);
        TTubo& t2 = red.Tubo("T2", "N1", "N2", 0.15, 500.0);
        const int iteraciones =
            calculador->Calcular(0, red.vista, TEcuacionHazen_Williams::Instance());
        EXPECT_GE(iteraciones, 1);
        EXPECT_LT(iteraciones, 10);
        EXPECT_TRUE(calculador->GetConvergio());
        EXPECT_NEAR(t1.GetCaudalEn(0), 0.03, 1e-12);
        EXPECT_NEAR(t2.GetCaudalEn(0), 0.01, 1e-12);
        EXPECT_NEAR(n1.GetLGHEn(0), 98.646026, 1e-5);
        EXPECT_NEAR(n2.GetLGHEn(0), 97.313296, 1e-5);
        EXPECT_TRUE(t1.GetSentido());
    }
}

// Los tres calculadores dan las mismas alturas y caudales en una red mallada,
// con y sin emisores, con cada ecuación de fricción.
TEST(CalculadoresTest, LosTresCalculadoresCoinciden)
{
    for (const bool emisores : {false, true})
    {
        for (int ecuacion = 0; ecuacion < 3; ++ecuacion)
        {
            SCOPED_TRACE(std::string(Ecuacion(ecuacion).GetID())
                         + (emisores ? " con emisores" : " sin emisores"));
            std::vector<std::vector<double>> alturas;
            std::vector<std::vector<double>> caudales;
            for (auto& calculador : Calculadores())
            {
                auto red = Rejilla(5, emisores);
                const int it = calculador->Calcular(0, red->vista, Ecuacion(ecuacion));
                EXPECT_TRUE(calculador->GetConvergio()) << calculador->GetID();
                EXPECT_LT(it, 30) << calculador->GetID();
                std::vector<double> h;
                for (const TNodo* n : red->vista.nodos)
                {
                    h.push_back(n->GetLGHEn(0));
                }
                std::vector<double> q;
                for (const TTubo* t : red->vista.arcos)
                {
                    q.push_back(t->GetCaudalEn(0));
                }
                alturas.push_back(h);
                caudales.push_back(q);
            }
            for (std::size_t c = 1; c < alturas.size(); ++c)
            {
                for (std::size_t j = 0; j < alturas[0].size(); ++j)
                {
                    EXPECT_NEAR(alturas[c][j], alturas[0][j], 1e-7)
                        << "calculador " << c << " nudo " << j;
                }
                for (std::size_t i = 0; i < caudales[0].size(); ++i)
                {
                    EXPECT_NEAR(caudales[c][i], caudales[0][i], 1e-9)
                        << "calculador " << c << " arco " << i;
                }
            }
        }
    }
}

// Los calculadores densos rechazan una red demasiado grande antes de reservar
// su matriz; el disperso la resuelve.
TEST(CalculadoresTest, RedesGrandesSoloConElCalculadorDisperso)
{
    TRedPrueba red;
    red.Embalse("R", 50.0);
    std::string anterior = "R";
    for (int j = 0; j < 3001; ++j)
    {
        const std::string id = "N" + std::to_string(j);
        red.Nodo(id, 1e-5);
        red.Tubo("T" + std::to_string(j), anterior, id, 0.3, 10.0);
        anterior = id;
    }
    TCalculoGauss gauss;
    TCalculoDisperso disperso;
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    EXPECT_THAT(
        [&] { gauss.Calcular(0, red.vista, dw); },
        ThrowsMessage<TExcepcion>(AllOf(
            StartsWith("[GAUSS] La red tiene 3001 nudos; este calculador admite como máximo 3000"),
            HasSubstr("SPARSE_SOLVER"))));
    EXPECT_THAT([&] { disperso.Calcular(0, red.vista, dw); },
                ThrowsMessage<TExcepcion>(HasSubstr("[CALCULO_DISPERSO] La red tiene 3001 nudos")));
    TCalculoSparseSolver sparse;
    EXPECT_GE(sparse.Calcular(0, red.vista, dw), 1);
    EXPECT_TRUE(sparse.GetConvergio());
}

// Fallos: red sin nudos, nudos sin camino a una fuente, coeficiente no finito
// (tubo de longitud 0 sin pérdidas menores) y exponente de emisor nulo.
TEST(CalculadoresTest, FallosConSusMensajes)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    {
        TRedPrueba vacia;
        vacia.Embalse("R", 10.0);

        struct Caso
        {
            std::unique_ptr<TGenericCalculoGradiente> calculador;
            const char* mensaje;
        };

        std::vector<Caso> casos;
        casos.push_back({std::make_unique<TCalculoSparseSolver>(),
                         "[TSparseSolver.InitHydraulicSystem] :El sistema es vacio"});
        casos.push_back({std::make_unique<TCalculoGauss>(), "La Matriz No Es Invertible"});
        casos.push_back({std::make_unique<TCalculoDisperso>(), "El sistema es vacio"});
        for (auto& caso : casos)
        {
            SCOPED_TRACE(caso.calculador->GetID());
            EXPECT_THAT([&] { caso.calculador->Calcular(0, vacia.vista, dw); },
                        ThrowsMessage<std::exception>(HasSubstr(caso.mensaje)));
        }
    }
    {
        TRedPrueba isla;
        isla.Embalse("R", 10.0);
        isla.Nodo("N1", 0.001);
        isla.Nodo("N2", 0.0);
        isla.Nodo("N3", 0.001);
        isla.Tubo("T1", "R", "N1", 0.2, 100.0);
        isla.Tubo("T2", "N2", "N3", 0.2, 100.0);
        TCalculoSparseSolver sparse;
        EXPECT_THAT(
            [&] { sparse.Calcular(0, isla.vista, dw); },
            ThrowsMessage<std::exception>(StartsWith(
                "[TCalculoH.CalcularNextH_SparseSolver]\n[TSSMatrix.NumericalFactorization] "
                ":La matriz no es positivamente definida")));
    }
    {
        TRedPrueba corto;
        corto.Embalse("R", 10.0);
        corto.Nodo("N1", 0.001);
        corto.Tubo("T1", "R", "N1", 0.2, 0.0);
        TCalculoSparseSolver sparse;
        EXPECT_THAT(
            [&] { sparse.Calcular(0, corto.vista, dw); },
            ThrowsMessage<std::exception>(HasSubstr("El coeficiente del arco T1 no es finito")));
    }
    {
        TRedPrueba emisor;
        emisor.Embalse("R", 10.0);
        TNodo& n1 = emisor.Nodo("N1", 0.001);
        n1.SetCoeficienteEmisor(0.01);
        n1.SetExponenteEmisor(0.0);
        emisor.Tubo("T1", "R", "N1", 0.2, 100.0);
        TCalculoGauss gauss;
        EXPECT_THAT([&] { gauss.Calcular(0, emisor.vista, dw); },
                    ThrowsMessage<std::exception>(
                        HasSubstr("El exponente del emisor del nudo N1 debe ser mayor que 0")));
    }
}

// Cambiar un diámetro reutiliza el trabajo y la estructura del sistema; añadir
// un nudo la rehace. Sin demanda base positiva la prueba de convergencia se
// mide con las demandas absolutas del paso (antes nunca se cumplía: 100 pasadas
// y un resultado cualquiera, el de la última).
TEST(CalculadoresTest, ReutilizacionYTopeDePasadas)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    auto red = Rejilla(4, false);
    TCalculoSparseSolver sparse;
    const int primera = sparse.Calcular(0, red->vista, dw);
    EXPECT_TRUE(sparse.GetConvergio());
    red->vista.arcos[3]->SetDiametro(0.3);
    const int segunda = sparse.Calcular(0, red->vista, dw);
    EXPECT_GE(primera, 2);
    EXPECT_GE(segunda, 2);
    EXPECT_EQ(sparse.GetDimensionados(), 1);
    EXPECT_EQ(sparse.GetSolver().GetAnalisis(), 1);
    EXPECT_EQ(sparse.GetContador(), 2);
    red->Nodo("NX", 0.001);
    red->Tubo("TX", "N0_0", "NX", 0.1, 50.0);
    sparse.Calcular(0, red->vista, dw);
    EXPECT_EQ(sparse.GetDimensionados(), 2);
    EXPECT_EQ(sparse.GetSolver().GetAnalisis(), 2);

    std::vector<double> cargas;
    for (const TNodo* n : red->vista.nodos)
    {
        cargas.push_back(n->GetLGHEn(0));
    }
    // Base 0 con la misma demanda del paso, y base negativa (un nudo que aporta
    // más de lo que piden los demás): las mismas cargas, ahora con convergencia.
    for (const double base : {0.0, -1.0})
    {
        SCOPED_TRACE(base);
        red->vista.nodos.front()->SetDemandaBase(base);
        for (TNodo* n : red->vista.nodos)
        {
            if (n != red->vista.nodos.front())
            {
                n->SetDemandaBase(0.0);
            }
        }
        const int pasadas = sparse.Calcular(0, red->vista, dw);
        EXPECT_LT(pasadas, TGenericCalculoGradiente::kMaxIteraciones);
        EXPECT_TRUE(sparse.GetConvergio());
        EXPECT_FALSE(sparse.DebeAvisarNoConvergencia());
        for (std::size_t i = 0; i < cargas.size(); ++i)
        {
            EXPECT_NEAR(red->vista.nodos[i]->GetLGHEn(0), cargas[i], 1e-3);
        }
    }
}

// Con tubos en régimen laminar la pérdida de Darcy–Weisbach es lineal en el
// caudal, h = 128·ν·L·Q/(g·π·D⁴): el paso de Newton con la derivada de la
// pérdida llega en pocas pasadas (con 2·h/Q, la de un factor constante, cada
// pasada sólo corregía la mitad del error: 19 pasadas en lugar de 7). Las
// cargas son las de esa ley: los caudales que dan cumplen las demandas.
TEST(CalculadoresTest, DarcyLaminarConvergeEnPocasPasadas)
{
    const auto& dw = TEcuacionDarcy_Weissbach::Instance();
    TRedPrueba red;
    red.Embalse("R", 10.0);
    const double demanda = 1e-5; // m³/s: Re ≈ 100 en un tubo de 0.1 m
    for (const char* id : {"A", "B", "C", "D"})
    {
        red.Nodo(id, demanda);
    }

    struct TTramo
    {
        const char* ini;
        const char* fin;
        double longitud;
    };

    const TTramo tramos[] = {{"R", "A", 100.0}, {"A", "B", 150.0}, {"B", "C", 200.0},
                             {"C", "D", 120.0}, {"D", "A", 300.0}, {"A", "C", 250.0}};
    for (std::size_t k = 0; k < std::size(tramos); ++k)
    {
        red.Tubo("T" + std::to_string(k), tramos[k].ini, tramos[k].fin, 0.1, tramos[k].longitud);
    }
    TCalculoSparseSolver sparse;
    const TPasoCalculo paso;
    const int pasadas = sparse.Calcular(0, red.vista, dw, paso);
    EXPECT_TRUE(sparse.GetConvergio());
    EXPECT_LE(pasadas, 8);
    auto carga = [&red](const std::string& id)
    {
        if (id == "R")
        {
            return 10.0;
        }
        for (const TNodo* n : red.vista.nodos)
        {
            if (n->GetID() == id)
            {
                return n->GetLGHEn(0);
            }
        }
        return std::nan("");
    };
    const TFluido& agua = paso.fluido;
    std::map<std::string, double> entra; // caudal que las cargas llevan a cada nudo
    for (const TTramo& t : tramos)
    {
        const double resistencia = 128.0 * agua.viscosidad * t.longitud
                                   / (agua.gravedad * std::numbers::pi * std::pow(0.1, 4));
        const double q = (carga(t.ini) - carga(t.fin)) / resistencia;
        entra[t.fin] += q;
        entra[t.ini] -= q;
    }
    for (const char* id : {"A", "B", "C", "D"})
    {
        SCOPED_TRACE(id);
        EXPECT_NEAR(entra[id], demanda, 1e-6 * demanda);
    }
}
