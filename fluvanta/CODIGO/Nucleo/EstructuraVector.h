#pragma once

#include <string>
#include <vector>

// Arreglo dinámico de reales (diámetros en sus unidades o en metros).
using EstructuraVector = std::vector<double>;

// Un grupo de diámetros de diseño: valores en las unidades del grupo.
struct DiametrosDiseno
{
    EstructuraVector valores;
    std::string unidades; // un texto de la lista "Diámetro"
    std::string nombre;
};

using GruposDiametros = std::vector<DiametrosDiseno>;
