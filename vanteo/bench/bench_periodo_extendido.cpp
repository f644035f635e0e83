// Banco de medida del período extendido y de la corrida entera sobre una red
// mallada de 100 000 nudos (rejilla de 250 × 400) alimentada por un embalse y
// un tanque, con demandas según tres patrones, con el calculador por omisión
// ("SPARSE_SOLVER", Darcy–Weisbach).
//
// Sin argumentos imprime la tabla de las cifras que se comparan con las del
// solucionador de referencia, cada una medida en un proceso propio (este mismo
// programa con un argumento) para que los picos de memoria no se mezclen:
// - "entero": la corrida entera sin ventanas (importar la rejilla de un
//   archivo .inp, prepararla y un cálculo permanente, como IMPORTAR y HIDRA_EST
//   en un guion), un cálculo permanente más con sus pasadas (con la prueba
//   de convergencia de siempre y con la relativa a 1e-8, la de la referencia)
//   y el pico de memoria (VmHWM);
// - "periodo": 25 pasos horarios (24 h) con los patrones, pasadas de cada paso
//   y el pico de memoria; "periodo frio", lo mismo con cada paso arrancado
//   como un cálculo suelto (como antes de los pasos en caliente);
//   "periodo relativa TOL", con la prueba de convergencia Σ|ΔQ|/Σ|Q| < TOL;
// - "comparar NUDOS TOL": los 25 pasos con la prueba de siempre y con la
//   relativa, y la mayor diferencia de cargas y caudales entre las dos.
// La tabla lleva también los 25 pasos con la prueba relativa con tolerancia
// 1e-4, y con "frio" la corrida en frío. Cada cifra va con su
// tiempo de procesador (getrusage): los tiempos de reloj dependen de la carga
// de la máquina. La firma (suma de alturas y caudales del último paso y carga
// del tanque) hace ver una mejora de tiempo que cambie la respuesta.
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TSparseSolver.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "bench/Medidas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

// Tamaño de la rejilla: 250 × 400 (100 000 nudos) o, con "300000" en la línea
// de órdenes, 500 × 600.
struct TTamano
{
    int filas = 250;
    int columnas = 400;
};

// Rejilla de nudos (Z entre 0 y 10, demanda base 2 a 6 cm³/s, uno de tres
// patrones) con tubos de 0.3 a 0.5 m; el embalse (carga 80) entra por una
// esquina y el tanque (cota 60, carga inicial 75, cilindro de 80 m) por la opuesta.
std::unique_ptr<TRed> Rejilla(TPatrones& patrones, const TTamano& tamano)
{
    patrones.AgregarPatron("P1", "residencial");
    const std::pair<const char*, double> residencial[] = {
        {"00:00", 0.5}, {"07:00", 1.6}, {"13:00", 1.1}, {"20:00", 1.4}, {"23:00", 0.7}};
    for (const auto& [hora, valor] : residencial)
    {
        patrones.AgregarMultiplicador("P1", "", valor, hora);
    }
    patrones.AgregarPatron("P2", "industrial");
    patrones.AgregarMultiplicador("P2", "", 1.3, "08:00");
    patrones.AgregarMultiplicador("P2", "", 0.6, "18:00");

    auto red = std::make_unique<TRed>("malla", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E", -100, -100, 0, 80);
    red->AddTanque("K", "SALIDA", "0", "0", 100.0 * tamano.filas, 100.0 * tamano.columnas, 60);
    red->SetCilindro("K", 80, 20);
    red->UpdateTanque("K", "SALIDA", "0", 100.0 * tamano.filas, 100.0 * tamano.columnas, 60, 75, 0,
                      19, 1, 20, 0);
    const char* idsPatron[] = {"0", "P1", "P2"};
    int k = 0;
    for (int f = 0; f < tamano.filas; ++f)
    {
        for (int c = 0; c < tamano.columnas; ++c, ++k)
        {
            TNodo* n = red->AddNodo(Nudo(f, c), 100.0 * f, 100.0 * c, 10.0 * (k % 3) / 2.0,
                                    0.000002 * (1 + k % 3));
            n->SetPatron(idsPatron[k % 3]);
        }
    }
    int t = 0;
    red->AddTubo("TE", "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    red->AddTubo("TK", Nudo(tamano.filas - 1, tamano.columnas - 1), "K", 0.5, 50, 1e-4, 0);
    for (int f = 0; f < tamano.filas; ++f)
    {
        for (int c = 0; c < tamano.columnas; ++c)
        {
            const double d = 0.3 + 0.1 * (t % 3);
            if (c + 1 < tamano.columnas)
            {
                red->AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f, c + 1), d, 100, 1e-4,
                             0);
            }
            if (f + 1 < tamano.filas)
            {
                red->AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f + 1, c), d, 100, 1e-4,
                             0);
            }
        }
    }
    return red;
}

