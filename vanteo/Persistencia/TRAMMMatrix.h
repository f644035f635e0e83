#pragma once

#include "Comun/TGenericMatrix.h"
#include "Persistencia/TTabla.h"

#include <memory>

// Rejilla en memoria sobre una tabla privada "Tabla" (una columna de datos "1").
class TRAMMMatrix : public TGenericMatrix
{
public:
    TRAMMMatrix();

    void First() override { fila = 1; }

    void Next() override { ++fila; }

    // Celda de la fila actual; fuera de rango lanza TExcepcion.
    const std::string& GetValue(int columna) const override;

    bool Eof() const override { return fila > RowCount(); }

    int RowCount() const override { return tabla->Columna(ColCount() > 0 ? 1 : 0).RowCount(); }

    int ColCount() const override { return tabla->ColumnCount(); }

    void SetColCount(int n) override;
    void SetRowCount(int n) override;
    void SetValue(int columna, int fila, const std::string& texto) override;
    void Assign(TGenericMatrix& origen) override;
    void Clear() override;

    void SetRow(int i) override { fila = i; }

    // Una línea por fila con las celdas de las columnas 0..ColCount unidas por
    // tabuladores (sin tabulador delante mientras la línea esté vacía).
    void SaveToFile(const std::string& archivo);

private:
    void Comprobar(int columna, int filaCelda) const;

    std::unique_ptr<TTabla> tabla;
    int fila = 1;
};
