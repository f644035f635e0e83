// Los calculadores del programa resuelven el mismo problema: sobre cada red
// pública en el instante 0, y sobre las redes de muestra a lo largo de un día,
// "GAUSS" (donde su tamaño lo permite) y "EPANET" (la biblioteca propia, a través
// del archivo reducido que escribe el programa) dan las cargas y los caudales de
// "SPARSE_SOLVER". Un calculador que no puede con una red lo dice con un error.
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TCalculoGauss.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "DisenoGenetico/TGeneracion.h"
#include "DisenoGenetico/TIndividuo.h"
#include "DisenoGenetico/TVO_ParamDisenoGenetico.h"
#include "Logica/TControlRed.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "ProtoEpanet/pruebas/ControlConEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace
{
struct Entorno
{
    Entorno() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }
};

const Entorno entorno;

// Tolerancias: cargas en m; caudales relativos al mayor caudal de la red. Los
// tres calculadores comparten el modelo y la prueba de convergencia; la
// biblioteca devuelve los valores en precisión simple (unos 3e-5 m en una carga
// de 300 m).
constexpr double kToleranciaCarga = 1e-3;
constexpr double kToleranciaCaudal = 1e-3;

// Mayor red que se resuelve también con "GAUSS" aquí: su inversa densa cuesta
// NN³ por pasada (con los sanitizadores, L-TOWN, 782 nudos, unos 6 s; ky4, 959
// nudos, 27 s). Deja fuera ky10, KL y ky4 (y las mayores, que "GAUSS" rechaza).
constexpr int kMaximoNudosGauss = 900;

TRed& Red()
{
    return TControlRed::GetInstance().GetRedActual();
}

// Deja el calculador y el agua como estaban al salir.
struct TSeleccion
{
    explicit TSeleccion(const std::string& calculador)
        : previo(ControlConEpanet().GetCalculadoraActual())
    {
        ControlConEpanet().SetCalculator(calculador);
    }

    ~TSeleccion() { ControlConEpanet().SetCalculator(previo); }

    std::string previo;
};

struct TAguaDePartida
{
    THidraulica& h = THidraulica::Instance();
    double temperatura = h.GetTemperatura();
    std::string ecuacion = ControlConEpanet().GetEcuacion().GetID();

    ~TAguaDePartida()
    {
        h.SetTemperatura(temperatura);
        h.SetDensidadRelativa(1.0);
        ControlConEpanet().SetEcuacion(ecuacion);
    }
};

// Cargas de las uniones y caudales de los arcos, paso por paso.
struct TSolucion
{
    std::vector<std::vector<double>> cargas;   // [paso][unión]
    std::vector<std::vector<double>> caudales; // [paso][arco]
};

TSolucion Leer(int pasos)
{
    TSolucion s;
    const TRed& red = Red();
    for (int k = 0; k < pasos; ++k)
    {
        auto& h = s.cargas.emplace_back();
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            h.push_back(red.GetNodo(i)->GetLGHEn(k));
        }
        for (const std::string& id : red.GetIDsTanques())
        {
            h.push_back(red.GetTanque(id)->GetLGHEn(k));
        }
        auto& q = s.caudales.emplace_back();
        for (int i = 1; i <= red.GetCountTubos(); ++i)
        {
            q.push_back(red.GetTubo(i)->GetCaudalEn(k));
        }
    }
    return s;
}

// Diferencias mayores entre dos soluciones, con el elemento de cada una.
struct TDiferencia
{
    double carga = 0.0;
    std::string nudo;
    double caudal = 0.0; // relativa al mayor caudal
    std::string arco;
};

std::string IdUnion(std::size_t j)
{
    const TRed& red = Red();
    const auto n = static_cast<std::size_t>(red.GetCountNodos());
    return j < n ? red.GetNodo(static_cast<int>(j) + 1)->GetID() : red.GetIDsTanques()[j - n];
}

