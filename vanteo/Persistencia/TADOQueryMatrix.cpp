/*
 * Wraps an SQL query cursor in a TQueryMatrix that rejects every write.
 */
#include "Persistencia/TADOQueryMatrix.h"

TADOQueryMatrix::TADOQueryMatrix(std::unique_ptr<TCursorSQL> cursor_)
    : TQueryMatrix(std::move(cursor_), "ADOQuery no writable")
{
}
