/*
 * Front end for calibration scenarios: it holds a scenario controller built on the network and the
 * variable control, and forwards group queries and edits to it. On construction it checks that
 * each listed calibratable variable for NODO, TUBO and EMBALSE exists and is displayable for that
 * type. Condition and operation edits build their description text through TControlEscenario and
 * store it alongside the raw values. Reset clears both the scenarios and the series.
 */
#include "Logica/TCalibra.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"
#include "Logica/TOperadorLista.h"

TCalibra::TCalibra(TControlRed& red, const TControlVariable& variables)
    : escenarios(red, variables)
{
    // Each type label is paired with its list so one loop checks all three; a variable missing
    // from the variable control, or not displayable for that type, is reported with its name and
    // type.
    const std::pair<const char*, const std::vector<std::string>*> tipos[] = {
        {"NODO", &calibrablesNodo}, {"TUBO", &calibrablesTubo}, {"EMBALSE", &calibrablesEmbalse}};
    for (const auto& [tipo, lista] : tipos)
    {
        for (const std::string& v : *lista)
        {
            Asegurar(variables.ExisteVariable(tipo, v)
                         && variables.GetVariablesMostrables(tipo).Contains(v),
                     "La variable " + v + " no es calibrable para " + tipo, "Logica/Calibra");
        }
    }
}

TCalibra::~TCalibra() = default;

void TCalibra::Reset()
{
    escenarios.Reset();
    series.Reset();
}

TFilasTabla TCalibra::GetMatrizGruposEscenarios() const
{
    // One row per group: ID, description, kind, type and owning scenario ID, listing each
    // scenario's enumerations, then its conditions, then its operations. An enumeration with an
    // empty description shows "." instead.
    TFilasTabla f;
    for (const TEscenario* e : escenarios.GetEscenarios())
    {
        for (const auto& g : e->GetEnumerados())
        {
            const std::string d = g->GetDescripcion();
            f.push_back({g->GetID(), d.empty() ? "." : d, "ENUMERACION", g->GetTipo(), e->GetID()});
        }
        for (const auto& g : e->GetCondiciones())
        {
            f.push_back({g->GetID(), g->GetDescripcion(), "CONDICION", g->GetTipo(), e->GetID()});
        }
        for (const auto& g : e->GetOperaciones())
        {
            f.push_back({g->GetID(), g->GetDescripcion(), "OPERACION", g->GetTipo(), e->GetID()});
        }
    }
    return f;
}

void TCalibra::AddGrupoCondicion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& tipo,
                                 const std::string& variable,
                                 const std::string& operador,
                                 double valor1,
                                 double valor2)
{
    // The description is derived from the same type, variable, operator and bounds that are
    // stored, so the shown text matches the condition.
    escenarios.AddGrupoCondicion(
        esc, grupo, tipo,
        TControlEscenario::DescripcionCondicion(tipo, variable, operador, valor1, valor2), variable,
        operador, valor1, valor2);
}

void TCalibra::AddGrupoOperacion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& grupo1,
                                 const std::string& grupo2,
                                 const std::string& operacion)
{
    escenarios.AddGrupoOperacion(esc, grupo,
                                 TControlEscenario::DescripcionOperacion(grupo1, grupo2, operacion),
                                 grupo1, grupo2, operacion);
}

void TCalibra::ModificarGrupoCondicion(const std::string& esc,
                                       const std::string& grupo,
                                       const std::string& variable,
                                       const std::string& operador,
                                       double valor1,
                                       double valor2)
{
    // This call takes no type, so the type is read from the existing group; the description needs
    // it.
    const std::string tipo = escenarios.GetTipoGrupo(esc, grupo);
    escenarios.ModificarGrupoCondicion(
        esc, grupo,
        TControlEscenario::DescripcionCondicion(tipo, variable, operador, valor1, valor2), variable,
        operador, valor1, valor2);
}

void TCalibra::ModificarGrupoOperacion(const std::string& esc,
                                       const std::string& grupo,
                                       const std::string& grupo1,
                                       const std::string& grupo2,
                                       const std::string& operacion)
{
    // As with conditions, the description is rebuilt from the new operands, so it never describes
    // the old operation.
    escenarios.ModificarGrupoOperacion(
        esc, grupo, TControlEscenario::DescripcionOperacion(grupo1, grupo2, operacion), grupo1,
        grupo2, operacion);
}

// Matching is exact and case-sensitive; any other label throws TExcepcion instead of returning an
// empty list.
const std::vector<std::string>& TCalibra::GetVariablesCalibrables(const std::string& tipo) const
{
    if (tipo == "NODO")
    {
        return calibrablesNodo;
    }
    if (tipo == "TUBO")
    {
        return calibrablesTubo;
    }
    if (tipo == "EMBALSE")
    {
        return calibrablesEmbalse;
    }
    throw TExcepcion("El tipo " + tipo + " NO es un tipo Calibrable valido");
}

const std::vector<std::string>& TCalibra::GetOperadoresCondicion() const
{
    return TOperadorLista::GetOperadores();
}

std::vector<std::string> TCalibra::GetOperacionesConjunto() const
{
    // Builds a new vector on every call, always in this fixed order.
    return {"UNION", "INTERSECCION", "DIFERENCIA"};
}

std::vector<TPuntoSerie> TCalibra::GetSerieTiempoEscenario(const std::string& esc,
                                                           const std::string& tipo,
                                                           const std::string& variable,
                                                           const std::string& elemento) const
{
    return escenarios.GetSerieTiempoEscenario(esc, tipo, variable, elemento);
}
