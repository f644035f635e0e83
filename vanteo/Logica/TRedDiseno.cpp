/*
 * Computes per-pipe design values on a borrowed network: ideal and real head losses from the heads
 * at each pipe's ends, Colebrook diameters from the ideal loss and the step-0 flow, and the summed
 * mismatch between the two losses. Every pass walks the pipes through ParaCadaTubo, which skips
 * any pipe the optional filter rejects. End heads come from CargaExtremo: a node's head is read
 * through an accessor the caller passes in, a reservoir's is its step-0 head, and any other end
 * throws. AjustarDiametrosColebrook reads the stored ideal losses, so CalcularPerdidasIdeales must
 * run first.
 */
#include "Logica/TRedDiseno.h"

#include "Comun/Excepciones.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <cmath>

namespace
{
// Carga de un extremo de tubo para el diseño: nudos y embalses; otro extremo
// (un tanque) no entra en el diseño.
template <class F>
double CargaExtremo(const TTubo& t, const TUnion& u, const char* etiqueta, F cargaNudo)
{
    // Nodes are tried first, and the lambda passed in decides whether their ideal head or their
    // step-0 head is used.
    if (const auto* n = dynamic_cast<const TNodo*>(&u))
    {
        return cargaNudo(*n);
    }
    if (const auto* e = dynamic_cast<const TEmbalse*>(&u))
    {
        return e->GetLGHEn(0);
    }
    // Throwing stops the pass partway through, and pipes already visited keep their new values.
    throw TExcepcion(std::string(etiqueta) + ":\nEl tubo " + t.GetID() + " termina en " + u.GetID()
                     + ", que no es un nudo ni un embalse: el diseño sólo admite "
                       "nudos y embalses en los extremos de los tubos");
}

template <class F> void ParaCadaTubo(const TRed& red, const TRedDiseno::TFiltroTubo& incluir, F f)
{
    // Pipe indices are 1-based and run up to GetCountTubos inclusive.
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        // An empty std::function means no filter, so every pipe counts.
        if (!incluir || incluir(*t))
        {
            f(*t);
        }
    }
}
} // namespace

TRedDiseno::TRedDiseno(TRed& red_)
    : red(red_)
{
}

void TRedDiseno::CalcularPerdidasIdeales(const TFiltroTubo& incluir)
{
    const auto ideal = [](const TNodo& n)
    {
        return n.GetLGHIdeal();
    };
    ParaCadaTubo(red, incluir,
                 [&](TTubo& t)
                 {
                     const char* etiqueta = "[TRed.CalcularPerdidasIdeales]";
                     // The absolute value makes the loss independent of pipe direction: ends at 50
                     // m and 47 m give 3 m either way.
                     t.SetPerdidaIdeal(
                         std::fabs(CargaExtremo(t, *t.GetUnionIni(), etiqueta, ideal)
                                   - CargaExtremo(t, *t.GetUnionFin(), etiqueta, ideal)));
                 });
}

void TRedDiseno::CalcularPerdidasReales(const TFiltroTubo& incluir)
{
    const auto lgh = [](const TNodo& n)
    {
        return n.GetLGHEn(0);
    };
    ParaCadaTubo(red, incluir,
                 [&](TTubo& t)
                 {
                     const char* etiqueta = "[TRed.CalcularPerdidasReales]";
                     t.SetPerdidaReal(
                         std::fabs(CargaExtremo(t, *t.GetUnionIni(), etiqueta, lgh)
                                   - CargaExtremo(t, *t.GetUnionFin(), etiqueta, lgh)));
                 });
}

TAjusteColebrook
TRedDiseno::AjustarDiametrosColebrook(THidraulica& hidraulica,
                                      const std::function<double(const TTubo&)>& rugosidad,
                                      const TFiltroTubo& incluir,
                                      double caudalNulo)
{
    TAjusteColebrook ajuste;
    ParaCadaTubo(
        red, incluir,
        [&](TTubo& t)
        {
            // Only the magnitude is used, because the sign of the step-0 flow just gives its
            // direction.
            const double q = std::fabs(t.GetCaudalEn(0));
            const double ks = rugosidad(t);
            const double l = t.GetLongitud();
            const double km = t.GetCoefMenores();
            // Minor losses use the current diameter and are taken from the ideal loss to leave the
            // friction head: an ideal loss of 3 m with hm of 0.5 m leaves 2.5 m.
            const double hm = hidraulica.PerdidasMenoresQ(km, t.GetDiametro(), q);
            const double hf = t.GetPerdidaIdeal() - hm;
            // Sin carga disponible o sin caudal no hay diámetro de
            // Colebrook: la búsqueda daría 1.8288 m o casi 0 m.
            if (!(hf > 0.0) || !std::isfinite(hf) || !(q > caudalNulo) || !std::isfinite(q))
            {
                // The negated comparisons also send a NaN head or flow here.
                ajuste.conservados.push_back(t.GetID());
                return;
            }
            // If even the largest search diameter carries less than q with this head, the pipe is
            // set to that maximum. A NaN capacity fails the test too.
            if (!(hidraulica.CaudalColebrook(ks, l, THidraulica::kDiametroMaximoColebrook, hf)
                  >= q))
            {
                ajuste.alMaximo.push_back(t.GetID());
                t.SetDiametro(THidraulica::kDiametroMaximoColebrook);
                return;
            }
            // Only here are both head and flow usable, and km goes into the search so minor losses
            // form part of the solution.
            t.SetDiametro(hidraulica.DiametroColebrook(ks, l, km, hf, q));
        });
    return ajuste;
}

double TRedDiseno::ErrorPerdidas(const TFiltroTubo& incluir) const
{
    // With no pipes included the error is 0. Real losses of 2.8 and 1.1 against ideal losses of 3
    // and 1 give 0.3.
    double error = 0.0;
    ParaCadaTubo(red, incluir,
                 [&](const TTubo& t)
                 { error += std::fabs(t.GetPerdidaReal() - t.GetPerdidaIdeal()); });
    return error;
}

void TRedDiseno::AnularTrazadores()
{
    // Every node is reset, with no filter, by 1-based index.
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        red.GetNodo(i)->SetTrazador(0.0);
    }
}
