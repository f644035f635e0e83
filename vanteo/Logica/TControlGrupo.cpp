/*
 * Keeps the groups of network elements. User groups are owned by `grupos` in creation order, with
 * `indice` mapping each ID to its group; special groups are owned by `especiales` and refilled on
 * every use. Each creation path builds a new group through GetGrupoVacio, fills it from the
 * network returned by the `red` callback, sorts it by ID and only then passes it to Registrar. So
 * a failure while building throws before any existing group of the same ID is touched. Operations
 * on groups are dispatched through the kOperaciones table, and the two network notices remove or
 * swap elements in every group.
 */
#include "Logica/TControlGrupo.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TGrafo.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
// Unit name passed to each Asegurar check in this file.
constexpr const char* kUnidad = "Logica/ControlGrupo";

// Tipos con grupo vacío, condición y variable propia.
const std::vector<std::string>& TiposCondicion()
{
    // Built once, on the first call. GetGrupoVacio also accepts "VBP" and "VSP" on top of these
    // types; CorrespondeVariableTipo accepts only these.
    static const std::vector<std::string> t = {"NODO",    "EMBALSE", "TUBO",  "UNION",
                                               "VALVULA", "VRP",     "VCC",   "VPG",
                                               "VRC",     "CHEQUE",  "BOMBA", "TANQUE"};
    return t;
}

