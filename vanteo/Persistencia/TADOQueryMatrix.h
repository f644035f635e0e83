#pragma once

#include "Persistencia/TQueryMatrix.h"

// Vista de sólo lectura sobre una consulta abierta de la base de datos del papel
// de Access; escribir en ella lanza "ADOQuery no writable".
class TADOQueryMatrix : public TQueryMatrix
{
public:
    explicit TADOQueryMatrix(std::unique_ptr<TCursorSQL> cursor);
};