// Tiempo de procesador del proceso (usuario y sistema, todos sus hilos), s.
double SegundosCPU()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    auto s = [](const timeval& t)
    {
        return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec;
    };
    return s(uso.ru_utime) + s(uso.ru_stime);
}

// Pico de memoria residente del proceso, MiB (VmHWM de /proc/self/status).
double PicoMiB()
{
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
    {
        if (linea.rfind("VmHWM:", 0) == 0)
        {
            return std::atof(linea.c_str() + 6) / 1024.0;
        }
    }
    return -1.0;
}

std::string Num(double v, int decimales = 2)
{
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(decimales);
    o << v;
    return o.str();
}

// Una fila de la tabla: cifra, segundos de reloj y de procesador, pasadas y la
// cifra del solucionador de referencia.
void Fila(const std::string& que,
          const std::string& valor,
          const std::string& cpu,
          const std::string& pasadas,
          const std::string& referencia,
          const std::string& razon)
{
    std::cout << que << "\t" << valor << "\t" << cpu << "\t" << pasadas << "\t" << referencia
              << "\t" << razon << std::endl;
}

// La misma rejilla en un archivo .inp (LPS, D-W), sin patrones: lo que lee la
// corrida entera.
void EscribirInp(const std::filesystem::path& archivo, const TTamano& tamano)
{
    std::ofstream f(archivo);
    f << "[TITLE]\nRejilla de " << tamano.filas * tamano.columnas << " nudos\n\n[JUNCTIONS]\n";
    int k = 0;
    for (int fila = 0; fila < tamano.filas; ++fila)
    {
        for (int c = 0; c < tamano.columnas; ++c, ++k)
        {
            f << Nudo(fila, c) << " " << 10.0 * (k % 3) / 2.0 << " " << 0.002 * (1 + k % 3) << "\n";
        }
    }
    f << "\n[RESERVOIRS]\nE 80\n\n[TANKS]\nK 60 15 1 19 80 0\n\n[PIPES]\n";
    f << "TE E " << Nudo(0, 0) << " 50 1000 0.1 0 Open\n";
    f << "TK " << Nudo(tamano.filas - 1, tamano.columnas - 1) << " K 50 500 0.1 0 Open\n";
    int t = 0;
    for (int fila = 0; fila < tamano.filas; ++fila)
    {
        for (int c = 0; c < tamano.columnas; ++c)
        {
            const int d = 300 + 100 * (t % 3);
            if (c + 1 < tamano.columnas)
            {
                f << "T" << t++ << " " << Nudo(fila, c) << " " << Nudo(fila, c + 1) << " 100 " << d
                  << " 0.1 0 Open\n";
            }
            if (fila + 1 < tamano.filas)
            {
                f << "T" << t++ << " " << Nudo(fila, c) << " " << Nudo(fila + 1, c) << " 100 " << d
                  << " 0.1 0 Open\n";
            }
        }
    }
    f << "\n[OPTIONS]\nUnits LPS\nHeadloss D-W\n\n[END]\n";
}

// Referencia de una cifra: la del solucionador de referencia en la rejilla de
// 100 000 nudos; en otro tamaño no hay ("-", sin razón).
struct TReferencia
{
    std::string texto;
    double valor = 0.0; // de la razón; 0: sin referencia

    std::string Razon(double v) const { return valor > 0.0 ? Num(v / valor, 3) : "-"; }
};

TReferencia Referencia(bool hay, const std::string& texto, double valor)
{
    return hay ? TReferencia{texto, valor} : TReferencia{"-", 0.0};
}