TDiferencia Comparar(const TSolucion& a, const TSolucion& b)
{
    TDiferencia d;
    double mayorCaudal = 0.0;
    for (const auto& paso : a.caudales)
    {
        for (const double q : paso)
        {
            mayorCaudal = std::max(mayorCaudal, std::fabs(q));
        }
    }
    for (std::size_t k = 0; k < a.cargas.size(); ++k)
    {
        for (std::size_t j = 0; j < a.cargas[k].size(); ++j)
        {
            const double x = b.cargas[k][j];
            const double dif = std::isfinite(x) ? std::fabs(a.cargas[k][j] - x) : HUGE_VAL;
            if (dif > d.carga)
            {
                d.carga = dif;
                d.nudo = IdUnion(j) + " paso " + std::to_string(k);
            }
        }
        for (std::size_t i = 0; i < a.caudales[k].size(); ++i)
        {
            const double x = b.caudales[k][i];
            const double dif = std::isfinite(x)
                                   ? std::fabs(a.caudales[k][i] - x) / std::max(mayorCaudal, 1e-12)
                                   : HUGE_VAL;
            if (dif > d.caudal)
            {
                d.caudal = dif;
                d.arco =
                    Red().GetTubo(static_cast<int>(i) + 1)->GetID() + " paso " + std::to_string(k);
            }
        }
    }
    return d;
}

// Cálculo permanente con el calculador dado; un fallo queda como fallo de la
// prueba con su mensaje (nunca como una solución de ceros).
bool Permanente(const std::string& calculador, TSolucion& solucion)
{
    const TSeleccion seleccion(calculador);
    try
    {
        const int pasadas = TControladora::GetInstance().CalcularEstatico();
        std::cerr << "  " << calculador << ": " << pasadas << " pasadas\n";
        EXPECT_TRUE(TControladora::GetInstance().GetConvergio()) << calculador << " no convergió";
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << calculador << " falló: " << MensajeDe(e);
        return false;
    }
    solucion = Leer(1);
    return true;
}

void EsperarIguales(const std::string& calculador, const TSolucion& base, const TSolucion& otra)
{
    const TDiferencia d = Comparar(base, otra);
    std::cerr << "  " << calculador << ": carga " << d.carga << " m (" << d.nudo << "), caudal "
              << d.caudal << " del mayor (" << d.arco << ")\n";
    EXPECT_LT(d.carga, kToleranciaCarga) << calculador << " en " << d.nudo;
    EXPECT_LT(d.caudal, kToleranciaCaudal) << calculador << " en " << d.arco;
}
} // namespace

class CalculadoresIguales : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { SALTAR_SIN_REDES_PUBLICAS(); }
};

