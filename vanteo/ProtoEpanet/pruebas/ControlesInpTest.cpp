// Controles, reglas, patrones y tiempos de una red importada: todo lo del
// archivo queda en el modelo, en sus unidades (m, m³/s, s).
#include "Aplicacion/TControladora.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/TNotificador.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Logica/TBomba.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TControlRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string Archivo(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / ("vanteo_controles_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

constexpr double kPie = 0.3048;
constexpr double kPsi = 6894.75908677537 / 9806.0; // m de columna de agua
constexpr double kGpm = 6.308333333333334e-05;     // m³/s

// Red pequeña en unidades de los EE. UU. con controles de todas las formas,
// dos reglas, un patrón de 30 h, un embalse con patrón de carga, una bomba de
// un punto con velocidad y patrón de velocidad, otra de curva poligonal, una
// válvula de propósito general a la que un control y una regla cambian la
// curva, y tiempos propios.
const std::vector<std::string> kRed = {"[JUNCTIONS]",
                                       "J1\t10\t100\tP30",
                                       "J2\t10\t100",
                                       "J3\t10\t100",
                                       "[RESERVOIRS]",
                                       "R\t200\tP30",
                                       "[TANKS]",
                                       "T\t100\t10\t2\t20\t30",
                                       "[PIPES]",
                                       "P1\tR\tJ1\t1000\t12\t120\t0\tOpen",
                                       "P2\tJ2\tT\t1000\t12\t120\t0\tOpen",
                                       "P3\tJ3\tT\t1000\t12\t120\t0\tOpen",
                                       "P4\tR\tJ3\t1000\t12\t120\t0\tOpen",
                                       "[PUMPS]",
                                       "B1\tJ1\tJ2\tHEAD C1 SPEED 0.9 PATTERN P30",
                                       "B2\tR\tJ3\tHEAD C2",
                                       "[VALVES]",
                                       "V1\tJ2\tJ3\t12\tPRV\t40\t0",
                                       "V2\tJ1\tJ3\t12\tGPV\tC3\t0",
                                       "[CURVES]",
                                       "C1\t500\t150",
                                       "C2\t0\t200",
                                       "C2\t300\t180",
                                       "C2\t600\t120",
                                       "C2\t900\t20",
                                       "C3\t0\t5",
                                       "C3\t500\t10",
                                       "C3\t1000\t25",
                                       "C4\t0\t2",
                                       "C4\t500\t6",
                                       "C4\t1000\t14",
                                       "[PATTERNS]",
                                       "P30\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10",
                                       "P30\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20",
                                       "P30\t21\t22\t23\t24\t25\t26\t27\t28\t29\t30",
                                       "[CONTROLS]",
                                       "LINK B1 CLOSED IF NODE T ABOVE 18",
                                       "LINK B1 OPEN IF NODE T BELOW 5 ; comentario",
                                       "LINK V1 50 AT TIME 30:00",
                                       "LINK B1 0.8 AT CLOCKTIME 7:30 PM",
                                       "LINK P3 CLOSED IF NODE J3 BELOW 20",
                                       "LINK V2 C4 AT TIME 12:00",
                                       "[RULES]",
                                       "RULE R1",
                                       "IF TANK T LEVEL >= 15",
                                       "AND SYSTEM CLOCKTIME >= 10 PM",
                                       "OR LINK P1 FLOW > 200",
                                       "THEN PUMP B1 STATUS IS CLOSED",
                                       "AND VALVE V1 SETTING IS 30",
                                       "ELSE PUMP B1 STATUS IS OPEN",
                                       "PRIORITY 3",
                                       "",
                                       "RULE R2",
                                       "IF SYSTEM TIME > 48",
                                       "THEN LINK P2 STATUS = CLOSED",
                                       "AND VALVE V2 SETTING = C3",
                                       "[TIMES]",
                                       "Duration\t72:00",
                                       "Pattern Timestep\t1:00",
                                       "Pattern Start\t2:00",
                                       "Report Timestep\t0:30",
                                       "Hydraulic Timestep\t0:30",
                                       "Start ClockTime\t6 AM",
                                       "[OPTIONS]",
                                       "Units\tGPM",
                                       "Headloss\tH-W",
                                       "[END]"};
} // namespace

