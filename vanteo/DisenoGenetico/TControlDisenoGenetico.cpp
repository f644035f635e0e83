/*
 * Runs the genetic diameter design and answers queries about its archive of best designs. Ejecutar
 * validates the parameters, seeds the generators and asks the optional factory for a distributed
 * evaluator before TCorridaGenetica prepares the network. It then builds the initial population
 * and a random archive of kTamanoArchivo designs. Each generation scores the population, merges
 * its best into a copy of the archive, trims the copy back and breeds the next population. After
 * the loop it restores the diameters, runs one last calculation and reports the calculation count
 * and time. The query methods read mejores and idsTubos by rank, from 1 to NumeroMejores.
 */
#include "DisenoGenetico/TControlDisenoGenetico.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/IEvaluadorDiseno.h"
#include "DisenoGenetico/TCalificador.h"
#include "DisenoGenetico/TUnif01Persist.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace
{
const char* const kUnidad = "DisenoGenetico/ControlDisenoGenetico";

// Prepara la red para los cálculos permanentes de la corrida (dispositivos,
// series de un paso, vista) y, al salir, devuelve los diámetros de antes a los
// tubos del diseño, el estado a las válvulas cerradas por su apertura y, si
// la serie quedó abierta, la cierra.
class TCorridaGenetica
{
public:
    // The order matters: devices are prepared first (the valves returned are reopened later), then
    // the static preparation. Next, flow at step 0 is zeroed in tubes that do not conduct, and the
    // design diameters are recorded in gene order. The view is taken last, from the prepared
    // network.
    TCorridaGenetica(TControlCalculoHidraulico& h, TRed& r, const std::vector<TTubo*>& tubos_)
        : hidraulico(h)
        , tubos(tubos_)
    {
        reabrir = TCalculoRed::PrepararDispositivos(r);
        TPreparacionSimulacion(r).PrepararEstatico();
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            TTubo* t = r.GetTubo(i);
            if (!TCalculoRed::Conduce(*t))
            {
                t->SetCaudalEn(0, 0.0);
            }
        }
        for (TTubo* t : tubos)
        {
            diametros.push_back(t->GetDiametro());
        }
        vista = TCalculoRed::Vista(r);
    }

    // After a failure or cancellation terminada is still false, so the series is closed and the
    // diameters restored here; on a normal finish Ejecutar has already done both. Valves are
    // reopened on every exit.
    ~TCorridaGenetica()
    {
        if (!terminada)
        {
            hidraulico.CerrarSerie();
            RestaurarDiametros();
        }
        for (TValvulaRegulacion* v : reabrir)
        {
            v->SetEstado(true);
        }
    }

    TCorridaGenetica(const TCorridaGenetica&) = delete;
    TCorridaGenetica& operator=(const TCorridaGenetica&) = delete;

    // diametros[i] belongs to tubos[i], as recorded by the constructor.
    void RestaurarDiametros()
    {
        for (std::size_t i = 0; i < tubos.size(); ++i)
        {
            tubos[i]->SetDiametro(diametros[i]);
        }
    }

    const TRedCalculo& GetVista() const { return vista; }

    const std::vector<double>& GetDiametros() const { return diametros; }

    // Ejecutar sets this only after the final calculation, so the destructor does not close the
    // series a second time.
    bool terminada = false;

private:
    TControlCalculoHidraulico& hidraulico;
    // Held by reference: the caller's vector must outlive the object, as Ejecutar's local tubos
    // does by being declared first.
    const std::vector<TTubo*>& tubos;
    std::vector<TValvulaRegulacion*> reabrir;
    std::vector<double> diametros;
    TRedCalculo vista;
};
} // namespace

TControlDisenoGenetico::TControlDisenoGenetico(TControlCalculoHidraulico& hidraulico_,
                                               TControlDiseno& diseno_)
    : hidraulico(hidraulico_)
    , diseno(diseno_)
{
}

TControlDisenoGenetico::~TControlDisenoGenetico() = default;

