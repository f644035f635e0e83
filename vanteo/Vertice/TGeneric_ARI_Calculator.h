#pragma once

#include <vector>

class TGrafo;
class TUnion;

// Calculador que los recorridos del grafo llaman para cada unión. El
// comportamiento base suma los valores de aguas arriba: con él, el contenedor
// comprueba la conexión de la red. Los calculadores de calidad derivan de él.
class TGeneric_ARI_Calculator
{
public:
    explicit TGeneric_ARI_Calculator(TGrafo& grafo_)
        : grafo(grafo_)
    {
    }

    virtual ~TGeneric_ARI_Calculator() = default;

    // valor(u) = Σ (valor(padre_i) + GetValor(arco entrante_i)); marca u.
    // GrafoException "MyUnion NO es una union válida" con u nulo,
    // "El numero de Arcos y Uniones debe ser identico" si las listas no casan.
    virtual void Calcular(TUnion* u);
    // Igual con vecinas y arcos abiertos, sumando además el valor previo de u.
    virtual void CalcularNoDirigido(TUnion* u);
    // valor 100 en las fuentes y 0 en el resto de uniones del grafo.
    virtual void Inicializar(const std::vector<TUnion*>& fuentes);

protected:
    TGrafo& grafo;
};
