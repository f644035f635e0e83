#pragma once

#include <QString>

class QWidget;
class TControladora;
class TPreguntas;

// Guarda en la carpeta un PNG de cada ventana de ajustes, patrones y curvas.
void CapturarAjustes(TControladora& fachada,
                     TPreguntas& preguntas,
                     QWidget* padre,
                     const QString& carpeta);
