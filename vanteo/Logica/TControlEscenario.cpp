/*
 * Keeps the list of scenarios, each holding enumerated, condition and operation groups plus
 * actions, and keeps each scenario id in step with a network that TControlRed holds under the same
 * id. Ids are the list size as text at creation time, and "0" is the base scenario that Reset
 * recreates. Each per-scenario method first resolves the id through Escenario, which passes a
 * missing id to Asegurar with the caller's message, and then works on the TEscenario.
 * CorrerEscenarios rebuilds the scenario networks and applies the actions of every non-base
 * scenario. EscribirTablas and LeerTablas flatten the scenarios to named tables and restore them,
 * remapping saved ids to new ones.
 */
#include "Logica/TControlEscenario.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TControlRed.h"
#include "Logica/TOperadorLista.h"
#include "Logica/TRed.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// Unit name passed to every Asegurar check in this file.
constexpr const char* kUnidad = "Logica/Escenario";

std::string Proponer(const char* prefijo, std::size_t cuenta, const std::string& esc)
{
    // For example, prefix "GrupoEnu" with 2 existing groups in scenario "1" gives
    // "GrupoEnu3_Esc1".
    return prefijo + std::to_string(cuenta + 1) + "_Esc" + esc;
}

// Vuelve a poner la red actual al salir.
class TRestaurarRed
{
public:
    // Records the current network id at construction, before the caller switches networks.
    explicit TRestaurarRed(TControlRed& r)
        : red(r)
        , id(r.GetRedActual().GetID())
    {
    }

    // The destructor runs on a normal return and when an exception propagates, so the network
    // found on entry is made current again either way.
    ~TRestaurarRed() { red.SetRedActual(id); }

    TRestaurarRed(const TRestaurarRed&) = delete;
    TRestaurarRed& operator=(const TRestaurarRed&) = delete;

private:
    TControlRed& red;
    std::string id;
};
} // namespace

TControlEscenario::TControlEscenario(TControlRed& red_, const TControlVariable& variables_)
    : red(red_)
    , variables(variables_)
{
    // After Reset, the base scenario "0" exists and is current.
    Reset();
}

TControlEscenario::~TControlEscenario() = default;

void TControlEscenario::Reset()
{
    // Only the local list and the current id are cleared; NuevoEscenario then registers id "0"
    // with red again.
    escenarios.clear();
    actual.clear();
    NuevoEscenario("Escenario_Base", "Este es el escenario Base.\r\n(Predefinido)");
}

// ---- Escenarios ----

TEscenario* TControlEscenario::Buscar(const std::string& id) const
{
    // Linear search by id; the first match is returned, and null is returned when there is none.
    const auto i = std::find_if(escenarios.begin(), escenarios.end(),
                                [&id](const auto& e) { return e->GetID() == id; });
    return i == escenarios.end() ? nullptr : i->get();
}

TEscenario& TControlEscenario::Escenario(const std::string& id, const std::string& mensaje) const
{
    TEscenario* e = Buscar(id);
    // Each public method passes its own message, so the text reported for a missing scenario
    // depends on the caller.
    Asegurar(e != nullptr, mensaje, kUnidad);
    return *e;
}

std::function<TRed&()> TControlEscenario::RedDe(const std::string& esc) const
{
    TControlRed* r = &red;
    // Captures the controller and a copy of the id, not a network reference, so every call fetches
    // the network anew; this matters because CorrerEscenarios resets the scenario networks.
    return [r, esc]() -> TRed&
    {
        return r->GetRed(esc);
    };
}

std::string TControlEscenario::NuevoEscenario(const std::string& nombre,
                                              const std::string& descripcion)
{
    // The id is the current count, so with only the base present the next id is "1". Only Reset
    // removes scenarios here, so ids match list positions.
    const std::string id = std::to_string(escenarios.size());
    // La red primero: si no se puede crear, no queda un escenario sin red.
    red.AddEscenario(id);
    escenarios.push_back(std::make_unique<TEscenario>(id, nombre, descripcion));
    actual = id;
    return id;
}

