/*
 * Backs the group windows. It moves IDs between two sorted pick lists; lists, creates and deletes
 * groups through the façade; and applies an arithmetic operation to one variable of every group
 * member, with a one-step undo. TListasEleccion keeps the available and chosen IDs, each sorted by
 * MenorID, plus a hash set that mirrors the chosen list for membership tests. TEdicionGrupos holds
 * no group data of its own. Its only state is the snapshot of member values taken by the last
 * Aplicar, which Deshacer consumes and Borrar drops when it deletes that group.
 */
#include "Presentacion/TEdicionGrupos.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TGrupo.h"

#include <algorithm>
#include <unordered_map>

namespace
{
void Ordenar(std::vector<std::string>& ids)
{
    // The key projection is the identity, so strings are sorted by the ID order itself.
    OrdenarPorID(ids, [](const std::string& s) -> const std::string& { return s; });
}

// Une dos listas ya ordenadas en una ordenada (estable, lineal).
std::vector<std::string> Unir(std::vector<std::string>& a, std::vector<std::string>& b)
{
    // Both inputs are moved from. Every caller overwrites or clears them afterwards. Because
    // std::merge is stable, an element of a comes before an equal element of b.
    std::vector<std::string> r;
    r.reserve(a.size() + b.size());
    std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()),
               std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()),
               std::back_inserter(r),
               [](const std::string& x, const std::string& y) { return MenorID(x, y); });
    return r;
}
} // namespace

// ---- TListasEleccion ----

void TListasEleccion::Cargar(std::vector<std::string> ids)
{
    disponibles = std::move(ids);
    // Sorting once here is what lets every later move use a linear merge instead of sorting again.
    Ordenar(disponibles);
    // The set is cleared together with the list so the two stay in step.
    elegidos.clear();
    conjuntoElegidos.clear();
}

void TListasEleccion::Mover(std::vector<std::string>& origen,
                            std::vector<std::string>& destino,
                            const std::unordered_set<std::string>& mover)
{
    std::vector<std::string> quedan;
    std::vector<std::string> van;
    quedan.reserve(origen.size());
    for (std::string& id : origen)
    {
        (mover.contains(id) ? van : quedan).push_back(std::move(id));
    }
    origen = std::move(quedan);
    destino = Unir(destino, van);
}

void TListasEleccion::ElegirTodos()
{
    // The set must be filled before the merge below, because Unir moves the strings out of
    // disponibles.
    for (const std::string& id : disponibles)
    {
        conjuntoElegidos.insert(id);
    }
    elegidos = Unir(elegidos, disponibles);
    disponibles.clear();
}

void TListasEleccion::Elegir(const std::vector<std::string>& ids)
{
    if (ids.empty())
    {
        throw TExcepcion("No seleccionó ningún elemento");
    }
    std::unordered_set<std::string> mover;
    for (const std::string& id : ids)
    {
        // Already-chosen IDs are filtered out, so selecting an ID twice cannot duplicate it in
        // elegidos. Repeated IDs in the request collapse in the set. IDs that are not available
        // match nothing in Mover.
        if (!conjuntoElegidos.contains(id))
        {
            mover.insert(id);
        }
    }
    Mover(disponibles, elegidos, mover);
    // The set is updated after the move. Mover moves only origen's strings, so the contents of
    // "mover" are still intact.
    conjuntoElegidos.insert(mover.begin(), mover.end());
}

void TListasEleccion::Devolver(const std::vector<std::string>& ids)
{
    if (ids.empty())
    {
        throw TExcepcion("No seleccionó ningún elemento");
    }
    std::unordered_set<std::string> mover;
    for (const std::string& id : ids)
    {
        // erase doubles as the membership test. IDs that were not chosen are ignored, and the set
        // is updated before the list.
        if (conjuntoElegidos.erase(id) > 0)
        {
            mover.insert(id);
        }
    }
    Mover(elegidos, disponibles, mover);
}

// ---- TEdicionGrupos ----

TEdicionGrupos::TEdicionGrupos(TControladora& fachada_)
    : fachada(fachada_)
{
}

std::vector<std::string> TEdicionGrupos::GetGrupos() const
{
    std::vector<std::string> r;
    for (const TGrupo* g : fachada.GetControlGrupo().GetGrupos())
    {
        // The reserved group "GRUPO_ESPECIAL" is left out of the user's list.
        if (g->GetID() != "GRUPO_ESPECIAL")
        {
            r.push_back(g->GetID());
        }
    }
    return r;
}