TEST_P(CalculadoresIguales, MismasCargasYCaudalesEnElInstanteCero)
{
    const TAguaDePartida agua;
    // Como un usuario nuevo: la importación fija la ecuación y el fluido del archivo.
    TControladora::GetInstance().ImportarINP(CarpetaRedesPublicas() + "/" + GetParam() + ".inp");
    TSolucion base;
    ASSERT_TRUE(Permanente("SPARSE_SOLVER", base));
    std::cerr << GetParam() << " (" << ControlConEpanet().GetEcuacion().GetID() << ", "
              << Red().GetCountNodos() << " nudos, " << Red().GetCountBombas() << " bombas)\n";
    std::vector<std::string> calculadores{"EPANET"};
    if (Red().GetCountNodos() <= kMaximoNudosGauss)
    {
        calculadores.emplace_back("GAUSS");
    }
    for (const std::string& calculador : calculadores)
    {
        SCOPED_TRACE(calculador);
        TSolucion otra;
        if (Permanente(calculador, otra))
        {
            EsperarIguales(calculador, base, otra);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Redes,
                         CalculadoresIguales,
                         ::testing::Values("Net1",
                                           "Anytown",
                                           "NYTunnels",
                                           "Hanoi",
                                           "Net2",
                                           "Pescara",
                                           "Net3",
                                           "BWSN1",
                                           "Modena",
                                           "d-town",
                                           "Balerma",
                                           "L-TOWN",
                                           "Richmond",
                                           "ky10",
                                           "KL",
                                           "ky4",
                                           "ky9",
                                           "Micropolis",
                                           "EXNET",
                                           "ky12",
                                           "Net6",
                                           "PacificCity",
                                           "BWSN2"),
                         [](const auto& caso)
                         {
                             std::string nombre = caso.param;
                             std::replace(nombre.begin(), nombre.end(), '-', '_');
                             return nombre;
                         });

// La bomba de Net1 lleva el mismo caudal con cada calculador (con la biblioteca
// sin los coeficientes de su curva se cerraba y la red bebía sólo del tanque).
TEST(CalculadoresIguales, LaBombaDeNet1LlevaElMismoCaudalConCadaCalculador)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const TAguaDePartida agua;
    TControladora::GetInstance().ImportarINP(CarpetaRedesPublicas() + "/Net1.inp");
    std::vector<double> caudales;
    for (const char* calculador : {"SPARSE_SOLVER", "GAUSS", "EPANET"})
    {
        SCOPED_TRACE(calculador);
        TSolucion s;
        ASSERT_TRUE(Permanente(calculador, s));
        caudales.push_back(Red().GetTubo("9")->GetCaudal());
    }
    EXPECT_GT(caudales[0], 0.1); // unos 118 L/s
    EXPECT_NEAR(caudales[1], caudales[0], 1e-6);
    EXPECT_NEAR(caudales[2], caudales[0], 1e-6);
}

// Cada paso de un período extendido parte del anterior y da las cargas y los
// caudales de la corrida con cada paso en frío. En Richmond (controles por
// nivel de tanque, siete bombas) una bomba que su modelo de estados había
// cerrado se abre cuando baja su tanque: partir del estado cerrado la dejaba
// casi sin caudal y movía las cargas de la hora siguiente 9 cm.
TEST(CalculadoresIguales, PasosEnCalienteComoEnFrioEnRichmond)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const TAguaDePartida agua;
    const TSeleccion disperso("SPARSE_SOLVER");
    TControladora& c = TControladora::GetInstance();
    TSolucion soluciones[2];
    for (const bool enCaliente : {false, true})
    {
        ControlConEpanet().SetArranqueEnCaliente(enCaliente);
        c.ImportarINP(CarpetaRedesPublicas() + "/Richmond.inp");
        c.SetDuracion("00:00");
        c.SetDelta("01:00");
        c.SetDuracion("03:00");
        c.CalcularDinamico();
        soluciones[enCaliente ? 1 : 0] = Leer(4);
    }
    ControlConEpanet().SetArranqueEnCaliente(true);
    const TDiferencia d = Comparar(soluciones[0], soluciones[1]);
    EXPECT_LT(d.carga, 1e-3) << d.nudo;
    EXPECT_LT(d.caudal, 1e-4) << d.arco;
}

