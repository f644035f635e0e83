/*
 * Scores each generation of a genetic design run. CalificarGeneracion passes pointers to every
 * individual to the evaluator, which fills in each phenotype. It then sets the last individual's
 * genes on the shared network and has Puntuar derive each individual's deficit and cost.
 * AsignarAptitudes turns those into fitness values and reproduction probabilities. SetRed must run
 * before any scoring: it installs a TEvaluadorLocal, which SetEvaluador may replace.
 * evaluacionesSoltadas keeps the outside-counter calculations of released evaluators, so swapping
 * evaluators loses none of them.
 */
#include "DisenoGenetico/TCalificador.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TCosto.h"
#include "DisenoGenetico/TEvaluadorLocal.h"
#include "DisenoGenetico/TGeneracion.h"
#include "Logica/TTubo.h"

#include <cmath>
#include <string>

namespace
{
const char* const kUnidad = "DisenoGenetico/Calificador";

// Un número para un mensaje, también si no es finito.
std::string Texto(double x)
{
    // FormatearNumero is only reached with a finite value; NaN and the infinities get fixed words
    // so the exception texts below can always show the offending number.
    if (std::isnan(x))
    {
        return "NaN";
    }
    if (std::isinf(x))
    {
        return x > 0 ? "Infinito" : "-Infinito";
    }
    return FormatearNumero(x);
}
} // namespace

// Unscaled scoring: coeficienteReproduccion keeps its default 0 and AsignarAptitudes never reads
// it.
TCalificador::TCalificador(double presionMinima_, double pesoPresion_)
    : escalado(false)
    , presionMinima(presionMinima_)
    , pesoPresion(pesoPresion_)
{
}

TCalificador::TCalificador(double coeficienteReproduccion_,
                           double presionMinima_,
                           double pesoPresion_)
    : escalado(true)
    , presionMinima(presionMinima_)
    , coeficienteReproduccion(coeficienteReproduccion_)
    , pesoPresion(pesoPresion_)
{
}

TCalificador::~TCalificador() = default;

// Only pointers to red and costo are kept, so both must outlive the scoring; tubos is stored by
// value and its order is the gene order used by Puntuar and PonerGenes.
void TCalificador::SetRed(TRed& red_,
                          const TRedCalculo& vista_,
                          const std::vector<TTubo*>& tubos_,
                          TControlCalculoHidraulico& hidraulico_,
                          const TCosto& costo_,
                          int hilos_,
                          TProgreso* progreso_)
{
    red = &red_;
    tubos = tubos_;
    costo = &costo_;
    evaluacionesSoltadas = 0;
    SetEvaluador(
        std::make_unique<TEvaluadorLocal>(red_, vista_, tubos_, hidraulico_, hilos_, progreso_));
}

// Releasing first adds the old evaluator's outside count to evaluacionesSoltadas before it is
// destroyed. With a null e, hilos falls back to 1 and the next CalificarGeneracion fails its
// Asegurar.
void TCalificador::SetEvaluador(std::unique_ptr<IEvaluadorDiseno> e)
{
    SoltarEvaluador();
    evaluador = std::move(e);
    hilos = evaluador ? evaluador->GetHilos() : 1;
}

void TCalificador::SoltarEvaluador()
{
    if (evaluador)
    {
        evaluacionesSoltadas += evaluador->GetEvaluacionesFuera();
        evaluador.reset();
    }
}

// Released evaluators' counts plus the current one's, so the total covers every evaluator used
// since SetRed.
long long TCalificador::GetEvaluacionesEnHilos() const
{
    return evaluacionesSoltadas + (evaluador ? evaluador->GetEvaluacionesFuera() : 0);
}

void TCalificador::CalificarGeneracion(TGeneracion& g)
{
    // SetRed must have been called; a released evaluator (after SoltarEvaluador) also trips this
    // check.
    Asegurar(red != nullptr && evaluador != nullptr, "[TCalificador.CalificarGeneracion] Sin red",
             kUnidad);
    std::vector<TIndividuo*> lote(static_cast<std::size_t>(g.Count()));
    for (int i = 0; i < g.Count(); ++i)
    {
        // Position i in lote is individual i of g, so an evaluator's GetFallido index is also a
        // generation index.
        lote[static_cast<std::size_t>(i)] = &g.DarIndividuoParaModificar(i);
    }
    evaluador->Evaluar(lote, g.GetNumero());
    // Como en la evaluación en serie, la red queda con los genes del último.
    if (!lote.empty())
    {
        // Evaluators may have calculated on copies of the network, so the shared tubes receive the
        // last individual's genes here. PonerGenes applies the same float rounding as the
        // evaluation itself.
        TEvaluadorLocal::PonerGenes(*lote.back(), tubos);
    }
    for (int i = 0; i < g.Count(); ++i)
    {
        // Scoring needs the phenotype, so it can only follow Evaluar.
        Puntuar(g.DarIndividuoParaModificar(i), g.GetNumero());
    }
    AsignarAptitudes(g);
}

