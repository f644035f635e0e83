#pragma once

#include "Mapa/TSimboloSerie.h"

// Símbolo de las bombas: un disco y un rectángulo de la mitad de su alto en el
// mismo punto.
class TBombaSerie : public TSimboloSerie
{
public:
    TSerie GetPrimera() const override { return {TFormaSimbolo::Disco, GetAncho(), GetAlto()}; }

    TSerie GetSegunda() const override
    {
        return {TFormaSimbolo::Rectangulo, GetAncho(), GetAlto() / 2.0};
    }
};