// Con controles y reglas la corrida por eventos lleva el reloj, los estados y
// los tanques, y el calculador sólo resuelve cada paso: "EPANET" da la misma
// corrida que el calculador por omisión. Una bomba llena un tanque hasta que
// una regla la para (y otra la arranca cuando baja), un tubo se cierra de 3 a
// 5 h y otro con el nivel del tanque; el patrón es escalonado.
TEST(CalculadoresIguales, EpanetCorreControlesYReglasComoElPorOmision)
{
    const TAguaDePartida agua;
    TControladora& c = TControladora::GetInstance();
    TSolucion soluciones[2];
    const char* const calculadores[] = {"SPARSE_SOLVER", "EPANET"};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(calculadores[k]);
        c.ImportarINP(std::string(DATOS_PRUEBA) + "/controles_y_regla.inp");
        ASSERT_EQ(Red().GetControles().Reglas().size(), 2u);
        const TSeleccion seleccion(calculadores[k]);
        c.SetDuracion("00:00");
        c.SetDelta("01:00");
        c.SetDuracion("24:00");
        ASSERT_NO_THROW(c.CalcularDinamico());
        soluciones[k] = Leer(25);
        // Los controles y las reglas actuaron: TB cerrado de 3 a 5 h, la bomba
        // parada y arrancada de nuevo, TC cerrado por el nivel.
        const TRed& red = Red();
        auto caudal = [&red](const char* id, int h)
        {
            return red.GetTubo(id)->GetCaudalEn(h);
        };
        EXPECT_GT(caudal("TB", 2), 0.0);
        EXPECT_EQ(caudal("TB", 3), 0.0);
        EXPECT_EQ(caudal("TB", 4), 0.0);
        EXPECT_GT(caudal("TB", 5), 0.0);
        std::vector<int> paradas;
        std::vector<int> tcCerrado;
        for (int h = 0; h <= 24; ++h)
        {
            if (caudal("BP", h) == 0.0)
            {
                paradas.push_back(h);
            }
            if (caudal("TC", h) == 0.0)
            {
                tcCerrado.push_back(h);
            }
        }
        ASSERT_FALSE(paradas.empty());
        bool arrancaDeNuevo = false;
        for (int h = paradas.front(); h <= 24; ++h)
        {
            arrancaDeNuevo = arrancaDeNuevo || caudal("BP", h) > 0.0;
        }
        EXPECT_TRUE(arrancaDeNuevo) << "la regla R2 no la volvió a arrancar";
        EXPECT_FALSE(tcCerrado.empty());
        EXPECT_GT(caudal("TC", 0), 0.0);
        for (int h = 0; h <= 24; ++h)
        {
            const double nivel = red.GetTanque("K")->GetLGHEn(h) - 20.0;
            EXPECT_GE(nivel, 1.0 - 1e-6) << h;
            EXPECT_LE(nivel, 12.0 + 1e-6) << h;
        }
    }
    EsperarIguales("EPANET", soluciones[0], soluciones[1]);
}

// ky10 con "GAUSS" acababa en otro estado: la bomba de potencia ~@Pump-11 y la
// reductora ~@RV-4 que es su única salida quedaban abiertas (14.8 L/s), cuando
// "SPARSE_SOLVER", "EPANET" y la solución de referencia las cierran. "GAUSS" no
// ajustaba en cada pasada la salida de las reductoras activas (no resolvía otra
// vez con su inversa): en la primera, O-RV-4 quedaba a −25986 m y la zona
// cerrada de I-RV-4 y O-Pump-11 a −12872 m, y la revisión abría la reductora.
// Ahora sigue las mismas pasadas que el disperso. Tarda unos 10 s.
TEST(CalculadoresIguales, Ky10ConGaussMismoEstadoDeLaBombaDePotencia)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const TAguaDePartida agua;
    TControladora::GetInstance().ImportarINP(CarpetaRedesPublicas() + "/ky10.inp");
    TSolucion base;
    TSolucion gauss;
    ASSERT_TRUE(Permanente("SPARSE_SOLVER", base));
    ASSERT_TRUE(Permanente("GAUSS", gauss));
    EXPECT_EQ(Red().GetTubo("~@Pump-11")->GetCaudal(), 0.0);
    EXPECT_EQ(Red().GetTubo("~@RV-4")->GetCaudal(), 0.0);
    EsperarIguales("GAUSS", base, gauss);
}

// "GAUSS" no puede con una red de más de kMaximoNudos nudos: lo dice, y la red
// no queda con una solución de ceros.
TEST(CalculadoresIguales, GaussRechazaLaRedGrandeConUnError)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const TAguaDePartida agua;
    TControladora::GetInstance().ImportarINP(CarpetaRedesPublicas() + "/Net6.inp");
    ASSERT_GT(Red().GetCountNodos(), TCalculoGauss::kMaximoNudos);
    const TSeleccion seleccion("GAUSS");
    try
    {
        TControladora::GetInstance().CalcularEstatico();
        ADD_FAILURE() << "GAUSS resolvió una red de " << Red().GetCountNodos() << " nudos";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(MensajeDe(e), HasSubstr("GAUSS"));
    }
}

