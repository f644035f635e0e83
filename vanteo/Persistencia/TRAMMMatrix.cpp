/*
 * Implements a resizable grid on a private TTabla whose data columns are named "1", "2" and so on.
 * Cells in columns 0..ColCount are addressable. A single cursor row serves both GetValue and the
 * First/Next/Eof walk.
 */
#include "Persistencia/TRAMMMatrix.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"

namespace
{
std::unique_ptr<TTabla> TablaNueva()
{
    auto t = std::make_unique<TTabla>("Tabla");
    t->AddColumn("1");
    return t;
}
} // namespace

TRAMMMatrix::TRAMMMatrix()
    : tabla(TablaNueva())
{
}

void TRAMMMatrix::Comprobar(int columna, int filaCelda) const
{
    // Row 0 passes the check as well as rows 1..RowCount.
    Asegurar(columna >= 0 && columna <= ColCount() && filaCelda >= 0 && filaCelda <= RowCount(),
             "Celda fuera de la matriz", "Persistencia/RAMMMatrix");
}

const std::string& TRAMMMatrix::GetValue(int columna) const
{
    Comprobar(columna, fila);
    return tabla->Columna(columna).Casilla(fila);
}

void TRAMMMatrix::SetColCount(int n)
{
    // Each new column gets the current row count so all columns keep the same length.
    const int filas = RowCount();
    while (ColCount() < n)
    {
        tabla->AddColumn(std::to_string(ColCount() + 1));
        tabla->Columna(ColCount()).SetRowCount(filas);
    }
    // Columns are removed from the end; a negative n stops at zero columns.
    while (ColCount() > n && ColCount() > 0)
    {
        tabla->DeleteColumn(ColCount());
    }
}

void TRAMMMatrix::SetRowCount(int n)
{
    // Starts at column 0 so the extra column is resized as well.
    for (int c = 0; c <= ColCount(); ++c)
    {
        tabla->Columna(c).SetRowCount(n);
    }
}

void TRAMMMatrix::SetValue(int columna, int filaCelda, const std::string& texto)
{
    Comprobar(columna, filaCelda);
    tabla->Columna(columna).Casilla(filaCelda) = texto;
}

void TRAMMMatrix::Assign(TGenericMatrix& origen)
{
    // Previous cells and columns are discarded, only source columns 1..ColCount are copied, and
    // source rows beyond its reported RowCount are ignored.
    tabla = TablaNueva();
    fila = 1;
    SetColCount(origen.ColCount());
    SetRowCount(origen.RowCount());
    int r = 1;
    for (origen.First(); !origen.Eof() && r <= RowCount(); origen.Next(), ++r)
    {
        for (int c = 1; c <= ColCount(); ++c)
        {
            tabla->Columna(c).Casilla(r) = origen.GetValue(c);
        }
    }
}

void TRAMMMatrix::Clear()
{
    tabla = TablaNueva();
    fila = 1;
}

void TRAMMMatrix::SaveToFile(const std::string& archivo)
{
    std::vector<std::string> lineas;
    // Uses the matrix's own cursor, so fila is left past the last row afterwards.
    for (First(); !Eof(); Next())
    {
        std::string linea;
        for (int c = 0; c <= ColCount(); ++c)
        {
            // For example, cells "", "a", "b" yield "a\tb", the same line as cells "a", "b".
            if (!linea.empty())
            {
                linea += '\t';
            }
            linea += GetValue(c);
        }
        lineas.push_back(std::move(linea));
    }
    EscribirLineasTexto(archivo, lineas);
}
