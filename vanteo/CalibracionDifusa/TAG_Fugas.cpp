/*
 * Returns the one process-wide TAG_Fugas, a function-local static built on first call.
 */
#include "CalibracionDifusa/TAG_Fugas.h"

TAG_Fugas& TAG_Fugas::GetInstance()
{
    static TAG_Fugas instancia;
    return instancia;
}
