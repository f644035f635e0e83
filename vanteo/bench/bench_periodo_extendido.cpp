// Banco de medida del período extendido: una red mallada de 100 000 nudos
// (rejilla de 250 × 400) alimentada por un embalse y un tanque, con demandas
// según tres patrones, calculada en 1 paso y en 25 pasos horarios (24 h) con
// el calculador por omisión ("SPARSE_SOLVER", Darcy–Weisbach).
//
// Imprime para cada corrida: tiempo total, pasadas del gradiente, tiempo por
// paso y por pasada, análisis simbólicos y dimensionados del calculador en la
// corrida, y una firma (suma de alturas y caudales del último paso) para que
// una mejora de tiempo que cambie la respuesta se vea. Los tiempos son
// informativos: dependen de la carga de la máquina.
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TSparseSolver.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlTime.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "bench/Medidas.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace
{
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

constexpr int kFilas = 250;
constexpr int kColumnas = 400;

// Rejilla de nudos (Z entre 0 y 10, demanda base 2 a 6 cm³/s, uno de tres
// patrones) con tubos de 0.3 a 0.5 m; el embalse (carga 80) entra por una
// esquina y el tanque (cota 60, carga inicial 75, cilindro de 80 m) por la opuesta.
std::unique_ptr<TRed> Rejilla(TPatrones& patrones)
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
    red->AddTanque("K", "SALIDA", "0", "0", 100.0 * kFilas, 100.0 * kColumnas, 60);
    red->SetCilindro("K", 80, 20);
    red->UpdateTanque("K", "SALIDA", "0", 100.0 * kFilas, 100.0 * kColumnas, 60, 75, 0, 19, 1, 20,
                      0);
    const char* idsPatron[] = {"0", "P1", "P2"};
    int k = 0;
    for (int f = 0; f < kFilas; ++f)
    {
        for (int c = 0; c < kColumnas; ++c, ++k)
        {
            TNodo* n = red->AddNodo(Nudo(f, c), 100.0 * f, 100.0 * c, 10.0 * (k % 3) / 2.0,
                                    0.000002 * (1 + k % 3));
            n->SetPatron(idsPatron[k % 3]);
        }
    }
    int t = 0;
    red->AddTubo("TE", "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    red->AddTubo("TK", Nudo(kFilas - 1, kColumnas - 1), "K", 0.5, 50, 1e-4, 0);
    for (int f = 0; f < kFilas; ++f)
    {
        for (int c = 0; c < kColumnas; ++c)
        {
            const double d = 0.3 + 0.1 * (t % 3);
            if (c + 1 < kColumnas)
            {
                red->AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f, c + 1), d, 100, 1e-4,
                             0);
            }
            if (f + 1 < kFilas)
            {
                red->AddTubo("T" + std::to_string(t++), Nudo(f, c), Nudo(f + 1, c), d, 100, 1e-4,
                             0);
            }
        }
    }
    return red;
}

void Corrida(TRed& red, const TPatrones& patrones, const std::string& duracion)
{
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion(duracion);
    TControlCalculoHidraulico& control = TControlCalculoHidraulico::Instance();
    auto& calculadora = dynamic_cast<TCalculoSparseSolver&>(control.GetCalculadora());
    const int analisisAntes = calculadora.GetSolver().GetAnalisis();
    const int dimensionadosAntes = calculadora.GetDimensionados();
    TCalculoRed calculo(control, TControlDinamico::Instance());

    const auto inicio = Reloj::now();
    int pasos = s.NumeroPasos();
    try
    {
        pasos = calculo.CalcularDinamico(red, patrones);
    }
    catch (const std::exception& e)
    {
        // Un límite de nivel del tanque no cambia los resultados: se informa y se sigue.
        std::cout << "(" << e.what() << ")\n";
    }
    const double total = Segundos(inicio);

    // Firma del último paso.
    const int ultimo = pasos - 1;
    double sumaH = 0.0;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        sumaH += red.GetNodo(i)->GetLGHEn(ultimo);
    }
    double sumaQ = 0.0;
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        sumaQ += red.GetTubo(i)->GetCaudalEn(ultimo);
    }
    const int pasadas = calculo.GetIteraciones();
    std::cout << pasos << "\t" << FormatearNumero(total) << "\t" << pasadas << "\t"
              << FormatearNumero(total / pasos) << "\t" << FormatearNumero(total / pasadas) << "\t"
              << calculadora.GetSolver().GetAnalisis() - analisisAntes << "\t"
              << calculadora.GetDimensionados() - dimensionadosAntes << "\t"
              << FormatearNumero(sumaH) << "\t" << FormatearNumero(sumaQ) << "\t"
              << FormatearNumero(red.GetTanque("K")->GetLGHEn(ultimo)) << "\n";
}
} // namespace

int main()
{
    const auto inicio = Reloj::now();
    TPatrones patrones;
    auto red = Rejilla(patrones);
    std::cout << "Red de " << red->GetCountNodos() << " nudos y " << red->GetCountTubos()
              << " tubos construida en " << FormatearNumero(Segundos(inicio)) << " s\n";
    std::cout << "pasos\ttotal_s\tpasadas\ts_por_paso\ts_por_pasada\tanalisis\tdimensionados"
                 "\tsuma_H_ultimo\tsuma_Q_ultimo\tcarga_tanque_ultimo\n";
    // Primera corrida de un paso: incluye el primer análisis simbólico y el
    // dimensionado del calculador. Las siguientes los reutilizan.
    Corrida(*red, patrones, "00:00");
    Corrida(*red, patrones, "00:00");
    Corrida(*red, patrones, "24:00");
    return 0;
}