TEST(ControlesInpTest, ElArchivoQuedaEnteroEnElModelo)
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    const std::string archivo = Archivo("red.inp");
    EscribirLineasTexto(archivo, kRed);
    c.ImportarINP(archivo);
    std::filesystem::remove(archivo);
    const TRed& red = c.GetControlRed().GetRedActual();

    // Controles en las unidades del modelo.
    const auto& controles = red.GetControles().Controles();
    ASSERT_EQ(controles.size(), 6u);
    using C = TControlSimple::TCondicion;
    EXPECT_EQ(controles[0].GetCondicion(), C::NudoSobre);
    EXPECT_TRUE(controles[0].NudoEsTanque());
    EXPECT_NEAR(controles[0].GetValor(), 18 * kPie, 1e-12);
    EXPECT_EQ(controles[1].GetCondicion(), C::NudoBajo);
    EXPECT_EQ(controles[2].GetCondicion(), C::Tiempo);
    EXPECT_DOUBLE_EQ(controles[2].GetTiempo(), 30 * 3600.0); // pasa de un día
    EXPECT_NEAR(controles[2].GetAccion().ajuste, 50 * kPsi, 1e-9);
    EXPECT_EQ(controles[3].GetCondicion(), C::HoraDelDia);
    EXPECT_DOUBLE_EQ(controles[3].GetTiempo(), 19.5 * 3600.0);
    EXPECT_DOUBLE_EQ(controles[3].GetAccion().ajuste, 0.8); // velocidad relativa
    EXPECT_FALSE(controles[4].NudoEsTanque());
    EXPECT_NEAR(controles[4].GetValor(), 20 * kPsi, 1e-9); // una presión
    // El ajuste de la válvula de propósito general es una curva del archivo,
    // que queda con los controles en las unidades del modelo.
    EXPECT_EQ(controles[5].GetAccion(), TAccionEnlace::Curva("V2", "C4"));
    const auto& curvas = red.GetControles().Curvas();
    ASSERT_EQ(curvas.size(), 2u);
    ASSERT_EQ(curvas.at("C4").size(), 3u);
    EXPECT_NEAR(curvas.at("C4")[1].first, 500 * kGpm, 1e-12);
    EXPECT_NEAR(curvas.at("C4")[1].second, 6 * kPie, 1e-12);
    EXPECT_EQ(curvas.at("C3").size(), 3u);

    const auto& reglas = red.GetControles().Reglas();
    ASSERT_EQ(reglas.size(), 2u);
    const TRegla& r1 = reglas[0];
    EXPECT_EQ(r1.GetID(), "R1");
    ASSERT_EQ(r1.GetPremisas().size(), 3u);
    EXPECT_NEAR(r1.GetPremisas()[0].valor, 15 * kPie, 1e-12);
    EXPECT_DOUBLE_EQ(r1.GetPremisas()[1].valor, 22 * 3600.0);
    EXPECT_EQ(r1.GetPremisas()[2].conector, TPremisa::TConector::O);
    EXPECT_NEAR(r1.GetPremisas()[2].valor, 200 * kGpm, 1e-12);
    ASSERT_EQ(r1.GetAcciones().size(), 2u);
    EXPECT_NEAR(r1.GetAcciones()[1].ajuste, 30 * kPsi, 1e-9);
    ASSERT_EQ(r1.GetAccionesSiNo().size(), 1u);
    EXPECT_DOUBLE_EQ(r1.GetPrioridad(), 3.0);
    EXPECT_FALSE(reglas[1].TienePrioridad());
    EXPECT_DOUBLE_EQ(reglas[1].GetPremisas()[0].valor, 48 * 3600.0);

    // El patrón es escalonado y dura 30 h; en el modelo se lee a la hora del
    // reloj: a las 6:00 (el instante 0) vale el multiplicador de las 2:00 del
    // archivo (Pattern Start), el 3.
    const TPatron& p = c.GetControlRed().GetPatrones().GetPatron("P30");
    EXPECT_TRUE(p.EsEscalonado());
    EXPECT_DOUBLE_EQ(p.GetPeriodo(), 30 * 60.0);

    const struct
    {
        double minutos;
        double valor;
    } valores[] = {{360, 3},           {389, 3},          {420, 4}, {450, 4}, {360 + 27 * 60, 30},
                   {360 + 28 * 60, 1}, {360 + 30 * 60, 3}};

    for (const auto& v : valores)
    {
        EXPECT_DOUBLE_EQ(p.ValorEn(v.minutos), v.valor) << v.minutos;
    }

    // La corrida del archivo: comienzo, duración e intervalo, en minutos.
    const TSimulacion& s = c.GetSimulacion();
    EXPECT_DOUBLE_EQ(s.GetInicio(), 360.0);
    EXPECT_DOUBLE_EQ(s.GetDuracion(), 72 * 60.0);
    EXPECT_DOUBLE_EQ(s.GetDelta(), 30.0);
}