void TControlEscenario::SetEscenarioActual(const std::string& id)
{
    // Called only for its existence check; red is switched, and actual updated, only after the
    // check passes.
    Escenario(id, "El escenario " + id + "NO existe!");
    red.SetRedActual(id);
    actual = id;
}

std::vector<TEscenario*> TControlEscenario::GetEscenarios() const
{
    // Raw pointers into escenarios, valid until Reset or destruction.
    std::vector<TEscenario*> r;
    for (const auto& e : escenarios)
    {
        r.push_back(e.get());
    }
    return r;
}

std::pair<std::string, std::string>
TControlEscenario::GetDatosEscenario(const std::string& id) const
{
    const TEscenario& e = Escenario(id, "El Escenario \"" + id + "\" NO existe\n\r");
    return {e.GetNombre(), e.GetDescripcion()};
}

// ---- Grupos ----

void TControlEscenario::AddGrupoEnumerado(const std::string& esc,
                                          const std::string& grupo,
                                          const std::string& tipo,
                                          const std::string& descripcion,
                                          const std::optional<std::vector<std::string>>& elementos)
{
    TEscenario& e = Escenario(esc, "EL escenario " + esc + "NO existe!");
    Asegurar(e.BuscarGrupo(grupo) == nullptr,
             "El grupo " + grupo + " ya existe en el escenario " + esc, kUnidad);
    // Los miembros se comprueban antes de dar de alta el grupo.
    TGrupoEnumerado prueba(grupo, tipo, descripcion);
    // prueba is a throwaway group, so if the element list is rejected the exception leaves before
    // the scenario gains the group.
    if (elementos)
    {
        prueba.SetElementos(*elementos);
    }
    // The real group is created only after the trial succeeded, and it takes the element list as
    // the trial stored it.
    TGrupoEnumerado& g = e.AddGrupoEnumerado(grupo, tipo, descripcion);
    g.SetElementos(prueba.GetElementos());
}

void TControlEscenario::AddElementoGrupo(const std::string& esc,
                                         const std::string& grupo,
                                         const std::string& elemento)
{
    TEscenario& e = Escenario(esc, "EL escenario " + esc + "NO existe!");
    // dynamic_cast gives null both for a missing group and for a group of another class, so one
    // check covers both cases.
    auto* g = dynamic_cast<TGrupoEnumerado*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr, "El grupo " + grupo + " no es un grupo enumerado del escenario " + esc,
             kUnidad);
    g->AddElemento(elemento);
}

namespace
{
std::string NoEsDelEscenario(const std::string& grupo, const std::string& esc, const char* clase)
{
    // Shared message builder for lookups that require a specific group class.
    return "EL Grupo " + grupo + " No pertenece al" + "escenario" + esc + " o NO es un grupo "
           + clase;
}
} // namespace

void TControlEscenario::ModificarGrupoEnumerado(const std::string& esc,
                                                const std::string& grupo,
                                                const std::vector<std::string>& elementos,
                                                const std::string& descripcion)
{
    TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    auto* g = dynamic_cast<TGrupoEnumerado*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr, NoEsDelEscenario(grupo, esc, "Enumerado"), kUnidad);
    g->SetElementos(elementos);
    g->SetDescripcion(descripcion);
}

void TControlEscenario::AddGrupoCondicion(const std::string& esc,
                                          const std::string& grupo,
                                          const std::string& tipo,
                                          const std::string& descripcion,
                                          const std::string& variable,
                                          const std::string& operador,
                                          double valor1,
                                          double valor2)
{
    TEscenario& e = Escenario(esc, "EL escenario " + esc + "NO existe!");
    // Unlike AddGrupoEnumerado, no duplicate-id check is made here; ownership of the new group
    // passes to the scenario.
    e.AddGrupoCondicion(std::make_unique<TGrupoCondicion>(grupo, tipo, descripcion, variable,
                                                          operador, valor1, valor2));
}

