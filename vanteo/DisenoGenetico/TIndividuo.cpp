/*
 * Creates and combines design individuals: neighbors of the current design, mutants of a base,
 * plain copies and crossover children. Each holds one diameter per design pipe. Every random
 * choice draws one number from a TFuenteUniforme, and every new diameter is the aproximer's
 * neighbor for that gene's index. THerencia builds the crossover mask that CrearHijo consumes.
 */
#include "DisenoGenetico/TIndividuo.h"

#include "Comun/Excepciones.h"
#include "Diseno/TDiameterAproximer.h"
#include "DisenoGenetico/TUnif01Persist.h"

#include <cmath>
#include <string>

namespace
{
const char* const kUnidad = "DisenoGenetico/Individuo";
// Per-gene chance in CrearMutante: with 7 genes, 6 draws each switch their gene with probability
// 0.05.
constexpr double kProbabilidadMutante = 0.05;
} // namespace

TIndividuo::TIndividuo(int generacion_, std::vector<TAlelo> alelos_)
    : generacion(generacion_)
    , alelos(std::move(alelos_))
{
}

std::unique_ptr<TIndividuo>
TIndividuo::CrearAleatorio(int generacion, int n, TDiameterAproximer& aproximer)
{
    std::vector<TAlelo> a(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        // Gene i takes a neighbor for pipe i; the new individual has an empty phenotype and zero
        // cost until it is evaluated.
        a[static_cast<std::size_t>(i)].diametro = aproximer.DiametroVecino(i);
    }
    return std::make_unique<TIndividuo>(generacion, std::move(a));
}

std::unique_ptr<TIndividuo> TIndividuo::CrearMutante(int generacion,
                                                     const TIndividuo& base,
                                                     int n,
                                                     TFuenteUniforme& u,
                                                     TDiameterAproximer& aproximer)
{
    Asegurar(base.NumeroGenes() == n, "[TIndividuo.CrearMutante] Número de genes distinto",
             kUnidad);
    // Starts from base's genes only, with the given generation number and none of base's
    // evaluation results.
    auto ind = std::make_unique<TIndividuo>(generacion, base.alelos);
    for (int i = 1; i < n; ++i)
    {
        if (u.Uniforme() < kProbabilidadMutante)
        {
            ind->alelos[static_cast<std::size_t>(i)].diametro = aproximer.DiametroVecino(i);
        }
    }
    return ind;
}

std::unique_ptr<TIndividuo> TIndividuo::CrearCopia(const TIndividuo& ind)
{
    return std::make_unique<TIndividuo>(ind.generacion, ind.alelos);
}

std::unique_ptr<TIndividuo> TIndividuo::CrearHijo(const TIndividuo& padre1,
                                                  const std::vector<bool>& mascara,
                                                  double probabilidadMutacion,
                                                  const TIndividuo& padre2,
                                                  TFuenteUniforme& u,
                                                  TDiameterAproximer& aproximer)
{
    const int n = padre1.NumeroGenes();
    Asegurar(padre2.NumeroGenes() == n && static_cast<int>(mascara.size()) == n,
             "[TIndividuo.CrearHijo] Padres y máscara de tamaños distintos", kUnidad);
    auto hijo = std::make_unique<TIndividuo>();
    // The child is one generation after padre1, whatever padre2's generation.
    hijo->generacion = padre1.generacion + 1;
    hijo->alelos.resize(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        // One draw per gene, inherited or not; probabilidadMutacion 0 keeps every inherited gene,
        // and 1 replaces every gene because draws lie in [0, 1).
        if (u.Uniforme() >= probabilidadMutacion)
        {
            hijo->alelos[uj] = mascara[uj] ? padre1.alelos[uj] : padre2.alelos[uj];
        }
        else
        {
            // A mutated gene is a neighbor of pipe j's diameter from the aproximer, not a
            // variation of either parent's gene.
            hijo->alelos[uj].diametro = aproximer.DiametroVecino(j);
        }
    }
    return hijo;
}

std::unique_ptr<TIndividuo> TIndividuo::Clonar() const
{
    // The copy constructor copies evaluation fields along with the genes, unlike CrearCopia.
    return std::make_unique<TIndividuo>(*this);
}

double TIndividuo::GetGen(int i) const
{
    Asegurar(i >= 0 && i < NumeroGenes(), "Index = " + std::to_string(i), kUnidad);
    return alelos[static_cast<std::size_t>(i)].diametro;
}

void TIndividuo::SetGen(int i, double d)
{
    Asegurar(i >= 0 && i < NumeroGenes(), "Index = " + std::to_string(i), kUnidad);
    alelos[static_cast<std::size_t>(i)].diametro = d;
}

void THerencia::RecombinacionSimple(const TIndividuo& padre1,
                                    const TIndividuo& padre2,
                                    std::vector<bool>& mascara,
                                    TFuenteUniforme& u) const
{
    const int n = padre1.NumeroGenes();
    Asegurar(padre2.NumeroGenes() == n,
             "[THerencia.RecombinacionSimple] Padres de tamaños distintos", kUnidad);
    mascara.assign(static_cast<std::size_t>(n), false);
    // One draw sets the cut: with n = 7 and u = 0.5, k = 3, so genes 0–2 come from padre1 and 3–6
    // from padre2. Since u < 1, k ≤ n − 1, so the last gene always comes from padre2, and u < 1/n
    // gives k = 0 with every gene from padre2.
    const double k = std::trunc(static_cast<double>(n) * u.Uniforme());
    for (int i = 0; i < n; ++i)
    {
        mascara[static_cast<std::size_t>(i)] = static_cast<double>(i) < k;
    }
}
