// Banco de medida de una corrida con controles y reglas: una malla de 100 000
// uniones (rejilla de 250 × 400) alimentada por un embalse, con 100 tanques
// colgados de la malla, 1 000 controles de tiempo (500 tubos que se cierran a
// un cuarto de hora y 7 min y se abren dos horas después) y 100 reglas de nivel
// (el tubo de cada tanque se cierra con el tanque sobre 18 m y se abre si no).
// Se corre 24 h con resultados cada hora con el calculador por omisión, y la
// misma red sin controles ni reglas.
//
// Imprime para cada corrida: horas de resultados, cálculos hechos (pasos
// intermedios incluidos), tiempo total, tiempo por hora de resultados y por
// cálculo, pasadas del gradiente, cambios de estado de la corrida y tiempo de
// procesador. Los tiempos de reloj dependen de la carga de la máquina.
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlesRed.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "bench/MallaRejilla.h"
#include "bench/Medidas.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace
{
using bench::Nudo;
using bench::Reloj;
using bench::Segundos;

constexpr int kFilas = 250;
constexpr int kColumnas = 400;
constexpr int kTanques = 100; // en una rejilla de 10 × 10 sobre la malla
constexpr int kTubosConControles = 500;

std::unique_ptr<TRed> Malla(TPatrones& patrones)
{
    patrones.AgregarPatron("P1", "residencial");
    const std::pair<const char*, double> residencial[] = {
        {"00:00", 0.5}, {"07:00", 1.6}, {"13:00", 1.1}, {"20:00", 1.4}, {"23:00", 0.7}};
    for (const auto& [hora, valor] : residencial)
    {
        patrones.AgregarMultiplicador("P1", "", valor, hora);
    }
    auto red = std::make_unique<TRed>("malla", TListaOrdenadaFactory::GetInstance());
    red->AddEmbalse("E", -100, -100, 0, 80);
    bench::UnionesRejilla(*red, kFilas, kColumnas, [](int k) { return k % 2 == 0 ? "P1" : "0"; });
    red->AddTubo("TE", "E", Nudo(0, 0), 1.0, 50, 1e-4, 0);
    const int t = bench::TubosRejilla(*red, kFilas, kColumnas);
    for (int i = 0; i < kTanques; ++i)
    {
        const int f = 12 + 25 * (i / 10);
        const int c = 20 + 40 * (i % 10);
        const std::string id = "K" + std::to_string(i);
        // Cilindro de 2 m de diámetro con fondo a 60 m; carga inicial de 70 a
        // 74 m (nivel 10 a 14), máximo 19 m, mínimo 1 m. La malla (unos 78 m)
        // los llena por un tubo de 2 cm, unos decímetros por hora: varios
        // llegan a los 18 m de su regla dentro del día.
        red->AddTanque(id, "SALIDA", "0", "0", 100.0 * f + 50, 100.0 * c + 50, 60);
        red->SetCilindro(id, 2, 20);
        red->UpdateTanque(id, "SALIDA", "0", 100.0 * f + 50, 100.0 * c + 50, 60, 70.0 + i % 5, 0,
                          19, 1, 20, 0);
        red->AddTubo("TK" + std::to_string(i), Nudo(f, c), id, 0.02, 100, 1e-4, 0);
    }

    // Controles de tiempo sobre tubos repartidos por la malla.
    auto& controles = red->GetControles();
    for (int i = 0; i < kTubosConControles; ++i)
    {
        const std::string tubo = "T" + std::to_string((i * 397) % t);
        const double cierre = (i % 96) * 900.0 + 420.0;
        controles.Controles().push_back(
            TControlSimple::AlTiempo(TAccionEnlace::Estado(tubo, false), cierre));
        controles.Controles().push_back(
            TControlSimple::AlTiempo(TAccionEnlace::Estado(tubo, true), cierre + 7200.0));
    }
    for (int i = 0; i < kTanques; ++i)
    {
        TRegla r("R" + std::to_string(i));
        TPremisa p;
        p.objeto = TPremisa::TObjeto::Tanque;
        p.id = "K" + std::to_string(i);
        p.atributo = TPremisa::TAtributo::Nivel;
        p.relacion = TPremisa::TRelacion::Mayor;
        p.valor = 18.0;
        r.AgregarPremisa(p);
        r.AgregarAccion(TAccionEnlace::Estado("TK" + std::to_string(i), false));
        r.AgregarAccionSiNo(TAccionEnlace::Estado("TK" + std::to_string(i), true));
        controles.Reglas().push_back(std::move(r));
    }
    return red;
}

// Tiempo de procesador del proceso (usuario y sistema), s: con la máquina
// cargada, el de reloj no dice cuánto costó la corrida.
double SegundosProcesador()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    auto s = [](const timeval& t)
    {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return s(uso.ru_utime) + s(uso.ru_stime);
}

void Corrida(const char* nombre, TRed& red, const TPatrones& patrones)
{
    TSimulacion& s = TSimulacion::GetInstance();
    s.SetDelta("01:00");
    s.SetDuracion("24:00");
    TCalculoRed calculo(TControlCalculoHidraulico::Instance(), TControlDinamico::Instance());
    const auto inicio = Reloj::now();
    const double procesador = SegundosProcesador();
    try
    {
        calculo.CalcularDinamico(red, patrones);
    }
    catch (const std::exception& e)
    {
        std::cout << "(" << e.what() << ")\n";
    }
    const double total = Segundos(inicio);
    const double totalProcesador = SegundosProcesador() - procesador;
    const int calculos = calculo.GetCalculos();
    std::cout << nombre << "\t24\t" << calculos << "\t" << FormatearNumero(total) << "\t"
              << FormatearNumero(total / 24.0) << "\t"
              << FormatearNumero(calculos > 0 ? total / calculos : 0.0) << "\t"
              << calculo.GetIteraciones() << "\t" << calculo.GetCambios().size() << "\t"
              << FormatearNumero(totalProcesador) << "\n";
}
} // namespace

int main()
{
    const auto inicio = Reloj::now();
    TPatrones patrones;
    auto red = Malla(patrones);
    std::cout << "Red de " << red->GetCountNodos() << " uniones, " << red->GetCountTubos()
              << " tubos y " << kTanques << " tanques, con "
              << red->GetControles().Controles().size() << " controles y "
              << red->GetControles().Reglas().size() << " reglas, construida en "
              << FormatearNumero(Segundos(inicio)) << " s\n";
    std::cout << "corrida\thoras\tcalculos\ttotal_s\ts_por_hora\ts_por_calculo\tpasadas\tcambios"
                 "\tprocesador_s\n";
    Corrida("con controles", *red, patrones);
    red->GetControles().Limpiar();
    Corrida("sin controles", *red, patrones);
    return 0;
}
