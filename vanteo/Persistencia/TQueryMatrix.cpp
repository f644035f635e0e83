/*
 * Exposes a forward-only SQL cursor as a read-only matrix. valores holds the current row, fila
 * holds its 1-based number, and fin is set once the cursor runs out. Going back re-executes the
 * query, and row 0 switches to column names without moving the cursor.
 */
#include "Persistencia/TQueryMatrix.h"

#include "Comun/Excepciones.h"

TQueryMatrix::TQueryMatrix(std::unique_ptr<TCursorSQL> cursor_, std::string mensaje)
    : cursor(std::move(cursor_))
    , mensajeNoEscribible(std::move(mensaje))
{
    cursor->Ejecutar();
    fila = 1;
    Leer();
}

void TQueryMatrix::NoEscribible() const
{
    throw TExcepcion(mensajeNoEscribible);
}

void TQueryMatrix::Leer()
{
    fin = !cursor->Siguiente(valores);
}

void TQueryMatrix::First()
{
    encabezados = false;
    // After opening, or after an earlier First, the cursor already sits on row 1, so the query is
    // not run again.
    if (!cursor || recienAbierta)
    {
        return;
    }
    cursor->Ejecutar();
    fila = 1;
    recienAbierta = true;
    Leer();
}

void TQueryMatrix::Next()
{
    encabezados = false;
    if (Eof())
    {
        return;
    }
    ++fila;
    recienAbierta = false;
    Leer();
}

const std::string& TQueryMatrix::GetValue(int columna) const
{
    Asegurar(columna >= 0 && columna <= ColCount(), "Columna fuera de la consulta",
             "Persistencia/QueryMatrix");
    if (encabezados)
    {
        static const std::string vacio;
        return columna == 0 ? vacio : cursor->Nombre(columna);
    }
    Asegurar(!Eof() && !valores.empty(), "No hay fila actual en la consulta",
             "Persistencia/QueryMatrix");
    // Column 0 and column 1 both map to the first field.
    return valores[static_cast<std::size_t>(columna == 0 ? 0 : columna - 1)];
}

int TQueryMatrix::RowCount() const
{
    if (!cursor)
    {
        return 0;
    }
    if (filas < 0)
    {
        filas = cursor->ContarFilas();
    }
    return filas;
}

void TQueryMatrix::Clear()
{
    cursor.reset();
    valores.clear();
    encabezados = false;
    fin = true;
    filas = -1;
}

void TQueryMatrix::SetRow(int i)
{
    if (!cursor)
    {
        return;
    }
    if (i <= 0)
    {
        encabezados = true;
        return;
    }
    if (i < fila)
    {
        // Clearing the flag forces First to re-execute the query, because the cursor cannot move
        // backwards.
        recienAbierta = false;
        First();
    }
    encabezados = false;
    // Cada paso avanza una fila o llega al final.
    while (fila < i && !fin)
    {
        Next();
    }
    // For example, SetRow(10) on a 3-row result stops the loop at fila 4 with fin set, then fila
    // becomes 10 and Eof stays true.
    if (fila < i)
    {
        fila = i; // más allá del final: Eof
    }
}
