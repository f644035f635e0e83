#include "Persistencia/TADOQueryMatrix.h"

TADOQueryMatrix::TADOQueryMatrix(std::unique_ptr<TCursorSQL> cursor)
    : TQueryMatrix(std::move(cursor), "ADOQuery no writable")
{
}