TVO_ParamDisenoGenetico& TControlDisenoGenetico::ResetParametros()
{
    parametros.Reset();
    return parametros;
}

// n is the number of design tubes. numeroMejores is also capped at 1000000, though the message
// states only the lower bound.
void TControlDisenoGenetico::Validar(const TVO_ParamDisenoGenetico& p, int n) const
{
    const std::string etiqueta = "[TControlDisenoGenetico.Ejecutar]:\n";
    const auto fallar = [&](const std::string& texto)
    {
        throw TExcepcion(etiqueta + texto);
    };
    if (p.numeroMejores < 1 || p.numeroMejores > 1000000)
    {
        fallar("El número de mejores debe ser mayor o igual a 1");
    }
    if (p.tamanoPoblacion < p.numeroMejores)
    {
        fallar("La población debe ser mayor o igual a " + std::to_string(p.numeroMejores));
    }
    if (p.numeroGeneraciones < 1)
    {
        fallar("El número de generaciones debe ser mayor o igual a 1");
    }
    // The negated range test also rejects NaN, because every comparison with NaN is false; the
    // tests below use the same form.
    if (!(p.probabilidadMutacion >= 0.0 && p.probabilidadMutacion <= 1.0))
    {
        fallar("La probabilidad de mutación debe estar entre 0 y 1");
    }
    if (!(std::isfinite(p.pesoPresion) && p.pesoPresion >= 0.0))
    {
        fallar("El peso de la presión debe ser un número mayor o igual a 0");
    }
    // The coefficient is only needed, and only checked, when probabilities are scaled.
    if (!p.probabilidadesSinEscalar && !std::isfinite(p.coeficienteReproduccion))
    {
        fallar("La constante de reproducción debe ser un número");
    }
    if (!std::isfinite(p.presionMinima))
    {
        fallar("La presión mínima debe ser un número");
    }
    if (!(diseno.GetCoeficienteCosto() > 0.0))
    {
        fallar("El coeficiente K del costo debe ser mayor que 0 (K = "
               + FormatearNumero(diseno.GetCoeficienteCosto()) + ")");
    }
    if (!(diseno.GetExponenteCosto() > 0.0))
    {
        fallar("El exponente x del costo debe ser mayor que 0 (x = "
               + FormatearNumero(diseno.GetExponenteCosto()) + ")");
    }
    if (n < 1)
    {
        fallar("La red no tiene tubos abiertos que diseñar");
    }
}

