/*
 * Pure abstract interface with two blocks of operations: scenarios with their groups and actions,
 * and time series. Nearly everything is keyed by strings. A scenario ID `esc` comes first, then
 * group, action or series IDs inside it, and `GetIdNuevo*` gives a fresh ID per kind. Tables come
 * back as `TFilasTabla` rows, while the other getters return the objects or data structs. Group
 * conditions and actions name variables and operators as text, and the interface also offers list
 * accessors for those names.
 */
#pragma once

#include "Logica/TControlEscenario.h"
#include "Logica/TControlSeries.h"

#include <optional>
#include <string>
#include <vector>

// Only declared here, because it appears solely as the element type of a returned vector; callers
// of `GetSerieTiempoEscenario` need its full definition.
struct TPuntoSerie;

// Lo que la fachada y la ventana de calibración ven de escenarios y series.
// Los valores de condiciones y acciones están en SI.
class ICalibra
{
public:
    // The virtual destructor lets an implementation be destroyed through an `ICalibra` pointer.
    virtual ~ICalibra() = default;

    // ---- Escenarios ----
    virtual std::vector<TEscenario*> GetEscenarios() const = 0;
    virtual TFilasTabla GetMatrizEscenarios() const = 0;
    virtual std::string NuevoEscenario(const std::string& nombre,
                                       const std::string& descripcion) = 0;
    virtual std::pair<std::string, std::string> GetDatosEscenario(const std::string& esc) const = 0;
    // `GetGrupos` returns the groups of one scenario, while `GetMatrizGruposEscenarios` below
    // spans every scenario.
    virtual std::vector<TGrupoCal*> GetGrupos(const std::string& esc) const = 0;
    virtual TFilasTabla GetMatrizGrupos(const std::string& esc) const = 0;
    // Una fila por grupo de cada escenario: ID, descripción ("." si vacía),
    // clase ("ENUMERACION", "CONDICION", "OPERACION"), tipo y escenario.
    virtual TFilasTabla GetMatrizGruposEscenarios() const = 0;
    // The three group classes each have an Add and a Modificar pair. Enumerated groups list their
    // elements, condition groups take a variable, an operator and two values, and operation groups
    // combine `grupo1` and `grupo2` by `operacion`. Here the element list is optional, and single
    // elements can also be added with `AddElementoGrupo`.
    virtual void AddGrupoEnumerado(const std::string& esc,
                                   const std::string& grupo,
                                   const std::string& tipo,
                                   const std::string& descripcion,
                                   const std::optional<std::vector<std::string>>& elementos) = 0;
    virtual void AddElementoGrupo(const std::string& esc,
                                  const std::string& grupo,
                                  const std::string& elemento) = 0;
    // Construye la descripción con el número de operandos del operador.
    virtual void AddGrupoCondicion(const std::string& esc,
                                   const std::string& grupo,
                                   const std::string& tipo,
                                   const std::string& variable,
                                   const std::string& operador,
                                   double valor1,
                                   double valor2) = 0;
    virtual void AddGrupoOperacion(const std::string& esc,
                                   const std::string& grupo,
                                   const std::string& grupo1,
                                   const std::string& grupo2,
                                   const std::string& operacion) = 0;
    // Unlike `AddGrupoEnumerado`, the element list here is required, not optional.
    virtual void ModificarGrupoEnumerado(const std::string& esc,
                                         const std::string& grupo,
                                         const std::vector<std::string>& elementos,
                                         const std::string& descripcion) = 0;
    // There is no `tipo` parameter, so through this interface only `AddGrupoCondicion` sets a
    // condition group's type.
    virtual void ModificarGrupoCondicion(const std::string& esc,
                                         const std::string& grupo,
                                         const std::string& variable,
                                         const std::string& operador,
                                         double valor1,
                                         double valor2) = 0;
    virtual void ModificarGrupoOperacion(const std::string& esc,
                                         const std::string& grupo,
                                         const std::string& grupo1,
                                         const std::string& grupo2,
                                         const std::string& operacion) = 0;
    virtual std::vector<const TAccion*> GetAcciones(const std::string& esc) const = 0;
    virtual TFilasTabla GetMatrizAcciones(const std::string& esc) const = 0;
    // Returns a string, while `ModificarAccion` names the action it changes through its `accion`
    // parameter.
    virtual std::string AddAccion(const std::string& esc,
                                  const std::string& grupo,
                                  const std::string& variable,
                                  const std::string& operador,
                                  double valor) = 0;
    virtual void ModificarAccion(const std::string& esc,
                                 const std::string& accion,
                                 const std::string& grupo,
                                 const std::string& variable,
                                 const std::string& operador,
                                 double valor) = 0;
    // Returned by const reference, so no list is copied at the call; `GetOperacionesConjunto`
    // instead returns by value.
    virtual const std::vector<std::string>& GetOperadoresAccion() const = 0;
    virtual void CorrerEscenarios() = 0;
    virtual int GetNumEscenarios() const = 0;
    // There is one ID generator per group class, each asked per scenario.
    virtual std::string GetIdNuevoGrupoEnumerado(const std::string& esc) const = 0;
    virtual std::string GetIdNuevoGrupoCondicion(const std::string& esc) const = 0;
    virtual std::string GetIdNuevoGrupoOperacion(const std::string& esc) const = 0;
    virtual std::string GetEscenarioActual() const = 0;
    virtual void SetEscenarioActual(const std::string& esc) = 0;
    // "NODO", "EMBALSE" o "TUBO".
    virtual const std::vector<std::string>&
    GetVariablesCalibrables(const std::string& tipo) const = 0;
    virtual const std::vector<std::string>& GetOperadoresCondicion() const = 0;
    virtual std::vector<std::string> GetOperacionesConjunto() const = 0;
    virtual std::string GetClaseGrupo(const std::string& esc, const std::string& grupo) const = 0;
    virtual std::vector<std::string> GetElementosGrupo(const std::string& esc,
                                                       const std::string& grupo) const = 0;
    virtual std::string GetTipoGrupo(const std::string& esc, const std::string& grupo) const = 0;
    // General group data, with the class-specific data for condition and operation groups in the
    // next two getters.
    virtual TDatosGrupo GetDatosGrupo(const std::string& esc, const std::string& grupo) const = 0;
    virtual TDatosCondicion GetGrupoCondicion(const std::string& esc,
                                              const std::string& grupo) const = 0;
    virtual TDatosOperacion GetGrupoOperacion(const std::string& esc,
                                              const std::string& grupo) const = 0;
    virtual std::vector<TGrupoCal*> GetGruposPorTipo(const std::string& esc,
                                                     const std::string& tipo) const = 0;
    virtual std::string GetIdNuevaAccion(const std::string& esc) const = 0;
    virtual const TAccion& GetAccion(const std::string& esc, const std::string& accion) const = 0;

