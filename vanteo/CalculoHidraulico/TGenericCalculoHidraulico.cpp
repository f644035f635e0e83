/*
 * Copying a hydraulic calculator is refused: Copia reports it through Asegurar and yields null.
 */
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"

#include "Comun/Excepciones.h"

std::unique_ptr<TItem> TGenericCalculoHidraulico::Copia() const
{
    Asegurar(false, "Un calculador hidráulico no se copia", "CalculoHidraulico/Calculador");
    return nullptr;
}
