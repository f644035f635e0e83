/*
 * Adapts a QTableWidget to the TGenericMatrix interface, so matrix code can read and write a
 * window's grid with 1-based columns and rows. ColumnaTabla shifts each matrix column past the
 * `fijas` fixed columns. The cursor used by First, Next, SetRow and GetValue is the table's
 * current row, which Seleccionar moves. `fin` records running past the end. GetValue copies cell
 * text into a per-column cache, so the returned reference stays valid until that same column is
 * read again.
 */
#include "Presentacion/Ventanas/TGridMatrix.h"

#include "Comun/Excepciones.h"

#include <QTableWidget>

#include <algorithm>

TGridMatrix::TGridMatrix(QTableWidget& rejilla_, int columnasFijas)
    : rejilla(rejilla_)
    , fijas(std::max(0, columnasFijas))
{
}

int TGridMatrix::ColumnaTabla(int columna) const
{
    // With fijas = 1, matrix column 1 is table column 1 and column 0 falls on the fixed table
    // column 0. Callers reject results outside 0..columnCount - 1.
    return columna - 1 + fijas;
}

void TGridMatrix::Seleccionar(int filaTabla)
{
    // Keeps the current column so that row moves do not jump sideways. currentColumn() is -1 with
    // no selection, hence max(0, ...); the min keeps the column below columnCount.
    const int columna = std::max(0, rejilla.currentColumn());
    rejilla.setCurrentCell(filaTabla, std::min(columna, std::max(0, rejilla.columnCount() - 1)));
}

void TGridMatrix::First()
{
    fin = rejilla.rowCount() == 0;
    if (!fin)
    {
        Seleccionar(0);
    }
}

void TGridMatrix::Next()
{
    const int actual = rejilla.currentRow();
    // currentRow() is -1 when nothing is selected. That case, like being on the last row, ends the
    // walk without moving.
    if (actual < 0 || actual + 1 >= rejilla.rowCount())
    {
        fin = true;
        return;
    }
    Seleccionar(actual + 1);
}

bool TGridMatrix::Eof() const
{
    return fin || rejilla.rowCount() == 0;
}

const std::string& TGridMatrix::GetValue(int columna) const
{
    const int fila = rejilla.currentRow();
    const int c = ColumnaTabla(columna);
    if (fila < 0 || fila >= rejilla.rowCount() || c < 0 || c >= rejilla.columnCount())
    {
        throw TExcepcion("[TGridMatrix.GetValue]:\nLa celda (" + std::to_string(columna) + ", "
                         + std::to_string(fila + 1) + ") está fuera de la rejilla");
    }
    const QTableWidgetItem* item = rejilla.item(fila, c);
    // Grows the cache on demand, so each column owns one string and values returned for other
    // columns are not overwritten.
    if (celdas.size() <= static_cast<size_t>(columna))
    {
        celdas.resize(static_cast<size_t>(columna) + 1);
    }
    std::string& celda = celdas[static_cast<size_t>(columna)];
    celda = item != nullptr ? item->text().toStdString() : std::string();
    return celda;
}

int TGridMatrix::RowCount() const
{
    return rejilla.rowCount();
}

int TGridMatrix::ColCount() const
{
    return std::max(0, rejilla.columnCount() - fijas);
}

void TGridMatrix::SetColCount(int n)
{
    rejilla.setColumnCount(std::max(0, n) + fijas);
}

void TGridMatrix::SetRowCount(int n)
{
    rejilla.setRowCount(std::max(0, n));
}

void TGridMatrix::SetValue(int columna, int fila, const std::string& texto)
{
    const int c = ColumnaTabla(columna);
    if (fila < 1 || fila > rejilla.rowCount() || c < 0 || c >= rejilla.columnCount())
    {
        throw TExcepcion("[TGridMatrix.SetValue]:\nLa celda (" + std::to_string(columna) + ", "
                         + std::to_string(fila) + ") está fuera de la rejilla");
    }
    const QString valor = QString::fromStdString(texto);
    if (QTableWidgetItem* item = rejilla.item(fila - 1, c))
    {
        item->setText(valor);
    }
    else
    {
        rejilla.setItem(fila - 1, c, new QTableWidgetItem(valor));
    }
}

void TGridMatrix::Assign(TGenericMatrix& origen)
{
    SetColCount(origen.ColCount());
    SetRowCount(origen.RowCount());
    const int filas = origen.RowCount();
    const int columnas = origen.ColCount();
    origen.First();
    // Walks the source with its own cursor and stops after `filas` rows or at the source's Eof,
    // whichever comes first. Next runs after all columns of a row are copied.
    for (int r = 1; r <= filas && !origen.Eof(); ++r, origen.Next())
    {
        for (int k = 1; k <= columnas; ++k)
        {
            SetValue(k, r, origen.GetValue(k));
        }
    }
}

void TGridMatrix::SetRow(int i)
{
    if (i >= 1 && i <= rejilla.rowCount())
    {
        fin = false;
        Seleccionar(i - 1);
    }
    else
    {
        fin = true;
    }
}
