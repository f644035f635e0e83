/*
 * Implements the ICalibra interface by forwarding each scenario, group and action call to a
 * TControlEscenario and each series call to a TControlSeries, both held by value so they live
 * exactly as long as this object. Ids, matrices and pointers come back unchanged from those
 * controls, so their ownership and failure rules apply as they stand. The object also keeps fixed
 * lists of calibratable variable names for nodes, pipes and reservoirs. The two controls can be
 * reached directly through their getters, bypassing the interface, by code that needs more than
 * ICalibra offers.
 */
#pragma once

#include "Logica/ICalibra.h"

#include <memory>

// Forward declarations are enough because the constructor takes both controls by reference only.
class TControlRed;
class TControlVariable;

// La calibración manual: posee el control de escenarios y el de series y
// trabaja sobre el control de la red dado. Hay una por fachada.
class TCalibra : public ICalibra
{
public:
    // Cada variable calibrable debe poderse mostrar para su tipo (contrato, Logica/Calibra).
    TCalibra(TControlRed& red, const TControlVariable& variables);
    // The destructor overrides the interface's, so deleting through an ICalibra pointer destroys
    // both owned controls.
    ~TCalibra() override;

    // The returned reference points into this object and stays valid only while it lives; changes
    // made through it are seen by every forwarding method.
    TControlEscenario& GetControlEscenario() { return escenarios; }

    TControlSeries& GetControlSeries() { return series; }

    const TControlSeries& GetControlSeries() const { return series; }

    // Red nueva o archivo abierto: sólo el escenario base y ninguna serie.
    void Reset();

    // The pointers belong to the scenario control; callers must not delete them.
    std::vector<TEscenario*> GetEscenarios() const override { return escenarios.GetEscenarios(); }

    TFilasTabla GetMatrizEscenarios() const override { return escenarios.GetMatrizEscenarios(); }

    // The new scenario's id is whatever the scenario control assigns and returns.
    std::string NuevoEscenario(const std::string& nombre, const std::string& descripcion) override
    {
        return escenarios.NuevoEscenario(nombre, descripcion);
    }

    std::pair<std::string, std::string> GetDatosEscenario(const std::string& esc) const override
    {
        return escenarios.GetDatosEscenario(esc);
    }

    std::vector<TGrupoCal*> GetGrupos(const std::string& esc) const override
    {
        return escenarios.GetGrupos(esc);
    }

    TFilasTabla GetMatrizGrupos(const std::string& esc) const override
    {
        return escenarios.GetMatrizGrupos(esc);
    }

    // Not a one-line forward: the body is declared here and built on the scenario control's data.
    TFilasTabla GetMatrizGruposEscenarios() const override;

    // The optional is passed through untouched, so an absent list and an empty list reach the
    // scenario control as different cases.
    void AddGrupoEnumerado(const std::string& esc,
                           const std::string& grupo,
                           const std::string& tipo,
                           const std::string& descripcion,
                           const std::optional<std::vector<std::string>>& elementos) override
    {
        escenarios.AddGrupoEnumerado(esc, grupo, tipo, descripcion, elementos);
    }

    void AddElementoGrupo(const std::string& esc,
                          const std::string& grupo,
                          const std::string& elemento) override
    {
        escenarios.AddElementoGrupo(esc, grupo, elemento);
    }

    // Condition groups take a variable, an operator and up to two bounds; unlike enumerated groups
    // this is not a direct forward here.
    void AddGrupoCondicion(const std::string& esc,
                           const std::string& grupo,
                           const std::string& tipo,
                           const std::string& variable,
                           const std::string& operador,
                           double valor1,
                           double valor2) override;
    void AddGrupoOperacion(const std::string& esc,
                           const std::string& grupo,
                           const std::string& grupo1,
                           const std::string& grupo2,
                           const std::string& operacion) override;

    void ModificarGrupoEnumerado(const std::string& esc,
                                 const std::string& grupo,
                                 const std::vector<std::string>& elementos,
                                 const std::string& descripcion) override
    {
        escenarios.ModificarGrupoEnumerado(esc, grupo, elementos, descripcion);
    }

