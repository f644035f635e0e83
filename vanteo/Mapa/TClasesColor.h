#pragma once

#include <vector>

// Clase de color de un valor según los cortes de una escala (los de
// GetIntervalos): n + 1 cortes dan n clases. La clase i va de cortes[i]
// (incluido) a cortes[i + 1] (excluido); la última incluye también su extremo.
// Un valor bajo el primer corte es de la clase 0 y uno sobre el último, de la
// última: el mapa satura igual que la fracción del color. Con cortes repetidos
// un valor igual a ellos cae en la última de las clases que empiezan en él.
// Sin clase (-1): un valor NaN, o menos de dos cortes.
class TClasesColor
{
public:
    // Los cortes se ordenan (los de la escala por posición pueden venir
    // desordenados) y los NaN se descartan.
    explicit TClasesColor(std::vector<double> cortes);

    int NumClases() const;

    // Búsqueda binaria en los cortes: O(log n).
    int Clase(double valor) const;
    std::vector<int> Clases(const std::vector<double>& valores) const;

    const std::vector<double>& GetCortes() const { return cortes; }

private:
    std::vector<double> cortes;
};
