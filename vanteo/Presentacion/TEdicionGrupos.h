#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class TControladora;

// Dos listas de IDs ordenadas (los elementos disponibles y los elegidos) entre
// las que se pasan IDs: todos, uno o de vuelta. Las dos quedan siempre en el
// orden de los IDs del programa (MenorID); cada paso ordena una vez y la
// pertenencia va por un conjunto con dispersión, sin recorridos cuadráticos.
class TListasEleccion
{
public:
    // Llena "disponibles" con los IDs (en cualquier orden) y vacía la elección.
    void Cargar(std::vector<std::string> ids);

    const std::vector<std::string>& Disponibles() const { return disponibles; }

    const std::vector<std::string>& Elegidos() const { return elegidos; }

    bool Elegido(const std::string& id) const { return conjuntoElegidos.contains(id); }

    // Pasa todos los disponibles a la elección.
    void ElegirTodos();
    // Pasa los IDs dados (de los disponibles) a la elección; sin ninguno lanza
    // "No seleccionó ningún elemento".
    void Elegir(const std::vector<std::string>& ids);
    // Los devuelve a los disponibles; sin ninguno lanza "No seleccionó ningún elemento".
    void Devolver(const std::vector<std::string>& ids);

private:
    // Mueve de "origen" a "destino" los IDs de "mover" (que están en origen).
    static void Mover(std::vector<std::string>& origen,
                      std::vector<std::string>& destino,
                      const std::unordered_set<std::string>& mover);

    std::vector<std::string> disponibles;
    std::vector<std::string> elegidos;
    std::unordered_set<std::string> conjuntoElegidos;
};

// Datos de un grupo por condición de "NUEVO GRUPO BASE".
struct TCondicionGrupo
{
    std::string id;
    std::string tipo; // "NODO", "TUBO", "EMBALSE"
    std::string variable;
    std::string operador; // los de los grupos por condición
    double a = 0.0;
    double b = 0.0;
};

// Lo que hacen las ventanas "GRUPOS" y "NUEVO GRUPO BASE" sobre la fachada:
// listas de grupos, altas, bajas, operaciones sobre los miembros y su
// "Deshacer". Los mensajes de rechazo salen como TExcepcion.
class TEdicionGrupos
{
public:
    explicit TEdicionGrupos(TControladora& fachada);

    // Los grupos del usuario en orden de creación ("GRUPO_ESPECIAL" nunca sale).
    std::vector<std::string> GetGrupos() const;
    // IDs de los miembros, en el orden de los IDs.
    std::vector<std::string> GetElementos(const std::string& grupo) const;
    std::string GetDescripcion(const std::string& grupo) const;
    std::string GetTipo(const std::string& grupo) const;
    // IDs de todos los elementos que un grupo del tipo admite.
    std::vector<std::string> GetIDsDelTipo(const std::string& tipo) const;

    // "X" e "Y" no se borran ("No se puede eliminar el Grupo X\nX es un Grupo
    // Especial.").
    void Borrar(const std::string& grupo);

    // Cuántos parámetros pide el operador (0, 1 o 2).
    static int ParametrosDe(const std::string& operador);
    static const std::vector<std::string>& GetOperadores();
    static const std::vector<std::string>& GetTiposBase();
    // "NODO.PRESION ENTRE 10 Metros y 20 Metros", "NODO.PRESION MAYOR Que 10",
    // "NODO.PRESION TODOS".
    static std::string Descripcion(const TCondicionGrupo& c, const std::string& unidad);

    // "OPERACION": la variable pasa a ser la mostrada del tipo y el grupo se
    // crea por condición; devuelve la descripción.
    std::string CrearPorCondicion(const TCondicionGrupo& c);
    // "DETERMINADA": grupo de los IDs elegidos ("No añadió ningún elemento"
    // si no hay); devuelve la descripción tipo + ": " + n + " elementos".
    std::string CrearPorLista(const std::string& id,
                              const std::string& tipo,
                              const std::vector<std::string>& ids);

    // "SUMA", "RESTA", "MULTIPLICACION", "DIVISION" o "SUSTITUCION" con el
    // valor en la unidad actual de la variable; devuelve el mensaje de
    // confirmación. Guarda antes los valores de los miembros para Deshacer.
    std::string Aplicar(const std::string& grupo,
                        const std::string& variable,
                        const std::string& operacion,
                        const std::string& valorTexto);

    bool PuedeDeshacer() const { return !anteriores.empty(); }

    // Devuelve a los miembros que aún están en el grupo los valores de antes de
    // la última operación; devuelve cuántos volvieron.
    int Deshacer();

    static bool EsEspecial(const std::string& id) { return id == "X" || id == "Y"; }

private:
    struct TValorAnterior
    {
        std::string id;
        double valorSI;
    };

    TControladora& fachada;
    std::string grupoDeshacer;
    std::string variableDeshacer;
    std::vector<TValorAnterior> anteriores;
};
