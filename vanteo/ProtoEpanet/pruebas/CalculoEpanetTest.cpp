// Calculador "EPANET" sobre la biblioteca propia, ida y vuelta de cargas por un
// archivo .inp y cálculo por omisión frente a las soluciones de referencia.
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TVistaCalculo.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "ProtoEpanet/TControlEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"
#include "ProtoEpanet/pruebas/ControlConEpanet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::HasSubstr;

namespace
{
const std::string kRedes = CarpetaRedesPublicas();

struct Entorno
{
    Entorno() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }
};

const Entorno entorno;

// Devuelve la variable de entorno de la biblioteca a la de las pruebas al salir.
struct TBibliotecaDePrueba
{
    ~TBibliotecaDePrueba() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }
};

// Deja calculador y ecuación como estaban al salir.
struct TSeleccion
{
    TSeleccion(const std::string& calculador, const std::string& ecuacion)
        : calculadorPrevio(ControlConEpanet().GetCalculadoraActual())
        , ecuacionPrevia(ControlConEpanet().GetEcuacion().GetID())
    {
        ControlConEpanet().SetCalculator(calculador);
        ControlConEpanet().SetEcuacion(ecuacion);
    }

    ~TSeleccion()
    {
        ControlConEpanet().SetCalculator(calculadorPrevio);
        ControlConEpanet().SetEcuacion(ecuacionPrevia);
    }

    std::string calculadorPrevio;
    std::string ecuacionPrevia;
};

TIntercambioInp Intercambio()
{
    return TIntercambioInp(TControlRed::GetInstance(), TControlVariable::GetInstance(),
                           TSimulacion::GetInstance());
}

TRed& Red()
{
    return TControlRed::GetInstance().GetRedActual();
}

std::string Temporal(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

// Cargas de los nudos (m) por identificador tras un cálculo permanente.
std::map<std::string, double> CargasPermanentes(const std::string& calculador,
                                                const std::string& ecuacion)
{
    const TSeleccion seleccion(calculador, ecuacion);
    TControladora::GetInstance().CalcularEstatico();
    std::map<std::string, double> cargas;
    for (int i = 1; i <= Red().GetCountNodos(); ++i)
    {
        cargas[Red().GetNodo(i)->GetID()] = Red().GetNodo(i)->GetLGH();
    }
    return cargas;
}

// Mayor desequilibrio de caudales de un nudo tras un cálculo (entra − sale −
// demanda), m³/s.
double MayorDesequilibrio()
{
    double mayor = 0.0;
    for (int i = 1; i <= Red().GetCountNodos(); ++i)
    {
        const TNodo* nodo = Red().GetNodo(i);
        double balance = -nodo->GetDemandaEn(0);
        for (const TArco* a : nodo->GetListaArcos())
        {
            const auto* tubo = dynamic_cast<const TTubo*>(a);
            balance += a->GetUnionFin() == nodo ? tubo->GetCaudal() : -tubo->GetCaudal();
        }
        mayor = std::max(mayor, std::fabs(balance));
    }
    return mayor;
}

// Mayor diferencia entre cargas de los mismos nudos; falla si los nudos difieren.
double MayorDiferencia(const std::map<std::string, double>& a,
                       const std::map<std::string, double>& b)
{
    EXPECT_EQ(a.size(), b.size());
    double mayor = 0.0;
    for (const auto& [id, h] : a)
    {
        const auto it = b.find(id);
        if (it == b.end())
        {
            ADD_FAILURE() << "Falta el nudo " << id;
            continue;
        }
        EXPECT_TRUE(std::isfinite(it->second)) << id;
        mayor = std::max(mayor, std::fabs(h - it->second));
    }
    return mayor;
}

std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= linea.size(); ++i)
    {
        if (i == linea.size() || linea[i] == '\t')
        {
            campos.push_back(linea.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return campos;
}
} // namespace

// ---- Calculador EPANET frente al disperso propio ----

class CalculoEpanetIgualQueDisperso : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { SALTAR_SIN_REDES_PUBLICAS(); }
};

