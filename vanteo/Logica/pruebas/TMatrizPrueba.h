/*
 * In-memory grid of strings behind the TGenericMatrix interface, so tests can feed tables without
 * the persistence layer. Cells are stored as rows of columns, [row][column]. The constructor fills
 * data from (1,1) and leaves row 0 and column 0 empty. A cursor row, moved by First, Next and
 * SetRow, drives GetValue and Eof.
 */
#pragma once

#include "Comun/TGenericMatrix.h"

#include <initializer_list>
#include <string>
#include <vector>

// Rejilla de textos en memoria para las pruebas de esta capa (la de la capa de
// persistencia no se enlaza aquí). Fila 0 y columna 0 incluidas.
class TMatrizPrueba : public TGenericMatrix
{
public:
    TMatrizPrueba() = default;

    // Filas de datos dadas (columnas desde 1).
    TMatrizPrueba(std::initializer_list<std::vector<std::string>> filas)
    {
        // Columns must be set before rows, because SetRowCount creates new rows with columnas+1
        // cells. Reversing these calls would leave one-cell rows, and SetValue's at() would throw.
        // The width comes from the first row, so a longer later row throws std::out_of_range.
        SetColCount(filas.size() == 0 ? 0 : static_cast<int>(filas.begin()->size()));
        SetRowCount(static_cast<int>(filas.size()));
        int f = 1;
        for (const auto& fila_ : filas)
        {
            for (std::size_t c = 0; c < fila_.size(); ++c)
            {
                SetValue(static_cast<int>(c) + 1, f, fila_[c]);
            }
            ++f;
        }
    }

    void First() override { fila = 1; }

    void Next() override { ++fila; }

    const std::string& GetValue(int columna) const override { return Celda(columna, fila); }

    bool Eof() const override { return fila > RowCount(); }

    // Row 0 is not counted, so a grid holding only row 0 reports 0.
    int RowCount() const override { return static_cast<int>(celdas.size()) - 1; }

    int ColCount() const override { return columnas; }

    void SetColCount(int n) override
    {
        columnas = n;
        for (auto& f : celdas)
        {
            f.resize(static_cast<std::size_t>(n) + 1);
        }
    }

    void SetRowCount(int n) override
    {
        celdas.resize(static_cast<std::size_t>(n) + 1,
                      std::vector<std::string>(static_cast<std::size_t>(columnas) + 1));
    }

    void SetValue(int columna, int f, const std::string& texto) override
    {
        celdas.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(columna)) = texto;
    }

    void Assign(TGenericMatrix&) override {}

    void Clear() override { celdas.assign(1, {}); }

    void SetRow(int i) override { fila = i; }

    const std::string& Celda(int c, int f) const
    {
        return celdas.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(c));
    }

private:
    std::vector<std::vector<std::string>> celdas{1};
    int columnas = 0;
    int fila = 1;
};
