#pragma once

#include "Comun/TGenericMatrix.h"

#include <string>
#include <vector>

class QTableWidget;

// Rejilla de una ventana vista como matriz de textos. La cabecera horizontal
// de la tabla es la fila de títulos; la fila r de la matriz (desde 1) es la
// fila r - 1 de la tabla; la columna k es la columna k - 1 + columnasFijas
// (con una columna fija, la 0 de la tabla guarda la clave). La fila actual es
// la seleccionada en la tabla. No es dueña de la tabla; cada uso hace un
// adaptador nuevo.
class TGridMatrix : public TGenericMatrix
{
public:
    explicit TGridMatrix(QTableWidget& rejilla, int columnasFijas = 1);

    void First() override;
    // En la última fila no se mueve y pasa a Eof.
    void Next() override;
    // Celda de la fila seleccionada; sin fila o fuera de rango lanza TExcepcion.
    const std::string& GetValue(int columna) const override;

    // También cierto en una rejilla sin filas de datos.
    bool Eof() const override;
    int RowCount() const override;
    int ColCount() const override;
    void SetColCount(int n) override;
    void SetRowCount(int n) override;
    void SetValue(int columna, int fila, const std::string& texto) override;
    // Copia los tamaños y las columnas 1..ColCount de cada fila del origen.
    void Assign(TGenericMatrix& origen) override;

    void Clear() override {}

    void SetRow(int i) override;

private:
    int ColumnaTabla(int columna) const;
    void Seleccionar(int filaTabla);

    QTableWidget& rejilla;
    int fijas;
    bool fin = false;
    // Un texto por columna: dos celdas leídas en una misma expresión no se pisan.
    mutable std::vector<std::string> celdas;
};
