// Operadores genéticos con una fuente uniforme de guion: herencia, mutación,
// recombinación, probabilidades escaladas y el generador del proceso.
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Diseno/TDiameterAproximer.h"
#include "Diseno/pruebas/RedesDiseno.h"
#include "DisenoGenetico/TCalificador.h"
#include "DisenoGenetico/TGeneracion.h"
#include "DisenoGenetico/TIndividuo.h"
#include "DisenoGenetico/TUnif01Persist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

using ::testing::Each;

namespace
{
// Da los valores de su guion en orden; agotado, falla la prueba.
class TFuenteGuion : public TFuenteUniforme
{
public:
    explicit TFuenteGuion(std::deque<double> v)
        : valores(std::move(v))
    {
    }

    double Uniforme() override
    {
        if (valores.empty())
        {
            ADD_FAILURE() << "guion agotado";
            return 0.5;
        }
        const double x = valores.front();
        valores.pop_front();
        return x;
    }

    std::deque<double> valores;
};

TIndividuo Uniforme(int n, double d, int generacion = 1)
{
    return TIndividuo(generacion, std::vector<TAlelo>(static_cast<std::size_t>(n), TAlelo{d}));
}

std::vector<double> Genes(const TIndividuo& ind)
{
    std::vector<double> v;
    for (const TAlelo& a : ind.GetAlelos())
    {
        v.push_back(a.diametro);
    }
    return v;
}
} // namespace

TEST(OperadoresGeneticos, HerenciaMutacionYRecombinacion)
{
    // Árbol de tres tubos a 0.3048 m: sus vecinos son 0.254 y 0.3556.
    auto red = RedArbol(60, 0.3048);
    TDiameterAproximer aproximer;
    aproximer.SetRed(*red);
    const TIndividuo p1 = Uniforme(3, 0.1016, 4);
    const TIndividuo p2 = Uniforme(3, 0.508, 7);
    const THerencia herencia;

    struct TCaso
    {
        const char* nombre;
        double u;                 // para la recombinación
        std::deque<double> genes; // una u por gen del hijo
        double pmut;
        std::vector<double> esperado; // 0: un vecino de 0.3048
    };

    const std::vector<TCaso> casos{
        {"u igual a la probabilidad hereda", 0.5, {0.05, 0.05, 0.05}, 0.05, {0.1016, 0.508, 0.508}},
        {"Trunc(n·u) = 0 hereda todo de padre2", 0.3, {0.9, 0.9, 0.9}, 0.05, {0.508, 0.508, 0.508}},
        {"k = n − 1: el último de padre2", 0.99, {0.9, 0.9, 0.9}, 0.05, {0.1016, 0.1016, 0.508}},
        {"u menor que la probabilidad muta", 0.99, {0.9, 0.049, 0.9}, 0.05, {0.1016, 0, 0.508}},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        TFuenteGuion u({c.u});
        std::vector<bool> mascara;
        herencia.RecombinacionSimple(p1, p2, mascara, u);
        TFuenteGuion ug(c.genes);
        auto hijo = TIndividuo::CrearHijo(p1, mascara, c.pmut, p2, ug, aproximer);
        EXPECT_EQ(hijo->GetGeneracion(), 5);
        for (int j = 0; j < 3; ++j)
        {
            const double e = c.esperado[static_cast<std::size_t>(j)];
            if (e == 0)
            {
                EXPECT_TRUE(hijo->GetGen(j) == 0.254 || hijo->GetGen(j) == 0.3556)
                    << hijo->GetGen(j);
            }
            else
            {
                EXPECT_EQ(hijo->GetGen(j), e) << "gen " << j;
            }
        }
    }
    // Los diámetros vecinos miran la red, no a los padres.
    EXPECT_THAT(Diametros(*red), Each(0.3048));
}

TEST(OperadoresGeneticos, PoblacionMutadaConservaElPrimerGen)
{
    auto red = RedArbol(60, 0.3048);
    red->GetTubo("T1")->SetDiametro(0.4064);
    TDiameterAproximer aproximer;
    aproximer.SetRed(*red);
    const TIndividuo base(0, {{0.4064}, {0.3048}, {0.3048}});
    // u = 0 siempre: todo gen que puede mutar muta.
    TFuenteGuion u(std::deque<double>(200, 0.0));
    auto g = TGeneracion::CrearMutada(10, base, 3, u, aproximer);
    ASSERT_EQ(g->Count(), 10);
    EXPECT_EQ(Genes(g->GetIndividuo(0)), Genes(base));
    EXPECT_EQ(g->GetIndividuo(0).GetGeneracion(), 0);
    for (int i = 1; i < 10; ++i)
    {
        EXPECT_EQ(g->GetIndividuo(i).GetGen(0), 0.4064);
        EXPECT_NE(g->GetIndividuo(i).GetGen(1), 0.3048);
        EXPECT_EQ(g->GetIndividuo(i).GetGeneracion(), 1);
    }
    EXPECT_EQ(u.valores.size(), 200u - 9u * 2u);
}

