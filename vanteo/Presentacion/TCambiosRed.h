#pragma once

#include <functional>
#include <string>
#include <vector>

class TControlGUI;
class TRed;
struct TPiezaRed;

// Un elemento que un alta o una baja pone o quita de la red: una unión
// ("NODO", "EMBALSE" o "TANQUE"), un arco (tubo, válvula o bomba, con sus
// vértices) o una marca (por su posición en la lista de marcas).
struct TElementoCambio
{
    enum class TClase
    {
        Union,
        Arco,
        Marca
    };

    TClase clase = TClase::Union;
    std::string id;
    int posicion = 0;
};

// Altas, bajas, conversiones y cambios de valores de la red que se pueden
// deshacer y rehacer ("Deshacer"/"Rehacer" del menú "Editar"). Cada orden es
// una acción de la pila de la interfaz: marca la red como cambiada (los
// resultados dejan de valer) y al deshacerla la red vuelve a ser la de antes
// con los mismos objetos: IDs, datos, extremos, vértices, posiciones en las
// listas que guardan el orden de alta y en los grupos del usuario.
//
// Una orden que falla a medias, con la red ya cambiada, vacía el historial
// (ya no corresponde a la red) y relanza.
class TCambiosRed
{
public:
    explicit TCambiosRed(TControlGUI& gui_)
        : gui(gui_)
    {
    }

    // alta pone en la red los elementos dados; deshacerla los saca (en el
    // orden inverso), rehacerla los repone.
    void Alta(const std::string& nombre,
              const std::vector<TElementoCambio>& elementos,
              const std::function<void()>& alta);
    // Saca los elementos (en el orden dado) con los avisos y mensajes de
    // cada baja; deshacerla los repone y los devuelve a sus grupos.
    void Baja(const std::string& nombre, const std::vector<TElementoCambio>& elementos);
    // sustituir cambia el arco id por otro objeto de su mismo ID (tubo en
    // válvula o bomba, o al revés) y deja en la pieza el que sale.
    void Sustitucion(const std::string& nombre,
                     const std::string& id,
                     const std::function<void(TPiezaRed&)>& sustituir);
    // cambio cambia valores de elementos que ya están; antes y despues son
    // fotos de esos valores: deshacer escribe la de antes, rehacer la de después.
    void Valores(const std::string& nombre,
                 const std::function<void()>& cambio,
                 const std::function<std::function<void()>()>& foto);
    // Diámetros de todos los tubos antes y después del cambio (un diseño
    // aplicado); sólo se guardan los que cambian.
    void Diametros(const std::string& nombre, const std::function<void()>& cambio);

private:
    TControlGUI& gui;
};
