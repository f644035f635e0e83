/*
 * Runs network-wide steady-state quality passes for one TRed. Each pass first orients the pipes by
 * the current flows, then walks the graph with one of the calculators built in the constructor. It
 * finally copies the value each union was left with into the node or reservoir field for that
 * quantity. ReporteProcedencia reuses the downstream tracer pass once per upstream union and puts
 * the user's tracer values back afterwards.
 */
#include "Logica/TCalidadRed.h"

#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TNotificador.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Vertice/TGrafo.h"

#include <cmath>
#include <limits>

// Each calculator is built over the network's graph; the reverse tracer does not take the
// hydraulic context.
TCalidadRed::TCalidadRed(TRed& red_, const THidraulica& h)
    : red(red_)
    , concentracion(red_.GetGrafo(), h)
    , edad(red_.GetGrafo(), h)
    , trazador(red_.GetGrafo(), h)
    , distancia(red_.GetGrafo(), h)
    , inverso(red_.GetGrafo())
{
    // Concentration coefficients are copied once here, so later changes in h are not seen; a
    // non-positive or non-finite diffusivity in h makes construction throw.
    concentracion.GetCalidad().SetCoeficientes(h.GetDifusividad(), h.GetKb(), h.GetKw());
}

namespace
{
// Valor que dejó el recorrido en la unión (TNodo oculta el GetValor de TUnion).
double ValorDe(const TUnion& u)
{
    return u.GetValor();
}

// Node list positions run from 1 to Count.
template <class F> void ParaCadaNodo(const TRed& red, F f)
{
    for (int i = 1; i <= red.GetListaNodos().Count(); ++i)
    {
        f(*Como<TNodo>(red.GetListaNodos().En(i)));
    }
}

template <class F> void ParaCadaEmbalse(const TRed& red, F f)
{
    for (int i = 1; i <= red.GetListaFuentes().Count(); ++i)
    {
        // Sources that are not TEmbalse are skipped.
        if (auto* e = dynamic_cast<TEmbalse*>(red.GetListaFuentes().En(i)))
        {
            f(*e);
        }
    }
}
} // namespace

void TCalidadRed::CalcularConcentracionRed()
{
    // Orientation comes first because the traversal follows pipe direction; each pass repeats it
    // since flows can change between calls.
    red.OrientarTubos();
    red.CalcularGrafoRed(concentracion);
    ParaCadaNodo(red, [](TNodo& n) { n.SetConcentracion(ValorDe(n)); });
    ParaCadaEmbalse(red, [](TEmbalse& e) { e.SetConcentracion(e.GetValor()); });
}

void TCalidadRed::CalcularEdadRed()
{
    red.OrientarTubos();
    red.CalcularGrafoRed(edad);
    ParaCadaNodo(red,
                 [](TNodo& n)
                 {
                     const double v = ValorDe(n);
                     // Any node left with exactly 0 is reported with infinite age, whatever made
                     // the value zero.
                     n.SetEdad(v == 0.0 ? std::numeric_limits<double>::infinity() : v);
                 });
}

void TCalidadRed::CalcularTrazadorDesde(const std::string& id)
{
    red.OrientarTubos();
    // Downstream walk starting only at union id.
    red.CalcularGrafoRed(trazador, TSentidoRecorrido::AguasAbajo, id);
    ParaCadaNodo(red, [](TNodo& n) { n.SetTrazador(ValorDe(n)); });
    ParaCadaEmbalse(red, [](TEmbalse& e) { e.SetTrazador(e.GetValor()); });
}

std::string TCalidadRed::ReporteProcedencia(const std::string& id)
{
    // Los trazadores son datos del usuario: se devuelven como estaban.
    std::vector<std::pair<TNodo*, double>> nodos;
    std::vector<std::pair<TEmbalse*, double>> embalses;
    ParaCadaNodo(red, [&](TNodo& n) { nodos.emplace_back(&n, n.GetTrazador()); });
    ParaCadaEmbalse(red, [&](TEmbalse& e) { embalses.emplace_back(&e, e.GetTrazador()); });
    // Puts back every node and reservoir tracer captured above, on both the normal and the
    // exception path.
    const auto restaurar = [&]
    {
        for (auto& [n, t] : nodos)
        {
            n->SetTrazador(t);
        }
        for (auto& [e, t] : embalses)
        {
            e->SetTrazador(t);
        }
    };
    std::string informe;
    try
    {
        red.OrientarTubos();
        TUnion* destino = red.GetUnion(id);
        // For each parent union, tag it with 100 and measure the percentage that reaches destino;
        // parents that are neither node nor reservoir are skipped.
        for (TUnion* b : destino->GetUnionesPadre())
        {
            auto* nodo = dynamic_cast<TNodo*>(b);
            auto* embalse = dynamic_cast<TEmbalse*>(b);
            if (nodo == nullptr && embalse == nullptr)
            {
                continue;
            }
            nodo != nullptr ? nodo->SetTrazador(100.0) : embalse->SetTrazador(100.0);
            CalcularTrazadorDesde(b->GetID());
            // The destination's value after the downstream pass is the share of its water that
            // comes from b.
            const double llegada = destino->GetValor();
            if (nodo != nullptr)
            {
                nodo->SetProcedencia(llegada);
            }
            // The share also overwrites b's own traversal value; procedence is stored only on
            // nodes.
            b->SetValor(llegada);
            informe += "\nUnion " + b->GetID() + " = "
                       + FormatearNumero(RedondearDecimales(2, llegada)) + "%";
        }
    }
    catch (...)
    {
        // Tracers are restored before the exception leaves, and no report is sent.
        restaurar();
        throw;
    }
    restaurar();
    // The report is sent only after the tracers are restored; each line gives the parent's id and
    // the share rounded to two decimals followed by %.
    Notificador().Notificar(TTipoMensaje::Informacion, informe);
    return informe;
}

void TCalidadRed::CalcularTrazadorInverso(const std::string& id)
{
    red.OrientarTubos();
    // Walks upstream from id and writes the results into the same tracer fields as the downstream
    // pass.
    red.CalcularGrafoRed(inverso, TSentidoRecorrido::AguasArriba, id);
    ParaCadaNodo(red, [](TNodo& n) { n.SetTrazador(ValorDe(n)); });
    ParaCadaEmbalse(red, [](TEmbalse& e) { e.SetTrazador(e.GetValor()); });
}

void TCalidadRed::CalcularDistanciaMinimaRed()
{
    red.OrientarTubos();
    red.CalcularGrafoRed(distancia);
    ParaCadaNodo(red, [](TNodo& n) { n.SetDistancia(ValorDe(n)); });
    for (int i = 1; i <= red.GetListaTubos().Count(); ++i)
    {
        auto* t = Como<TTubo>(red.GetListaTubos().En(i));
        // A pipe's mean distance is the average of its end unions, e.g. ends at 100 m and 250 m
        // give 175 m.
        t->SetDistanciaMedia((t->GetUnionIni()->GetValor() + t->GetUnionFin()->GetValor()) / 2.0);
    }
}
