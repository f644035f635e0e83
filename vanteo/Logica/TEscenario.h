#pragma once

#include "Comun/TItem.h"
#include "Logica/TAccion.h"
#include "Logica/TGrupoCal.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TControlGrupo;
class TControlVariable;
class TRed;

// Una variante de la red: sus grupos (enumerados, por condición y por
// operación, con IDs únicos entre las tres listas) y sus acciones, en orden de
// alta, más el registro de grupos de su última construcción.
class TEscenario : public TItem
{
public:
    TEscenario(std::string id, std::string nombre, std::string descripcion);
    ~TEscenario() override;

    const std::string& GetNombre() const { return nombre; }

    std::string GetDescripcion() const override { return descripcion; }

    // ---- Grupos ----
    // Un ID ya usado en el escenario es un contrato roto.
    TGrupoEnumerado& AddGrupoEnumerado(const std::string& id,
                                       const std::string& tipo,
                                       const std::string& descripcion);
    TGrupoCondicion& AddGrupoCondicion(std::unique_ptr<TGrupoCondicion> g);
    TGrupoOperacion& AddGrupoOperacion(std::unique_ptr<TGrupoOperacion> g);
    // Nulo si el escenario no tiene ese grupo.
    TGrupoCal* BuscarGrupo(const std::string& id) const;
    // Enumerados, luego por condición, luego por operación.
    std::vector<TGrupoCal*> GetGrupos() const;

    const std::vector<std::unique_ptr<TGrupoEnumerado>>& GetEnumerados() const
    {
        return enumerados;
    }

    const std::vector<std::unique_ptr<TGrupoCondicion>>& GetCondiciones() const
    {
        return condiciones;
    }

    const std::vector<std::unique_ptr<TGrupoOperacion>>& GetOperaciones() const
    {
        return operaciones;
    }

    // Quita un grupo que ninguna acción ni grupo por operación nombra; si no,
    // lanza sin cambiar nada.
    void QuitarGrupo(const std::string& id);

    // ---- Acciones ----
    TAccion& AddAccion(std::unique_ptr<TAccion> a);
    TAccion* BuscarAccion(const std::string& id) const;

    const std::vector<std::unique_ptr<TAccion>>& GetAcciones() const { return acciones; }

    void QuitarAccion(const std::string& id);

    // ---- Construcción y ejecución, sobre la red dada ----
    // Registro nuevo; condiciones, enumerados y operaciones, en ese orden.
    void ConstruirGrupos(const std::function<TRed&()>& red, const TControlVariable& variables);
    // Construye los grupos y aplica las acciones en orden; el primer fallo para
    // (las acciones ya aplicadas quedan).
    void EjecutarAcciones(const std::function<TRed&()>& red, const TControlVariable& variables);
    // Suelta los grupos construidos (su red va a cambiar).
    void SoltarGrupos();

private:
    std::string nombre;
    std::string descripcion;
    std::vector<std::unique_ptr<TGrupoEnumerado>> enumerados;
    std::vector<std::unique_ptr<TGrupoCondicion>> condiciones;
    std::vector<std::unique_ptr<TGrupoOperacion>> operaciones;
    std::unordered_map<std::string, TGrupoCal*> indiceGrupos;
    std::vector<std::unique_ptr<TAccion>> acciones;
    std::unique_ptr<TControlGrupo> registro;
};
