/*
 * Fills in each individual's phenotype. The genes, rounded through float, become the design
 * diameters, a steady-state calculation runs, and the node pressures are read. With one effective
 * thread, the shared calculator works on the shared network in the calling thread. Otherwise the
 * constructor builds one worker per thread, each with its own prepared network clone and its own
 * calculator. EvaluarEnHilos has those workers take indices from a shared atomic counter. fallido
 * records the failing position, and evaluacionesEnHilos counts the calculations the workers make
 * outside the shared counter.
 */
#include "DisenoGenetico/TEvaluadorLocal.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "DisenoGenetico/TIndividuo.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <unordered_map>

namespace
{
const char* const kUnidad = "DisenoGenetico/EvaluadorLocal";

// Presión (m) de cada nudo en el paso 0 del cálculo, en el orden de la lista.
std::vector<double> Presiones(const TRed& red)
{
    // Pressure is head at step 0 minus elevation; node j goes to index j−1. Example: head 120 and
    // Z 95 give 25 m.
    std::vector<double> p(static_cast<std::size_t>(red.GetCountNodos()));
    for (int j = 1; j <= red.GetCountNodos(); ++j)
    {
        const TNodo* n = red.GetNodo(j);
        p[static_cast<std::size_t>(j - 1)] = n->GetLGHEn(0) - n->GetZ();
    }
    return p;
}

std::string AvisoNoConvergencia(int iteraciones)
{
    return "El cálculo hidráulico no convergió en " + std::to_string(iteraciones)
           + " iteraciones; se conservan los resultados de la última iteración";
}
} // namespace

// Un hilo de evaluación: su copia de la red, ya preparada, y su calculador.
struct TEvaluadorLocal::TTrabajador
{
    std::unique_ptr<TRed> red;
    TRedCalculo vista;
    // The copies of the design tubes in this worker's network, in gene order.
    std::vector<TTubo*> tubos;
    std::unique_ptr<TGenericCalculoHidraulico> calculadora;
};

void TEvaluadorLocal::PonerGenes(const TIndividuo& ind, const std::vector<TTubo*>& tubos)
{
    const auto& alelos = ind.GetAlelos();
    for (std::size_t i = 0; i < tubos.size(); ++i)
    {
        // The round trip through float is applied by every path (serial, threaded and the final
        // setting), so all of them calculate with identical diameters.
        tubos[i]->SetDiametro(static_cast<double>(static_cast<float>(alelos[i].diametro)));
    }
}

TEvaluadorLocal::TEvaluadorLocal(TRed& red_,
                                 const TRedCalculo& vista_,
                                 const std::vector<TTubo*>& tubos_,
                                 TControlCalculoHidraulico& hidraulico_,
                                 int hilos,
                                 TProgreso* progreso_)
    : red(red_)
    , vista(vista_)
    , tubos(tubos_)
    , hidraulico(hidraulico_)
    , progreso(progreso_)
{
    // hardware_concurrency may report 0, so at least one thread is assumed; hilos 0 means one per
    // core.
    const int nucleos = static_cast<int>(std::thread::hardware_concurrency());
    const int h = hilos > 0 ? hilos : std::max(1, nucleos);
    // El toolkit guarda un solo proyecto por proceso: "EPANET" va en serie.
    if (h < 2 || hidraulico.GetCalculadoraActual() == "EPANET"
        || !hidraulico.GetEcuacion().AdmiteHilos())
    {
        // Leaving trabajadores empty selects serial evaluation.
        return;
    }
    // Maps each original tube to its 1-based index, so its copy can be found in each clone.
    std::unordered_map<const TTubo*, int> posicion;
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        posicion.emplace(red.GetTubo(i), i);
    }
    // h workers are built; the calling thread runs worker 0 and h−1 extra threads run the rest.
    for (int k = 0; k < h; ++k)
    {
        auto w = std::make_unique<TTrabajador>();
        w->calculadora = hidraulico.CrearCalculadora();
        // If any calculator cannot be created, every worker is dropped and evaluation falls back
        // to serial.
        if (!w->calculadora)
        {
            trabajadores.clear();
            return;
        }
        w->red = red.Clonar(red.GetID());
        TCalculoRed::PrepararDispositivos(*w->red);
        TPreparacionSimulacion(*w->red).PrepararEstatico();
        w->vista = TCalculoRed::Vista(*w->red);
        Asegurar(w->vista.arcos.size() == vista.arcos.size()
                     && w->vista.nodos.size() == vista.nodos.size(),
                 "[TCalificador.SetRed] La copia de la red no tiene la misma vista", kUnidad);
        for (const TTubo* t : tubos)
        {
            // at() throws if a design tube is not in the network; the ID comparison confirms the
            // clone kept the tube order.
            TTubo* copia = w->red->GetTubo(posicion.at(t));
            Asegurar(copia->GetID() == t->GetID(),
                     "[TCalificador.SetRed] La copia de la red cambió el orden de los tubos",
                     kUnidad);
            w->tubos.push_back(copia);
        }
        trabajadores.push_back(std::move(w));
    }
}

