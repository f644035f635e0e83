/*
 * Provides one process-wide estado object, built on its first use.
 */
#include "Comun/TControlEstado.h"

TControlEstado& TControlEstado::GetInstance()
{
    static TControlEstado instancia;
    return instancia;
}