TEST(OperadoresGeneticos, ProbabilidadesSinEscalarYEscaladas)
{
    // 50 individuos de costos distintos, sin déficit.
    const auto generacion = [](bool iguales)
    {
        auto g = std::make_unique<TGeneracion>();
        for (int i = 0; i < 50; ++i)
        {
            TIndividuo ind = Uniforme(1, 0.1);
            ind.SetCosto(iguales ? 1000.0 : 1000.0 + 37.0 * i);
            g->AgregarIndividuo(ind);
        }
        return g;
    };
    {
        auto g = generacion(false);
        TCalificador(0.0, 100.0).AsignarAptitudes(*g);
        double suma = 0.0;
        for (int i = 0; i < 50; ++i)
        {
            suma += g->GetIndividuo(i).GetProbabilidad();
        }
        EXPECT_NEAR(suma, 1.0, 1e-12);
        EXPECT_EQ(g->GetRanking().front(), 0); // el más barato
        EXPECT_EQ(g->GetRanking().back(), 49);
        EXPECT_TRUE(g->GetProcesada());
    }
    {
        auto g = generacion(false);
        TCalificador(6.0, 0.0, 100.0).AsignarAptitudes(*g);
        double suma = 0.0;
        for (int i = 0; i < 50; ++i)
        {
            suma += g->GetIndividuo(i).GetProbabilidad();
        }
        EXPECT_NEAR(g->GetIndividuoRankeado(1).GetProbabilidad(), 0.12, 1e-12);
        EXPECT_NEAR(suma / 50, 0.02, 1e-14);
    }
    {
        auto g = generacion(true);
        TCalificador(6.0, 0.0, 100.0).AsignarAptitudes(*g);
        for (int i = 0; i < 50; ++i)
        {
            EXPECT_NEAR(g->GetIndividuo(i).GetProbabilidad(), 0.02, 1e-15);
        }
    }
}

TEST(OperadoresGeneticos, AptitudNoFinitaYGeneracionSinProcesar)
{
    auto g = std::make_unique<TGeneracion>();
    for (int i = 0; i < 3; ++i)
    {
        g->AgregarIndividuo(Uniforme(1, 0.1)); // costo 0, sin déficit: aptitud 0
    }
    try
    {
        TCalificador(0.0, 100.0).AsignarAptitudes(*g);
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_THAT(e.what(), ::testing::StartsWith("[TCalificador.CalificarGeneracion]:\nLa "
                                                    "aptitud del individuo 1"));
    }
    TDiameterAproximer aproximer;
    TFuenteGuion u({});
    EXPECT_THROW(
        {
            try
            {
                TGeneracion::Reproducir(*g, THerencia{}, 0.05, u, aproximer);
            }
            catch (const TExcepcion& e)
            {
                EXPECT_STREQ(e.what(), "TGeneracion.Reproducir: Generacion pasada por parámetro "
                                       "no ha sido todavía procesada;");
                throw;
            }
        },
        TExcepcion);
}

TEST(OperadoresGeneticos, RuletaConCuposYSorteoSinElegido)
{
    TGeneracion g;
    for (double p : {0.4, 0.4})
    {
        TIndividuo ind = Uniforme(1, 0.1);
        ind.SetProbabilidad(p);
        g.AgregarIndividuo(ind);
    }
    g.AsignarProbabilidades();
    TNotificadorRegistro registro;
    TNotificadorTemporal instalado(registro);
    std::vector<double> cupos{1.0, 1.0};
    // 0.2 → 0; 0.3 → 0 sin cupo; 0.9 pasa la suma (0.8): otro sorteo; 0.7 → 1.
    TFuenteGuion u({0.2, 0.3, 0.9, 0.7});
    EXPECT_EQ(g.EscogerParaReproduccion(cupos, u), 0);
    EXPECT_EQ(g.EscogerParaReproduccion(cupos, u), 1);
    EXPECT_TRUE(u.valores.empty());
    ASSERT_EQ(registro.Mensajes().size(), 1u);
    EXPECT_EQ(registro.Mensajes()[0].texto, "Aleatorio: 0.9, AuxSuma: 0.8");
    // Sin cupos la ruleta tiene un tope y falla con un mensaje.
    TFuenteGuion siempre(std::deque<double>(5000, 0.1));
    EXPECT_THROW(g.EscogerParaReproduccion(cupos, siempre), TExcepcion);
}

TEST(OperadoresGeneticos, ElGeneradorDelProcesoSigueUnaSecuenciaEntreInstancias)
{
    TUnif01Persist::Reiniciar();
    TUniforme01 solo;
    std::vector<double> esperado;
    for (int i = 0; i < 6; ++i)
    {
        esperado.push_back(solo.Uniforme());
    }
    std::vector<double> v;
    for (int k = 0; k < 2; ++k)
    {
        TUnif01Persist u;
        for (int i = 0; i < 3; ++i)
        {
            v.push_back(u.Uniforme());
        }
    }
    EXPECT_EQ(v, esperado);
    for (double x : v)
    {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // Con semilla, una secuencia entera de m = 2^21 que se repite.
    TUnif01Persist::SetSemilla(12345);
    const double a = TUnif01Persist().Uniforme();
    TUnif01Persist::SetSemilla(12345);
    EXPECT_EQ(TUnif01Persist().Uniforme(), a);
    EXPECT_EQ(a, std::fmod(1025.0 * 12345.0 + 1.0, 2097152.0) / 2097152.0);
    TUnif01Persist::Reiniciar();
}
