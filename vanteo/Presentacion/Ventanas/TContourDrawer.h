#pragma once

#include <vector>

class QPainter;
struct TCurvaNivel;
struct TTransformacion;

// Pinta las curvas de nivel de una superficie con sus colores, a través de la
// transformación del mapa, y rotula cada una con su nivel donde cabe: sobre un
// tramo de la curva al menos tres veces más largo que el texto y sin pisar
// otro rótulo. Las curvas, sus niveles y sus textos vienen de TSuperficie.
class TContourDrawer
{
public:
    static void Dibujar(QPainter& pintor,
                        const std::vector<TCurvaNivel>& curvas,
                        const TTransformacion& t,
                        bool rotulos = true);
};