void TCalificador::Puntuar(TIndividuo& ind, int generacion) const
{
    // Example: presionMinima 20 and pressures 18, 25, 15 give a deficit of 2 + 5 = 7 with nodos =
    // 2; a pressure exactly at the minimum does not count.
    double deficit = 0.0;
    int nodos = 0;
    for (double p : ind.GetFenotipo())
    {
        if (p < presionMinima)
        {
            deficit += presionMinima - p;
            ++nodos;
        }
    }
    ind.SetDeficit(deficit);
    ind.SetNodosDeficit(nodos);
    double c = 0.0;
    const auto& alelos = ind.GetAlelos();
    // The cost uses the unrounded allele diameter, scaled by 1000, with each tube's length; alelos
    // must have at least one entry per design tube.
    for (std::size_t i = 0; i < tubos.size(); ++i)
    {
        c += costo->Costo(tubos[i]->GetLongitud(), alelos[i].diametro * 1000.0);
    }
    ind.SetCosto(c);
    // A negative cost only raises a warning here; scoring goes on.
    if (c < 0.0)
    {
        Notificador().Notificar(TTipoMensaje::Aviso,
                                "costo negativo generación: " + std::to_string(generacion)
                                    + " costo: " + FormatearNumero(c));
    }
}

// Fitness is costo/costoMedio + deficit/deficitMedio·pesoPresion, and lower is better. Example:
// costs 100 and 300 (mean 200), deficits 0 and 4 (mean 2), pesoPresion 1 give fitness 0.5 and 3.5.
// The inverses 2 and 0.2857 sum to 2.2857, so the probabilities are 0.875 and 0.125.
void TCalificador::AsignarAptitudes(TGeneracion& g) const
{
    const char* etiqueta = "[TCalificador.CalificarGeneracion]:\n";
    const int N = g.Count();
    Asegurar(N > 0, "[TCalificador.AsignarAptitudes] Generación vacía", kUnidad);
    double sumaCosto = 0.0;
    double sumaDeficit = 0.0;
    for (int i = 0; i < N; ++i)
    {
        sumaCosto += g.GetIndividuo(i).GetCosto();
        sumaDeficit += g.GetIndividuo(i).GetDeficit();
    }
    const double costoMedio = sumaCosto / N;
    const double deficitMedio = sumaDeficit / N;
    // The means are stored before the finiteness check, so a generation that throws still carries
    // them.
    g.SetMedias(costoMedio, deficitMedio);
    if (!std::isfinite(costoMedio) || !std::isfinite(deficitMedio))
    {
        throw TExcepcion(etiqueta + std::string("Las medias de la generación ")
                         + std::to_string(g.GetNumero()) + " no son números finitos (costo medio = "
                         + Texto(costoMedio) + ", déficit medio = " + Texto(deficitMedio) + ")");
    }
    double sumaInversas = 0.0;
    for (int i = 0; i < N; ++i)
    {
        TIndividuo& ind = g.DarIndividuoParaModificar(i);
        double aptitud = ind.GetCosto() / costoMedio;
        // When every deficit is zero, the pressure term is dropped instead of dividing 0 by 0.
        if (deficitMedio != 0.0)
        {
            aptitud += ind.GetDeficit() / deficitMedio * pesoPresion;
        }
        ind.SetAptitud(aptitud);
        const double inversa = 1.0 / aptitud;
        // A zero fitness, for example a zero cost with no deficit, makes the inverse infinite and
        // stops the run.
        if (!std::isfinite(aptitud) || !std::isfinite(inversa))
        {
            throw TExcepcion(etiqueta + std::string("La aptitud del individuo ")
                             + std::to_string(i + 1) + " de la generación "
                             + std::to_string(g.GetNumero())
                             + " no es un número finito distinto de 0 (aptitud = " + Texto(aptitud)
                             + ", costo = " + Texto(ind.GetCosto())
                             + ", costo medio = " + Texto(costoMedio) + ")");
        }
        sumaInversas += inversa;
    }
    for (int i = 0; i < N; ++i)
    {
        TIndividuo& ind = g.DarIndividuoParaModificar(i);
        // Each probability is proportional to the inverse fitness, and together they add up to 1.
        ind.SetProbabilidad(1.0 / ind.GetAptitud() / sumaInversas);
    }
    if (escalado)
    {
        // The ranking is refreshed from the unscaled probabilities, and pb is taken from rank 1.
        g.AsignarProbabilidades();
        const double pb = g.GetIndividuoRankeado(1).GetProbabilidad();
        double suma = 0.0;
        for (int i = 0; i < N; ++i)
        {
            suma += g.GetIndividuo(i).GetProbabilidad();
        }
        const double media = suma / N;
        // Iguales salvo el redondeo: se quedan como están.
        if (std::fabs(pb - media) > 1e-12 * std::fabs(media))
        {
            // p' = c + b·p keeps the mean and maps pb to C·mean. Example: mean 0.25, pb 0.4, C 2
            // give b = 1.6667 and c = −0.1667, so 0.4 becomes 0.5 and 0.25 stays 0.25.
            const double b = media * (1.0 - coeficienteReproduccion) / (media - pb);
            const double c = media * coeficienteReproduccion - pb * b;
            for (int i = 0; i < N; ++i)
            {
                TIndividuo& ind = g.DarIndividuoParaModificar(i);
                ind.SetProbabilidad(c + b * ind.GetProbabilidad());
            }
        }
    }
    for (int i = 0; i < N; ++i)
    {
        // The check runs after any scaling, so it also covers the linear mapping.
        if (!std::isfinite(g.GetIndividuo(i).GetProbabilidad()))
        {
            throw TExcepcion(etiqueta + std::string("La probabilidad del individuo ")
                             + std::to_string(i + 1) + " de la generación "
                             + std::to_string(g.GetNumero()) + " no es un número finito");
        }
    }
    // Ranks the generation again with the final probabilities that reproduction will use.
    g.AsignarProbabilidades();
}
