/*
 * Computes water-quality values union by union over the graph, storing each result with
 * TUnion::SetValor and flagging finished unions with SetMarcada. Inicializar must run first: it
 * seeds every union, giving sources their starting value and the rest 0 (or +inf for distance).
 * The mixing calculators then take a flow-weighted average of what each incoming pipe delivers,
 * with the pipe's effect supplied per subclass by a TCalidad method. The distance calculator keeps
 * the smallest distance over incoming pipes, and the inverse tracer reads downstream children
 * instead. Parent and arc lists are paired by index, so a size mismatch aborts.
 */
#include "Logica/TCalculadoresCalidad.h"

#include "Comun/NumeroTexto.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Vertice/GrafoException.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <cmath>
#include <unordered_set>

namespace
{
// Every calculator needs the pipe's flow, so an arc that is not a TTubo raises CalidadException,
// which the inverse tracer catches separately.
const TTubo& ComoTubo(const TArco* a)
{
    const auto* tubo = dynamic_cast<const TTubo*>(a);
    if (tubo == nullptr)
    {
        throw CalidadException("El arco no es un Tubo.");
    }
    return *tubo;
}

void ComprobarUnion(const TUnion* u)
{
    if (u == nullptr)
    {
        throw GrafoException("MyUnion NO es una union válida");
    }
}
} // namespace

// Sólo los nudos y los embalses tienen valores de partida; los tanques parten de 0.
double TrazadorDe(const TUnion& u)
{
    if (const auto* n = dynamic_cast<const TNodo*>(&u))
    {
        return n->GetTrazador();
    }
    if (const auto* e = dynamic_cast<const TEmbalse*>(&u))
    {
        return e->GetTrazador();
    }
    return 0.0;
}

TCalculadorMezcla::TCalculadorMezcla(TGrafo& g, const THidraulica& hidraulica)
    : TGeneric_ARI_Calculator(g)
    , calidad(hidraulica)
{
}

void TCalculadorMezcla::Inicializar(const std::vector<TUnion*>& fuentes)
{
    // A set makes the membership test for each union constant time; repeated sources are harmless.
    const std::unordered_set<const TUnion*> esFuente(fuentes.begin(), fuentes.end());
    for (TUnion* u : grafo.Uniones())
    {
        u->SetValor(esFuente.count(u) > 0 ? ValorInicial(*u) : 0.0);
    }
}

void TCalculadorMezcla::Calcular(TUnion* u)
{
    ComprobarUnion(u);
    const std::vector<TUnion*> padres = u->GetUnionesPadre();
    const std::vector<TArco*> entrantes = u->GetArcosEntrantes();
    // padres[i] is taken to feed u through entrantes[i]; with unequal lengths that pairing breaks,
    // so it throws the subclass's message.
    if (padres.size() != entrantes.size())
    {
        throw GrafoException(MensajeListas());
    }
    double sumaQ = 0.0;
    double sumaQe = 0.0;
    for (std::size_t i = 0; i < padres.size(); ++i)
    {
        const TTubo& tubo = ComoTubo(entrantes[i]);
        // Absolute flow, so a pipe's sign convention never turns a contribution negative.
        const double q = std::fabs(tubo.GetCaudal());
        sumaQ += q;
        sumaQe += q * Transformar(tubo, padres[i]->GetValor());
    }
    u->SetMarcada(true);
    double extra = 0.0;
    if (const auto* nodo = dynamic_cast<const TNodo*>(u);
        nodo != nullptr && nodo->GetDemandaBase() < 0)
    {
        // Example, with Transformar returning values unchanged: inflows of 2 and 3 carrying 10 and
        // 0 give sumaQe = 20; a base demand of −1 adds 1 to the divisor, so the value is 20/6 ≈
        // 3.33 instead of 4.
        extra = std::fabs(nodo->GetDemandaBase()); // inyección de agua limpia
    }
    // With no incoming flow the result is 0, even when the node injects water.
    u->SetValor(sumaQ != 0.0 ? sumaQe / (sumaQ + extra) : 0.0);
}

double TConcentracionCalculator::Transformar(const TTubo& tubo, double v) const
{
    return calidad.CalcularConcentracion(tubo, v);
}

double TConcentracionCalculator::ValorInicial(const TUnion& fuente) const
{
    const auto* e = dynamic_cast<const TEmbalse*>(&fuente);
    return e != nullptr ? e->GetConcentracion() : 0.0;
}

