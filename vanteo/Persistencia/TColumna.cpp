/*
 * Checked access to and removal of a TColumna's data rows, numbered 1..RowCount() because slot 0
 * of valores is kept for the header.
 */
#include "Persistencia/TColumna.h"

#include "Comun/Excepciones.h"

const std::string& TColumna::GetRow(int i) const
{
    if (i < 1)
    {
        throw TExcepcion("[TColumna.GetRow]: Index < 1");
    }
    if (i > RowCount())
    {
        throw TExcepcion("[TColumna.GetRow]: Index > Count");
    }
    // Row i is stored directly in valores[i].
    return valores[static_cast<std::size_t>(i)];
}

void TColumna::DelRow(int i)
{
    if (i < 1)
    {
        throw TExcepcion("[TColumna.DelRow]: Index < 1");
    }
    if (i > RowCount())
    {
        throw TExcepcion("[TColumna.DelRow]: Index > Count");
    }
    // Deleting row 2 of 4 moves row 4 into slot 2, leaving 3 rows.
    valores[static_cast<std::size_t>(i)] = std::move(valores.back());
    valores.pop_back();
}
