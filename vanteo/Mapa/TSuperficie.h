#pragma once

#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TCurvasNivel.h"
#include "Mapa/TRejillaSuperficie.h"

#include <vector>

class TGenericEcuacion;

// Lo que dibujan la superficie y las curvas de nivel del mapa (y las vistas en
// 3D): la rejilla muestreada una vez y sus curvas, con los ajustes con que se
// hicieron. Los pintores sólo la trasladan a píxeles.
class TSuperficie
{
public:
    // Con este número de puntos de datos o más se interpola por el inverso de
    // la distancia; con menos, por la matriz de distancias.
    static constexpr int kMinPuntosGravitacional = 100;
    // Mensajes del dibujo de la superficie: cualquier fallo, y un valor de las
    // tablas de elementos que no se puede leer.
    static constexpr const char* kMensajeDibujo = "No se pudieron dibujar las curvas de superficie";
    static constexpr const char* kMensajeMatriz = "Error al leer la Matrix de uniones";

    // Prepara la ecuación, muestrea la rejilla con los intervalos de los
    // ajustes y saca sus curvas. Lanza lo que lancen los ajustes, la ecuación o
    // el muestreo.
    static TSuperficie Calcular(TGenericEcuacion& ecuacion, const TAjustesSuperficie& ajustes);

    TSuperficie(TRejillaSuperficie rejilla, const TAjustesSuperficie& ajustes);

    const TRejillaSuperficie& GetRejilla() const { return rejilla; }

    const std::vector<TCurvaNivel>& GetCurvas() const { return curvas; }

    const TAjustesSuperficie& GetAjustes() const { return ajustes; }

private:
    TRejillaSuperficie rejilla;
    TAjustesSuperficie ajustes;
    std::vector<TCurvaNivel> curvas;
};
