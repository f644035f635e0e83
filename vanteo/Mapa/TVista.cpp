/*
 * Validates a view and converts its whole pixel rectangle back into the world box it covers.
 */
#include "Mapa/TVista.h"

#include "Comun/Excepciones.h"

#include <cmath>

bool TVista::EsValida() const
{
    return std::isfinite(ancho) && std::isfinite(alto) && ancho > 0.0 && alto > 0.0
           && std::isfinite(celdaDetalle) && celdaDetalle > 0.0 && transformacion.EsInvertible();
}

TExtension TVista::GetExtensionMundo() const
{
    if (EsValida())
    {
        // The pixel rectangle is given as its centre with half-size radii, so the box spans pixels
        // 0 to ancho and 0 to alto.
        if (auto caja =
                transformacion.CajaMundo({0.5 * ancho, 0.5 * alto}, 0.5 * ancho, 0.5 * alto))
        {
            return *caja;
        }
    }
    throw TExcepcion("[TVista.GetExtensionMundo]:\nLa vista no es válida: el tamaño y la celda de "
                     "detalle deben ser mayores que 0 y la transformación invertible");
}