std::vector<std::string> TEdicionGrupos::GetElementos(const std::string& grupo) const
{
    std::vector<std::string> r = fachada.GetElementosGrupo(grupo);
    // Sorted with the same MenorID order that the pick lists use.
    Ordenar(r);
    return r;
}

std::string TEdicionGrupos::GetDescripcion(const std::string& grupo) const
{
    return fachada.GetControlGrupo().GetGrupo(grupo).GetDescripcion();
}

std::string TEdicionGrupos::GetTipo(const std::string& grupo) const
{
    return fachada.GetControlGrupo().GetGrupo(grupo).GetTipo();
}

std::vector<std::string> TEdicionGrupos::GetIDsDelTipo(const std::string& tipo) const
{
    std::vector<std::string> r;
    // The base group of the type is requested ordered by "ID", so the IDs come out in that order
    // without sorting here.
    const TGrupo& g = fachada.GetControlGrupo().GetGrupoOrdenado(tipo, "ID");
    r.reserve(g.Miembros().size());
    for (const TAgrupableItem* m : g.Miembros())
    {
        r.push_back(m->GetID());
    }
    return r;
}

void TEdicionGrupos::Borrar(const std::string& grupo)
{
    if (EsEspecial(grupo))
    {
        throw TExcepcion("No se puede eliminar el Grupo " + grupo + "\n" + grupo
                         + " es un Grupo Especial.");
    }
    fachada.EliminarGrupo(grupo);
    // Deleting the group that the undo snapshot belongs to discards the snapshot, so PuedeDeshacer
    // becomes false.
    if (grupo == grupoDeshacer)
    {
        anteriores.clear();
    }
}

int TEdicionGrupos::ParametrosDe(const std::string& operador)
{
    if (operador == "NINGUNO" || operador == "TODOS")
    {
        return 0;
    }
    // Any other name, including an unknown one, counts as one parameter.
    return operador == "ENTRE" ? 2 : 1;
}

const std::vector<std::string>& TEdicionGrupos::GetOperadores()
{
    static const std::vector<std::string> o = {"NINGUNO", "TODOS",         "MENOR", "MENOR o IGUAL",
                                               "IGUAL",   "MAYOR o IGUAL", "MAYOR", "ENTRE"};
    return o;
}

const std::vector<std::string>& TEdicionGrupos::GetTiposBase()
{
    static const std::vector<std::string> t = {"NODO", "TUBO", "EMBALSE"};
    return t;
}

std::string TEdicionGrupos::Descripcion(const TCondicionGrupo& c, const std::string& unidad)
{
    std::string d = c.tipo + "." + c.variable + " ";
    // The parameter count picks the wording. Two values are shown with the unit, one value is
    // shown without it, and none shows only the operator.
    switch (ParametrosDe(c.operador))
    {
        case 2:
            return d + c.operador + " " + FormatearNumero(c.a) + " " + unidad + " y "
                   + FormatearNumero(c.b) + " " + unidad;
        case 1:
            return d + c.operador + " Que " + FormatearNumero(c.a);
        default:
            return d + " " + c.operador;
    }
}

std::string TEdicionGrupos::CrearPorCondicion(const TCondicionGrupo& c)
{
    if (EsEspecial(c.id))
    {
        throw TExcepcion("No se puede Crear un Grupo con el ID =" + c.id + "\n" + c.id
                         + " es un ID reservado para un Grupo especial.");
    }
    const int n = ParametrosDe(c.operador);
    // Only two-parameter operators compare A and B. Equal values pass, so ENTRE with A = B = 5 is
    // accepted.
    if (n == 2 && c.a > c.b)
    {
        throw TExcepcion("El parámetro B debe ser Mayor o igual al parámetro A:\nA = "
                         + FormatearNumero(c.a) + "\nB = " + FormatearNumero(c.b));
    }
    TControlRed& red = fachada.GetControlRed();
    // Before the group is built, the network is told which variable of the type to show. Any type
    // other than EMBALSE or TUBO is handled as a node.
    if (c.tipo == "EMBALSE")
    {
        red.SetVariableEmbalses(c.variable);
    }
    else if (c.tipo == "TUBO")
    {
        red.SetTuboProp(c.variable);
    }
    else
    {
        red.SetNodoProp(c.variable);
    }
    const std::string d = Descripcion(c, fachada.GetUnidad(c.tipo, c.variable));
    // One-parameter operators send a as both bounds. For example, MAYOR 10 sends (10, 10).
    fachada.NewGrupo(c.id, d, c.a, n == 2 ? c.b : c.a, c.variable, c.tipo, c.operador);
    return d;
}