void TControlEscenario::ModificarGrupoCondicion(const std::string& esc,
                                                const std::string& grupo,
                                                const std::string& descripcion,
                                                const std::string& variable,
                                                const std::string& operador,
                                                double valor1,
                                                double valor2)
{
    TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    auto* g = dynamic_cast<TGrupoCondicion*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr, NoEsDelEscenario(grupo, esc, "Condición"), kUnidad);
    g->Modificar(variable, operador, valor1, valor2);
    g->SetDescripcion(descripcion);
}

void TControlEscenario::AddGrupoOperacion(const std::string& esc,
                                          const std::string& grupo,
                                          const std::string& descripcion,
                                          const std::string& grupo1,
                                          const std::string& grupo2,
                                          const std::string& operacion)
{
    TEscenario& e = Escenario(esc, "EL escenario " + esc + "NO existe!");
    const TGrupoCal* g1 = e.BuscarGrupo(grupo1);
    const TGrupoCal* g2 = e.BuscarGrupo(grupo2);
    // The message names grupo1 when both groups are missing.
    if (g1 == nullptr || g2 == nullptr)
    {
        throw TExcepcion("El Item con ID = " + (g1 == nullptr ? grupo1 : grupo2)
                         + " NO está en la Lista");
    }
    // Both operands must share a tipo, and the new group takes that tipo.
    Asegurar(g1->GetTipo() == g2->GetTipo(),
             "El Grupo 1 tiene el tipo " + g1->GetTipo() + "\nEl Grupo 2 tiene el tipo "
                 + g2->GetTipo() + "\nLos tipos de los elementos de los grupos deben ser iguales",
             kUnidad);
    e.AddGrupoOperacion(std::make_unique<TGrupoOperacion>(grupo, g1->GetTipo(), descripcion, grupo1,
                                                          grupo2, operacion));
}

void TControlEscenario::ModificarGrupoOperacion(const std::string& esc,
                                                const std::string& grupo,
                                                const std::string& descripcion,
                                                const std::string& grupo1,
                                                const std::string& grupo2,
                                                const std::string& operacion)
{
    TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    auto* g = dynamic_cast<TGrupoOperacion*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr,
             "EL Grupo " + grupo + " No pertenece alescenario " + esc
                 + " o NO es un grupo Operación",
             kUnidad);
    g->Modificar(grupo1, grupo2, operacion);
    g->SetDescripcion(descripcion);
}

void TControlEscenario::QuitarGrupo(const std::string& esc, const std::string& grupo)
{
    // What happens when the group is missing is decided by TEscenario::QuitarGrupo.
    Escenario(esc, "EL Escenario " + esc + "No Existe!\n").QuitarGrupo(grupo);
}

std::vector<TGrupoCal*> TControlEscenario::GetGrupos(const std::string& esc) const
{
    return Escenario(esc, "El escenario " + esc + "NO existe.").GetGrupos();
}

std::vector<TGrupoCal*> TControlEscenario::GetGruposPorTipo(const std::string& esc,
                                                            const std::string& tipo) const
{
    auto g = Escenario(esc, "El Escenario " + esc + " NO Existe").GetGrupos();
    // Filters a copy of the pointer list; the scenario's own groups are left untouched.
    std::erase_if(g, [&tipo](const TGrupoCal* x) { return x->GetTipo() != tipo; });
    return g;
}

std::vector<std::string> TControlEscenario::GetElementosGrupo(const std::string& esc,
                                                              const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    const auto* g = dynamic_cast<const TGrupoEnumerado*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr, NoEsDelEscenario(grupo, esc, "Enumerado"), kUnidad);
    return g->GetElementos();
}

