// Banco de medida de los informes de series: la orden "REPORT_SERIE" sobre una
// rejilla de nudos con resultados de 25 pasos (un día a pasos de una hora), de
// 25 000, 50 000 y 100 000 nudos, para ver que el tiempo crece en línea con el
// número de valores. Los resultados por paso se escriben directamente en los
// nudos (cargas que cambian con el nudo y el paso) y el estado de resultados
// pasa a período extendido, como lo deja "HIDRA_DIN": se mide el informe, no el
// cálculo (bench_periodo_extendido mide el cálculo).
//
// Imprime por tamaño: el tiempo de la orden entera (fachada, textos y archivo
// escrito a un temporal, volcado al disco y renombrado) en reloj de pared y en
// tiempo de CPU del proceso (el que no depende de la carga de la máquina), los
// nanosegundos de CPU por valor, el del recorrido de la fachada sin escribir
// nada, el de "REPORT" de un paso, el tamaño del archivo y una firma (líneas y
// suma de los bytes) de lo escrito.
#include "Aplicacion/TControladora.h"
#include "Comandos/TComandosVanteo.h"
#include "Comandos/TMCL_Parser.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "bench/Medidas.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

constexpr int kPasos = 25;

// Tiempo de CPU (usuario y sistema) del proceso, en segundos.
double SegundosCPU()
{
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    const auto s = [](const timeval& t)
    {
        return t.tv_sec + t.tv_usec / 1e6;
    };
    return s(uso.ru_utime) + s(uso.ru_stime);
}

// Rejilla de filas × 400 nudos con un embalse en una esquina y resultados de
// kPasos pasos en cada nudo; deja el estado como tras un período extendido.
void Preparar(TControladora& c, int filas)
{
    constexpr int columnas = 400;
    c.NuevaRed();
    TRed& red = c.GetControlRed().GetRedActual();
    red.AddEmbalse("E", -100, -100, 0, 80);
    int k = 0;
    for (int f = 0; f < filas; ++f)
    {
        for (int col = 0; col < columnas; ++col, ++k)
        {
            TNodo* n = red.AddNodo(Nudo(f, col), 100.0 * f, 100.0 * col, 5.0 * (k % 7), 0.001);
            n->SetNumeroPasos(kPasos);
            for (int i = 0; i < kPasos; ++i)
            {
                n->SetLGHEn(i, 60.0 + 0.000137 * k - 0.731 * i);
            }
        }
    }
    int t = 0;
    red.AddTubo("TE", "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    for (int f = 0; f < filas; ++f)
    {
        for (int col = 0; col + 1 < columnas; ++col)
        {
            red.AddTubo("T" + std::to_string(t++), Nudo(f, col), Nudo(f, col + 1), 0.3, 100, 1e-4,
                        0);
        }
        if (f + 1 < filas)
        {
            red.AddTubo("T" + std::to_string(t++), Nudo(f, 0), Nudo(f + 1, 0), 0.3, 100, 1e-4, 0);
        }
    }
    c.SetInicio("00:00");
    c.SetDuracion("24:00");
    c.SetDelta("01:00");
    c.GetControlRed().SetPasosMostrados(kPasos);
    TControlVariable::GetInstance().SetCalculadoDinamico();
    c.SetUnidad("NODO", "PRESION", "M.C.A.");
}

// Líneas y suma de los bytes del archivo.
std::pair<long, std::uint64_t> Firma(const std::string& archivo)
{
    std::ifstream f(archivo, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(f), {}};
    long lineas = 0;
    std::uint64_t suma = 0;
    for (const char b : bytes)
    {
        lineas += b == '\n' ? 1 : 0;
        suma += static_cast<unsigned char>(b);
    }
    return {lineas, suma};
}
} // namespace

int main()
{
    RegistrarComandosVanteo();
    TControladora& c = TControladora::GetInstance();
    const auto carpeta = std::filesystem::temp_directory_path()
                         / ("vanteo_bench_informe_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string archivo = (carpeta / "presiones.txt").string();
    const std::string unPaso = (carpeta / "presiones-un-paso.txt").string();

    std::cout << "nudos\tvalores\torden_s\torden_cpu_s\tns_cpu_por_valor\trecorrido_cpu_s"
                 "\treport_un_paso_cpu_s\tMB\tlineas\tsuma_bytes\n";
    for (const int filas : {62, 125, 250})
    {
        Preparar(c, filas);
        const int nudos = c.GetControlRed().GetRedActual().GetCountNodos();
        const double valores = static_cast<double>(nudos) * kPasos;

        const auto inicio = Reloj::now();
        double cpu = SegundosCPU();
        TMCL_Parser::GetInstance().EjecutarLinea("REPORT_SERIE\t" + archivo + "\tNODO\tPRESION");
        const double orden = Segundos(inicio);
        const double ordenCPU = SegundosCPU() - cpu;

        cpu = SegundosCPU();
        std::size_t celdas = 0;
        c.RecorrerReporteSerie("NODO", "PRESION",
                               [&](const std::vector<std::string>& fila)
                               { celdas += fila.size(); });
        const double recorrido = SegundosCPU() - cpu;

        cpu = SegundosCPU();
        TMCL_Parser::GetInstance().EjecutarLinea("REPORT\t" + unPaso + "\tNODO\tPRESION");
        const double report = SegundosCPU() - cpu;

        const auto [lineas, suma] = Firma(archivo);
        const double mb = static_cast<double>(std::filesystem::file_size(archivo)) / 1e6;
        const auto tres = [](double x)
        {
            return FormatearNumero(RedondearDecimales(3, x));
        };
        std::cout << nudos << "\t" << static_cast<long>(valores) << "\t" << tres(orden) << "\t"
                  << tres(ordenCPU) << "\t" << tres(1e9 * ordenCPU / valores) << "\t"
                  << tres(recorrido) << "\t" << tres(report) << "\t" << tres(mb) << "\t" << lineas
                  << "\t" << suma << "\n";
        if (celdas != static_cast<std::size_t>(nudos + 1) * (kPasos + 1))
        {
            std::cerr << "El recorrido dio " << celdas << " celdas\n";
            return 1;
        }
    }
    std::filesystem::remove_all(carpeta);
    return 0;
}
