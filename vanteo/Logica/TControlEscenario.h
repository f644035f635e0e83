#pragma once

#include "Logica/TEscenario.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TControlRed;
class TControlVariable;
struct TPuntoSerie;

// Filas de texto de las tablas del archivo de red, por nombre de tabla; cada
// fila, sus valores en el orden de las columnas (ID incluido).
using TFilasTabla = std::vector<std::vector<std::string>>;
using TTablasFilas = std::map<std::string, TFilasTabla>;

// Datos de un grupo por condición (GetGrupoCondicion).
struct TDatosCondicion
{
    double valor1;
    double valor2;
    std::string operador;
    std::string variable;
    std::string tipo;
    std::string clase;
    std::string descripcion;
};

// Tipo de objeto, clase ("Enumerado", "Condición" u "Operación") y descripción
// de un grupo (GetDatosGrupo).
struct TDatosGrupo
{
    std::string tipo;
    std::string clase;
    std::string descripcion;
};

// Datos de un grupo por operación (GetGrupoOperacion).
struct TDatosOperacion
{
    std::string operacion;
    std::string grupo1;
    std::string grupo2;
    std::string tipo;
    std::string clase;
    std::string descripcion;
};

// Los escenarios, en orden de creación, y el actual. Cada escenario tiene su
// red en el control de la red, con el mismo ID. El escenario base "0" existe
// siempre y se liga a la red "0" del control. Los valores de condiciones y
// acciones están en SI.
class TControlEscenario
{
public:
    TControlEscenario(TControlRed& red, const TControlVariable& variables);
    ~TControlEscenario();
    TControlEscenario(const TControlEscenario&) = delete;
    TControlEscenario& operator=(const TControlEscenario&) = delete;

    // Vuelve al escenario base solo (red nueva o archivo abierto); el control de
    // la red debe tener ya sólo su red "0".
    void Reset();

    // ---- Escenarios ----
    std::string NuevoEscenario(const std::string& nombre, const std::string& descripcion);
    void SetEscenarioActual(const std::string& id);

    const std::string& GetEscenarioActual() const { return actual; }

    std::vector<TEscenario*> GetEscenarios() const;

    int GetNumEscenarios() const { return static_cast<int>(escenarios.size()); }

    std::pair<std::string, std::string> GetDatosEscenario(const std::string& id) const;

