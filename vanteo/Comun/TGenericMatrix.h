#pragma once

#include <string>

// Rejilla de textos con una fila actual: la forma única en que las tablas,
// los resultados de consultas y las rejillas exportadas pasan entre capas.
// Columna 0: clave; columnas 1..ColCount: datos. Filas 1..RowCount; la fila 0
// guarda los encabezados cuando quien la produce los pone.
class TGenericMatrix
{
public:
    virtual ~TGenericMatrix() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual const std::string& GetValue(int columna) const = 0;
    virtual bool Eof() const = 0;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual void SetColCount(int n) = 0;
    virtual void SetRowCount(int n) = 0;
    virtual void SetValue(int columna, int fila, const std::string& texto) = 0;
    virtual void Assign(TGenericMatrix& origen) = 0;
    virtual void Clear() = 0;
    virtual void SetRow(int i) = 0;
};