// Corrida entera sin ventanas: importar, preparar y calcular en régimen
// permanente; después, un cálculo permanente más con la prueba de siempre y
// otro con la prueba relativa a 1e-8 (la forma y la tolerancia con que se
// midió el solucionador de referencia: la misma exactitud).
void Entero(const std::string& archivo, bool conReferencia)
{
    TControladora& fachada = TControladora::GetInstance();
    const auto inicio = Reloj::now();
    const double cpu0 = SegundosCPU();
    fachada.ImportarINP(archivo);
    fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
    const int pasadas = fachada.CalcularEstatico();
    const double entero = Segundos(inicio);
    const double cpuEntero = SegundosCPU() - cpu0;
    const TReferencia refEntero = Referencia(conReferencia, "56-58 s", 57.0);
    Fila("corrida entera sin ventanas (importar .inp, preparar, un calculo permanente)",
         Num(entero) + " s", Num(cpuEntero) + " s", std::to_string(pasadas), refEntero.texto,
         refEntero.Razon(entero));

    const TReferencia refUno = Referencia(conReferencia, "1.25 s (9 iteraciones)", 1.25);
    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    const TConvergencia siempre = control.GetConvergencia();
    for (const bool relativa : {false, true})
    {
        control.SetConvergencia(relativa ? TConvergencia{TPruebaConvergencia::CambioRelativo, 1e-8}
                                         : siempre);
        const auto otro = Reloj::now();
        const double cpu1 = SegundosCPU();
        const int pasadasOtro = fachada.CalcularEstatico();
        const double uno = Segundos(otro);
        Fila(relativa ? "un calculo permanente mas (prueba relativa 1e-8, la de la referencia)"
                      : "un calculo permanente mas (prueba de convergencia de siempre)",
             Num(uno) + " s", Num(SegundosCPU() - cpu1) + " s", std::to_string(pasadasOtro),
             refUno.texto, refUno.Razon(uno));
    }
    control.SetConvergencia(siempre);
    const TRed& red = fachada.GetControlRed().GetRedActual();
    double sumaH = 0.0;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        sumaH += red.GetNodo(i)->GetLGHEn(0);
    }
    const double pico = PicoMiB();
    const TReferencia refPico = Referencia(conReferencia, "186 MiB", 186.0);
    Fila("pico de memoria, regimen permanente", Num(pico, 0) + " MiB", "-", "-", refPico.texto,
         refPico.Razon(pico));
    std::cout << "  (" << red.GetCountNodos() << " nudos; suma de alturas " << Num(sumaH, 3)
              << " m)" << std::endl;
}

// 25 pasos horarios de la rejilla con sus patrones.
void Periodo(bool enFrio, double relativa, const TTamano& tamano)
{
    TPatrones patrones;
    auto red = Rejilla(patrones, tamano);
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion("24:00");
    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    control.SetArranqueEnCaliente(!enFrio);
    if (relativa > 0.0)
    {
        control.SetConvergencia({TPruebaConvergencia::CambioRelativo, relativa});
    }
    auto& calculadora = dynamic_cast<TCalculoSparseSolver&>(control.GetCalculadora());
    TCalculoRed calculo(control, TControlDinamico::Instance());

    const auto inicio = Reloj::now();
    const double cpu0 = SegundosCPU();
    int pasos = s.NumeroPasos();
    try
    {
        pasos = calculo.CalcularDinamico(*red, patrones);
    }
    catch (const std::exception& e)
    {
        // Un límite de nivel del tanque no cambia los resultados: se informa y se sigue.
        std::cout << "  (" << e.what() << ")\n";
    }
    const double total = Segundos(inicio);
    const double cpu = SegundosCPU() - cpu0;

    const int ultimo = pasos - 1;
    double sumaH = 0.0;
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        sumaH += red->GetNodo(i)->GetLGHEn(ultimo);
    }
    double sumaQ = 0.0;
    for (int i = 1; i <= red->GetCountTubos(); ++i)
    {
        sumaQ += red->GetTubo(i)->GetCaudalEn(ultimo);
    }
    std::string porPaso;
    for (const int p : calculo.GetPasadasPorPaso())
    {
        porPaso += (porPaso.empty() ? "" : ",") + std::to_string(p);
    }
    const bool conReferencia = tamano.filas * tamano.columnas == 100000;
    const TReferencia refPeriodo = Referencia(conReferencia, "15.6 s (54 iteraciones)", 15.6);
    Fila(std::string("periodo extendido, ") + std::to_string(pasos) + " pasos horarios"
             + (enFrio ? " (cada paso en frio)" : "")
             + (relativa > 0.0 ? " (prueba relativa " + Num(relativa, 6) + ")" : ""),
         Num(total) + " s", Num(cpu) + " s",
         std::to_string(calculo.GetIteraciones()) + " (" + porPaso + ")", refPeriodo.texto,
         refPeriodo.Razon(total));
    const double pico = PicoMiB();
    const TReferencia refPico = Referencia(conReferencia, "186 MiB", 186.0);
    Fila("pico de memoria, periodo extendido" + std::string(enFrio ? " (en frio)" : ""),
         Num(pico, 0) + " MiB", "-", "-", refPico.texto, refPico.Razon(pico));
    std::cout << "  (analisis simbolicos " << calculadora.GetSolver().GetAnalisis()
              << "; firma del ultimo paso: suma H " << Num(sumaH, 4) << " m, suma Q "
              << Num(sumaQ, 6) << " m3/s, tanque " << Num(red->GetTanque("K")->GetLGHEn(ultimo), 4)
              << " m)" << std::endl;
}