    // ---- Series ----
    virtual std::string AddSerieConValores(const std::string& descripcion,
                                           const std::string& tipo,
                                           const std::string& variable,
                                           const std::string& objeto,
                                           const TFilasSerie& filas) = 0;
    virtual std::string AddSerie(const std::string& descripcion,
                                 const std::string& tipo,
                                 const std::string& variable,
                                 const std::string& objeto) = 0;
    // Both hour and value arrive as text, so their parsing is left to the implementation.
    virtual void
    AddValorSerie(const std::string& serie, const std::string& hora, const std::string& valor) = 0;
    virtual void AddValoresSerie(const std::string& serie, const TFilasSerie& filas) = 0;
    // Delivers the series to a `TReceptorSerie` out-parameter rather than returning it. The series
    // is picked by `tipo`, `variable` and `objeto`, not by a series ID.
    virtual void GetSerie(const std::string& tipo,
                          const std::string& variable,
                          const std::string& objeto,
                          TReceptorSerie& receptor) const = 0;
    // Unlike `GetSerie`, this one is scoped to a scenario and returns the points by value.
    virtual std::vector<TPuntoSerie> GetSerieTiempoEscenario(const std::string& esc,
                                                             const std::string& tipo,
                                                             const std::string& variable,
                                                             const std::string& elemento) const = 0;
};
