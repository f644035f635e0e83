#pragma once

#include <string>
#include <vector>

// Parte común del resultado de un programa: el error que impide mostrar
// resultados (los campos muestran "??????") y los avisos que se muestran
// aunque haya resultados.
struct TResultadoPrograma
{
    std::string error;
    std::vector<std::string> avisos;

    bool Exito() const { return error.empty(); }
};
