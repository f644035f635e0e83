#pragma once

#include "Comun/TItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // Primeros 8 bytes de una clave, rellenos con ceros, como un entero en
    // orden de bytes grande: comparar prefijos distintos da el orden ordinal
    // de las claves sin leer el texto del objeto. Con 8 bytes una ranura ocupa
    // 16 y las claves cortas (las de casi toda red) se distinguen igual; las
    // que comparten su principio desempatan leyendo el texto.
    struct Prefijo
    {
        std::uint64_t alto = 0;

        static Prefijo De(std::string_view clave);
        auto operator<=>(const Prefijo&) const = default;
    };

    // Clave junto al nodo: las búsquedas dentro de un bloque no saltan al objeto.
    struct Ranura
    {
        Prefijo prefijo;
        Nodo* nodo = nullptr;
    };

    struct Bloque
    {
        std::vector<Ranura> nodos; // nodos del almacén, en orden
        std::size_t indice = 0;    // posición del bloque en la secuencia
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

    // El índice por clave sirve a las secuencias sin ordenar; una secuencia
    // ordenada busca por bisección y prescinde de él.
    void UsarIndice(bool usar);

    bool Indexada() const { return indexada; }

    // [primera, última) de las posiciones con esa clave en una secuencia ordenada.
    std::pair<std::size_t, std::size_t> RangoOrdenado(const std::string& clave) const;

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
    template <class Comparar> void Ordenar(Comparar menor);

private:
    std::pair<std::size_t, std::size_t> Localizar(std::size_t pos) const; // bloque, desplazamiento
    void ReconstruirFenwick();
    void SumarFenwick(std::size_t bloque, long delta);
    void DividirSiHaceFalta(std::size_t indiceBloque);
    void IndexarClave(Nodo* nodo);
    void DesindexarClave(const Nodo* nodo);
    void ReconstruirBloques(const std::vector<Nodo*>& todos);
    Nodo* NuevoNodo();
    void LiberarNodo(Nodo* nodo);

    // Un objeto sin nodos con su clave no figura; el primero va aparte para no
    // reservar un vector por clave.
    struct Entrada
    {
        Nodo* primero = nullptr;
        std::vector<Nodo*> resto;
    };

    std::vector<std::unique_ptr<Bloque>> bloques;
    std::vector<Ranura> ultimas;      // última clave de cada bloque
    std::vector<std::size_t> fenwick; // 1-based sobre tamaños de bloque
    std::size_t tamano = 0;
    std::deque<Nodo> almacen;  // direcciones estables
    std::vector<Nodo*> libres; // nodos del almacén sin uso
    // Las claves apuntan al texto del objeto: la clave de un objeto no cambia
    // mientras está en una lista.
    std::unordered_map<std::string_view, Entrada> porClave;
    bool indexada = true;
};

template <class Comparar> void TSecuenciaItems::Ordenar(Comparar menor)
{
    std::vector<Nodo*> todos;
    todos.reserve(tamano);
    for (auto& b : bloques)
    {
        for (const Ranura& r : b->nodos)
        {
            todos.push_back(r.nodo);
        }
    }
    std::sort(todos.begin(), todos.end(),
              [&](const Nodo* a, const Nodo* b) { return menor(*a->item, *b->item); });
    ReconstruirBloques(todos);
}