namespace
{
std::string G(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.12g", v);
    return b;
}

// Todo lo que la red lleva para el período extendido, como texto comparable
// (12 cifras: las conversiones de unidades de ida y vuelta no lo cambian).
std::string Huella(TControladora& c)
{
    const TRed& red = c.GetControlRed().GetRedActual();
    std::string h;
    const TCatalogoRed catalogo(red);
    h += TLectorControles(catalogo).Escribir(red.GetControles());
    for (const auto& [id, puntos] : red.GetControles().Curvas())
    {
        h += "curva " + id + ":";
        for (const auto& [q, perdida] : puntos)
        {
            h += " " + G(q) + "," + G(perdida);
        }
        h += "\n";
    }
    const TPatrones& patrones = c.GetControlRed().GetPatrones();
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        const TPatron& p = patrones.GetPatronEn(i);
        h += "patron " + p.GetID() + (p.EsEscalonado() ? " escalonado " : " interpolado ")
             + G(p.GetPeriodo()) + ":";
        for (int k = 1; k <= p.NumeroMultiplicadores(); ++k)
        {
            h += " " + G(p.Multiplicador(k).hora) + "=" + G(p.Multiplicador(k).valor);
        }
        h += "\n";
    }
    for (int i = 1; i <= red.GetCountBombas(); ++i)
    {
        const TBomba* b = red.GetBomba(i);
        h += "bomba " + b->GetID() + " " + std::to_string(static_cast<int>(b->GetForma())) + " "
             + G(b->GetVelocidad()) + " " + b->GetPatronVelocidad() + ":";
        for (const auto& [q, a] : b->GetPuntosCurva())
        {
            h += " " + G(q) + "," + G(a);
        }
        h += "\n";
    }
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (const auto* e = dynamic_cast<const TEmbalse*>(red.GetFuente(i)))
        {
            h += "embalse " + e->GetID() + " " + G(e->GetLGH()) + " " + e->GetPatronCarga() + " "
                 + G(e->GetCargaBase()) + "\n";
        }
    }
    return h;
}

// Cargas de nudos y tanques y caudales de enlaces de todos los pasos de la
// corrida de la red actual.
std::vector<double> Corrida(TControladora& c)
{
    c.CalcularDinamico();
    const TRed& red = c.GetControlRed().GetRedActual();
    std::vector<double> v;
    const int pasos = red.GetNodo(1)->GetNumeroPasos();
    for (int paso = 0; paso < pasos; ++paso)
    {
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            v.push_back(red.GetNodo(i)->GetLGHEn(paso));
        }
        for (int i = 1; i <= red.GetCountFuentes(); ++i)
        {
            v.push_back(red.GetFuente(i)->GetLGHEn(paso));
        }
        for (int i = 1; i <= red.GetCountTubos(); ++i)
        {
            v.push_back(red.GetTubo(i)->GetCaudalEn(paso));
        }
    }
    return v;
}
} // namespace

