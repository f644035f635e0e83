#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Comun/TItem.h"

// Secuencia de referencias a objetos con acceso por posición, inserción y
// borrado en cualquier posición en tiempo casi constante (bloques de tamaño
// acotado con un árbol de Fenwick sobre sus tamaños) y un índice
// clave -> nodos para las búsquedas por clave. Es el almacén de las listas.
class TSecuenciaItems
{
public:
    struct Bloque;

    struct Nodo
    {
        TItem* item = nullptr;
        std::unique_ptr<TItem> dueno; // no nulo cuando la lista posee el objeto
        Bloque* bloque = nullptr;
    };

    struct Bloque
    {
        std::vector<std::unique_ptr<Nodo>> nodos;
        std::size_t indice = 0; // posición del bloque en la secuencia
    };

    TSecuenciaItems();
    ~TSecuenciaItems();
    TSecuenciaItems(const TSecuenciaItems&) = delete;
    TSecuenciaItems& operator=(const TSecuenciaItems&) = delete;

    std::size_t Tamano() const { return tamano; }

    // Posiciones desde 0.
    TItem* En(std::size_t pos) const;
    const Nodo& NodoEn(std::size_t pos) const;

    // Inserta antes de la posición dada (pos == Tamano() añade al final).
    void Insertar(std::size_t pos, TItem* item, std::unique_ptr<TItem> dueno);

    // Quita el nodo de la posición; devuelve su propiedad (nula si no era propio).
    std::unique_ptr<TItem> Quitar(std::size_t pos);

    // Quita todo; devuelve los objetos propios.
    std::vector<std::unique_ptr<TItem>> Vaciar();

    // Posición del nodo dado.
    std::size_t PosicionDe(const Nodo& nodo) const;

    // Primera posición (desde el principio) de un objeto con esa clave.
    std::optional<std::size_t> PrimeraPosicion(const std::string& clave) const;

    // Número de objetos con esa clave.
    std::size_t CuantosConClave(const std::string& clave) const;

    // Primera posición de un objeto dado (por identidad).
    std::optional<std::size_t> PosicionDeObjeto(const TItem& item) const;

    // Primera posición cuya clave no es menor que la dada (secuencia ordenada).
    std::size_t CotaInferior(const std::string& clave) const;

    // Reordena con la comparación de claves dada (orden no estable).
    template <class Comparar>
    void Ordenar(Comparar menor);

private:
    std::pair<std::size_t, std::size_t> Localizar(std::size_t pos) const; // bloque, desplazamiento
    void ReconstruirFenwick();
    void SumarFenwick(std::size_t bloque, long delta);
    void DividirSiHaceFalta(std::size_t indiceBloque);
    void IndexarClave(Nodo* nodo);
    void DesindexarClave(const Nodo* nodo);
    void ReconstruirBloques(std::vector<std::unique_ptr<Nodo>> todos);

    std::vector<std::unique_ptr<Bloque>> bloques;
    std::vector<std::size_t> fenwick; // 1-based sobre tamaños de bloque
    std::size_t tamano = 0;
    std::unordered_map<std::string, std::vector<Nodo*>> porClave;
};

template <class Comparar>
void TSecuenciaItems::Ordenar(Comparar menor)
{
    std::vector<std::unique_ptr<Nodo>> todos;
    todos.reserve(tamano);
    for (auto& b : bloques)
    {
        for (auto& n : b->nodos)
        {
            todos.push_back(std::move(n));
        }
    }
    std::sort(todos.begin(),
              todos.end(),
              [&](const std::unique_ptr<Nodo>& a, const std::unique_ptr<Nodo>& b)
              { return menor(*a->item, *b->item); });
    ReconstruirBloques(std::move(todos));
}
