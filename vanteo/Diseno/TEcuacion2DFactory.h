#pragma once

#include "Diseno/TGenericEcuacion2D.h"

#include <memory>
#include <string>
#include <vector>

// Las seis formas de la superficie de presión óptima, un objeto de cada una
// creado una vez y compartido por quien lo pide, con sus identificadores en el
// orden "LINEAL", "CUADRATICA", "CATENARIA", "ELIPSE", "GAUSSIANA", "RECIPROCA".
// Cada control de diseño tiene la suya (los ajustes de las curvas son suyos).
class TEcuacion2DFactory
{
public:
    TEcuacion2DFactory();

    // Un identificador que no está lanza "[TEcuacion2DFactory.GetEcuacion2D]\n" + id
    // + " no es ID valido de Ecuacion\nNumEcuaciones = 6".
    TGenericEcuacion2D& GetEcuacion2D(const std::string& id) const;

    const std::vector<std::string>& GetIdentificadores() const { return identificadores; }

private:
    std::vector<std::string> identificadores;
    std::vector<std::unique_ptr<TGenericEcuacion2D>> ecuaciones; // mismo orden
};
