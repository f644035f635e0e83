#include "Mapa/TEcuacion3D_Gravitacional.h"

#include "Comun/Excepciones.h"

#include <cmath>

TEcuacion3D_Gravitacional::TEcuacion3D_Gravitacional(std::vector<TPuntoDato> puntos_,
                                                     double exponente_)
    : TGenericEcuacion(std::move(puntos_))
    , exponente(exponente_)
{
    if (!std::isfinite(exponente) || exponente <= 0.0)
    {
        throw TExcepcion("[TEcuacion3D_Gravitacional]\nEl exponente de la distancia debe ser "
                         "positivo");
    }
}

double TEcuacion3D_Gravitacional::Evaluar(double y, double x) const
{
    // Con p = 2 el peso es 1 / (dx² + dy²): sin raíz ni potencia, que es lo que
    // cuesta con cientos de miles de puntos.
    const bool cuadrado = exponente == 2.0;
    const double mitad = exponente / 2.0;
    double suma = 0.0;
    double pesos = 0.0;
    for (const TPuntoDato& p : GetPuntos())
    {
        const double dx = x - p.x;
        const double dy = y - p.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 == 0.0)
        {
            return p.z;
        }
        const double w = 1.0 / (cuadrado ? d2 : std::pow(d2, mitad));
        if (!std::isfinite(w))
        {
            // Tan cerca que el peso desborda: es el valor del punto.
            return p.z;
        }
        suma += p.z * w;
        pesos += w;
    }
    return suma / pesos;
}
