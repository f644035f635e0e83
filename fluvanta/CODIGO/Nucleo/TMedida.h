#pragma once

#include "Nucleo/Unidades.h"

#include <string>

// Un valor tecleado junto con el texto de su unidad.
struct TMedida
{
    double valor = 0.0;
    std::string unidad;

    // Valor en el SI; lanza TErrorFluvanta si la unidad no existe.
    double SI() const { return Unidades::ConvertirASI(unidad, valor); }

    // Cabezas tecleadas como presión: Pa y luego metros de agua.
    double MetrosDeAgua() const { return SI() * Unidades::METROS_AGUA_POR_PASCAL; }
};
