/*
 * Stores each pushed key as an owned TItem appended to an unsorted list, so the top of the stack
 * is the last position.
 */
#include "Comun/TPila.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"
#include "Comun/TListFactory.h"

TPila::TPila(const TGenericListFactory& fabrica)
    : lista(fabrica.NewList())
{
    lista->SetSorted(false);
}

void TPila::Push(const std::string& clave)
{
    try
    {
        if (lista->Contains(clave))
        {
            throw PilaException(" El Elemento " + clave + " ya está en la Pila.");
        }
        lista->Add(std::make_unique<TItem>(clave));
    }
    catch (...)
    {
        // Any failure, including the duplicate-key PilaException, is rethrown tagged with the
        // method name.
        RelanzarConEtiqueta("[TPila.Push]", "");
    }
}

std::string TPila::Pop()
{
    if (lista->Count() == 0)
    {
        throw PilaException("[TPila.Pop] La Pila está vacía.");
    }
    // The key is copied before Delete destroys the owned item.
    lista->MoveTo(lista->Count());
    std::string clave = lista->Current()->GetID();
    lista->Delete();
    return clave;
}

void TPila::Clear()
{
    // Removing from the end keeps each MoveTo in range.
    while (lista->Count() > 0)
    {
        lista->MoveTo(lista->Count());
        lista->Delete();
    }
}
