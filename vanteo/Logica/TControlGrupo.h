#pragma once

#include "Logica/TGrupo.h"
#include "Logica/TGruposRed.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TControlVariable;
class TRed;

// Registro de grupos de elementos: los del usuario por su ID, en orden de
// creación, y los grupos especiales, que listan todos los elementos de un tipo
// en un orden fijo y se rellenan en cada uso. Es una clase corriente: hay uno
// por dueño (el control de la red, cada escenario, el diseño). Trabaja sobre la
// red que le da su dueño y con los valores en SI.
//
// Los IDs de los grupos especiales ("ID", "X", "Y", "Z", "GRUPO_ESPECIAL" y
// tipo + clave, como "NODOConsecutivo" o "TUBOID") están reservados: un grupo
// del usuario no puede llevarlos, así nunca se confunde con uno especial.
class TControlGrupo : public TGruposRed
{
public:
    TControlGrupo(std::function<TRed&()> red, const TControlVariable& variables);
    ~TControlGrupo() override;
    TControlGrupo(const TControlGrupo&) = delete;
    TControlGrupo& operator=(const TControlGrupo&) = delete;

    // ---- TGruposRed ----
    void Reset() override;
    std::string GetTipoGrupo(const std::string& grupoID) const override;
    void AplicarOperacion(const std::string& grupoID,
                          const std::string& variable,
                          double valorSI,
                          TOperacionGrupo operacion) override;
    // Grupo por condición: "NINGUNO", "TODOS", "MENOR", "MENOR o IGUAL",
    // "IGUAL", "MAYOR o IGUAL", "MAYOR", "ENTRE" (A <= v <= B). Sustituye al
    // grupo del mismo ID sólo si el nuevo se pudo construir.
    void NewGrupo(const std::string& id,
                  const std::string& descripcion,
                  double valor1,
                  double valor2,
                  const std::string& variable,
                  const std::string& tipo,
                  const std::string& operador) override;
    // Grupo por condición "GRUPO_ESPECIAL" (el de los elementos resaltados en el
    // mapa), que sustituye al anterior; valores en SI.
    void NewGrupoEspecial(const std::string& descripcion,
                          double valor1,
                          double valor2,
                          const std::string& variable,
                          const std::string& tipo,
                          const std::string& operador);
    // "GRUPO_ESPECIAL" con los elementos dados del tipo (los que no existen se
    // dejan fuera), que sustituye al anterior.
    void NewGrupoEspecialPorElementos(const std::string& descripcion,
                                      const std::vector<std::string>& ids,
                                      const std::string& tipo);
    // m = n + 1 cortes de "NODO", "EMBALSE" o "TUBO" (tubos en valor absoluto).
    // Lineal entre el mínimo y el máximo, o por posición sobre los miembros
    // ordenados por su valor (el corte d toma el miembro (N·d) div m, entre 1 y
    // N). Sin miembros, m ceros.
    std::vector<double> GetIntervalos(const std::string& tipo,
                                      const std::string& variable,
                                      int n,
                                      bool porPosicion) override;
    void ElementoQuitado(const THidraObjeto& elemento) override;
    void ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) override;

    // ---- Registro ----
    TGrupo& GetGrupo(const std::string& id) const;
    bool ExisteGrupo(const std::string& id) const;

    int Count() const { return static_cast<int>(grupos.size()); }

    // Los grupos del usuario en orden de creación (los especiales no).
    std::vector<TGrupo*> GetGrupos() const;
    // Quita el grupo; un ID que no está se ignora.
    void EliminarGrupo(const std::string& id);
    // Quita el grupo; un ID que no está lanza.
    void LiberarGrupo(const std::string& id);

    // Grupo con los elementos del tipo que tienen esos IDs, en orden de ID.
    TGrupo& NewGrupoPorElementos(const std::string& id,
                                 const std::string& descripcion,
                                 const std::vector<std::string>& ids,
                                 const std::string& tipo);
    // Grupo del tipo con los elementos dados (que el tipo admita).
    TGrupo& NewGrupoPorLista(const std::string& id,
                             const std::string& descripcion,
                             const std::vector<TAgrupableItem*>& elementos,
                             const std::string& tipo);
    // "UNION", "INTERSECCION" o "DIFERENCIA" de dos grupos del mismo tipo.
    TGrupo& NewGrupoPorOperacion(const std::string& operacion,
                                 const std::string& id1,
                                 const std::string& id2);
    // Operación por nombre sobre el grupo; el valor se aplica tal cual.
    void AplicarOperacionSobreGrupo(const std::string& operacion,
                                    const std::string& grupoID,
                                    const std::string& variable,
                                    double valor);

    // Grupo especial de todos los elementos del tipo, rellenado ahora y
    // ordenado por la clave ("Consecutivo" o por ID; para "UNION", "ID", "X",
    // "Y" o "Z").
    TGrupo& GetGrupoOrdenado(const std::string& tipo, const std::string& clave);

    bool CorrespondeVariableTipo(const std::string& tipo, const std::string& variable) const;
    std::unique_ptr<TGrupo> GetGrupoVacio(const std::string& id,
                                          const std::string& descripcion,
                                          const std::string& tipo) const;
    static bool EsIDReservado(const std::string& id);

private:
    // Registra (sustituyendo el del mismo ID) y devuelve el grupo.
    TGrupo& Registrar(std::unique_ptr<TGrupo> g);
    void ComprobarID(const std::string& id, const char* etiqueta) const;
    void NewGrupoCondicion(const std::string& id,
                           const std::string& descripcion,
                           double valor1,
                           double valor2,
                           const std::string& variable,
                           const std::string& tipo,
                           const std::string& operador);
    // Elementos del tipo en el orden de la red.
    std::vector<THidraObjeto*> ElementosDeTipo(const std::string& tipo) const;
    THidraObjeto* BuscarElemento(const std::string& tipo, const std::string& id) const;

    std::function<TRed&()> red;
    const TControlVariable& variables;
    std::vector<std::unique_ptr<TGrupo>> grupos; // orden de creación
    std::unordered_map<std::string, TGrupo*> indice;
    std::unordered_map<std::string, std::unique_ptr<TGrupo>> especiales;
};