int TControlDisenoGenetico::Ejecutar(TRed& red,
                                     const TVO_ParamDisenoGenetico& p,
                                     TProgreso* progreso)
{
    const auto inicio = std::chrono::steady_clock::now();
    // The aproximer decides which tubes are designed, and their order is the gene order for the
    // whole run and for idsTubos.
    TDiameterAproximer& aproximer = diseno.GetAproximer();
    aproximer.SetRed(red);
    const std::vector<TTubo*> tubos = aproximer.GetTubos();
    const int n = static_cast<int>(tubos.size());
    Validar(p, n);

    // Both random generators get the same seed, so a run with a given seed can be repeated.
    if (p.semilla)
    {
        TUnif01Persist::SetSemilla(*p.semilla);
        aproximer.GetGenerador().SetSemilla(*p.semilla);
    }
    std::vector<std::string> ids;
    for (const TTubo* t : tubos)
    {
        ids.push_back(t->GetID());
    }
    // El evaluador repartido copia la red antes de que la corrida la prepare.
    std::unique_ptr<IEvaluadorDiseno> repartido =
        fabricaEvaluador ? fabricaEvaluador(ids, p.hilos) : nullptr;
    TUnif01Persist u;
    // From here on, any exit runs the corrida destructor, which closes the series and gives the
    // tubes back their diameters.
    TCorridaGenetica corrida(hidraulico, red, tubos);
    // Earlier results are cleared, so a failure in the first generation leaves NumeroMejores at 0.
    mejores.reset();
    generacionesTerminadas = 0;
    idsTubos = std::move(ids);

    const THerencia herencia;
    std::unique_ptr<TCalificador> calificador =
        p.probabilidadesSinEscalar ? std::make_unique<TCalificador>(p.presionMinima, p.pesoPresion)
                                   : std::make_unique<TCalificador>(p.coeficienteReproduccion,
                                                                    p.presionMinima, p.pesoPresion);
    std::vector<TAlelo> genes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        genes[static_cast<std::size_t>(i)].diametro =
            corrida.GetDiametros()[static_cast<std::size_t>(i)];
    }
    // The base individual, generation 0, carries the network's current diameters as genes.
    const TIndividuo base(0, std::move(genes));
    std::unique_ptr<TGeneracion> poblacion =
        p.poblacionAleatoria ? TGeneracion::CrearAleatoria(p.tamanoPoblacion, base, n, aproximer)
                             : TGeneracion::CrearMutada(p.tamanoPoblacion, base, n, u, aproximer);
    // The starting archive is random and gets scored in the first merge, together with the first
    // generation's best.
    std::unique_ptr<TGeneracion> archivo =
        TGeneracion::CrearAleatoria(kTamanoArchivo, base, n, aproximer);
    // With a distributed evaluator, the local one is built with one thread, so no network copies
    // are made before it is replaced.
    calificador->SetRed(red, corrida.GetVista(), tubos, hidraulico,
                        diseno.GetCalculadorCosto().GetCosto(), repartido ? 1 : p.hilos, progreso);
    if (repartido)
    {
        calificador->SetEvaluador(std::move(repartido));
    }
    hilosUsados = calificador->GetHilos();
    // The counter starts at zero for this run. The serial evaluator uses a zero counter to pick
    // mode 2 for its first calculation.
    hidraulico.ResetContador();

    for (int g = 1; g <= p.numeroGeneraciones; ++g)
    {
        calificador->CalificarGeneracion(*poblacion);
        // El archivo cambia en una copia: una cancelación deja el de la
        // última generación terminada.
        std::unique_ptr<TGeneracion> nuevo = archivo->Clonar();
        // Ranks come from the scoring just done; Validar guarantees numeroMejores ≤
        // tamanoPoblacion.
        for (int r = 1; r <= p.numeroMejores; ++r)
        {
            nuevo->AgregarIndividuo(poblacion->GetIndividuoRankeado(r));
        }
        // Fitness is relative to the set's own means, so the merged set is scored again before
        // ranking.
        calificador->CalificarGeneracion(*nuevo);
        // The worst rank is dropped one at a time, with a rescore after each drop because the
        // means change. Example: with numeroMejores 3, 13 designs shrink to 10 in three rounds.
        for (int vuelta = 0; nuevo->Count() > kTamanoArchivo && vuelta < p.numeroMejores; ++vuelta)
        {
            nuevo->EliminarIndividuoRankeado(nuevo->Count());
            calificador->CalificarGeneracion(*nuevo);
        }
        archivo = std::move(nuevo);
        // mejores is a separate clone, so queries never see the archive that the next generation
        // modifies.
        mejores = archivo->Clonar();
        generacionesTerminadas = g;
        // Breeding uses the population's probabilities from this generation's scoring.
        poblacion =
            TGeneracion::Reproducir(*poblacion, herencia, p.probabilidadMutacion, u, aproximer);
        InformarProgreso(progreso, static_cast<double>(g) / p.numeroGeneraciones,
                         "Generación " + std::to_string(g) + " de "
                             + std::to_string(p.numeroGeneraciones));
    }

    // La red vuelve a sus diámetros y el último cálculo cierra la serie.
    calificador->SoltarEvaluador();
    // The evaluator is released before restoring, so its outside count is kept and any network
    // copies are gone.
    corrida.RestaurarDiametros();
    // Mode 4 on the restored network is the calculation that closes the series.
    hidraulico.Calcular(4, corrida.GetVista());
    corrida.terminada = true;
    // The shared calculator's counter plus the calculations made outside it by the evaluators.
    const long long total = hidraulico.GetContador() + calificador->GetEvaluacionesEnHilos();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    Notificador().Notificar(TTipoMensaje::Informacion,
                            "Número de Simulaciones Hidráulicas = " + std::to_string(total) + "\n"
                                + "Tiempo de Cálculo = " + FormatearNumero(std::round(ms)) + " ms");
    parametros.Reset();
    // The returned count is clamped to the int range; the notification shows the full value.
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int TControlDisenoGenetico::NumeroMejores() const
{
    return mejores ? mejores->Count() : 0;
}