TEST_P(CalculoEpanetIgualQueDisperso, MismasCargasEnRedesDeNudosEmbalsesYTubos)
{
    Intercambio().ImportarINP(kRedes + "/" + GetParam());
    for (const char* ecuacion : {"DARCY-WEISSBACH", "HAZEN-WILLIAMS"})
    {
        SCOPED_TRACE(ecuacion);
        const auto propias = CargasPermanentes("SPARSE_SOLVER", ecuacion);
        const auto epanet = CargasPermanentes("EPANET", ecuacion);
        EXPECT_LT(MayorDiferencia(propias, epanet), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Redes,
                         CalculoEpanetIgualQueDisperso,
                         ::testing::Values("Hanoi.inp", "Pescara.inp", "NYTunnels.inp"));

TEST(CalculoEpanet, PeriodoExtendidoDeTresPasosAbreUnaVezAvanzaTresYCierraUna)
{
    SALTAR_SIN_REDES_PUBLICAS();
    Intercambio().ImportarINP(kRedes + "/Hanoi.inp");
    TSimulacion& simulacion = TSimulacion::GetInstance();
    simulacion.SetInicio(0.0);
    simulacion.SetDelta(60.0);
    simulacion.SetDuracion(120.0);
    ASSERT_EQ(simulacion.NumeroPasos(), 3);

    const TSeleccion seleccion("EPANET", "DARCY-WEISSBACH");
    TControlDinamico& dinamico = TControlDinamico::Instance();
    dinamico.SetPatrones(&TControlRed::GetInstance().GetPatrones());
    TPreparacionSimulacion(Red()).PrepararSimulacion(3, [&](const std::string& patron)
                                                     { return dinamico.Multiplicadores(patron); });
    const TVistaCalculo vista(Red());
    // Los contadores son del calculador del proceso: cuentan también lo que
    // calcularon las pruebas anteriores.
    const auto& epanet = dynamic_cast<TCalculoEpanet&>(ControlConEpanet().GetCalculadora());
    const TControlEpanet::TContadores antes = epanet.GetControl().GetContadores();
    for (int paso = 0; paso < 3; ++paso)
    {
        EXPECT_EQ(ControlConEpanet().Calcular(1, vista.Red(), TPasoCalculo{paso, 3, 60.0}), 1);
    }
    const auto& c = epanet.GetControl().GetContadores();
    EXPECT_EQ(c.aperturas - antes.aperturas, 1);
    EXPECT_EQ(c.avances - antes.avances, 3);
    EXPECT_EQ(c.cierres - antes.cierres, 1);
    EXPECT_FALSE(epanet.GetControl().EstaAbierto());
    for (int paso = 0; paso < 3; ++paso)
    {
        EXPECT_TRUE(std::isfinite(Red().GetNodo(1)->GetLGHEn(paso))) << paso;
        EXPECT_LT(Red().GetNodo(1)->GetLGHEn(paso), 100.0) << paso; // embalse a 100 m
    }
}

// Sin biblioteca, el calculador y la importación de patrones fallan con un
// mensaje claro, sin caerse.
TEST(CalculoEpanet, SinBibliotecaHayUnErrorClaro)
{
    SALTAR_SIN_REDES_PUBLICAS();
    const TBibliotecaDePrueba restaurar;
    const std::string falta = "/no/existe/libNada.so";
    setenv(TBibliotecaEpanet::kVariableEntorno, falta.c_str(), 1);
    const std::string esperado = "No se pudo cargar la biblioteca de cálculo EPANET " + falta;

    TControlEpanet epanet;
    try
    {
        epanet.Abrir(kRedes + "/Hanoi.inp", Temporal("r.rpt"));
        ADD_FAILURE() << "Abrir sin biblioteca no falló";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(MensajeDe(e), HasSubstr(esperado));
    }
    EXPECT_FALSE(epanet.EstaAbierto());

    try
    {
        Intercambio().ImportarINP(kRedes + "/Net1.inp"); // tiene patrones
        ADD_FAILURE() << "Importar patrones sin biblioteca no falló";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(MensajeDe(e), HasSubstr(esperado));
    }
}

TEST(CalculoEpanet, ClavesDesconocidasDanMenosUno)
{
    SALTAR_SIN_REDES_PUBLICAS();

    struct Caso
    {
        const char* clave;
        int link;
        int nodo;
    };

    for (const Caso& c : {Caso{"REYNOLDS", -1, -1}, Caso{"CAUDAL", 8, -1}, Caso{"LGH", -1, 10},
                          Caso{"DIAMETRO", 0, -1}, Caso{"PRESION", -1, 11}, Caso{"caudal", -1, -1}})
    {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(TControlEpanet::CodigoLink(c.clave), c.link);
        EXPECT_EQ(TControlEpanet::CodigoNodo(c.clave), c.nodo);
    }
    TControlEpanet epanet;
    epanet.Abrir(kRedes + "/Hanoi.inp", Temporal("r.rpt"));
    try
    {
        epanet.GetValorLink(1, "REYNOLDS");
        ADD_FAILURE() << "Una clave desconocida no falló";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(MensajeDe(e), HasSubstr("Code = -1"));
    }
}

// Los valores del toolkit (precisión simple) se redondean a siete decimales.
TEST(CalculoEpanet, LosValoresSeRedondeanASieteDecimales)
{
    TControlEpanet epanet;
    epanet.Abrir(std::string(DATOS_PRUEBA) + "/redondeo.inp", Temporal("r.rpt"));
    // 0.123456789 en float es 0.12345679104…; con siete decimales, 0.1234568.
    EXPECT_EQ(epanet.GetValorNodo(1, "Z"), std::round(0.123456789 * 1e7) / 1e7);
    // 12.3456789 en float es 12.3456792831…: queda 12.3456793, no el valor simple.
    const double simple = static_cast<double>(static_cast<float>(12.3456789));
    EXPECT_EQ(epanet.GetValorLink(1, "LONGITUD"), std::round(simple * 1e7) / 1e7);
    EXPECT_NE(epanet.GetValorLink(1, "LONGITUD"), simple);

    // "FACTOR_FRICCION" no es del toolkit: Swamee–Jain con el diámetro, la
    // velocidad y la rugosidad (mm en el archivo) del enlace; 0 sin caudal.
    EXPECT_EQ(epanet.GetValorLink(1, "FACTOR_FRICCION"), 0.0);
    epanet.Resolver();
    const double d = epanet.GetValorLink(1, "DIAMETRO");
    const double v = epanet.GetValorLink(1, "VELOCIDAD");
    ASSERT_GT(v, 0.0);
    const double re = v * d / THidraulica::Instance().GetViscosidad();
    const double f = 0.25 / std::pow(std::log10(0.1e-3 / (3.7 * d) + 5.74 / std::pow(re, 0.9)), 2);
    EXPECT_NEAR(epanet.GetValorLink(1, "FACTOR_FRICCION"), f, 1e-12);
    EXPECT_GT(f, 0.01); // del orden de un tubo real, no el de una rugosidad mil veces mayor
    EXPECT_LT(f, 0.05);
    epanet.Cerrar();
    EXPECT_EQ(epanet.GetContadores().cierres, 1);
}

// ---- Ida y vuelta por un archivo .inp ----

class IdaYVueltaInp : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { SALTAR_SIN_REDES_PUBLICAS(); }
};

// Redes sin bombas ni válvulas (y Net2, con un tanque), con las dos ecuaciones:
// las cargas permanentes no cambian al exportar y volver a importar, y cada
// cálculo cumple la continuidad en todos los nudos hasta la precisión de la
// última solución del sistema de alturas (medido: 1e-6 m³/s como mucho). Sin el
// residuo de continuidad en cada pasada el error de redondeo de un sistema mal
// condicionado quedaba como un desequilibrio (4.5e-4 m³/s en KL con
// Hazen-Williams) que dependía del camino: la ida y vuelta movía 7 cm.
TEST_P(IdaYVueltaInp, MismasCargasPermanentes)
{
    for (const char* ecuacion : {"DARCY-WEISSBACH", "HAZEN-WILLIAMS"})
    {
        SCOPED_TRACE(ecuacion);
        Intercambio().ImportarINP(kRedes + "/" + GetParam());
        const auto antes = CargasPermanentes("SPARSE_SOLVER", ecuacion);
        EXPECT_LT(MayorDesequilibrio(), 1e-5);
        const std::string archivo = Temporal("ida_y_vuelta.inp");
        {
            // El archivo lleva la fórmula en uso: con H-W, el C de cada tubo.
            const TSeleccion seleccion("SPARSE_SOLVER", ecuacion);
            Intercambio().ExportarINP(archivo);
        }
        Intercambio().ImportarINP(archivo);
        std::filesystem::remove(archivo);
        EXPECT_LT(MayorDiferencia(antes, CargasPermanentes("SPARSE_SOLVER", ecuacion)), 1e-4);
        EXPECT_LT(MayorDesequilibrio(), 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Redes,
                         IdaYVueltaInp,
                         ::testing::Values("Hanoi.inp",
                                           "NYTunnels.inp",
                                           "Pescara.inp",
                                           "Modena.inp",
                                           "Balerma.inp",
                                           "KL.inp",
                                           "Net2.inp"));

// Una TCV importada conduce con su ajuste como coeficiente de pérdidas (antes
// quedaba fuera del cálculo, como cerrada, por su apertura 0 sin curva) y la ida
// y vuelta no le vuelve a sumar sus pérdidas menores (antes se duplicaban).
TEST(IdaYVueltaInpDispositivos, TCVConduceConSuAjusteTambienTrasExportar)
{
    const std::string archivo = Temporal("tcv.inp");
    EscribirLineasTexto(archivo, {"[JUNCTIONS]", "J1\t0\t10", "J2\t0\t10", "", "[RESERVOIRS]",
                                  "R\t50", "", "[PIPES]", "P1\tR\tJ1\t100\t200\t0.1\t0\tOpen", "",
                                  "[VALVES]", "V1\tJ1\tJ2\t200\tTCV\t20\t0", "", "[OPTIONS]",
                                  "Units\tLPS", "Headloss\tD-W", "", "[END]"});
    // 20 cargas de velocidad de 10 L/s en 200 mm (el tramo de 1 mm no cuenta).
    const double v = 0.01 / (M_PI * 0.01);
    const double perdida = 20.0 * v * v / (2.0 * 9.806);
    for (const char* vuelta : {"importada", "exportada e importada otra vez"})
    {
        SCOPED_TRACE(vuelta);
        Intercambio().ImportarINP(archivo);
        const auto h = CargasPermanentes("SPARSE_SOLVER", "DARCY-WEISSBACH");
        EXPECT_NEAR(h.at("J1") - h.at("J2"), perdida, 1e-3);
        const TSeleccion seleccion("SPARSE_SOLVER", "DARCY-WEISSBACH");
        Intercambio().ExportarINP(archivo);
    }
    std::filesystem::remove(archivo);
}

// Una bomba vuelve con los mismos tres puntos: la curva exportada son los
// puntos del modelo (15 cifras, Q en L/s) y la parábola que pasa por ellos se
// vuelve a tomar en los mismos caudales. Medido: 4e-6 m en Anytown.
TEST(IdaYVueltaInpDispositivos, BombaMismasCargasPermanentes)
{
    SALTAR_SIN_REDES_PUBLICAS();
    Intercambio().ImportarINP(kRedes + "/Anytown.inp");
    ASSERT_EQ(Red().GetCountBombas(), 1);
    const auto antes = CargasPermanentes("SPARSE_SOLVER", "HAZEN-WILLIAMS");
    const std::string archivo = Temporal("bomba.inp");
    {
        const TSeleccion seleccion("SPARSE_SOLVER", "HAZEN-WILLIAMS");
        Intercambio().ExportarINP(archivo);
    }
    Intercambio().ImportarINP(archivo);
    std::filesystem::remove(archivo);
    EXPECT_LT(MayorDiferencia(antes, CargasPermanentes("SPARSE_SOLVER", "HAZEN-WILLIAMS")), 1e-4);
}

// ---- Cálculo por omisión frente a las soluciones de referencia ----

// Devuelve al salir el agua que la importación de un archivo cambia.
struct TAguaDePartida
{
    THidraulica& h = THidraulica::Instance();
    double temperatura = h.GetTemperatura();

    ~TAguaDePartida()
    {
        h.SetTemperatura(temperatura);
        h.SetDensidadRelativa(1.0);
    }
};

struct TReferencia
{
    const char* red;
    const char* ecuacion;
    double toleranciaCarga;  // m
    double toleranciaCaudal; // relativa al mayor caudal de la red
    // Nudos aislados de toda fuente por elementos cerrados: su carga no está
    // determinada (aquí, su cota).
    std::vector<std::string> indeterminados = {};
};

// La referencia calcula el instante 0 del archivo: cada demanda base por el
// multiplicador de su patrón en ese instante (el cálculo permanente del
// programa usa el multiplicador 1).
void DemandasDelInstanteCero()
{
    const TPatrones& patrones = TControladora::GetInstance().GetControlRed().GetPatrones();
    // Los patrones se leen a la hora del reloj: la del comienzo es el instante 0.
    const double inicio = TControladora::GetInstance().GetSimulacion().GetInicio();
    for (int i = 1; i <= Red().GetCountNodos(); ++i)
    {
        TNodo* n = Red().GetNodo(i);
        if (patrones.Existe(n->GetPatron()))
        {
            n->SetDemandaBase(n->GetDemandaBase()
                              * patrones.GetPatron(n->GetPatron()).ValorEn(inicio));
        }
    }
}

class ReferenciaInp : public ::testing::TestWithParam<TReferencia>
{
protected:
    void SetUp() override { SALTAR_SIN_REDES_PUBLICAS(); }
};

TEST_P(ReferenciaInp, CargasYCaudalesDentroDeLaTolerancia)
{
    const TReferencia& r = GetParam();
    // Como un usuario nuevo: la importación fija la ecuación y el fluido del archivo.
    const TAguaDePartida agua;

    TControladora::GetInstance().ImportarINP(kRedes + "/" + r.red + ".inp");
    EXPECT_EQ(ControlConEpanet().GetEcuacion().GetID(), r.ecuacion);
    DemandasDelInstanteCero();
    const auto cargas = CargasPermanentes("SPARSE_SOLVER", r.ecuacion);

    const std::string tsv = Temporal(std::string(r.red) + ".tsv");
    const std::string orden = "gzip -dc '" + kRedes + "/ref/" + r.red + ".tsv.gz' > '" + tsv + "'";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    const auto lineas = LeerLineasTexto(tsv);
    std::filesystem::remove(tsv);

    // Pies para las unidades de caudal de EE. UU.; metros para las métricas.
    double metro = 1.0;
    double caudal = 1e-3;
    std::map<std::string, double> flujos;
    double mayorCarga = 0.0;
    double mayorCaudal = 0.0;
    double caudalMaximo = 0.0;
    int nudos = 0;
    for (const std::string& linea : lineas)
    {
        const auto c = Campos(linea);
        if (linea.starts_with("# options"))
        {
            if (linea.find("flow_units=GPM") != std::string::npos)
            {
                metro = 0.3048;
                caudal = 6.30901964e-5;
            }
            else if (linea.find("flow_units=CFS") != std::string::npos)
            {
                metro = 0.3048;
                caudal = 0.028316846592;
            }
            else if (linea.find("flow_units=CMH") != std::string::npos)
            {
                caudal = 1.0 / 3600.0;
            }
        }
        else if (c.size() == 7 && c[0] == "N" && c[2] == "JUNCTION"
                 && std::find(r.indeterminados.begin(), r.indeterminados.end(), c[1])
                        == r.indeterminados.end())
        {
            const auto it = cargas.find(c[1]);
            ASSERT_NE(it, cargas.end()) << c[1];
            mayorCarga = std::max(mayorCarga, std::fabs(it->second - LeerNumero(c[4]) * metro));
            ++nudos;
        }
        else if (c.size() == 9 && c[0] == "L" && c[2] == "PIPE")
        {
            const TTubo* t = Red().GetTubo(c[1]);
            ASSERT_NE(t, nullptr) << c[1];
            const double q = LeerNumero(c[5]) * caudal;
            caudalMaximo = std::max(caudalMaximo, std::fabs(q));
            mayorCaudal = std::max(mayorCaudal, std::fabs(t->GetCaudal() - q));
        }
    }
    EXPECT_EQ(nudos + static_cast<int>(r.indeterminados.size()), Red().GetCountNodos());
    std::cerr << r.red << ": carga " << mayorCarga << " m, caudal " << mayorCaudal << " m3/s de "
              << caudalMaximo << "\n";
    EXPECT_LT(mayorCarga, r.toleranciaCarga);
    EXPECT_LT(mayorCaudal, r.toleranciaCaudal * caudalMaximo);
}

// Hazen–Williams con el C de cada tubo: sólo difieren la fórmula (exponente
// 1.851 y 10.672 frente a 1.852 y 10.667, en torno a 0.5 % más de pérdida) y la
// precisión de la referencia. Medido: Hanoi 0.31 m y 1.4e-5 del mayor caudal;
// Pescara 0.22 m y 7.2e-4; NYTunnels (C de 100 a 140) 0.24 m y 5.5e-5 (23 m
// cuando todos los tubos calculaban con C = 130).
INSTANTIATE_TEST_SUITE_P(
    Redes,
    ReferenciaInp,
    ::testing::Values(TReferencia{"Hanoi", "HAZEN-WILLIAMS", 0.5, 2e-3},
                      TReferencia{"NYTunnels", "HAZEN-WILLIAMS", 0.5, 2e-3},
                      TReferencia{"Pescara", "HAZEN-WILLIAMS", 0.5, 2e-3},
                      // Darcy–Weisbach: demandas por [DEMANDS] con
                      // multiplicador 0.45 y la viscosidad del
                      // archivo; difieren la gravedad (9.8 frente a
                      // 9.81456 m/s²) y la fórmula de la zona de
                      // transición, que pesa en los tubos pequeños de
                      // caudal bajo. Medido: 0.13 m y 5.2e-5
                      // (1.94 m con el agua del programa).
                      TReferencia{"Balerma", "DARCY-WEISSBACH", 0.5, 2e-3},
                      // Demandas con patrón y un tanque: 0.88 m y 17 % del
                      // mayor caudal cuando se calculaba con la demanda
                      // base; medido 0.04 m y 1.1e-4.
                      TReferencia{"Net2", "HAZEN-WILLIAMS", 0.105, 5e-3},
                      // Categorías de demanda con patrones distintos,
                      // PRV con estado fijo abierto y 2691 TCV; medido
                      // 0.17 m y 2.2e-3 (29 m antes).
                      TReferencia{"PacificCity",
                                  "HAZEN-WILLIAMS",
                                  0.647,
                                  5e-3,
                                  {"J11", "J8623", "J8708", "J8709", "J8713", "J8714"}},
                      // Embalse con patrón de carga e inicio de patrones a
                      // las 7:00; bombas cerradas en [STATUS]. Medido
                      // 0.06 m y 7.2e-4 (69 m antes).
                      TReferencia{"Richmond", "HAZEN-WILLIAMS", 1.954, 5e-3, {"640", "1658"}},
                      // Categorías de demanda, tres reductoras y una bomba;
                      // medido 0.01 m y 8.4e-5.
                      TReferencia{"L-TOWN", "HAZEN-WILLIAMS", 0.661, 5e-3},
                      // Bombas de potencia constante; la de ~@Pump-11 sólo
                      // da a una reductora que empieza cerrada (su zona
                      // tiene otra fuente) y se cierra con ella. Medido
                      // 0.22 m y 2.8e-3 (23 m con esa bomba en marcha).
                      TReferencia{"ky10", "HAZEN-WILLIAMS", 1.586, 5e-3, {"O-Pump-11", "I-RV-4"}}),
    [](const auto& caso)
    {
        std::string nombre = caso.param.red;
        std::replace(nombre.begin(), nombre.end(), '-', '_');
        return nombre;
    });

// Redes con válvulas cortas y anchas (Micropolis, PacificCity), reductoras
// (Richmond, ky12) y bombas en paralelo (Net6) que agotaban las 100 pasadas sin
// cumplir la prueba de convergencia: la cumplen con el calculador por omisión.
class ConvergenciaInp : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { SALTAR_SIN_REDES_PUBLICAS(); }
};

TEST_P(ConvergenciaInp, CumpleLaPruebaConElCalculadorPorOmision)
{
    const TAguaDePartida agua;
    TControladora& fachada = TControladora::GetInstance();
    fachada.ImportarINP(kRedes + "/" + GetParam() + ".inp");
    const TSeleccion seleccion("SPARSE_SOLVER", ControlConEpanet().GetEcuacion().GetID());
    const int pasadas = fachada.CalcularEstatico();
    EXPECT_TRUE(fachada.GetConvergio());
    EXPECT_LT(pasadas, 30);
}

INSTANTIATE_TEST_SUITE_P(Redes,
                         ConvergenciaInp,
                         ::testing::Values("Micropolis", "Richmond", "ky12", "Net6", "PacificCity"),
                         [](const auto& caso) { return std::string(caso.param); });
