/*
 * Stores the symbol points shared by both series and validates the mark size before storing it, so
 * a rejected size keeps the previous one.
 */
#include "Mapa/TSimboloSerie.h"

#include "Comun/Excepciones.h"

#include <cmath>

void TSimboloSerie::AgregarSimbolo(
    const std::string& etiqueta, std::uint32_t color, double x, double y, double z)
{
    puntos.push_back({etiqueta, color, x, y, z});
}

void TSimboloSerie::SetTamano(double ancho_, double alto_)
{
    // Written as a negated conjunction so NaN, which fails every comparison, is rejected too.
    if (!(std::isfinite(ancho_) && std::isfinite(alto_) && ancho_ > 0.0 && alto_ > 0.0))
    {
        throw TExcepcion("[TSimboloSerie.SetTamano] El tamaño del símbolo debe ser mayor que 0");
    }
    ancho = ancho_;
    alto = alto_;
}
