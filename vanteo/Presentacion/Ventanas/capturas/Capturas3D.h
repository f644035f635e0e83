#pragma once

#include <QString>

class TControlGUI;

// Capturas de las dos vistas en 3D (vanteo-mapa-3d.png, vanteo-topografia-3d.png)
// tomadas de la pantalla: sólo con una pantalla de verdad o virtual (plataforma
// xcb); sin ella avisa y no hace nada.
void Capturas3D(TControlGUI& gui, const QString& carpeta);
