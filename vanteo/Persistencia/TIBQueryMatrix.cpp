#include "Persistencia/TIBQueryMatrix.h"

TIBQueryMatrix::TIBQueryMatrix(std::unique_ptr<TCursorSQL> cursor)
    : TQueryMatrix(std::move(cursor), "Query no writable")
{
}
