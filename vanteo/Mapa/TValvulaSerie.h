#pragma once

#include "Mapa/TSimboloSerie.h"

// Símbolo de las válvulas: un triángulo hacia la izquierda y otro hacia la
// derecha en el mismo punto.
class TValvulaSerie : public TSimboloSerie
{
public:
    TSerie GetPrimera() const override
    {
        return {TFormaSimbolo::TrianguloIzquierda, GetAncho(), GetAlto()};
    }

    TSerie GetSegunda() const override
    {
        return {TFormaSimbolo::TrianguloDerecha, GetAncho(), GetAlto()};
    }
};
