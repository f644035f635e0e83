#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>

// Interfaz común de las listas de objetos con clave. Las posiciones empiezan en
// 1; "el actual" es el objeto bajo el cursor.
//
// Propiedad: una lista guarda referencias. Un objeto añadido con
// std::unique_ptr pasa a ser de la lista; uno añadido por puntero sigue siendo
// de quien lo creó. Las operaciones que "liberan" (Delete, Liberar de la lista
// de anexión) destruyen sólo los objetos propios; las que quitan sin liberar
// (Remove, Clear) los mantienen vivos hasta que la lista se destruye.
class TGenericLista
{
public:
    virtual ~TGenericLista() = default;

    virtual bool IsSorted() const = 0;
    virtual void SetSorted(bool ordenada) = 0;

    virtual void Add(TItem* item) = 0;
    virtual void Add(std::unique_ptr<TItem> item) = 0;
    virtual void Delete() = 0;
    virtual void DeleteAt(int posicion) = 0;
    virtual int Remove() = 0;
    virtual int RemoveAt(int posicion) = 0;
    // Quita el objeto actual y devuelve su propiedad (nula si no era de la lista).
    virtual std::unique_ptr<TItem> Extraer() = 0;
    virtual TItem* MoveTo(int posicion) = 0;
    virtual TItem* Current() = 0;
    virtual TItem* Find(const std::string& clave) = 0;
    virtual TItem* Locate(const TItem& item) = 0;
    virtual void Insert(TItem* item) = 0;
    virtual void Insert(std::unique_ptr<TItem> item) = 0;
    virtual int GetPosition() const = 0;
    virtual TItem* BuscarSiguiente(const std::string& clave) = 0;
    virtual TItem* BuscarAnterior(const std::string& clave) = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual void Last() = 0;
    virtual void Prior() = 0;
    virtual bool Bof() const = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual std::string NextID() const = 0;
    virtual bool Contains(const std::string& clave) const = 0;
    virtual void SaveToFile(const std::string& archivo) const = 0;
    // Vacía la lista con la regla de su clase antes de destruirla.
    virtual void Liberar() = 0;

    // Objeto de la posición dada (desde 1) sin mover el cursor; nulo fuera de rango.
    virtual TItem* En(int posicion) const = 0;
};

// Acceso tipado a los objetos de una lista.
template <class T> T* Como(TItem* item)
{
    return static_cast<T*>(item);
}