    void ModificarGrupoCondicion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& variable,
                                 const std::string& operador,
                                 double valor1,
                                 double valor2) override;
    void ModificarGrupoOperacion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& grupo1,
                                 const std::string& grupo2,
                                 const std::string& operacion) override;

    std::vector<const TAccion*> GetAcciones(const std::string& esc) const override
    {
        return escenarios.GetAcciones(esc);
    }

    TFilasTabla GetMatrizAcciones(const std::string& esc) const override
    {
        return escenarios.GetMatrizAcciones(esc);
    }

    std::string AddAccion(const std::string& esc,
                          const std::string& grupo,
                          const std::string& variable,
                          const std::string& operador,
                          double valor) override
    {
        return escenarios.AddAccion(esc, grupo, variable, operador, valor);
    }

    void ModificarAccion(const std::string& esc,
                         const std::string& accion,
                         const std::string& grupo,
                         const std::string& variable,
                         const std::string& operador,
                         double valor) override
    {
        escenarios.ModificarAccion(esc, accion, grupo, variable, operador, valor);
    }

    // The operator list is static in TControlEscenario, so the reference does not depend on this
    // object or any scenario.
    const std::vector<std::string>& GetOperadoresAccion() const override
    {
        return TControlEscenario::GetOperadoresAccion();
    }

    // Runs every scenario held by the scenario control; no series work is done here.
    void CorrerEscenarios() override { escenarios.CorrerEscenarios(); }

    int GetNumEscenarios() const override { return escenarios.GetNumEscenarios(); }

    // Only proposes the id the next enumerated group would get; nothing is created, so two calls
    // without an add in between give the same id.
    std::string GetIdNuevoGrupoEnumerado(const std::string& esc) const override
    {
        return escenarios.GetIdNuevoGrupoEnumerado(esc);
    }

    std::string GetIdNuevoGrupoCondicion(const std::string& esc) const override
    {
        return escenarios.GetIdNuevoGrupoCondicion(esc);
    }

    std::string GetIdNuevoGrupoOperacion(const std::string& esc) const override
    {
        return escenarios.GetIdNuevoGrupoOperacion(esc);
    }

    // The current scenario is state of the scenario control; SetEscenarioActual changes what later
    // calls there treat as current.
    std::string GetEscenarioActual() const override { return escenarios.GetEscenarioActual(); }

    void SetEscenarioActual(const std::string& esc) override { escenarios.SetEscenarioActual(esc); }

    // Returns a reference, so the list must outlive the call; the member lists below satisfy that
    // for as long as this object exists.
    const std::vector<std::string>& GetVariablesCalibrables(const std::string& tipo) const override;
    const std::vector<std::string>& GetOperadoresCondicion() const override;
    std::vector<std::string> GetOperacionesConjunto() const override;

    std::string GetClaseGrupo(const std::string& esc, const std::string& grupo) const override
    {
        return escenarios.GetClaseGrupo(esc, grupo);
    }

    std::vector<std::string> GetElementosGrupo(const std::string& esc,
                                               const std::string& grupo) const override
    {
        return escenarios.GetElementosGrupo(esc, grupo);
    }

    std::string GetTipoGrupo(const std::string& esc, const std::string& grupo) const override
    {
        return escenarios.GetTipoGrupo(esc, grupo);
    }

    TDatosGrupo GetDatosGrupo(const std::string& esc, const std::string& grupo) const override
    {
        return escenarios.GetDatosGrupo(esc, grupo);
    }

    TDatosCondicion GetGrupoCondicion(const std::string& esc,
                                      const std::string& grupo) const override
    {
        return escenarios.GetGrupoCondicion(esc, grupo);
    }

    TDatosOperacion GetGrupoOperacion(const std::string& esc,
                                      const std::string& grupo) const override
    {
        return escenarios.GetGrupoOperacion(esc, grupo);
    }

    std::vector<TGrupoCal*> GetGruposPorTipo(const std::string& esc,
                                             const std::string& tipo) const override
    {
        return escenarios.GetGruposPorTipo(esc, tipo);
    }

    std::string GetIdNuevaAccion(const std::string& esc) const override
    {
        return escenarios.GetIdNuevaAccion(esc);
    }

    // The action is returned by reference into the scenario control's storage; it must not be kept
    // past a change to that scenario.
    const TAccion& GetAccion(const std::string& esc, const std::string& accion) const override
    {
        return escenarios.GetAccion(esc, accion);
    }

    // Creates the series and loads its rows in one call, the same result as AddSerie followed by
    // AddValoresSerie.
    std::string AddSerieConValores(const std::string& descripcion,
                                   const std::string& tipo,
                                   const std::string& variable,
                                   const std::string& objeto,
                                   const TFilasSerie& filas) override
    {
        return series.AddSerieConValores(descripcion, tipo, variable, objeto, filas);
    }

    std::string AddSerie(const std::string& descripcion,
                         const std::string& tipo,
                         const std::string& variable,
                         const std::string& objeto) override
    {
        return series.AddSerie(descripcion, tipo, variable, objeto);
    }

    void AddValorSerie(const std::string& serie,
                       const std::string& hora,
                       const std::string& valor) override
    {
        series.AddValorSerie(serie, hora, valor);
    }

    void AddValoresSerie(const std::string& serie, const TFilasSerie& filas) override
    {
        series.AddValoresSerie(serie, filas);
    }

    // The series is pushed into the receiver rather than returned, so the caller chooses how to
    // store the points.
    void GetSerie(const std::string& tipo,
                  const std::string& variable,
                  const std::string& objeto,
                  TReceptorSerie& receptor) const override
    {
        series.GetSerie(tipo, variable, objeto, receptor);
    }

    std::vector<TPuntoSerie> GetSerieTiempoEscenario(const std::string& esc,
                                                     const std::string& tipo,
                                                     const std::string& variable,
                                                     const std::string& elemento) const override;

private:
    // Declared before series, so it is constructed first and destroyed last.
    TControlEscenario escenarios;
    TControlSeries series;
    // Member initializers give every instance the same three node variables; the constructor's
    // contract requires each calibratable variable to be displayable for its type.
    std::vector<std::string> calibrablesNodo{"DEMANDA_BASE", "Coeficiente_Emisor",
                                             "Exponente_Emisor"};
    // Pipe variables available for calibration.
    std::vector<std::string> calibrablesTubo{"RUGOSIDAD", "DIAMETRO", "COEF_MENORES", "LONGITUD"};
    // Reservoir variables available for calibration.
    std::vector<std::string> calibrablesEmbalse{"LGH", "CONCENTRACION"};
};
