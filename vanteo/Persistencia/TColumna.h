#pragma once

#include <string>
#include <vector>

// Una columna de una tabla: valores de las filas 1..n y una casilla 0 que
// sólo usan las matrices (encabezado).
class TColumna
{
public:
    explicit TColumna(std::string nombre_)
        : nombre(std::move(nombre_))
        , valores(1)
    {
    }

    const std::string& GetNombre() const { return nombre; }

    int RowCount() const { return static_cast<int>(valores.size()) - 1; }

    void AddRow(std::string valor) { valores.push_back(std::move(valor)); }

    // Fuera de 1..n lanza "[TColumna.GetRow]: Index < 1" / "Index > Count".
    const std::string& GetRow(int i) const;
    // Quita la fila i moviendo a su lugar la última (no conserva el orden).
    void DelRow(int i);

    // Las filas nuevas son textos vacíos.
    void SetRowCount(int n) { valores.resize(static_cast<std::size_t>(n) + 1); }

    // Casilla i (0..n) sin comprobar rango de filas de datos; para las matrices.
    std::string& Casilla(int i) { return valores[static_cast<std::size_t>(i)]; }

    const std::string& Casilla(int i) const { return valores[static_cast<std::size_t>(i)]; }

private:
    std::string nombre;
    std::vector<std::string> valores;
};
