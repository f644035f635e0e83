/*
 * Holds a map label: an ID passed to TItem, its text and an x, y position in metres, all of which
 * can be read and replaced without any checks on the values.
 */
#pragma once

#include "Comun/TItem.h"

#include <string>

// Etiqueta de texto colocada en el mapa (coordenadas en m).
class TMarca : public TItem
{
public:
    TMarca(std::string id_, std::string texto_, double x_, double y_)
        : TItem(std::move(id_))
        , texto(std::move(texto_))
        , x(x_)
        , y(y_)
    {
    }

    const std::string& GetTexto() const { return texto; }

    void SetTexto(const std::string& t) { texto = t; }

    double GetX() const { return x; }

    double GetY() const { return y; }

    void SetPosicion(double x_, double y_)
    {
        x = x_;
        y = y_;
    }

private:
    std::string texto;
    double x; // m
    double y; // m
};
