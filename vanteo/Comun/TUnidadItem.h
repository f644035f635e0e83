#pragma once

#include "Comun/TItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Unidad de medida: su clave es el nombre que ve el usuario ("Metros",
// "MegaGalón/día") y lleva el código de dimensión de su familia. Dos unidades
// con el mismo nombre y código son intercambiables.
//
// El nombre se guarda siempre en UTF-8: uno leído de un archivo antiguo en
// Windows-1252 se convierte al crearla, de modo que coincide con el del catálogo.
class TUnidadItem : public TItem
{
public:
    TUnidadItem(std::string_view nombre, std::uint8_t dimension);

    std::unique_ptr<TItem> Copia() const override;

    std::uint8_t GetDimension() const { return dimension; }

private:
    std::uint8_t dimension;
};

// Nombre de unidad en UTF-8: el mismo texto si ya lo es; si no, leído como
// Windows-1252.
std::string NormalizarNombreUnidad(std::string_view nombre);
