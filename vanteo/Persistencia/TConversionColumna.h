#pragma once

#include "Comun/TControlVariable.h"
#include "Comun/TVariable.h"

#include <string>

// Conversión de una columna del archivo de red entre la unidad interna y la
// unidad elegida para su clave (tipo, variable), resuelta una vez por tabla.
//
// Al leer se divide por el mismo factor con que se escribió: guardar y volver a
// abrir devuelve el mismo valor interno aunque los dos factores guardados de la
// unidad no sean inversos exactos.
class TConversionColumna
{
public:
    // Sin conversión (columnas en unidad interna).
    TConversionColumna() = default;

    TConversionColumna(const TControlVariable& registro,
                       const std::string& tipo,
                       const std::string& variable)
        : TConversionColumna(registro.GetVariable(tipo, variable))
    {
    }

    explicit TConversionColumna(const TVariable& variable)
        : factor(variable.ConvertirDeSI(1.0))
    {
    }

    // Valor interno -> unidad de la columna.
    double DeSI(double x) const { return x * factor; }

    // Valor en la unidad de la columna -> interno.
    double ASI(double x) const { return x / factor; }

private:
    double factor = 1.0;
};
