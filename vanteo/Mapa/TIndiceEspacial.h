#pragma once

#include "Mapa/TExtension.h"
#include "Mapa/TTransformacion.h"
#include "Mapa/TVista.h"

#include <algorithm>
#include <utility>
#include <vector>

// Índice espacial estático de las cajas de n elementos (ids 0 .. n-1, en el
// orden de la lista del llamador): un árbol R empaquetado por franjas (se
// ordena por x, se corta en franjas, cada franja se ordena por y y se agrupa de
// 16 en 16, y así cada nivel). Construirlo cuesta O(n log n) y O(n) de memoria
// (unos 40 bytes por elemento); una consulta pequeña, O(log n) más los
// candidatos. No se actualiza: quien lo usa lo rehace cuando cambia lo
// indexado (TIndiceVersionado).
//
// El índice sólo reduce los candidatos; la prueba exacta la hace el llamador
// sobre sus elementos, así el resultado es el mismo que el de recorrer la lista
// entera. Las cajas se guardan ensanchadas en un margen relativo de 1e-9, de
// modo que el redondeo de una prueba en píxeles no deja fuera a nadie.
// Un elemento de caja vacía o no finita (coordenadas NaN o infinitas) queda
// aparte: no se dibuja, y Primero lo prueba siempre.
class TIndiceEspacial
{
public:
    TIndiceEspacial() = default;
    explicit TIndiceEspacial(const std::vector<TExtension>& cajas);

    int Count() const { return static_cast<int>(posicion.size()); }

    // Caja (ensanchada) del elemento, o vacía si quedó aparte.
    TExtension GetCaja(int id) const;
    // Extensión de los elementos indexados (Vacia sin ninguno).
    TExtension GetExtension() const;

    // Llama a f(id) una vez por cada elemento indexado cuya caja corta la
    // consulta, en un orden cualquiera.
    template <class F> void Visitar(const TExtension& consulta, F&& f) const;

    // Búsqueda de la vista: el menor id para el que prueba(id) es cierta entre
    // los elementos cuya caja puede quedar a no más de tolerancia píxeles del
    // punto (más los apartados), o -1. Equivale a recorrer los ids en orden y
    // quedarse con el primero que acierta, que es lo que hace cuando la caja
    // de búsqueda no se puede formar (transformación no invertible, punto o
    // tolerancia no finitos).
    template <class Prueba>
    int
    Primero(const TTransformacion& t, double tolerancia, TPuntoVista punto, Prueba&& prueba) const;

    // Ids de los elementos cuya caja corta la parte del mundo que cubre la
    // vista, de menor a mayor. Lanza TExcepcion si la vista no es válida.
    std::vector<int> Visibles(const TVista& vista) const;
    // Nivel de detalle de TVista sobre ids en orden ascendente: si hay más de
    // vista.umbralDetalle, deja de los pequeños uno por celda (el primero) y
    // conserva los demás en su orden. Devuelve si quitó alguno.
    bool Adelgazar(std::vector<int>& ids, const TVista& vista) const;

private:
    struct TNodoArbol
    {
        TExtension caja;
        int primero = 0;  // primer hijo en el nivel de abajo (o en hojas)
        int cantidad = 0; // número de hijos
    };

    void Empaquetar(std::vector<int> ids, const std::vector<TExtension>& cajas);

    std::vector<int> posicion;                    // por id: su lugar en hojas, o -1 si está aparte
    std::vector<int> hojas;                       // ids indexados en orden de empaquetado
    std::vector<TExtension> cajasHojas;           // sus cajas ensanchadas, en ese orden
    std::vector<std::vector<TNodoArbol>> niveles; // [0] sobre las hojas; el último es la raíz
    std::vector<int> aparte;                      // ids de caja vacía o no finita
};

template <class F> void TIndiceEspacial::Visitar(const TExtension& consulta, F&& f) const
{
    if (niveles.empty() || consulta.EsVacia())
    {
        return;
    }
    // Recorrido en profundidad con pila propia: como mucho 16 entradas por nivel.
    std::vector<std::pair<int, int>> pila;
    pila.reserve(16 * niveles.size() + 1);
    const int raiz = static_cast<int>(niveles.size()) - 1;
    for (int i = 0; i < static_cast<int>(niveles[raiz].size()); ++i)
    {
        pila.emplace_back(raiz, i);
    }
    while (!pila.empty())
    {
        const auto [nivel, i] = pila.back();
        pila.pop_back();
        const TNodoArbol& nodo = niveles[nivel][i];
        if (!nodo.caja.Corta(consulta))
        {
            continue;
        }
        const int fin = nodo.primero + nodo.cantidad;
        if (nivel == 0)
        {
            for (int k = nodo.primero; k < fin; ++k)
            {
                if (cajasHojas[k].Corta(consulta))
                {
                    f(hojas[k]);
                }
            }
        }
        else
        {
            for (int k = nodo.primero; k < fin; ++k)
            {
                pila.emplace_back(nivel - 1, k);
            }
        }
    }
}

template <class Prueba>
int TIndiceEspacial::Primero(const TTransformacion& t,
                             double tolerancia,
                             TPuntoVista punto,
                             Prueba&& prueba) const
{
    const auto caja = t.CajaMundo(punto, tolerancia, tolerancia);
    if (!caja)
    {
        for (int id = 0; id < Count(); ++id)
        {
            if (prueba(id))
            {
                return id;
            }
        }
        return -1;
    }
    // Candidatos en orden ascendente: la primera prueba que acierta es la
    // respuesta, y rara vez hacen falta más de unas pocas.
    std::vector<int> candidatos = aparte;
    Visitar(*caja, [&](int id) { candidatos.push_back(id); });
    std::sort(candidatos.begin(), candidatos.end());
    for (int id : candidatos)
    {
        if (prueba(id))
        {
            return id;
        }
    }
    return -1;
}
