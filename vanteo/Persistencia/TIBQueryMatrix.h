#pragma once

#include "Persistencia/TQueryMatrix.h"

// Vista de sólo lectura sobre una consulta abierta de la base de datos del papel
// de InterBase; escribir en ella lanza "Query no writable".
class TIBQueryMatrix : public TQueryMatrix
{
public:
    explicit TIBQueryMatrix(std::unique_ptr<TCursorSQL> cursor);
};