// A linear search, used only on the short, fixed type lists of this file.
bool Contiene(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Positions in the list run from 1 to Count. Only entries whose dynamic type is T are kept, so the
// same fuentes list yields embalses or tanques depending on T. The reserve assumes every entry
// matches, so it may over-allocate.
template <class T> void AgregarDeLista(TGenericLista& lista, std::vector<THidraObjeto*>& r)
{
    const int n = lista.Count();
    r.reserve(r.size() + static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
    {
        if (auto* e = dynamic_cast<T*>(lista.En(i)))
        {
            r.push_back(e);
        }
    }
}

bool Cumple(const std::string& operador, double v, double a, double b)
{
    if (operador == "TODOS")
    {
        return true;
    }
    if (operador == "MENOR")
    {
        return v < a;
    }
    if (operador == "MENOR o IGUAL")
    {
        return v <= a;
    }
    if (operador == "IGUAL")
    {
        return v == a;
    }
    if (operador == "MAYOR o IGUAL")
    {
        return v >= a;
    }
    if (operador == "MAYOR")
    {
        return v > a;
    }
    if (operador == "ENTRE")
    {
        return a <= v && v <= b;
    }
    return false; // "NINGUNO" y cualquier otro
}

// Ties an operation name to its enum value and to the label used when a failure inside the
// operation is rethrown.
struct TOperacionNombrada
{
    const char* nombre;
    TOperacionGrupo op;
    const char* etiqueta;
};

// Searched by name in AplicarOperacionSobreGrupo and by enum value in AplicarOperacion. An enum
// value missing from this table makes AplicarOperacion return without doing anything.
constexpr TOperacionNombrada kOperaciones[] = {
    {"SUMA", TOperacionGrupo::Suma, "[TControlGrupo.AplicarSumaSobreGrupo]"},
    {"RESTA", TOperacionGrupo::Resta, "[TControlGrupo.AplicarRestaSobreGrupo]"},
    {"MULTIPLICACION", TOperacionGrupo::Multiplicacion,
     "[TControlGrupo.AplicarMultiplicacionSobreGrupo]"},
    {"DIVISION", TOperacionGrupo::Division, "[TControlGrupo.AplicarDivisionSobreGrupo]"},
    {"SUSTITUCION", TOperacionGrupo::Sustitucion, "[TControlGrupo.AplicarSustitucionSobreGrupo]"},
};
} // namespace

// The callback is stored rather than called here. Every later build calls it again, so it reads
// whichever network the owner supplies at that moment.
TControlGrupo::TControlGrupo(std::function<TRed&()> red_, const TControlVariable& variables_)
    : red(std::move(red_))
    , variables(variables_)
{
}

TControlGrupo::~TControlGrupo() = default;

// ---- Registro ----

void TControlGrupo::Reset()
{
    // `indice` holds non-owning pointers into `grupos`, so the two are cleared together.
    indice.clear();
    grupos.clear();
    especiales.clear();
}

// Only user groups can be found here; the special groups in `especiales` are never returned.
TGrupo& TControlGrupo::GetGrupo(const std::string& id) const
{
    const auto i = indice.find(id);
    if (i == indice.end())
    {
        throw TExcepcion("[TControlGrupo.GetGrupo]\nNo se encuentra el grupo con ID = " + id);
    }
    return *i->second;
}

bool TControlGrupo::ExisteGrupo(const std::string& id) const
{
    return indice.contains(id);
}

std::vector<TGrupo*> TControlGrupo::GetGrupos() const
{
    std::vector<TGrupo*> r;
    r.reserve(grupos.size());
    for (const auto& g : grupos)
    {
        r.push_back(g.get());
    }
    return r;
}

std::string TControlGrupo::GetTipoGrupo(const std::string& grupoID) const
{
    return GetGrupo(grupoID).GetTipo();
}

TGrupo& TControlGrupo::Registrar(std::unique_ptr<TGrupo> g)
{
    // The ID is copied before `g` is moved away. An existing group with the same ID is released
    // first, so the replacement goes to the end of the creation order. The returned reference
    // stays valid when `grupos` reallocates, because the group lives on the heap.
    const std::string id = g->GetID();
    if (indice.contains(id))
    {
        LiberarGrupo(id);
    }
    TGrupo& r = *g;
    grupos.push_back(std::move(g));
    indice.emplace(id, &r);
    return r;
}

void TControlGrupo::EliminarGrupo(const std::string& id)
{
    // Throws on an empty registry or an empty ID. Any other unknown ID is ignored, because the
    // check below keeps LiberarGrupo from throwing.
    if (grupos.empty())
    {
        throw TExcepcion("No hay Grupos para eliminar");
    }
    if (id.empty())
    {
        throw TExcepcion("No se permite un ID Nulo");
    }
    if (indice.contains(id))
    {
        LiberarGrupo(id);
    }
}

// Removes the index entry first and then the owning pointer. `g` is used only to compare
// identities, and the search is linear in the number of groups.
void TControlGrupo::LiberarGrupo(const std::string& id)
{
    const auto i = indice.find(id);
    if (i == indice.end())
    {
        throw TExcepcion("El grupo con ID: " + id + " no se encuentra");
    }
    const TGrupo* g = i->second;
    indice.erase(i);
    std::erase_if(grupos, [g](const std::unique_ptr<TGrupo>& p) { return p.get() == g; });
}

bool TControlGrupo::EsIDReservado(const std::string& id)
{
    // Built once by a lambda called on the spot. For each element type code and each code in
    // kCodigosAgrupan, a code C reserves "CConsecutivo" and "CID". These are the names
    // GetGrupoOrdenado gives special groups, which it forms as type plus key.
    static const std::unordered_set<std::string> reservados = []
    {
        std::unordered_set<std::string> r = {"ID", "X", "Y", "Z", "GRUPO_ESPECIAL"};
        const auto reservar = [&r](std::string_view tipo)
        {
            r.insert(std::string(tipo) + "Consecutivo");
            r.insert(std::string(tipo) + "ID");
        };
        for (const TDatosTipoElemento& t : TiposElemento())
        {
            reservar(t.codigo);
        }
        for (std::string_view t : kCodigosAgrupan)
        {
            reservar(t);
        }
        return r;
    }();
    return reservados.contains(id);
}

void TControlGrupo::ComprobarID(const std::string& id, const char* etiqueta) const
{
    // Used only on IDs that come from the user. The special builders skip it so that they can
    // register "GRUPO_ESPECIAL".
    if (id.empty())
    {
        throw TExcepcion(std::string(etiqueta) + "\nNo se permite un ID Nulo");
    }
    if (EsIDReservado(id))
    {
        throw TExcepcion(std::string(etiqueta) + "\nEl ID " + id
                         + " está reservado para los grupos especiales");
    }
}

// ---- Tipos y elementos ----

bool TControlGrupo::CorrespondeVariableTipo(const std::string& tipo,
                                            const std::string& variable) const
{
    // An unknown type throws, but a registry lookup that throws only makes the answer false. The
    // variable must exist for the type and also be among the type's showable variables.
    if (!Contiene(TiposCondicion(), tipo))
    {
        throw TExcepcion("[TControlGrupo.CorrespondeVariableTipo]: \nEl tipo = " + tipo
                         + " No está definido.");
    }
    try
    {
        return variables.ExisteVariable(tipo, variable)
               && variables.GetVariablesMostrables(tipo).Contains(variable);
    }
    catch (const TExcepcion&)
    {
        return false; // tipo que el registro no conoce
    }
}

std::unique_ptr<TGrupo> TControlGrupo::GetGrupoVacio(const std::string& id,
                                                     const std::string& descripcion,
                                                     const std::string& tipo) const
{
    // Besides the type check, the group itself is built by CrearGrupo from `tipo`, with no
    // members.
    if (!Contiene(TiposCondicion(), tipo) && tipo != "VBP" && tipo != "VSP")
    {
        throw TExcepcion("[TControlGrupo.GetGrupoVacio]\nEl tipo = " + tipo + " No está definido.");
    }
    return CrearGrupo(tipo, id, descripcion);
}

std::vector<THidraObjeto*> TControlGrupo::ElementosDeTipo(const std::string& tipo) const
{
    // Each type reads its own network list. "UNION" and "ARCO" copy every union or arc of the
    // graph without any type filter. A valve code takes every valve and then keeps those that
    // AdmiteTipo accepts for that code. Any other type throws.
    TRed& r = red();
    std::vector<THidraObjeto*> e;
    if (tipo == "NODO")
    {
        AgregarDeLista<TNodo>(r.GetListaNodos(), e);
    }
    else if (tipo == "EMBALSE")
    {
        AgregarDeLista<TEmbalse>(r.GetListaFuentes(), e);
    }
    else if (tipo == "TANQUE")
    {
        AgregarDeLista<TTanque>(r.GetListaFuentes(), e);
    }
    else if (tipo == "FUENTE")
    {
        AgregarDeLista<TFuente>(r.GetListaFuentes(), e);
    }
    else if (tipo == "UNION")
    {
        const auto& u = r.GetGrafo().Uniones();
        e.assign(u.begin(), u.end());
    }
    else if (tipo == "TUBO")
    {
        AgregarDeLista<TTubo>(r.GetListaTubos(), e);
    }
    else if (tipo == "ARCO")
    {
        const auto& a = r.GetGrafo().Arcos();
        e.assign(a.begin(), a.end());
    }
    else if (tipo == "VALVULA")
    {
        AgregarDeLista<TValvula>(r.GetListaValvulas(), e);
    }
    else if (tipo == "BOMBA")
    {
        AgregarDeLista<TBomba>(r.GetListaBombas(), e);
    }
    else if (EsCodigoValvula(tipo))
    {
        AgregarDeLista<TValvula>(r.GetListaValvulas(), e);
        std::erase_if(e, [&](const THidraObjeto* v) { return !AdmiteTipo(tipo, *v); });
    }
    else
    {
        throw TExcepcion("[TControlGrupo.GetGrupoVacio]\nEl tipo = " + tipo + " No está definido.");
    }
    return e;
}

THidraObjeto* TControlGrupo::BuscarElemento(const std::string& tipo, const std::string& id) const
{
    const TGrafo& g = red().GetGrafo();
    THidraObjeto* e = nullptr;
    // Union-like types are looked up among the graph's unions and all other types among its arcs.
    // An element that AdmiteTipo rejects for `tipo` gives nullptr, just as a missing ID does.
    if (tipo == "UNION" || tipo == "NODO" || tipo == "EMBALSE" || tipo == "TANQUE")
    {
        e = g.ExisteUnion(id) ? g.GetUnion(id) : nullptr;
    }
    else
    {
        e = g.ExisteArco(id) ? g.GetArco(id) : nullptr;
    }
    return e != nullptr && AdmiteTipo(tipo, *e) ? e : nullptr;
}

// ---- Creación ----

void TControlGrupo::NewGrupo(const std::string& id,
                             const std::string& descripcion,
                             double valor1,
                             double valor2,
                             const std::string& variable,
                             const std::string& tipo,
                             const std::string& operador)
{
    // The ID is checked before any build work. NewGrupoCondicion finishes the whole group before
    // registering it, so a failure keeps the previous group of this ID.
    ComprobarID(id, "[TControlGrupo.NewGrupo]");
    NewGrupoCondicion(id, descripcion, valor1, valor2, variable, tipo, operador);
}

void TControlGrupo::NewGrupoEspecial(const std::string& descripcion,
                                     double valor1,
                                     double valor2,
                                     const std::string& variable,
                                     const std::string& tipo,
                                     const std::string& operador)
{
    // "GRUPO_ESPECIAL" is reserved, so this path skips ComprobarID. The group is registered like a
    // user group, in `grupos` and `indice`, and replaces the previous one.
    NewGrupoCondicion("GRUPO_ESPECIAL", descripcion, valor1, valor2, variable, tipo, operador);
}

void TControlGrupo::NewGrupoEspecialPorElementos(const std::string& descripcion,
                                                 const std::vector<std::string>& ids,
                                                 const std::string& tipo)
{
    auto g = GetGrupoVacio("GRUPO_ESPECIAL", descripcion, tipo);
    for (const std::string& e : ids)
    {
        // IDs that are missing or of the wrong type are skipped silently, while
        // NewGrupoPorElementos throws on them.
        if (THidraObjeto* o = BuscarElemento(tipo, e))
        {
            g->AddAlFinal(o);
        }
    }
    g->OrdenarPorID();
    Registrar(std::move(g));
}

void TControlGrupo::NewGrupoCondicion(const std::string& id,
                                      const std::string& descripcion,
                                      double valor1,
                                      double valor2,
                                      const std::string& variable,
                                      const std::string& tipo,
                                      const std::string& operador)
{
    const char* etiqueta = "[TControlGrupo.NewGrupo]";
    // valor2 must be finite too, even for operators that never read it.
    if (!std::isfinite(valor1) || !std::isfinite(valor2))
    {
        throw TExcepcion(std::string(etiqueta)
                         + "\nLos valores del grupo deben ser números finitos");
    }
    if (!CorrespondeVariableTipo(tipo, variable))
    {
        throw TExcepcion(std::string(etiqueta) + "\nLa variable " + variable
                         + " NO corresponde al Tipo = " + tipo);
    }
    auto g = GetGrupoVacio(id, descripcion, tipo);
    // With variable "ID", no members are added and the group is registered empty, except for
    // "EMBALSE", where the check fails.
    if (variable == "ID")
    {
        Asegurar(tipo != "EMBALSE", "LA VARIABLE DEBE SER DIFERENTE DE ID", kUnidad);
    }
    else if (operador != "NINGUNO" && tipo != "VPG")
    {
        // Un grupo "VPG" por condición queda vacío: esa clase no se llena así.
        for (THidraObjeto* e : ElementosDeTipo(tipo))
        {
            if (operador == "TODOS"
                || Cumple(operador, e->GetValorVariable(variable), valor1, valor2))
            {
                g->AddAlFinal(e);
            }
        }
        // The members end up in ID order, whatever their order in the network.
        g->OrdenarPorID();
    }
    Registrar(std::move(g));
}

TGrupo& TControlGrupo::NewGrupoPorElementos(const std::string& id,
                                            const std::string& descripcion,
                                            const std::vector<std::string>& ids,
                                            const std::string& tipo)
{
    // Fewer types than condition groups accept; valve codes such as "VRP" are rejected here.
    static const std::vector<std::string> tipos = {"UNION",   "NODO",  "EMBALSE", "TUBO",
                                                   "VALVULA", "BOMBA", "TANQUE"};
    if (!Contiene(tipos, tipo))
    {
        throw TExcepcion(tipo + " No es  un tipo valido.");
    }
    ComprobarID(id, "[TControlGrupo.NewGrupoPorElementos]");
    auto g = GetGrupoVacio(id, descripcion, tipo);
    for (const std::string& e : ids)
    {
        // One missing or mismatched ID aborts the whole build, and nothing is registered.
        THidraObjeto* o = BuscarElemento(tipo, e);
        if (o == nullptr)
        {
            throw TExcepcion("El Elemento con ID = " + e
                             + "\nNo pertenece a los elementos del tipo " + tipo);
        }
        g->AddAlFinal(o);
    }
    g->OrdenarPorID();
    return Registrar(std::move(g));
}

TGrupo& TControlGrupo::NewGrupoPorLista(const std::string& id,
                                        const std::string& descripcion,
                                        const std::vector<TAgrupableItem*>& elementos,
                                        const std::string& tipo)
{
    ComprobarID(id, "[TControlGrupo.NewGrupoPorLista]");
    auto g = GetGrupoVacio(id, descripcion, tipo);
    for (TAgrupableItem* e : elementos)
    {
        // A null item also throws, and its ID shows as empty in the message.
        if (e == nullptr || !g->Admite(*e))
        {
            throw TExcepcion("[TControlGrupo.NewGrupoPorLista]\nEl Elemento con ID = "
                             + (e != nullptr ? e->GetID() : std::string())
                             + "\nNo pertenece a los elementos del tipo " + tipo);
        }
        g->AddAlFinal(e);
    }
    g->OrdenarPorID();
    return Registrar(std::move(g));
}

TGrupo& TControlGrupo::NewGrupoPorOperacion(const std::string& operacion,
                                            const std::string& id1,
                                            const std::string& id2)
{
    // The name is checked first. Then GetGrupo throws if either group is missing, and the two
    // types must match.
    if (operacion != "UNION" && operacion != "INTERSECCION" && operacion != "DIFERENCIA")
    {
        throw TExcepcion("[NewGrupoPorOperacion]: La operacion = " + operacion
                         + " No está definida");
    }
    const TGrupo& g1 = GetGrupo(id1);
    const TGrupo& g2 = GetGrupo(id2);
    Asegurar(g1.GetTipo() == g2.GetTipo(),
             "El Grupo1 tiene el tipo " + g1.GetTipo() + "\nEl Grupo2 tiene el tipo " + g2.GetTipo()
                 + "\nLos tipos deben ser iguales",
             kUnidad);
    // The result's ID is made from the operands: "UNION" of "A" and "B" gives "(A) UNION (B)".
    // Registrar replaces a group with the same ID, so repeating an operation replaces its earlier
    // result, and this ID never goes through ComprobarID.
    const std::string medio = ") " + operacion + " (";
    auto r = std::make_unique<TGrupo>("(" + id1 + medio + id2 + ")",
                                      "(" + g1.GetDescripcion() + medio + g2.GetDescripcion() + ")",
                                      g1.GetTipo());
    auto conjunto = [](const TGrupo& g)
    {
        return std::unordered_set<const TAgrupableItem*>(g.Miembros().begin(), g.Miembros().end());
    };
    if (operacion == "UNION")
    {
        // Every member of g1 is placed in order. A member of g2 that is already placed is skipped,
        // so an element in both groups appears once.
        std::unordered_set<const TAgrupableItem*> puestos;
        for (TAgrupableItem* m : g1.Miembros())
        {
            r->AddAlFinal(m);
            puestos.insert(m);
        }
        for (TAgrupableItem* m : g2.Miembros())
        {
            if (puestos.insert(m).second)
            {
                r->AddAlFinal(m);
            }
        }
    }
    else if (operacion == "INTERSECCION")
    {
        // Walks the larger group and builds the hash set from the smaller one. The final order
        // comes from OrdenarPorID either way.
        const TGrupo& mayor = g1.Count() >= g2.Count() ? g1 : g2;
        const TGrupo& menor = &mayor == &g1 ? g2 : g1;
        const auto otro = conjunto(menor);
        for (TAgrupableItem* m : mayor.Miembros())
        {
            if (otro.contains(m))
            {
                r->AddAlFinal(m);
            }
        }
    }
    else
    {
        // Members of g1 that are not in g2, so the result changes if the operands are swapped.
        const auto otro = conjunto(g2);
        for (TAgrupableItem* m : g1.Miembros())
        {
            if (!otro.contains(m))
            {
                r->AddAlFinal(m);
            }
        }
    }
    // After sorting, the members' order no longer depends on which operand was walked first.
    r->OrdenarPorID();
    return Registrar(std::move(r));
}

// ---- Operaciones ----

void TControlGrupo::AplicarOperacionSobreGrupo(const std::string& operacion,
                                               const std::string& grupoID,
                                               const std::string& variable,
                                               double valor)
{
    // An unknown name throws. Any exception from the group lookup or from the operation itself
    // goes to RelanzarConEtiqueta with the label of the matching entry.
    for (const TOperacionNombrada& o : kOperaciones)
    {
        if (operacion == o.nombre)
        {
            try
            {
                GetGrupo(grupoID).AplicarOperacion(o.op, variable, valor);
            }
            catch (...)
            {
                RelanzarConEtiqueta(o.etiqueta);
            }
            return;
        }
    }
    throw TExcepcion("[AplicarOperacionSobreGrupo]: La operacion = No está definida");
}

void TControlGrupo::AplicarOperacion(const std::string& grupoID,
                                     const std::string& variable,
                                     double valorSI,
                                     TOperacionGrupo operacion)
{
    // Maps the enum value back to its name so that both entry points share the same path and error
    // labels. The value is applied as it is given.
    for (const TOperacionNombrada& o : kOperaciones)
    {
        if (o.op == operacion)
        {
            AplicarOperacionSobreGrupo(o.nombre, grupoID, variable, valorSI);
            return;
        }
    }
}

// ---- Grupos especiales ----

TGrupo& TControlGrupo::GetGrupoOrdenado(const std::string& tipo, const std::string& clave)
{
    // The name is the type plus the key: ("NODO", "Consecutivo") gives "NODOConsecutivo". For
    // "UNION" the key alone is used, so ("UNION", "X") gives "X". Only the keys for "UNION" are
    // validated.
    std::string nombre = tipo + clave;
    std::string tipoGrupo = tipo;
    if (tipo == "UNION")
    {
        if (clave != "ID" && clave != "X" && clave != "Y" && clave != "Z")
        {
            throw TExcepcion("[TControlGrupo.UpDateGrupoUnion]:\nID = " + clave
                             + " No es una propiedad valida");
        }
        nombre = clave;
    }
    // A "TUBO" special group is filled with every arc of the graph, while its group type stays
    // "TUBO".
    const std::string fuente = tipo == "TUBO" ? "ARCO" : tipo; // todos los arcos
    // The elements are fetched before `especiales` is touched, so an unknown type throws without
    // leaving a null entry behind.
    std::vector<THidraObjeto*> elementos = ElementosDeTipo(fuente);
    // operator[] adds a null slot on first use. The group is created once and then cleared and
    // refilled on each call, so callers always get the same object back.
    auto& g = especiales[nombre];
    if (g == nullptr)
    {
        g = CrearGrupo(tipoGrupo, nombre, "");
    }
    g->Clear();
    for (THidraObjeto* e : elementos)
    {
        g->AddAlFinal(e);
    }
    // "Consecutivo", and for "UNION" the keys "X", "Y" and "Z", sort by that key. Every other
    // case, including "UNION" with "ID", sorts by ID.
    if (clave == "Consecutivo" || (tipo == "UNION" && clave != "ID"))
    {
        g->SortBy(clave);
    }
    else
    {
        g->OrdenarPorID();
    }
    return *g;
}

std::vector<double> TControlGrupo::GetIntervalos(const std::string& tipo,
                                                 const std::string& variable,
                                                 int n,
                                                 bool porPosicion)
{
    if (tipo != "NODO" && tipo != "EMBALSE" && tipo != "TUBO")
    {
        throw TExcepcion("[TControlGrupo.GetIntervalos]\nEl tipo = " + tipo + " No está definido.");
    }
    // A negative `n` gives m=0 and an empty result, and n=0 gives one zero.
    const int m = std::max(n + 1, 0);
    std::vector<double> cortes(static_cast<std::size_t>(m), 0.0);
    if (m <= 1)
    {
        return cortes;
    }
    const bool porID = variable == "ID";
    // The members come from the special group ordered by ID, so for "TUBO" they span every arc.
    // Members that are not THidraObjeto read as NaN and are dropped.
    const TGrupo& g = GetGrupoOrdenado(tipo, "ID");
    // Los valores de los miembros (los de tubos en valor absoluto); con "ID",
    // la posición en el orden de los IDs. Los no finitos no cuentan.
    std::vector<double> valores;
    valores.reserve(g.Miembros().size());
    for (std::size_t i = 0; i < g.Miembros().size(); ++i)
    {
        // With "ID", the value is the member's position in ID order, from 1 to the count.
        double v = static_cast<double>(i + 1);
        if (!porID)
        {
            const auto* h = dynamic_cast<const THidraObjeto*>(g.Miembros()[i]);
            v = h != nullptr ? h->GetValorVariable(variable) : NAN;
            v = tipo == "TUBO" ? std::abs(v) : v;
        }
        if (std::isfinite(v))
        {
            valores.push_back(v);
        }
    }
    const auto N = static_cast<long long>(valores.size());
    // If no value is finite, the m zeros are returned.
    if (N == 0)
    {
        return cortes;
    }
    if (!porPosicion && !porID)
    {
        // Evenly spaced cuts: with min 0, max 10 and n=4, m=5 gives 0, 2.5, 5, 7.5 and 10.
        const auto [mn, mx] = std::minmax_element(valores.begin(), valores.end());
        for (int i = 0; i < m; ++i)
        {
            cortes[static_cast<std::size_t>(i)] = *mn + (*mx - *mn) * i / (m - 1);
        }
        return cortes;
    }
    // Por posición: sobre los valores ordenados, así los cortes suben.
    std::stable_sort(valores.begin(), valores.end());
    // "ID" always takes this path, even when porPosicion is false. The first and last cuts are the
    // minimum and maximum. Cut d-1 takes the k-th smallest value, with k=(N·d)/m in integer
    // division. With N=10 and m=5, d=2, 3 and 4 give k=4, 6 and 8, which are values[3], values[5]
    // and values[7].
    cortes[0] = valores.front();
    for (int d = 2; d <= m - 1; ++d)
    {
        const long long k = std::clamp((N * d) / m, 1LL, N);
        cortes[static_cast<std::size_t>(d - 1)] = valores[static_cast<std::size_t>(k - 1)];
    }
    cortes[static_cast<std::size_t>(m - 1)] = valores.back();
    return cortes;
}

// ---- Avisos de la red ----

void TControlGrupo::ElementoQuitado(const THidraObjeto& elemento)
{
    // Removes the element from every user group and every special group, so that none keeps a
    // pointer to it.
    const TAgrupableItem* e = &elemento;
    for (const auto& g : grupos)
    {
        g->Quitar(e);
    }
    for (auto& [id, g] : especiales)
    {
        g->Quitar(e);
    }
}

void TControlGrupo::ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo)
{
    // A user group swaps in the new element if it admits it and otherwise drops the old one.
    // Special groups are only cleared, because GetGrupoOrdenado refills them on its next call.
    const TAgrupableItem* v = &viejo;
    for (const auto& g : grupos)
    {
        if (g->Admite(nuevo))
        {
            g->Reemplazar(v, &nuevo);
        }
        else
        {
            g->Quitar(v);
        }
    }
    for (auto& [id, g] : especiales)
    {
        g->Clear(); // se rellenan en cada uso
    }
}