std::string TControlEscenario::GetTipoGrupo(const std::string& esc, const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    const TGrupoCal* g = e.BuscarGrupo(grupo);
    Asegurar(g != nullptr, "EL Grupo " + grupo + " No pertenece alescenario " + esc, kUnidad);
    return g->GetTipo();
}

std::string TControlEscenario::GetClaseGrupo(const std::string& esc, const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL escenario " + esc + "NO existe!\n");
    const TGrupoCal* g = e.BuscarGrupo(grupo);
    Asegurar(g != nullptr, "EL Grupo " + grupo + "NO pertenece al escenario " + esc + "\n",
             kUnidad);
    return g->GetClase();
}

TDatosGrupo TControlEscenario::GetDatosGrupo(const std::string& esc, const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    const TGrupoCal* g = e.BuscarGrupo(grupo);
    Asegurar(g != nullptr, "EL Grupo " + grupo + " No pertenece alescenario " + esc, kUnidad);
    return {g->GetTipo(), g->GetClase(), g->GetDescripcion()};
}

TDatosCondicion TControlEscenario::GetGrupoCondicion(const std::string& esc,
                                                     const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    const auto* g = dynamic_cast<const TGrupoCondicion*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr, NoEsDelEscenario(grupo, esc, "Condición"), kUnidad);
    return {g->GetValor1(), g->GetValor2(), g->GetOperador(),   g->GetVariable(),
            g->GetTipo(),   g->GetClase(),  g->GetDescripcion()};
}

TDatosOperacion TControlEscenario::GetGrupoOperacion(const std::string& esc,
                                                     const std::string& grupo) const
{
    const TEscenario& e = Escenario(esc, "EL Escenario " + esc + "No Existe!\n");
    const auto* g = dynamic_cast<const TGrupoOperacion*>(e.BuscarGrupo(grupo));
    Asegurar(g != nullptr,
             "EL Grupo " + grupo + " No pertenece alescenario " + esc
                 + " o NO es un grupo Operación",
             kUnidad);
    return {g->GetOperacion(), g->GetGrupo1(), g->GetGrupo2(),
            g->GetTipo(),      g->GetClase(),  g->GetDescripcion()};
}

std::string TControlEscenario::GetIdNuevoGrupoEnumerado(const std::string& esc) const
{
    // Counts only enumerated groups, so each group class is numbered on its own.
    return Proponer("GrupoEnu",
                    Escenario(esc, "El escenario " + esc + "No existe!").GetEnumerados().size(),
                    esc);
}

std::string TControlEscenario::GetIdNuevoGrupoCondicion(const std::string& esc) const
{
    return Proponer("GrupoCon",
                    Escenario(esc, "El escenario " + esc + "No existe!").GetCondiciones().size(),
                    esc);
}

std::string TControlEscenario::GetIdNuevoGrupoOperacion(const std::string& esc) const
{
    return Proponer("GrupoOpe",
                    Escenario(esc, "El escenario " + esc + "No existe!").GetOperaciones().size(),
                    esc);
}

// ---- Acciones ----

const std::vector<std::string>& TControlEscenario::GetOperadoresAccion()
{
    // Built once on the first call and shared by every caller.
    static const std::vector<std::string> o = {"SUMA", "RESTA", "MULTIPLICACION", "DIVISION",
                                               "SUSTITUCION"};
    return o;
}

std::string TControlEscenario::GetIdNuevaAccion(const std::string& esc) const
{
    const TEscenario& e = Escenario(esc, "El escenario " + esc + "No existe!");
    // Acotado: entre n + 1 números alguno está libre.
    const std::size_t n = e.GetAcciones().size();
    // For example, with Ac_1_Esc2 and Ac_3_Esc2 present (n = 2), i = 1 is taken and i = 2 is free,
    // giving Ac_2_Esc2.
    for (std::size_t i = 1; i <= n + 1; ++i)
    {
        std::string id = "Ac_" + std::to_string(i) + "_Esc" + esc;
        if (e.BuscarAccion(id) == nullptr)
        {
            return id;
        }
    }
    return "Ac_" + std::to_string(n + 1) + "_Esc" + esc;
}