TEvaluadorLocal::~TEvaluadorLocal() = default;

int TEvaluadorLocal::GetHilos() const
{
    return trabajadores.empty() ? 1 : static_cast<int>(trabajadores.size());
}

void TEvaluadorLocal::Evaluar(const std::vector<TIndividuo*>& lote, int /*generacion*/)
{
    // Reset so GetFallido reports -1 unless this call fails.
    fallido = -1;
    if (trabajadores.empty())
    {
        EvaluarEnSerie(lote);
    }
    else
    {
        EvaluarEnHilos(lote);
    }
}

void TEvaluadorLocal::EvaluarEnSerie(const std::vector<TIndividuo*>& lote)
{
    for (std::size_t i = 0; i < lote.size(); ++i)
    {
        ComprobarCancelado(progreso);
        // Set before the calculation, so an exception leaves the failing position in fallido.
        fallido = static_cast<int>(i);
        PonerGenes(*lote[i], tubos);
        // Mode 2 while the shared counter is still zero, that is the run's first calculation, and
        // mode 3 after it.
        hidraulico.Calcular(hidraulico.GetContador() != 0 ? 3 : 2, vista);
        lote[i]->SetFenotipo(Presiones(red));
    }
    fallido = -1;
}

void TEvaluadorLocal::EvaluarEnHilos(const std::vector<TIndividuo*>& individuos)
{
    const int N = static_cast<int>(individuos.size());
    const TGenericEcuacionFriccion& ecuacion = hidraulico.GetEcuacion();
    TPasoCalculo paso;
    paso.fluido = hidraulico.GetFluido();
    // siguiente hands out indices, parar stops the other workers after the first error, and hechas
    // counts successful calculations.
    std::atomic<int> siguiente{0};
    std::atomic<bool> parar{false};
    std::atomic<long long> hechas{0};
    // One slot per individual, so workers write without locking; non-convergence warnings are
    // emitted later from the calling thread, in index order.
    std::vector<std::exception_ptr> errores(static_cast<std::size_t>(N));
    std::vector<int> noConvergio(static_cast<std::size_t>(N), -1);

    const auto trabajo = [&](TTrabajador& w)
    {
        // Each pass claims one index; N passes is an upper bound, since the shared counter ends
        // the loop sooner.
        for (int vuelta = 0; vuelta < N; ++vuelta)
        {
            const int i = siguiente.fetch_add(1);
            if (i >= N || parar.load())
            {
                return;
            }
            const auto ui = static_cast<std::size_t>(i);
            try
            {
                ComprobarCancelado(progreso);
                PonerGenes(*individuos[ui], w.tubos);
                // Workers always use mode 3, with the shared friction equation and the fluid taken
                // once.
                const int it = w.calculadora->Calcular(3, w.vista, ecuacion, paso);
                if (w.calculadora->DebeAvisarNoConvergencia())
                {
                    noConvergio[ui] = it;
                }
                individuos[ui]->SetFenotipo(Presiones(*w.red));
                hechas.fetch_add(1);
            }
            catch (...)
            {
                errores[ui] = std::current_exception();
                parar.store(true);
            }
        }
    };
    {
        // The jthreads join when this block ends, so every result is written before it is read
        // below.
        std::vector<std::jthread> hilos;
        for (std::size_t k = 1; k < trabajadores.size(); ++k)
        {
            hilos.emplace_back([&trabajo, w = trabajadores[k].get()] { trabajo(*w); });
        }
        trabajo(*trabajadores[0]);
    }
    // Only successful calculations are added.
    evaluacionesEnHilos += hechas.load();
    // The error with the lowest index is rethrown and later ones are dropped; non-convergence
    // warnings are then not emitted.
    for (std::size_t i = 0; i < errores.size(); ++i)
    {
        if (errores[i])
        {
            fallido = static_cast<int>(i);
            std::rethrow_exception(errores[i]);
        }
    }
    for (int it : noConvergio)
    {
        if (it >= 0)
        {
            Notificador().Notificar(TTipoMensaje::Aviso, AvisoNoConvergencia(it));
        }
    }
    // Como en un solo hilo, la red queda con los genes del último individuo.
    if (N > 0)
    {
        PonerGenes(*individuos.back(), tubos);
    }
}
