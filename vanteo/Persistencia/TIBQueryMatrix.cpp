/*
 * Builds the read-only view; any write reports "Query no writable".
 */
#include "Persistencia/TIBQueryMatrix.h"

TIBQueryMatrix::TIBQueryMatrix(std::unique_ptr<TCursorSQL> cursor_)
    : TQueryMatrix(std::move(cursor_), "Query no writable")
{
}