// La red guardada en el archivo de red, en las dos bases de datos y en .inp
// vuelve con los mismos controles, reglas, patrones, curvas y velocidades de
// bombas y patrones de carga de embalses; una red guardada en uno de los tres
// formatos propios y vuelta a abrir corre además igual, hasta la última cifra.
TEST(ControlesInpTest, GuardarYAbrirConservaElPeriodoExtendido)
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    const std::filesystem::path carpeta = Archivo("carpeta");
    std::filesystem::create_directories(carpeta);
    TAccessConcreteDB::CrearBaseDeDatos((carpeta / "VanteoAcD.dll").string());
    TInterBaseConcreteDB::CrearBaseDeDatos((carpeta / "VanteoIbD.dll").string());
    const std::string anterior = c.GetDirectorioInicio();
    c.SetDirectorioInicio(carpeta.string());
    const std::string inp = (carpeta / "red.inp").string();
    EscribirLineasTexto(inp, kRed);

    const struct
    {
        const char* nombre;
        std::function<void(const std::string&)> guardar;
        std::function<void(const std::string&)> abrir;
        bool correIgual;
    } formatos[] = {
        {"red.vnt", [&](const std::string& a) { c.SaveToTextFile(a); },
         [&](const std::string& a) { c.LoadFromTextFile(a); }, true},
        {"red.db", [&](const std::string& a) { c.SalvarAccess(a, "", ""); },
         [&](const std::string& a) { c.AbrirAccess(a, "", ""); }, true},
        {"red.fdb", [&](const std::string& a) { c.SalvarInterBase(a, "u", "c"); },
         [&](const std::string& a) { c.AbrirInterBase(a, "u", "c"); }, true},
        // El .inp pasa los números por las unidades del archivo.
        {"vuelta.inp", [&](const std::string& a) { c.ExportarINP(a); },
         [&](const std::string& a) { c.ImportarINP(a); }, false},
    };

    for (const auto& f : formatos)
    {
        SCOPED_TRACE(f.nombre);
        c.ImportarINP(inp);
        const std::string antes = Huella(c);
        ASSERT_NE(antes.find("RULE R1"), std::string::npos);
        ASSERT_EQ(c.GetControlRed().GetRedActual().GetEmbalse("R")->GetPatronCarga(), "P30");
        std::vector<double> corrida;
        if (f.correIgual)
        {
            // Los archivos guardan los números con 15 cifras: la red de
            // partida es la ya guardada una vez (la importada lleva los
            // 16 o 17 de las conversiones de unidades, que ningún formato guarda).
            const std::string base = (carpeta / "base.vnt").string();
            c.SaveToTextFile(base);
            c.NuevaRed();
            c.LoadFromTextFile(base);
            corrida = Corrida(c);
        }
        const std::string archivo = (carpeta / f.nombre).string();
        f.guardar(archivo);
        c.NuevaRed();
        f.abrir(archivo);
        EXPECT_EQ(Huella(c), antes);
        if (f.correIgual)
        {
            // Comparados con ==: la misma corrida, no una parecida.
            const std::vector<double> otra = Corrida(c);
            ASSERT_EQ(otra.size(), corrida.size());
            const auto distinto = std::mismatch(otra.begin(), otra.end(), corrida.begin());
            EXPECT_TRUE(distinto.first == otra.end())
                << "valor " << distinto.first - otra.begin() << " de " << otra.size() << ": "
                << G(*distinto.first) << " frente a " << G(*distinto.second);
            EXPECT_GE(c.GetCalculosDinamico(), 145); // 145 resultados (72 h cada 30 min)
        }
    }
    c.SetDirectorioInicio(anterior);
    std::filesystem::remove_all(carpeta);
}