// Every ID is resolved before any diameter is changed, so a missing tube leaves the network
// untouched.
void TControlDisenoGenetico::AplicarMejorIndividuo(TRed& red, int r) const
{
    const char* etiqueta = "[TControlDisenoGenetico.AplicarMejorIndividuo]:\n";
    if (r < 1 || r > NumeroMejores())
    {
        throw TExcepcion(etiqueta + std::string("No hay un diseño de rango ") + std::to_string(r)
                         + " en el archivo de los mejores (hay " + std::to_string(NumeroMejores())
                         + ")");
    }
    const TIndividuo& ind = mejores->GetIndividuoRankeado(r);
    std::vector<TTubo*> destino;
    for (const std::string& id : idsTubos)
    {
        TTubo* t = red.GetTubo(id);
        if (t == nullptr)
        {
            throw TExcepcion(etiqueta + std::string("El tubo ") + id
                             + " del diseño ya no está en la red");
        }
        destino.push_back(t);
    }
    for (std::size_t i = 0; i < destino.size(); ++i)
    {
        destino[i]->SetDiametro(ind.GetGen(static_cast<int>(i)));
    }
}

TStatsIndividuo TControlDisenoGenetico::DarStatsMejorIndividuo(int r) const
{
    Asegurar(r >= 1 && r <= NumeroMejores(), "Rango = " + std::to_string(r), kUnidad);
    const TIndividuo& ind = mejores->GetIndividuoRankeado(r);
    return {ind.GetGeneracion(), ind.GetCosto(), ind.GetDeficit(), ind.GetNodosDeficit()};
}

double TControlDisenoGenetico::PresionMinimaMejorIndividuo(int r) const
{
    Asegurar(r >= 1 && r <= NumeroMejores(), "Rango = " + std::to_string(r), kUnidad);
    const auto& f = mejores->GetIndividuoRankeado(r).GetFenotipo();
    // An empty phenotype yields 0.
    return f.empty() ? 0.0 : *std::min_element(f.begin(), f.end());
}

// The strict < keeps the lower rank on equal costs; with no design free of deficit, or an empty
// archive, the result is 1.
int TControlDisenoGenetico::RangoRecomendado() const
{
    int mejor = 1;
    double costo = std::numeric_limits<double>::infinity();
    for (int r = 1; r <= NumeroMejores(); ++r)
    {
        const TIndividuo& ind = mejores->GetIndividuoRankeado(r);
        if (ind.GetNodosDeficit() == 0 && ind.GetCosto() < costo)
        {
            costo = ind.GetCosto();
            mejor = r;
        }
    }
    return mejor;
}

void TControlDisenoGenetico::LlenarTablaMejores(TGenericMatrix& tabla) const
{
    // Rows are limited by the current parametros.numeroMejores as well as by the archive size.
    const int filas = std::min(parametros.numeroMejores, NumeroMejores());
    tabla.SetColCount(4);
    tabla.SetRowCount(filas);
    for (int r = 1; r <= filas; ++r)
    {
        const TStatsIndividuo s = DarStatsMejorIndividuo(r);
        tabla.SetValue(1, r, std::to_string(s.generacion));
        tabla.SetValue(2, r, FormatearNumero(s.costo));
        tabla.SetValue(3, r, FormatearNumero(s.deficit));
        tabla.SetValue(4, r, std::to_string(s.nodosDeficit));
    }
}
