// Banco de medida de las pasadas de calidad del agua sobre una malla generada
// de n x n nudos alimentada por un embalse en una esquina. Las cargas bajan con
// la distancia a la esquina y todos los tubos llevan caudal, como tras un
// cálculo hidráulico. Imprime tiempos, memoria máxima y una firma del resultado.
#include "Comun/TListFactory.h"
#include "Logica/TCalidadRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "bench/Medidas.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
using bench::Segundos;

long MemoriaMaximaKB()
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

std::string Id(int i, int j, int n)
{
    return std::to_string(i * n + j + 1);
}
} // namespace

int main(int argc, char* argv[])
{
    const int n = argc > 1 ? std::stoi(argv[1]) : 548; // 548² ≈ 300 000 nudos
    auto t0 = std::chrono::steady_clock::now();
    TRed red("0", TListaOrdenadaFactory::GetInstance());
    red.AddEmbalse("R", -1, -1, 0, 200);
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < n; ++j)
        {
            TNodo* nodo = red.AddNodo(Id(i, j, n), i, j, 0, 0.0001);
            nodo->SetNumeroPasos(1);
            nodo->SetLGHEn(0, 150.0 - 0.01 * (i + j));
        }
    }
    int tubos = 0;
    const auto tubo = [&](const std::string& a, const std::string& b)
    {
        TTubo* t = red.AddTubo("T" + std::to_string(++tubos), a, b, 0.2, 100, 0.0001, 0);
        t->SetNumeroPasos(1);
        t->SetCaudal(0.001);
    };
    tubo("R", Id(0, 0, n));
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < n; ++j)
        {
            if (i + 1 < n)
            {
                tubo(Id(i, j, n), Id(i + 1, j, n));
            }
            if (j + 1 < n)
            {
                tubo(Id(i, j, n), Id(i, j + 1, n));
            }
        }
    }
    std::cout << "malla " << n << "x" << n << ": " << n * n << " nudos, " << tubos
              << " tubos, construida en " << Segundos(t0) << " s\n";

    TCalidadRed calidad(red, THidraulica::Instance());
    t0 = std::chrono::steady_clock::now();
    calidad.CalcularEdadRed();
    const double tEdad = Segundos(t0);
    t0 = std::chrono::steady_clock::now();
    calidad.CalcularConcentracionRed();
    const double tConc = Segundos(t0);
    t0 = std::chrono::steady_clock::now();
    calidad.CalcularDistanciaMinimaRed();
    const double tDist = Segundos(t0);
    const TNodo* ultimo = red.GetNodo(Id(n - 1, n - 1, n));
    std::cout << "edad: " << tEdad << " s; concentración: " << tConc
              << " s; distancia mínima: " << tDist << " s\n"
              << "firma: edad del último nudo " << ultimo->GetEdad() << " s, distancia "
              << ultimo->GetDistancia() << " m\n"
              << "memoria máxima: " << MemoriaMaximaKB() / 1024 << " MB\n";
    return 0;
}