std::string TControlEscenario::AddAccion(const std::string& esc,
                                         const std::string& grupo,
                                         const std::string& variable,
                                         const std::string& operador,
                                         double valor)
{
    TEscenario& e = Escenario(esc, "El Escenario con ID=" + esc + "NO existe");
    // The id is checked against the same scenario that was just resolved and is returned so the
    // caller can refer to the new action.
    const std::string id = GetIdNuevaAccion(esc);
    e.AddAccion(std::make_unique<TAccion>(id, grupo, variable, operador, valor));
    return id;
}

void TControlEscenario::ModificarAccion(const std::string& esc,
                                        const std::string& accion,
                                        const std::string& grupo,
                                        const std::string& variable,
                                        const std::string& operador,
                                        double valor)
{
    TEscenario& e = Escenario(esc, "El Escenario con ID=" + esc + "NO existe");
    TAccion* a = e.BuscarAccion(accion);
    Asegurar(a != nullptr, "La accion con ID=" + accion + "NO Pertenece al escenario " + esc,
             kUnidad);
    a->Modificar(grupo, variable, operador, valor);
}

const TAccion& TControlEscenario::GetAccion(const std::string& esc, const std::string& accion) const
{
    const TEscenario& e = Escenario(esc, "El Escenario con ID=" + esc + "NO existe");
    const TAccion* a = e.BuscarAccion(accion);
    Asegurar(a != nullptr, "La accion con ID=" + accion + "NO pertenece al Escenario " + esc,
             kUnidad);
    return *a;
}

std::vector<const TAccion*> TControlEscenario::GetAcciones(const std::string& esc) const
{
    std::vector<const TAccion*> r;
    for (const auto& a : Escenario(esc, "El Escenario con ID=" + esc + "NO existe").GetAcciones())
    {
        r.push_back(a.get());
    }
    return r;
}

void TControlEscenario::QuitarAccion(const std::string& esc, const std::string& accion)
{
    Escenario(esc, "El Escenario con ID=" + esc + "NO existe").QuitarAccion(accion);
}

// ---- Corridas ----

void TControlEscenario::CorrerEscenarios()
{
    // Las redes de escenario pueden rehacerse: nada debe apuntar a sus elementos.
    for (const auto& e : escenarios)
    {
        // Every scenario, the base included, drops its groups before the networks are reset.
        e->SoltarGrupos();
    }
    red.ResetEscenarios();
    for (const auto& e : escenarios)
    {
        // The base scenario has no actions applied, so its network stays as loaded.
        if (e->GetID() == "0")
        {
            continue;
        }
        // Switches both red and actual before applying actions, so after the loop the last
        // non-base scenario is current. With only the base present, the current scenario is left
        // unchanged.
        SetEscenarioActual(e->GetID());
        e->EjecutarAcciones(RedDe(e->GetID()), variables);
    }
}

std::vector<TPuntoSerie>
TControlEscenario::GetSerieTiempoEscenario(const std::string& esc,
                                           const std::string& tipo,
                                           const std::string& variable,
                                           const std::string& elemento) const
{
    // Called only for its existence check, which runs before the network is switched.
    Escenario(esc, "El Escenario con ID=" + esc + "NO existe");
    // The guard must be built before SetRedActual so that it captures the previous id.
    const TRestaurarRed restaurar(red);
    red.SetRedActual(esc);
    // The series is returned before the guard's destructor restores the previous network.
    return red.GetSerieTiempo(tipo, variable, elemento);
}

// ---- Tablas ----