std::string TEdicionGrupos::CrearPorLista(const std::string& id,
                                          const std::string& tipo,
                                          const std::vector<std::string>& ids)
{
    if (ids.empty())
    {
        throw TExcepcion("No añadió ningún elemento");
    }
    if (EsEspecial(id))
    {
        throw TExcepcion("No se puede Crear un Grupo con el ID =" + id + "\n" + id
                         + " es un ID reservado para un Grupo especial.");
    }
    // The description counts the IDs as given, so five IDs give "NODO: 5 elementos".
    const std::string d = tipo + ": " + std::to_string(ids.size()) + " elementos";
    fachada.NewGrupoPorElementos(id, d, ids, tipo);
    return d;
}

std::string TEdicionGrupos::Aplicar(const std::string& grupo,
                                    const std::string& variable,
                                    const std::string& operacion,
                                    const std::string& valorTexto)
{
    static const std::unordered_map<std::string, std::string> kVerbos = {
        {"SUMA", " se le sumó "},
        {"RESTA", " se le restó "},
        {"MULTIPLICACION", " se multiplicó por "},
        {"DIVISION", " se le dividió por "},
        {"SUSTITUCION", " se le sustituyó por "},
    };
    const auto verbo = kVerbos.find(operacion);
    // An unknown operation is rejected before the number is read or the group is looked at.
    if (verbo == kVerbos.end())
    {
        throw TExcepcion("La operacion " + operacion + " NO está definida.");
    }
    const double valor = LeerNumero(valorTexto);
    const TGrupo& g = fachada.GetControlGrupo().GetGrupo(grupo);
    std::vector<TValorAnterior> antes;
    antes.reserve(g.Miembros().size());
    // The snapshot is taken before the operation, and only for members that are THidraObjeto.
    // Other members cannot be restored.
    for (const TAgrupableItem* m : g.Miembros())
    {
        if (const auto* h = dynamic_cast<const THidraObjeto*>(m))
        {
            antes.push_back({h->GetID(), h->GetValorVariable(variable)});
        }
    }
    fachada.AplicarOperacionSobreGrupo(grupo, variable, valor, operacion);
    // The previous snapshot is replaced only after the façade call returns, so an operation that
    // throws keeps the earlier undo.
    anteriores = std::move(antes);
    grupoDeshacer = grupo;
    variableDeshacer = variable;
    return "A cada Elemento del Grupo " + grupo + verbo->second + FormatearNumero(valor)
           + " en la variable " + variable;
}

int TEdicionGrupos::Deshacer()
{
    // With nothing saved, or with the group deleted, the snapshot is dropped and nothing is
    // restored.
    if (anteriores.empty() || !fachada.GetControlGrupo().ExisteGrupo(grupoDeshacer))
    {
        anteriores.clear();
        return 0;
    }
    // Los miembros de ahora por su ID: uno borrado del mapa ya no está.
    std::unordered_map<std::string, THidraObjeto*> miembros;
    for (TAgrupableItem* m : fachada.GetControlGrupo().GetGrupo(grupoDeshacer).Miembros())
    {
        if (auto* h = dynamic_cast<THidraObjeto*>(m))
        {
            miembros.emplace(h->GetID(), h);
        }
    }
    int n = 0;
    for (const TValorAnterior& v : anteriores)
    {
        const auto it = miembros.find(v.id);
        // Members that left the group since Aplicar are skipped and not counted. For example, 10
        // saved values with 2 members removed return 8.
        if (it != miembros.end())
        {
            // The saved value is written back directly rather than derived by inverting the
            // operation, so SUSTITUCION and DIVISION are undone the same way.
            it->second->SetValorVariable(variableDeshacer, v.valorSI);
            ++n;
        }
    }
    // Undo has one step. The snapshot is cleared, so a second call returns 0.
    anteriores.clear();
    return n;
}