double TEdadCalculator::Transformar(const TTubo& tubo, double v) const
{
    return calidad.CalcularEdad(tubo, v);
}

double TTrazadorCalculator::Transformar(const TTubo& tubo, double v) const
{
    return calidad.PasarTrazador(tubo, v);
}

double TTrazadorCalculator::ValorInicial(const TUnion& fuente) const
{
    return TrazadorDe(fuente);
}

TDistanciaMinimaCalculator::TDistanciaMinimaCalculator(TGrafo& g, const THidraulica& hidraulica)
    : TGeneric_ARI_Calculator(g)
    , calidad(hidraulica)
{
}

void TDistanciaMinimaCalculator::Inicializar(const std::vector<TUnion*>& fuentes)
{
    const std::unordered_set<const TUnion*> esFuente(fuentes.begin(), fuentes.end());
    for (TUnion* u : grafo.Uniones())
    {
        // Las fuentes parten de 0 (los tanques también: la distancia se mide desde ellas).
        u->SetValor(esFuente.count(u) > 0 ? 0.0 : std::numeric_limits<double>::infinity());
    }
}

void TDistanciaMinimaCalculator::Calcular(TUnion* u)
{
    try
    {
        ComprobarUnion(u);
        const std::vector<TUnion*> padres = u->GetUnionesPadre();
        const std::vector<TArco*> entrantes = u->GetArcosEntrantes();
        if (padres.size() != entrantes.size())
        {
            throw GrafoException("El numero de Arcos y Uniones debe ser identico");
        }
        // A union with no parents keeps +inf, which is the result for unreachable unions.
        double minimo = std::numeric_limits<double>::infinity();
        bool todosMarcados = true;
        for (std::size_t i = 0; i < padres.size(); ++i)
        {
            minimo = std::min(
                minimo, calidad.CalcularDistancia(ComoTubo(entrantes[i]), padres[i]->GetValor()));
            todosMarcados = todosMarcados && padres[i]->IsMarcada();
        }
        u->SetValor(minimo);
        // Marked only once every parent is marked, so a distance derived from an unfinished parent
        // is not treated as final.
        if (todosMarcados)
        {
            u->SetMarcada(true);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDistanciaMinimaCalculator.CalcularValor]", "");
    }
}

void TTrazadorInversoCalculator::Inicializar(const std::vector<TUnion*>& fuentes)
{
    const std::unordered_set<const TUnion*> esFuente(fuentes.begin(), fuentes.end());
    for (TUnion* u : grafo.Uniones())
    {
        u->SetValor(esFuente.count(u) > 0 ? TrazadorDe(*u) : 0.0);
    }
}

void TTrazadorInversoCalculator::Calcular(TUnion* u)
{
    // Declared outside the try so the CalidadException handler can put the last accumulated flow
    // in its message.
    double acumulado = 0.0;
    try
    {
        ComprobarUnion(u);
        const std::vector<TUnion*> hijas = u->GetUnionesHijas();
        const std::vector<TArco*> salientes = u->GetArcosSalientes();
        if (hijas.size() != salientes.size())
        {
            throw GrafoException("El numero de Arcos y Uniones debe ser identico");
        }
        // Starts from the value already stored (for a source, its tracer from Inicializar;
        // otherwise 0) and adds one share per child.
        double valor = u->GetValor();
        for (std::size_t i = 0; i < hijas.size(); ++i)
        {
            const double q = std::fabs(ComoTubo(salientes[i]).GetCaudal());
            acumulado = 0.0;
            for (const TArco* a : hijas[i]->GetArcosEntrantes())
            {
                acumulado += std::fabs(ComoTubo(a).GetCaudal());
            }
            // A child with no inflow contributes nothing instead of dividing by zero.
            if (acumulado != 0.0)
            {
                // Adds the child's value weighted by this pipe's fraction of the child's total
                // inflow; for example, 2 of 8 m³/s into a child at 0.4 adds 0.1.
                valor += hijas[i]->GetValor() * q / acumulado;
            }
        }
        u->SetValor(valor);
        u->SetMarcada(true);
    }
    catch (const CalidadException&)
    {
        RelanzarConEtiqueta(
            "AcumQ = " + FormatearNumero(acumulado) + " [TTrazadorCalculator.CalcularValor]", "");
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TTrazadorCalculator.CalcularValor]", "");
    }
}
