/*
 * Builds unit items whose stored key is the name after DecodificarTexto, so catalog and file names
 * meet in one form; copies keep the dimension code.
 */
#include "Comun/TUnidadItem.h"

#include "Comun/ArchivoTexto.h"

std::string NormalizarNombreUnidad(std::string_view nombre)
{
    return DecodificarTexto(std::string(nombre));
}

TUnidadItem::TUnidadItem(std::string_view nombre, std::uint8_t dimension_)
    : TItem(NormalizarNombreUnidad(nombre))
    , dimension(dimension_)
{
}

std::unique_ptr<TItem> TUnidadItem::Copia() const
{
    return std::make_unique<TUnidadItem>(*this);
}