// Los 25 pasos con la prueba de siempre y con la relativa de tolerancia dada,
// en el mismo proceso: tiempos, pasadas y la mayor diferencia de carga entre
// todos los nudos y horas (y de caudal entre todos los tubos y horas).
void Comparar(double relativa, const TTamano& tamano)
{
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion("24:00");
    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    const TConvergencia siempre = control.GetConvergencia();

    struct TCorrida
    {
        TPatrones patrones;
        std::unique_ptr<TRed> red;
        int pasos = 0;
        double segundos = 0.0;
        int pasadas = 0;
    };

    auto correr = [&](const TConvergencia& convergencia)
    {
        auto c = std::make_unique<TCorrida>();
        control.SetConvergencia(convergencia);
        c->red = Rejilla(c->patrones, tamano);
        TCalculoRed calculo(control, TControlDinamico::Instance());
        const auto inicio = Reloj::now();
        c->pasos = s.NumeroPasos();
        try
        {
            c->pasos = calculo.CalcularDinamico(*c->red, c->patrones);
        }
        catch (const std::exception& e)
        {
            std::cout << "  (" << e.what() << ")\n";
        }
        c->segundos = Segundos(inicio);
        c->pasadas = calculo.GetIteraciones();
        return c;
    };
    const auto a = correr(siempre);
    const auto b = correr({TPruebaConvergencia::CambioRelativo, relativa});
    control.SetConvergencia(siempre);
    double dh = 0.0;
    std::string dondeH;
    for (int i = 1; i <= a->red->GetCountNodos(); ++i)
    {
        for (int t = 0; t < std::min(a->pasos, b->pasos); ++t)
        {
            const double d =
                std::fabs(a->red->GetNodo(i)->GetLGHEn(t) - b->red->GetNodo(i)->GetLGHEn(t));
            if (d > dh)
            {
                dh = d;
                dondeH = a->red->GetNodo(i)->GetID() + " a las " + std::to_string(t) + " h";
            }
        }
    }
    double dq = 0.0;
    for (int i = 1; i <= a->red->GetCountTubos(); ++i)
    {
        for (int t = 0; t < std::min(a->pasos, b->pasos); ++t)
        {
            dq = std::max(dq, std::fabs(a->red->GetTubo(i)->GetCaudalEn(t)
                                        - b->red->GetTubo(i)->GetCaudalEn(t)));
        }
    }
    std::cout << "prueba de siempre: " << Num(a->segundos) << " s, " << a->pasadas
              << " pasadas; prueba relativa " << relativa << ": " << Num(b->segundos) << " s, "
              << b->pasadas << " pasadas\n"
              << "mayor diferencia de carga " << Num(dh, 6) << " m (" << dondeH << "), de caudal "
              << dq << " m3/s" << std::endl;
}

// Cada cifra en un proceso propio: este programa con el argumento dado.
int Hijo(const std::string& argumentos)
{
    std::cout << std::flush;
    const std::string yo = std::filesystem::read_symlink("/proc/self/exe").string();
    return std::system(("\"" + yo + "\" " + argumentos).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Los procesos hijos reciben la cifra y el número de nudos.
    auto tamanoDe = [](const std::string& nudos)
    {
        return nudos == "300000" ? TTamano{500, 600} : TTamano{};
    };
    try
    {
        if (args.size() == 3 && args[0] == "entero")
        {
            Entero(args[1], args[2] == "100000");
            return 0;
        }
        if (args.size() == 3 && args[0] == "comparar")
        {
            Comparar(LeerNumero(args[2]), tamanoDe(args[1]));
            return 0;
        }
        if (args.size() >= 2 && args[0] == "periodo")
        {
            const bool frio = args.size() > 2 && args[2] == "frio";
            const bool relativa = args.size() > 3 && args[2] == "relativa";
            Periodo(frio, relativa ? LeerNumero(args[3]) : 0.0, tamanoDe(args[1]));
            return 0;
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    auto pedido = [&args](const char* que)
    {
        return std::find(args.begin(), args.end(), que) != args.end();
    };
    const TTamano tamano = tamanoDe(pedido("300000") ? "300000" : "");
    const std::string nudos = std::to_string(tamano.filas * tamano.columnas);
    const auto archivo = std::filesystem::temp_directory_path()
                         / ("bench_periodo_" + std::to_string(getpid()) + ".inp");
    EscribirInp(archivo, tamano);
    std::cout << "Rejilla de " << nudos
              << " nudos (Darcy-Weisbach); referencia: "
                 "solucionador de referencia en la misma maquina (un nucleo)\n";
    std::cout << "cifra\treloj\tprocesador\tpasadas\treferencia\trazon\n";
    int fallos = Hijo("entero \"" + archivo.string() + "\" " + nudos) != 0;
    std::filesystem::remove(archivo);
    fallos += Hijo("periodo " + nudos) != 0;
    if (pedido("frio"))
    {
        fallos += Hijo("periodo " + nudos + " frio") != 0;
    }
    // La prueba relativa con 1e-4 (la que SET_CONVERGENCIA RELATIVA pone sin
    // tolerancia): da las mismas cargas (ver "comparar") con menos pasadas.
    fallos += Hijo("periodo " + nudos + " relativa 0.0001") != 0;
    return fallos == 0 ? 0 : 1;
}
