// Banco de medida del archivo de red: guarda y vuelve a abrir una malla
// generada de 300 000 nudos (tubos horizontales en cada fila y verticales cada
// diez columnas, un embalse, un tanque, válvulas, una bomba, patrones, emisores,
// vértices y marcas) con unidades que no son las internas. Imprime los tiempos,
// el tamaño del archivo, el pico de memoria (VmHWM) tras cada fase y una firma
// de lo leído para ver que la carga devolvió la misma red.
#include "Comun/NumeroTexto.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Pico de memoria residente del proceso (kB), de /proc/self/status.
long PicoMemoriaKB()
{
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
    {
        if (linea.rfind("VmHWM:", 0) == 0)
        {
            return std::stol(linea.substr(6));
        }
    }
    return -1;
}

std::string Nudo(int fila, int columna)
{
    return "N" + std::to_string(fila) + "_" + std::to_string(columna);
}

void Generar(TDocumentoRed& d, int filas, int columnas)
{
    d.unidades.SetUnidad("UNION", "X", "Pies");
    d.unidades.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
    d.unidades.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    d.patrones->AgregarPatron("P1", "Residencial");
    for (int h = 0; h < 24; ++h)
    {
        d.patrones->AgregarMultiplicador("P1", std::to_string(h + 1), 0.5 + 0.05 * h,
                                         static_cast<double>(60 * h));
    }
    TRed& r = *d.red;
    r.AddEmbalse("E1", -100.0, 0.0, 80.0, 120.0);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            TNodo* n = r.AddNodo(Nudo(i, j), 10.0 * j, 10.0 * i, 20.0 + 0.001 * (i + j),
                                 0.0001 + 1e-7 * ((i * 7 + j) % 13));
            if ((i + j) % 3 == 0)
            {
                n->SetPatron("P1");
            }
            if ((i + j) % 101 == 0)
            {
                n->SetCoeficienteEmisor(0.0002);
            }
        }
    }
    TTanque* k = r.AddTanque("K1", "SALIDA", "0", "P1", 10.0 * columnas, 0.0, 30.0);
    k->SetNivelDesbordamiento(5.0);
    k->SetNivelMax(4.5);
    k->SetLGHEn(0, 33.0);
    r.AddTubo("TE", "E1", Nudo(0, 0), 0.5, 100.0, 0.00015, 0.0);
    r.AddTubo("TK", Nudo(0, columnas - 1), "K1", 0.3, 50.0, 0.00015, 0.0);
    int tubos = 0;
    std::vector<std::string> horizontales;
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            if (j + 1 < columnas)
            {
                horizontales.push_back("H" + std::to_string(++tubos));
                r.AddTubo(horizontales.back(), Nudo(i, j), Nudo(i, j + 1), 0.15, 10.0, 0.00015,
                          0.0);
            }
            if (i + 1 < filas && j % 10 == 0)
            {
                r.AddTubo("V" + std::to_string(++tubos), Nudo(i, j), Nudo(i + 1, j), 0.2, 10.0,
                          0.00015, 0.0);
            }
        }
    }
    // Un tubo de cada mil pasa a válvula; uno a bomba; vértices y marcas.
    const char* tipos[] = {"VRP", "VBP", "VCC", "VPG", "CHEQUE"};
    for (std::size_t v = 1; v * 1000 < horizontales.size(); ++v)
    {
        r.AddValvula(tipos[v % 5], horizontales[v * 1000]);
    }
    r.AddBomba(horizontales[0], {40.0, 0.0, 30.0, 0.05, 10.0, 0.1});
    for (int v = 1; v <= 10000; ++v)
    {
        r.AddVertice("VX" + std::to_string(v), horizontales[static_cast<std::size_t>(2 + 3 * v)],
                     1.0 * v, 2.0 * v, 0.0);
    }
    for (int m = 1; m <= 100; ++m)
    {
        r.AddMarca("M" + std::to_string(m), "Etiqueta " + std::to_string(m), 5.0 * m, 5.0 * m);
    }
}

// Firma de una red: cuentas y sumas de valores internos.
std::string Firma(const TDocumentoRed& d)
{
    const TRed& r = *d.red;
    double demandas = 0.0;
    double x = 0.0;
    for (int i = 1; i <= r.GetCountNodos(); ++i)
    {
        demandas += r.GetNodo(i)->GetDemandaBase();
        x += r.GetNodo(i)->GetX();
    }
    double diametros = 0.0;
    for (int i = 1; i <= r.GetCountTubos(); ++i)
    {
        diametros += r.GetTubo(i)->GetDiametro();
    }
    return std::to_string(r.GetCountNodos()) + " nudos, " + std::to_string(r.GetCountTubos())
           + " arcos (" + std::to_string(r.GetCountValvulas()) + " válvulas), "
           + std::to_string(r.GetCountVertices()) + " vértices; suma de demandas "
           + FormatearNumero(demandas) + " m3/s, de X " + FormatearNumero(x) + " m, de diámetros "
           + FormatearNumero(diametros) + " m";
}
} // namespace

int main()
{
    constexpr int filas = 500;
    constexpr int columnas = 600; // 300 000 nudos
    const std::string archivo =
        (std::filesystem::temp_directory_path() / "vanteo_bench_archivo_red.vnt").string();

    auto t0 = std::chrono::steady_clock::now();
    TDocumentoRed original;
    Generar(original, filas, columnas);
    std::cout << "Red generada en " << Segundos(t0) << " s: " << Firma(original) << "\n";
    std::cout << "  VmHWM tras generar: " << PicoMemoriaKB() / 1024 << " MB\n";

    TDao dao;
    t0 = std::chrono::steady_clock::now();
    dao.SaveToTextFile(archivo, original.Contenido());
    const double guardar = Segundos(t0);
    std::cout << "Guardar: " << guardar << " s, "
              << std::filesystem::file_size(archivo) / (1024 * 1024) << " MB\n";
    std::cout << "  VmHWM tras guardar: " << PicoMemoriaKB() / 1024 << " MB\n";

    t0 = std::chrono::steady_clock::now();
    const auto leida = dao.CargarRed(archivo);
    const double abrir = Segundos(t0);
    std::cout << "Abrir (lectura del almacén y carga de todas las tablas): " << abrir << " s\n";
    std::cout << "  VmHWM tras abrir: " << PicoMemoriaKB() / 1024 << " MB\n";
    std::cout << "Firma leída: " << Firma(*leida) << "\n";

    const std::string copia = archivo + ".2";
    t0 = std::chrono::steady_clock::now();
    dao.SaveToTextFile(copia, leida->Contenido());
    const auto leer = [](const std::string& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    std::cout << "Guardar lo leído: " << Segundos(t0) << " s; archivo idéntico byte a byte: "
              << (leer(copia) == leer(archivo) ? "sí" : "no") << "\n";
    std::filesystem::remove(archivo);
    std::filesystem::remove(copia);
    return 0;
}