std::string TControlEscenario::DescripcionCondicion(const std::string& tipo,
                                                    const std::string& variable,
                                                    const std::string& operador,
                                                    double valor1,
                                                    double valor2)
{
    std::string d = tipo + "." + variable + " " + operador;
    // The parameter count of the operator decides the wording: with one parameter, value 5 gives
    // "tipo.variable op que 5"; with two, 5 and 10 give "tipo.variable op 5 y 10"; any other count
    // leaves just "tipo.variable op".
    const int n = TOperadorLista::GetNumParametros(operador);
    if (n == 1)
    {
        d += " que " + FormatearNumero(valor1);
    }
    else if (n == 2)
    {
        d += " " + FormatearNumero(valor1) + " y " + FormatearNumero(valor2);
    }
    return d;
}

std::string TControlEscenario::DescripcionOperacion(const std::string& grupo1,
                                                    const std::string& grupo2,
                                                    const std::string& operacion)
{
    // For example, groups A and B give "(A op B)".
    return "(" + grupo1 + " " + operacion + " " + grupo2 + ")";
}

TFilasTabla TControlEscenario::GetMatrizEscenarios() const
{
    // Unlike EscribirTablas, this includes the base scenario.
    TFilasTabla f;
    for (const auto& e : escenarios)
    {
        f.push_back({e->GetID(), e->GetNombre(), e->GetDescripcion()});
    }
    return f;
}

TFilasTabla TControlEscenario::GetMatrizGrupos(const std::string& esc) const
{
    TFilasTabla f;
    for (const TGrupoCal* g : GetGrupos(esc))
    {
        f.push_back({g->GetID(), g->GetDescripcion(), g->GetTipo()});
    }
    return f;
}

TFilasTabla TControlEscenario::GetMatrizAcciones(const std::string& esc) const
{
    TFilasTabla f;
    for (const TAccion* a : GetAcciones(esc))
    {
        f.push_back({a->GetID(), a->GetDescripcion(), a->GetVariable(), a->GetOperador(),
                     FormatearNumero(a->GetValor()), a->GetGrupo()});
    }
    return f;
}

void TControlEscenario::EscribirTablas(TTablasFilas& t) const
{
    // operator[] creates any missing table, so all six exist after the call; rows are appended to
    // the existing ones, not replaced.
    TFilasTabla& esc = t["ESCENARIO"];
    TFilasTabla& enu = t["GRUPO_ENUMERADO"];
    TFilasTabla& ele = t["GRUPO_ENUMERADO_ELEMENTO"];
    TFilasTabla& con = t["GRUPO_CONDICION"];
    TFilasTabla& ope = t["GRUPO_OPERACION"];
    TFilasTabla& acc = t["ACCION"];
    // One counter for all scenarios, so element rows get unique sequential keys starting at 1.
    int numero = 0;
    for (const auto& e : escenarios)
    {
        const std::string& s = e->GetID();
        // The base scenario gets no ESCENARIO row because LeerTablas maps "0" by itself; its
        // groups and actions are still written with scenario "0".
        if (s != "0")
        {
            esc.push_back({s, e->GetNombre(), e->GetDescripcion()});
        }
        for (const auto& g : e->GetEnumerados())
        {
            const std::string d = g->GetDescripcion();
            // An empty description is written as ".".
            enu.push_back({g->GetID(), d.empty() ? "." : d, g->GetTipo(), s});
            for (const std::string& m : g->GetElementos())
            {
                ele.push_back({std::to_string(++numero), g->GetID(), s, m});
            }
        }
        for (const auto& g : e->GetCondiciones())
        {
            // The group id is written in columns 0 and 2; LeerTablas reads it from column 2 and
            // the scenario from column 1.
            con.push_back({g->GetID(), s, g->GetID(), g->GetTipo(), g->GetVariable(),
                           g->GetOperador(), FormatearNumero(g->GetValor1()),
                           FormatearNumero(g->GetValor2())});
        }
        for (const auto& g : e->GetOperaciones())
        {
            ope.push_back({g->GetID(), s, g->GetGrupo1(), g->GetGrupo2(), g->GetOperacion()});
        }
        for (const auto& a : e->GetAcciones())
        {
            // The scenario goes in column 6, which is where LeerTablas looks for it; the action id
            // in column 0 is not read back.
            acc.push_back({a->GetID(), a->GetDescripcion(), a->GetVariable(), a->GetOperador(),
                           FormatearNumero(a->GetValor()), a->GetGrupo(), s});
        }
    }
}

