#pragma once

#include <QString>

class TControlGUI;
class TFORMenu;

// Capturas de "RESULTADOS" y de las ventanas de propiedades sobre la red dada
// (un período extendido de la red .inp); cada PNG va a la carpeta.
void CapturasResultados(TControlGUI& gui,
                        TFORMenu& menu,
                        const QString& carpeta,
                        const QString& red);
