/*
 * Builds a surface by checking settings, preparing the equation and sampling the grid, then
 * derives contour curves.
 */
#include "Mapa/TSuperficie.h"

#include "Mapa/TGenericEcuacion.h"

TSuperficie TSuperficie::Calcular(TGenericEcuacion& ecuacion, const TAjustesSuperficie& ajustes)
{
    ajustes.Comprobar();
    ecuacion.Preparar();
    return TSuperficie(
        TRejillaSuperficie::Muestrear(ecuacion, ajustes.intervalosX, ajustes.intervalosY), ajustes);
}

// curvas is declared after rejilla and ajustes, so both members are already initialised when the
// curves are computed.
TSuperficie::TSuperficie(TRejillaSuperficie rejilla_, const TAjustesSuperficie& ajustes_)
    : rejilla(std::move(rejilla_))
    , ajustes(ajustes_)
    , curvas(TCurvasNivel::Calcular(rejilla, ajustes))
{
}