// Redes de muestra a lo largo de un día: cargas de uniones y tanques y caudales
// en cada paso.
class CalculadoresIgualesDia : public ::testing::TestWithParam<const char*>
{
};

TEST_P(CalculadoresIgualesDia, MismasCargasYCaudalesEnCadaPaso)
{
    const TAguaDePartida agua;
    TControladora& fachada = TControladora::GetInstance();
    fachada.LoadFromTextFile(std::string(MUESTRAS_PRUEBA) + "/" + GetParam());
    TSimulacion& simulacion = TSimulacion::GetInstance();
    if (simulacion.GetDuracion() < 1440.0)
    {
        // Un archivo de cálculo permanente: un día, hora a hora.
        fachada.SetInicio("00:00");
        fachada.SetDuracion("24:00");
        fachada.SetDelta("01:00");
    }
    const int pasos = simulacion.NumeroPasos();
    auto dia = [&](const std::string& calculador, TSolucion& s)
    {
        const TSeleccion seleccion(calculador);
        try
        {
            fachada.CalcularDinamico();
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << calculador << " falló: " << MensajeDe(e);
            return false;
        }
        s = Leer(pasos);
        return true;
    };
    TSolucion base;
    ASSERT_TRUE(dia("SPARSE_SOLVER", base));
    std::cerr << GetParam() << " (" << pasos << " pasos)\n";
    for (const char* calculador : {"GAUSS", "EPANET"})
    {
        SCOPED_TRACE(calculador);
        TSolucion otra;
        if (dia(calculador, otra))
        {
            EsperarIguales(calculador, base, otra);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Muestras,
                         CalculadoresIgualesDia,
                         ::testing::Values("red-muestra.vnt", "red-bombeo.vnt"),
                         [](const auto& caso)
                         {
                             std::string nombre = caso.param;
                             nombre = nombre.substr(0, nombre.find('.'));
                             std::replace(nombre.begin(), nombre.end(), '-', '_');
                             return nombre;
                         });

// El diseño genético sobre la red de muestra con bomba llega al mismo mejor
// diseño con "EPANET" y con "SPARSE_SOLVER" con la misma semilla: los dos
// evalúan la misma hidráulica (con la bomba cerrada en la biblioteca, "EPANET"
// elegía otro diseño, más caro y con otras presiones).
TEST(CalculadoresIguales, DisenoGeneticoConBombaMismoMejorDiseno)
{
    const TAguaDePartida agua;
    TControladora& fachada = TControladora::GetInstance();

    struct TMejor
    {
        std::vector<double> diametros;
        double costo = 0.0;
        double deficit = 0.0;
    };

    auto correr = [&](const std::string& calculador)
    {
        fachada.LoadFromTextFile(std::string(MUESTRAS_PRUEBA) + "/red-bombeo.vnt");
        EXPECT_GT(Red().GetCountBombas(), 0);
        fachada.SetPresionMinimaDiseno(20.0);
        fachada.SetOpcionesDisenoGenetico(calculador, 2026);
        TVO_ParamDisenoGenetico p;
        p.tamanoPoblacion = 12;
        p.numeroGeneraciones = 6;
        p.hilos = 1;
        fachada.DisenoGenetico(p);
        const TIndividuo& mejor =
            fachada.GetControlDisenoGenetico().GetMejores()->GetIndividuoRankeado(1);
        TMejor m{{}, mejor.GetCosto(), mejor.GetDeficit()};
        for (const TAlelo& a : mejor.GetAlelos())
        {
            m.diametros.push_back(a.diametro);
        }
        return m;
    };
    const TMejor propio = correr("SPARSE_SOLVER");
    const TMejor epanet = correr("EPANET");
    ASSERT_FALSE(propio.diametros.empty());
    EXPECT_EQ(epanet.diametros, propio.diametros);
    EXPECT_DOUBLE_EQ(epanet.costo, propio.costo);
    EXPECT_NEAR(epanet.deficit, propio.deficit, 1e-3);
    std::cerr << "mejor diseño: costo " << propio.costo << ", déficit " << propio.deficit << " m\n";
}
