/*
 * Builds, ranks and breeds populations of TIndividuo, which the generation owns through
 * unique_ptr. AsignarProbabilidades copies each individual's probability and sorts a ranking,
 * which marks the generation processed; the rank accessors check that flag. Reproducir takes a
 * processed generation and gives each individual a roulette quota. For each child it calls
 * EscogerParaReproduccion twice for the parents, THerencia for the crossover mask and
 * TIndividuo::CrearHijo for the child. Adding or removing an individual clears the flag, so
 * AsignarProbabilidades must run again before ranks are used.
 */
#include "DisenoGenetico/TGeneracion.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "DisenoGenetico/TUnif01Persist.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace
{
const char* const kUnidad = "DisenoGenetico/Generacion";
} // namespace

std::unique_ptr<TGeneracion> TGeneracion::CrearAleatoria(int tamano,
                                                         const TIndividuo& base,
                                                         int n,
                                                         TDiameterAproximer& aproximer)
{
    auto g = std::make_unique<TGeneracion>();
    // Slot 0 always holds an unevaluated copy of base, so the current design enters the first
    // population; a tamano of 1 or less still yields that single copy.
    g->individuos.push_back(TIndividuo::CrearCopia(base));
    for (int i = 1; i < tamano; ++i)
    {
        g->individuos.push_back(TIndividuo::CrearAleatorio(1, n, aproximer));
    }
    return g;
}

std::unique_ptr<TGeneracion> TGeneracion::CrearMutada(
    int tamano, const TIndividuo& base, int n, TFuenteUniforme& u, TDiameterAproximer& aproximer)
{
    auto g = std::make_unique<TGeneracion>();
    g->individuos.push_back(TIndividuo::CrearCopia(base));
    for (int i = 1; i < tamano; ++i)
    {
        g->individuos.push_back(TIndividuo::CrearMutante(1, base, n, u, aproximer));
    }
    return g;
}

void TGeneracion::AgregarIndividuo(const TIndividuo& ind)
{
    individuos.push_back(ind.Clonar());
    // The clone has no place in ranking or probabilidades yet, so those no longer match the
    // individuals.
    procesada = false;
}

int TGeneracion::IndiceDeRango(int r) const
{
    Asegurar(procesada, "[TGeneracion] Generación sin procesar", kUnidad);
    // Ranks run from 1 to the ranking size; r = 1 maps to ranking[0], the index with the highest
    // probability.
    Asegurar(r >= 1 && r <= static_cast<int>(ranking.size()), "Rango = " + std::to_string(r),
             kUnidad);
    return ranking[static_cast<std::size_t>(r - 1)];
}

void TGeneracion::EliminarIndividuoRankeado(int r)
{
    const int i = IndiceDeRango(r);
    // Erasing shifts every later index down by one, so the old ranking would address the wrong
    // individuals; hence the flag is cleared.
    individuos.erase(individuos.begin() + i);
    procesada = false;
}

std::unique_ptr<TIndividuo> TGeneracion::CopiarMejorIndividuo(int r) const
{
    return GetIndividuoRankeado(r).Clonar();
}

const TIndividuo& TGeneracion::GetIndividuoRankeado(int r) const
{
    return *individuos[static_cast<std::size_t>(IndiceDeRango(r))];
}

TIndividuo& TGeneracion::DarIndividuoParaModificar(int i)
{
    Asegurar(i >= 0 && i < Count(), "Index = " + std::to_string(i), kUnidad);
    return *individuos[static_cast<std::size_t>(i)];
}

const TIndividuo& TGeneracion::GetIndividuo(int i) const
{
    Asegurar(i >= 0 && i < Count(), "Index = " + std::to_string(i), kUnidad);
    return *individuos[static_cast<std::size_t>(i)];
}

void TGeneracion::AsignarProbabilidades()
{
    // Probabilities are read as the individuals already carry them; nothing here normalises them.
    probabilidades.resize(individuos.size());
    for (std::size_t i = 0; i < individuos.size(); ++i)
    {
        probabilidades[i] = individuos[i]->GetProbabilidad();
    }
    ranking.resize(individuos.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    // stable_sort keeps equal probabilities in index order: probabilities {0.2, 0.5, 0.2, 0.1}
    // give ranking {1, 0, 2, 3}.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [this](int a, int b)
                     {
                         return probabilidades[static_cast<std::size_t>(a)]
                                > probabilidades[static_cast<std::size_t>(b)];
                     });
    procesada = true;
}

