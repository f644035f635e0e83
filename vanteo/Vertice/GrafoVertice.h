#pragma once

#include "Vertice/TGrafo.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TVertice;

// Vértices (puntos intermedios de dibujo) de los tubos de un grafo base.
//
// No posee los vértices. Guarda un índice tubo -> vértices en orden de alta y
// un índice ID -> vértice, de modo que pedir los vértices de un tubo o saber si
// los tiene no recorre la lista de todos los vértices.
class GrafoVertice : public TGrafo
{
public:
    GrafoVertice(const TGenericListFactory& fabrica, const TGrafo& base);

    const TGrafo& GetBase() const { return base; }

    // Añade el vértice al final de los de su tubo. Un ID repetido es un
    // contrato roto (AssertionException).
    void AddVertice(TVertice& v);
    // Quita el vértice (no lo libera); false si no estaba.
    bool DelVertice(const std::string& id);
    TVertice* GetVertice(const std::string& id) const;
    bool TieneVertices(const std::string& arcoID) const;
    // Vértices del tubo en orden de alta (vacío si no tiene).
    const std::vector<TVertice*>& GetVerticesDeArco(const std::string& arcoID) const;
    // Olvida la entrada del tubo (sus vértices dejan de estar indexados).
    void QuitarArco(const std::string& arcoID);

    int CountVertices() const { return static_cast<int>(porID.size()); }

    // Como el de TGrafo sobre el grafo base, pero un tubo con vértices se prueba
    // tramo a tramo: ini -> vértices -> fin.
    int BuscarArco(const TTransformacion& t,
                   double tolerancia,
                   TPuntoVista punto,
                   bool* enUnion = nullptr) const override;

    // Índice espacial de las poligonales de los arcos del grafo base (id =
    // posición en GetBase().Arcos()); se rehace solo tras cambios en el grafo
    // base o en los vértices.
    const TIndiceEspacial& IndicePoligonales() const;

private:
    const TGrafo& base;
    TIndiceVersionado indicePoligonales;
    std::unordered_map<std::string, std::vector<TVertice*>> porArco;
    std::unordered_map<std::string_view, TVertice*> porID; // la clave apunta al ID del vértice
};
