/*
 * Prepares a TRed, held by reference, for a calculation and checks it afterwards.
 * PrepararSimulacion sizes tanks, nodes and pipes to n steps, taking each pattern's multipliers
 * from the caller's callback; PrepararEstatico sets one step at base demand.
 * CerrarValvulasInversas and RestaurarValvulasInversas form a pair that shares
 * cerradasPorInversion: only valves recorded since the last restore are reopened. The tank checks
 * walk the source list through ParaCadaTanque, which skips sources that are not tanks.
 */
#include "Logica/TPreparacionSimulacion.h"

#include "Comun/Excepciones.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TGrafo.h"

#include <memory>
#include <unordered_map>

TPreparacionSimulacion::TPreparacionSimulacion(TRed& red_)
    : red(red_)
{
}

namespace
{
// Llama f con cada tanque de la lista de fuentes, en orden.
template <class F> void ParaCadaTanque(const TRed& red, F f)
{
    const TGenericLista& fuentes = red.GetListaFuentes();
    for (int i = 1; i <= fuentes.Count(); ++i)
    {
        // dynamic_cast skips embalses and any other non-tank source in the list.
        if (auto* t = dynamic_cast<TTanque*>(fuentes.En(i)))
        {
            f(*t);
        }
    }
}
} // namespace

void TPreparacionSimulacion::PrepararSimulacion(
    int n, const std::function<std::vector<double>(const std::string&)>& multiplicadores)
{
    // Los elementos guardan el ID de su patrón; se busca aquí y un patrón que no
    // existe (borrado, o de un archivo) detiene la preparación nombrando a ambos.
    auto patronDe = [&](const std::string& tipo, const std::string& id, const std::string& patron)
    {
        try
        {
            return multiplicadores(patron);
        }
        catch (...)
        {
            RelanzarConEtiqueta("[TRed.PrepararSimulacion] No se pudo aplicar el patrón " + patron
                                + " " + tipo + " " + id);
        }
    };
    ParaCadaTanque(
        red,
        [&](TTanque& t)
        {
            // The step count is set first, then the pattern of the tank's direction is applied and
            // the other direction is cancelled. An unknown tank type throws, and tanks earlier in
            // the list stay prepared.
            t.SetNumeroPasos(n);
            if (t.GetTipo() == "ENTRADA")
            {
                t.AplicarPatronEntrada(patronDe("al tanque", t.GetID(), t.GetPatronEntrada()));
                t.AnularSalida();
            }
            else if (t.GetTipo() == "SALIDA")
            {
                t.AplicarPatronSalida(patronDe("al tanque", t.GetID(), t.GetPatronSalida()));
                t.AnularEntrada();
            }
            else
            {
                throw TExcepcion("El tipo de tanque " + t.GetTipo() + " no es válido");
            }
        });
    // Los nudos de un mismo patrón comparten sus multiplicadores.
    std::unordered_map<std::string, std::shared_ptr<const std::vector<double>>> porPatron;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* nodo = red.GetNodo(i);
        nodo->SetNumeroPasos(n);
        // operator[] inserts an empty entry on the first lookup; the null pointer marks a pattern
        // that has not been fetched yet.
        auto& m = porPatron[nodo->GetPatron()];
        if (!m)
        {
            m = std::make_shared<const std::vector<double>>(
                patronDe("al nudo", nodo->GetID(), nodo->GetPatron()));
        }
        nodo->SetMultiplicadores(m);
    }
    // Pipes are only sized; no pattern applies to them.
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        red.GetTubo(i)->SetNumeroPasos(n);
    }
}

void TPreparacionSimulacion::PrepararEstatico()
{
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* nodo = red.GetNodo(i);
        nodo->SetNumeroPasos(1);
        // Step 0 gets factor 1.0, so the demand equals the node's base demand.
        nodo->SetDemandaEn(0, 1.0);
    }
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        t->SetNumeroPasos(1);
        // Only regulation valves recompute km; other valve kinds are left as they are.
        if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(t))
        {
            vrc->RecalcularKm();
        }
    }
}

bool TPreparacionSimulacion::CerrarValvulasInversas(double caudalMinimo, int paso)
{
    bool alguna = false;
    for (int i = 1; i <= red.GetCountValvulas(); ++i)
    {
        TValvula* v = red.GetValvula(i);
        const std::string tipo = v->GetTipo();
        // Only CHEQUE and VRP valves are considered. The comparison is strict. Example:
        // caudalMinimo = 1e-6 leaves a valve with flow -1e-7 open, and closes one with -2e-6.
        if ((tipo == "CHEQUE" || tipo == "VRP") && v->GetCaudalEn(paso) < -caudalMinimo)
        {
            // Only valves that were open are recorded, so a valve already closed before the call
            // stays closed on restore, and a second call does not record an ID twice.
            if (v->GetEstado())
            {
                cerradasPorInversion.push_back(v->GetID());
            }
            v->Cerrar();
            alguna = true;
        }
    }
    return alguna;
}

void TPreparacionSimulacion::RestaurarValvulasInversas()
{
    for (const std::string& id : cerradasPorInversion)
    {
        // IDs of arcs removed from the graph in the meantime are skipped; the remaining ones are
        // set open.
        if (red.GetGrafo().ExisteArco(id))
        {
            red.GetTubo(id)->SetEstado(true);
        }
    }
    // Emptied so the next close-and-restore round starts from nothing.
    cerradasPorInversion.clear();
}

void TPreparacionSimulacion::ComprobarVacioTanques(int paso)
{
    ParaCadaTanque(red, [paso](TTanque& t) { t.ComprobarVacio(paso); });
}

void TPreparacionSimulacion::ComprobarNivelesTanques() const
{
    // Checks run tank by tank in source order, minimum, overflow and then maximum; the first
    // failure propagates.
    ParaCadaTanque(red,
                   [](const TTanque& t)
                   {
                       t.ComprobarMinimo();
                       t.ComprobarDesbordamiento();
                       t.ComprobarMaximo();
                   });
}
