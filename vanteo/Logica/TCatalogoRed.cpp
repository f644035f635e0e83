/*
 * Lets the control reader query a network: it maps union and arc ids to control node and link
 * kinds and looks up curves by id. Missing ids and objects of other kinds come back as empty
 * optionals or null rather than errors. User unit factors are taken from the variable control by
 * converting one user unit to SI.
 */
#include "Logica/TCatalogoRed.h"

#include "Comun/ColumnaAgua.h"
#include "Comun/TControlVariable.h"
#include "Logica/TBomba.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TGrafo.h"

// Each factor is the SI value of one user unit; pressure is further divided by pascals per metre
// of water so it is expressed as a water-column height.
TUnidadesControles UnidadesDelUsuario(const TControlVariable& variables)
{
    TUnidadesControles u;
    u.longitud = variables.ConvertirASI("TANQUE", "LGH", 1.0);
    u.presion = variables.ConvertirASI("VRP", "P_OBJETIVO", 1.0) / kPascalesPorMetroAgua;
    u.caudal = variables.ConvertirASI("NODO", "DEMANDA_BASE", 1.0);
    return u;
}

std::optional<TCatalogoControles::TNudo> TCatalogoRed::Nudo(const std::string& id) const
{
    TGrafo& grafo = red.GetGrafo();
    if (!grafo.ExisteUnion(id))
    {
        return std::nullopt;
    }
    TUnion* u = grafo.GetUnion(id);
    // Casts are tried in order and the first match wins, so a union that is both a tank and a
    // reservoir is reported as a tank.
    if (dynamic_cast<TTanque*>(u) != nullptr)
    {
        return TNudo::Tanque;
    }
    if (dynamic_cast<TEmbalse*>(u) != nullptr)
    {
        return TNudo::Embalse;
    }
    if (dynamic_cast<TNodo*>(u) != nullptr)
    {
        return TNudo::Union;
    }
    return std::nullopt;
}

std::optional<TCatalogoControles::TEnlace> TCatalogoRed::Enlace(const std::string& id) const
{
    TGrafo& grafo = red.GetGrafo();
    if (!grafo.ExisteArco(id))
    {
        return std::nullopt;
    }
    auto* t = dynamic_cast<TTubo*>(grafo.GetArco(id));
    if (t == nullptr)
    {
        return std::nullopt;
    }
    // Pumps are checked before valves, so a link that is both is reported as a pump.
    if (t->ComoBomba() != nullptr)
    {
        return TEnlace::Bomba;
    }
    const TValvula* v = t->ComoValvula();
    if (v == nullptr)
    {
        return TEnlace::Tubo;
    }
    const std::string tipo = v->GetTipo();
    // The three pressure valve types share one kind; any type not listed below falls through to
    // the generic valve.
    if (tipo == "VRP" || tipo == "VSP" || tipo == "VBP")
    {
        return TEnlace::ValvulaPresion;
    }
    if (tipo == "VCC")
    {
        return TEnlace::ValvulaCaudal;
    }
    if (tipo == "CHEQUE")
    {
        return TEnlace::Tubo;
    }
    if (tipo == "VPG")
    {
        return TEnlace::ValvulaCurva;
    }
    return TEnlace::Valvula;
}

const TPuntosCurva* TCatalogoRed::Curva(const std::string& id) const
{
    // When a curve map was given it alone is searched; an id missing there returns null even if
    // the network's controls have it.
    const auto& todas = curvas != nullptr ? *curvas : red.GetControles().Curvas();
    const auto it = todas.find(id);
    return it != todas.end() ? &it->second : nullptr;
}
