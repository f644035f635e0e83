#pragma once

#include <vector>

class TFuente;
class TNodo;
class TTubo;

// Lo que un calculador ve de una red: sus arcos (tubos, válvulas y bombas),
// nudos y fuentes en el orden de las listas de la red. Los elementos son de la
// red; la vista sólo los señala.
struct TRedCalculo
{
    std::vector<TTubo*> arcos;
    std::vector<TNodo*> nodos;
    std::vector<TFuente*> fuentes;
    // Nudos de la red que los arcos cerrados separan de toda fuente: no entran
    // en el cálculo (ni sus arcos), y su carga se toma igual a su cota.
    std::vector<TNodo*> aislados;
};
