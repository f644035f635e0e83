#pragma once

#include "Comun/TGenericLista.h"

#include <memory>
#include <string>

class TGenericListFactory;

// Pila de claves guardada en una lista sin ordenar de la fábrica dada.
// La pertenencia se consulta en el índice de claves de la lista: O(1).
class TPila
{
public:
    explicit TPila(const TGenericListFactory& fabrica);

    // Falla con "[TPila.Push] El Elemento <clave> ya está en la Pila." si ya está.
    void Push(const std::string& clave);
    // Devuelve la clave del último y lo quita; una pila vacía falla.
    std::string Pop();

    bool IsEmpty() const { return lista->Count() == 0; }

    void Clear();

    bool Contains(const std::string& clave) const { return lista->Contains(clave); }

    int Count() const { return lista->Count(); }

private:
    std::unique_ptr<TGenericLista> lista;
};
