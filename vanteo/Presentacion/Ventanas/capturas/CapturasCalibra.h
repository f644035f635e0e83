#pragma once

#include <QString>

class QWidget;
class TControladora;
class TPreguntas;

// Capturas de "CALIBRA" y de sus ventanas sobre la red ya abierta en la
// fachada: dos escenarios, sus grupos y acciones, una serie medida sintética
// del nudo de mayor variación y la corrida de todos los escenarios.
void CapturasCalibra(TControladora& fachada,
                     TPreguntas& preguntas,
                     QWidget* padre,
                     const QString& carpeta);
