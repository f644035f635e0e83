/*
 * Builds the calculation view of a network, either through TCalculoRed::Vista or from a view
 * already made, and checks it before a calculation. Verificar runs the count checks first, then
 * the pipe values, then every union of the graph and finally connectivity. A later message
 * replaces an earlier one, so the last problem found is the one returned.
 */
#include "CalculoHidraulico/TVistaCalculo.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <utility>

TVistaCalculo::TVistaCalculo(TRed& red_)
    : red(red_)
    , vista(TCalculoRed::Vista(red_))
{
}

TVistaCalculo::TVistaCalculo(TRed& red_, TRedCalculo vista_)
    : red(red_)
    , vista(std::move(vista_))
{
}

bool TVistaCalculo::Verificar(std::string& mensaje) const
{
    mensaje.clear();
    const auto f = vista.fuentes.size();
    const auto n = vista.nodos.size();
    // Isolated nodes count as unions here, but not in the pipe-versus-node check below. Example:
    // one source with no nodes gives 0 + 1 < 2.
    const auto todos = n + vista.aislados.size();
    const auto t = vista.arcos.size();
    if (f < 1)
    {
        mensaje = "El número de Fuentes debe ser mayor o igual a 1";
    }
    else if (todos + f < 2)
    {
        mensaje = "El número de Uniones debe ser mayor o igual a 2";
    }
    else if (t < f)
    {
        mensaje = "El número de Tubos debe ser mayor o igual al número de Fuentes";
    }
    else if (t < n)
    {
        mensaje = "El número de Tubos debe ser mayor o igual al número de Nodos";
    }
    else
    {
        // El primer tubo con algún valor no válido; vale el mensaje de su última prueba fallida.
        for (const TTubo* tubo : vista.arcos)
        {
            std::string propio;
            if (!(tubo->GetLongitud() > 0))
            {
                propio = "La longitud del tubo " + tubo->GetID() + " debe ser mayor que Cero";
            }
            if (!(tubo->GetDiametro() > 0))
            {
                propio = "El diámetro del tubo " + tubo->GetID() + " debe ser mayor que Cero";
            }
            if (!(tubo->GetRugosidad() > 0))
            {
                propio = "La rugosidad del tubo " + tubo->GetID() + " debe ser mayor que Cero";
            }
            // Only general-purpose valves are tested for alpha. Other pipes pass this test.
            if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(tubo);
                vpg && !(vpg->GetAlpha() > 0))
            {
                propio = "El coeficiente alfa de la válvula " + tubo->GetID()
                         + " debe ser mayor que Cero";
            }
            if (!propio.empty())
            {
                mensaje = propio;
                break;
            }
        }
        // Walks the graph's unions, not just the view's. A union with no arcs replaces any pipe
        // message, and the last such union wins. A tank's geometry check can throw instead of
        // writing a message.
        for (const TUnion* u : red.GetGrafo().Uniones())
        {
            if (u->GetListaArcos().empty())
            {
                mensaje = "La Unión " + u->GetID() + " está desconectada";
            }
            if (dynamic_cast<const TTanque*>(u) != nullptr)
            {
                red.ValidarGeometria(u->GetID());
            }
        }
    }
    // Por todos los arcos, abiertos o cerrados: los nudos que sólo los arcos
    // cerrados separan de las fuentes se dejan fuera del cálculo (TCalculoRed).
    if (!red.EsConexa([](const TTubo&) { return true; }))
    {
        // This overwrites any earlier message, even when the counts already failed.
        mensaje = "Hay Uniones Desconectadas\nHay dos posibles razones:\n1. Hay uniones sin "
                  "Tubos.\n2. Hay uniones "
                  "con todos sus tubos cerrados";
    }
    // Returns true only if no check left a message.
    return mensaje.empty();
}