int TGeneracion::EscogerParaReproduccion(std::vector<double>& cupos, TFuenteUniforme& u) const
{
    Asegurar(cupos.size() == probabilidades.size(), "[TGeneracion.EscogerParaReproduccion] Cupos",
             kUnidad);
    // The draw limit grows with the population: 50 individuals allow 1000 · 51 = 51000 draws
    // before giving up.
    const long long tope = static_cast<long long>(kSorteosPorIndividuo) * (Count() + 1);
    for (long long sorteo = 0; sorteo < tope; ++sorteo)
    {
        const double x = u.Uniforme();
        double suma = 0.0;
        int escogido = -1;
        // Cumulative walk over the probabilities; if they sum to less than x, no index is reached
        // and the draw is reported and repeated.
        for (std::size_t i = 0; i < probabilidades.size(); ++i)
        {
            suma += probabilidades[i];
            if (suma >= x)
            {
                escogido = static_cast<int>(i);
                break;
            }
        }
        if (escogido < 0)
        {
            Notificador().Notificar(TTipoMensaje::Aviso,
                                    "Aleatorio: " + FormatearNumero(x)
                                        + ", AuxSuma: " + FormatearNumero(suma));
            continue;
        }
        double& cupo = cupos[static_cast<std::size_t>(escogido)];
        // Any positive quota, even a fraction such as 0.3, allows one more pick; it then drops to
        // −0.7 and the individual is skipped from then on.
        if (cupo > 0.0)
        {
            cupo -= 1.0;
            return escogido;
        }
    }
    // Reached only when every draw within the limit either missed the cumulative sum or hit an
    // individual with no quota left.
    throw TExcepcion("[TGeneracion.EscogerParaReproduccion]:\nNingún individuo con cupo salió en "
                     + std::to_string(tope) + " sorteos de la ruleta");
}

std::unique_ptr<TGeneracion> TGeneracion::Reproducir(TGeneracion& anterior,
                                                     const THerencia& herencia,
                                                     double probabilidadMutacion,
                                                     TFuenteUniforme& u,
                                                     TDiameterAproximer& aproximer)
{
    if (!anterior.procesada)
    {
        throw TExcepcion("TGeneracion.Reproducir: Generacion pasada por parámetro no ha sido "
                         "todavía procesada;");
    }
    auto g = std::make_unique<TGeneracion>();
    g->numero = anterior.numero + 1;
    const int N = anterior.Count();
    std::vector<double> cupos(anterior.probabilidades.size());
    for (std::size_t i = 0; i < cupos.size(); ++i)
    {
        // Quotas sum to 2·N when the probabilities sum to 1, matching the 2·N parent picks below:
        // with N = 50, an individual of probability 0.05 gets quota 5 and is a parent at most five
        // times.
        cupos[i] = anterior.probabilidades[i] * 2.0 * static_cast<double>(N);
    }
    // One mask serves every child; RecombinacionSimple reassigns it to the gene count on each
    // call.
    std::vector<bool> mascara;
    g->individuos.reserve(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k)
    {
        // These references point into anterior, whose individuals are not changed while children
        // are built, so they stay valid.
        const TIndividuo& padre1 =
            anterior.GetIndividuo(anterior.EscogerParaReproduccion(cupos, u));
        const TIndividuo& padre2 =
            anterior.GetIndividuo(anterior.EscogerParaReproduccion(cupos, u));
        herencia.RecombinacionSimple(padre1, padre2, mascara, u);
        g->individuos.push_back(
            TIndividuo::CrearHijo(padre1, mascara, probabilidadMutacion, padre2, u, aproximer));
    }
    return g;
}

std::unique_ptr<TGeneracion> TGeneracion::Clonar() const
{
    auto g = std::make_unique<TGeneracion>();
    g->numero = numero;
    g->costoMedio = costoMedio;
    g->deficitMedio = deficitMedio;
    // Individuals are cloned in the same order, so the copied ranking indices still address the
    // same designs.
    g->ranking = ranking;
    g->probabilidades = probabilidades;
    g->procesada = procesada;
    for (const auto& ind : individuos)
    {
        g->individuos.push_back(ind->Clonar());
    }
    return g;
}
