#pragma once

#include <vector>

// Entrada de una lista de adyacencia: el otro nudo (−1 para una fuente), el
// arco y el signo del arco visto desde el nudo dueño de la lista.
struct TAdjacencyNode
{
    int vecino = -1;
    int arco = -1;
    long double coeficiente = -1.0L;
};

// Listas de adyacencia, una por nudo. Los índices fuera de rango lanzan
// ESparseSolver con la etiqueta de la operación.
class TAdjacencyList
{
public:
    // Lanza "[TAdjacenyList.SetSize] : Tamaño negativo".
    void SetSize(int n);

    int GetSize() const { return static_cast<int>(listas.size()); }

    // Añade una entrada a la lista del nudo i.
    void Add(int i, const TAdjacencyNode& nodo);
    // Añade i a la lista de j y j a la de i, salvo que ya sean vecinos.
    void AddBidirectional(int i, int j);
    // Lanza "[TAdjacenyList.GetListaDeNodo] : Indice fuera de rango".
    const std::vector<TAdjacencyNode>& GetListaDeNodo(int i) const;

    // Número total de entradas.
    int GetEntradas() const;

private:
    std::vector<std::vector<TAdjacencyNode>> listas;
};
