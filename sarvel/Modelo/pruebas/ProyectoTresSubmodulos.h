#pragma once

#include "Modelo/Riego.h"

// Proyecto de tres submódulos de 400 plantas (unos 2.2 L/s cada uno) y una red
// de seis tubos: estación 1 - nodo 2 - nodo 3 - nodo 4 y cada nodo con un
// submódulo. Con una bomba holgada el tronco pide diámetros que dan
// velocidades de más de 3 m/s si sólo se miran las presiones.
inline Riego ProyectoTresSubmodulos()
{
    Riego r;
    TGeneracion g;
    g.laterales = 16;
    g.plantas = 400;
    g.diametroLateral = 16.0;
    g.diametroMultiple = 50.8;
    for (int k = 0; k < 3; ++k)
    {
        g.x = 50.0 + 50.0 * k;
        g.y = 40.0;
        g.z = 1.0 * k;
        r.GenerarSubmodulo(g, false);
    }
    r.AddNodoRed(1, 0, 0, 0, 0);
    r.AddNodoRed(2, 0, 0, 0, 50);
    r.AddNodoRed(3, 0, 1, 0, 100);
    r.AddNodoRed(4, 0, 2, 0, 150);
    // Posiciones: 1 .. 4 la red, 5 .. 7 los submódulos.
    r.AddTuboRed(1, 2, 0, 0.0015, 0);
    r.AddTuboRed(2, 3, 0, 0.0015, 0);
    r.AddTuboRed(3, 4, 0, 0.0015, 0);
    r.AddTuboRed(2, 5, 0, 0.0015, 0);
    r.AddTuboRed(3, 6, 0, 0.0015, 0);
    r.AddTuboRed(4, 7, 0, 0.0015, 0);
    return r;
}
