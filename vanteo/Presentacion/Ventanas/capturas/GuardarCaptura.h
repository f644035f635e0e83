#pragma once

#include <QString>

class QWidget;

// Muestra la ventana, la guarda como <carpeta>/<nombre>.png y la vuelve a
// ocultar; si no se puede escribir, lo dice por la salida de error.
void GuardarCaptura(QWidget& w, const QString& carpeta, const QString& nombre);
