#pragma once

#include <vector>

// Tabla de índices de los arcos: para cada arco, el índice (desde 0) del nudo
// de su extremo inicial y final, o −1 cuando ese extremo es una fuente.
struct TTablaIndices
{
    std::vector<int> ini;
    std::vector<int> fin;

    int NumeroArcos() const { return static_cast<int>(ini.size()); }

    void Redimensionar(int nt)
    {
        ini.assign(static_cast<std::size_t>(nt), -1);
        fin.assign(static_cast<std::size_t>(nt), -1);
    }

    bool operator==(const TTablaIndices&) const = default;
};