void TControlEscenario::LeerTablas(const TTablasFilas& t)
{
    // A missing table reads as an empty one, so older or partial data loads without error.
    const auto filas = [&t](const char* tabla) -> const TFilasTabla&
    {
        static const TFilasTabla vacia;
        const auto i = t.find(tabla);
        return i == t.end() ? vacia : i->second;
    };
    // A short row yields an empty string instead of an out-of-range access.
    const auto columna = [](const std::vector<std::string>& f, std::size_t c) -> const std::string&
    {
        static const std::string vacio;
        return c < f.size() ? f[c] : vacio;
    };
    try
    {
        // ID guardado -> ID nuevo; "0" es siempre el base.
        std::unordered_map<std::string, std::string> ids = {{"0", "0"}};
        for (const auto& f : filas("ESCENARIO"))
        {
            // New scenarios are appended to whatever list already exists; with only the base
            // present, saved ids "1" and "3" become "1" and "2".
            ids[columna(f, 0)] = NuevoEscenario(columna(f, 1), columna(f, 2));
        }
        const auto traducir = [&ids](const std::string& guardado) -> const std::string&
        {
            const auto i = ids.find(guardado);
            // Any row that refers to a scenario other than "0" that has no ESCENARIO row throws
            // here.
            if (i == ids.end())
            {
                throw TExcepcion("El escenario " + guardado + " no está en la tabla ESCENARIO");
            }
            return i->second;
        };
        for (const auto& f : filas("GRUPO_ENUMERADO"))
        {
            // No element list is passed, so the elements come from the next table. Groups must be
            // loaded before their elements, and before the operation groups that look them up.
            AddGrupoEnumerado(traducir(columna(f, 3)), columna(f, 0), columna(f, 2), columna(f, 1));
        }
        for (const auto& f : filas("GRUPO_ENUMERADO_ELEMENTO"))
        {
            AddElementoGrupo(traducir(columna(f, 2)), columna(f, 1), columna(f, 3));
        }
        for (const auto& f : filas("GRUPO_CONDICION"))
        {
            const double v1 = LeerNumero(columna(f, 6));
            const double v2 = LeerNumero(columna(f, 7));
            // The description is rebuilt from the row's fields rather than read from the table.
            AddGrupoCondicion(
                traducir(columna(f, 1)), columna(f, 2), columna(f, 3),
                DescripcionCondicion(columna(f, 3), columna(f, 4), columna(f, 5), v1, v2),
                columna(f, 4), columna(f, 5), v1, v2);
        }
        for (const auto& f : filas("GRUPO_OPERACION"))
        {
            // Operation groups come after the enumerated and condition groups, since
            // AddGrupoOperacion requires both operands to exist.
            AddGrupoOperacion(traducir(columna(f, 1)), columna(f, 0),
                              DescripcionOperacion(columna(f, 2), columna(f, 3), columna(f, 4)),
                              columna(f, 2), columna(f, 3), columna(f, 4));
        }
        for (const auto& f : filas("ACCION"))
        {
            // The saved action id is not used; AddAccion assigns the first free one.
            AddAccion(traducir(columna(f, 6)), columna(f, 5), columna(f, 2), columna(f, 3),
                      LeerNumero(columna(f, 4)));
        }
        // Loading ends with the base scenario current.
        SetEscenarioActual("0");
    }
    catch (...)
    {
        // Scenarios and groups added before a failure stay in place; the exception goes on through
        // RelanzarConEtiqueta with this tag.
        RelanzarConEtiqueta("[TControlEscenario.LeerTablas]");
    }
}