// Net3 (dos bombas de curva de tres puntos, controles de tiempo y de nivel)
// exportada e importada de nuevo: lo mismo en el modelo.
TEST(ControlesInpTest, Net3IdaYVueltaPorInp)
{
    SALTAR_SIN_REDES_PUBLICAS();
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    c.ImportarINP(CarpetaRedesPublicas() + "/Net3.inp");
    const TRed& red = c.GetControlRed().GetRedActual();
    EXPECT_EQ(red.GetControles().Controles().size(), 6u);
    EXPECT_EQ(red.GetTubo("10")->ComoBomba()->GetForma(), TBomba::TFormaCurva::Potencial);
    const std::string antes = Huella(c);
    const std::string archivo = Archivo("net3.inp");
    c.ExportarINP(archivo);
    c.ImportarINP(archivo);
    std::filesystem::remove(archivo);
    EXPECT_EQ(Huella(c), antes);
}

// Bombas con la curva del archivo en un cálculo permanente: entre dos
// embalses (sin pérdidas que cuenten) la bomba da la diferencia de cargas, y
// su caudal es el de la curva a esa altura (tras el último punto de la
// poligonal, la recta de su último tramo).
TEST(ControlesInpTest, ElCalculoSigueLaCurvaDelArchivo)
{
    setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
    TControladora& c = TControladora::GetInstance();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    // Un punto (50 L/s, 50 m): H = 66.667 - 0.0066667·Q² (Q en L/s).
    const double bUno = 0.33334 * 50.0 / (50.0 * 50.0);

    const struct
    {
        const char* caso;
        std::vector<std::string> curva;
        std::string bomba;
        double carga;  // m del embalse de llegada
        double caudal; // L/s esperados
    } casos[] = {
        {"un punto", {"C\t50\t50"}, "HEAD C", 60.0, std::sqrt((1.33334 * 50.0 - 60.0) / bUno)},
        // Tres puntos desde 0, (0,80), (40,70), (80,40): 80 − Q²/160.
        {"tres puntos",
         {"C\t0\t80", "C\t40\t70", "C\t80\t40"},
         "HEAD C",
         60.0,
         std::sqrt(20.0 * 160.0)},
        // A velocidad 0.5: 0.25·80 − Q²/160 (el exponente 2 no escala el caudal).
        {"velocidad",
         {"C\t0\t80", "C\t40\t70", "C\t80\t40"},
         "HEAD C SPEED 0.5",
         15.0,
         std::sqrt(5.0 * 160.0)},
        // Poligonal: el tramo (30, 65)–(60, 50) corta los 60 m en 40 L/s.
        {"poligonal", {"C\t0\t70", "C\t30\t65", "C\t60\t50", "C\t90\t20"}, "HEAD C", 60.0, 40.0},
        // Más allá del último punto sigue la recta del último tramo: 20 − Q + 90 = 10 → 100.
        {"poligonal extrapolada",
         {"C\t0\t70", "C\t30\t65", "C\t60\t50", "C\t90\t20"},
         "HEAD C",
         10.0,
         100.0},
    };

    for (const auto& caso : casos)
    {
        SCOPED_TRACE(caso.caso);
        std::vector<std::string> l = {"[RESERVOIRS]",
                                      "R1\t0",
                                      "R2\t" + std::to_string(caso.carga),
                                      "[JUNCTIONS]",
                                      "J\t0\t0",
                                      "[PIPES]",
                                      "P\tJ\tR2\t0.01\t2000\t140\t0\tOpen",
                                      "[PUMPS]",
                                      "B\tR1\tJ\t" + caso.bomba,
                                      "[CURVES]"};
        l.insert(l.end(), caso.curva.begin(), caso.curva.end());
        l.insert(l.end(), {"[OPTIONS]", "Units\tLPS", "[END]"});
        const std::string archivo = Archivo("bomba.inp");
        EscribirLineasTexto(archivo, l);
        c.ImportarINP(archivo);
        std::filesystem::remove(archivo);
        c.CalcularEstatico();
        const double q = c.GetControlRed().GetRedActual().GetTubo("B")->GetCaudalEn(0) * 1000.0;
        EXPECT_NEAR(q, caso.caudal, 1e-3 * caso.caudal);
    }
}