    // ---- Grupos ----
    void AddGrupoEnumerado(const std::string& esc,
                           const std::string& grupo,
                           const std::string& tipo,
                           const std::string& descripcion,
                           const std::optional<std::vector<std::string>>& elementos = {});
    void
    AddElementoGrupo(const std::string& esc, const std::string& grupo, const std::string& elemento);
    void ModificarGrupoEnumerado(const std::string& esc,
                                 const std::string& grupo,
                                 const std::vector<std::string>& elementos,
                                 const std::string& descripcion);
    void AddGrupoCondicion(const std::string& esc,
                           const std::string& grupo,
                           const std::string& tipo,
                           const std::string& descripcion,
                           const std::string& variable,
                           const std::string& operador,
                           double valor1,
                           double valor2);
    void ModificarGrupoCondicion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& descripcion,
                                 const std::string& variable,
                                 const std::string& operador,
                                 double valor1,
                                 double valor2);
    void AddGrupoOperacion(const std::string& esc,
                           const std::string& grupo,
                           const std::string& descripcion,
                           const std::string& grupo1,
                           const std::string& grupo2,
                           const std::string& operacion);
    void ModificarGrupoOperacion(const std::string& esc,
                                 const std::string& grupo,
                                 const std::string& descripcion,
                                 const std::string& grupo1,
                                 const std::string& grupo2,
                                 const std::string& operacion);
    // Quita un grupo que ninguna acción ni grupo por operación nombra.
    void QuitarGrupo(const std::string& esc, const std::string& grupo);

    std::vector<TGrupoCal*> GetGrupos(const std::string& esc) const;
    std::vector<TGrupoCal*> GetGruposPorTipo(const std::string& esc, const std::string& tipo) const;
    std::vector<std::string> GetElementosGrupo(const std::string& esc,
                                               const std::string& grupo) const;
    std::string GetTipoGrupo(const std::string& esc, const std::string& grupo) const;
    std::string GetClaseGrupo(const std::string& esc, const std::string& grupo) const;
    TDatosGrupo GetDatosGrupo(const std::string& esc, const std::string& grupo) const;
    TDatosCondicion GetGrupoCondicion(const std::string& esc, const std::string& grupo) const;
    TDatosOperacion GetGrupoOperacion(const std::string& esc, const std::string& grupo) const;

    std::string GetIdNuevoGrupoEnumerado(const std::string& esc) const;
    std::string GetIdNuevoGrupoCondicion(const std::string& esc) const;
    std::string GetIdNuevoGrupoOperacion(const std::string& esc) const;

    // ---- Acciones ----
    std::string AddAccion(const std::string& esc,
                          const std::string& grupo,
                          const std::string& variable,
                          const std::string& operador,
                          double valor);
    void ModificarAccion(const std::string& esc,
                         const std::string& accion,
                         const std::string& grupo,
                         const std::string& variable,
                         const std::string& operador,
                         double valor);
    const TAccion& GetAccion(const std::string& esc, const std::string& accion) const;
    std::vector<const TAccion*> GetAcciones(const std::string& esc) const;
    void QuitarAccion(const std::string& esc, const std::string& accion);
    // El primer número libre desde 1: "Ac_<n>_Esc<s>".
    std::string GetIdNuevaAccion(const std::string& esc) const;
    static const std::vector<std::string>& GetOperadoresAccion();

    // ---- Corridas ----
    // Copia a cada red de escenario las variables editables de la red "0" (o la
    // vuelve a copiar entera si ya no se corresponde con ella) y aplica las
    // acciones de cada escenario salvo el "0"; el último queda como actual.
    void CorrerEscenarios();
    // Serie de tiempo de un elemento en la red del escenario, sin cambiar la red actual.
    std::vector<TPuntoSerie> GetSerieTiempoEscenario(const std::string& esc,
                                                     const std::string& tipo,
                                                     const std::string& variable,
                                                     const std::string& elemento) const;

    // ---- Tablas ----
    // Descripciones que construye la fachada.
    static std::string DescripcionCondicion(const std::string& tipo,
                                            const std::string& variable,
                                            const std::string& operador,
                                            double valor1,
                                            double valor2);
    static std::string DescripcionOperacion(const std::string& grupo1,
                                            const std::string& grupo2,
                                            const std::string& operacion);
    // Filas de "ESCENARIO", "GRUPO_ENUMERADO", "GRUPO_ENUMERADO_ELEMENTO",
    // "GRUPO_CONDICION", "GRUPO_OPERACION" y "ACCION"; no cambia nada.
    void EscribirTablas(TTablasFilas& tablas) const;
    // Lee esas tablas tras un Reset: los escenarios del archivo reciben "1",
    // "2"... y las demás tablas se traducen del ID guardado al nuevo. Si algo
    // falla, vuelve al escenario base solo y relanza.
    void LeerTablas(const TTablasFilas& tablas);
    // Filas para mostrar: escenarios (ID, nombre, descripción), grupos de un
    // escenario (ID, descripción, tipo) y acciones (ID, descripción, variable,
    // operador, valor, grupo).
    TFilasTabla GetMatrizEscenarios() const;
    TFilasTabla GetMatrizGrupos(const std::string& esc) const;
    TFilasTabla GetMatrizAcciones(const std::string& esc) const;

private:
    TEscenario& Escenario(const std::string& id, const std::string& mensaje) const;
    TEscenario* Buscar(const std::string& id) const;
    std::function<TRed&()> RedDe(const std::string& esc) const;

    TControlRed& red;
    const TControlVariable& variables;
    std::vector<std::unique_ptr<TEscenario>> escenarios;
    std::string actual;
};
