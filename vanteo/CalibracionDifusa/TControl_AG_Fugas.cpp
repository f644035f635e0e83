/*
 * Returns the one process-wide TControl_AG_Fugas, a function-local static built on first call.
 */
#include "CalibracionDifusa/TControl_AG_Fugas.h"

TControl_AG_Fugas& TControl_AG_Fugas::GetInstance()
{
    static TControl_AG_Fugas instancia;
    return instancia;
}
