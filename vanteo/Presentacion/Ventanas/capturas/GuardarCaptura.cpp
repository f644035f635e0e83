/*
 * Saves one widget as a PNG by showing it, processing pending events so it is laid out and
 * painted, grabbing it and hiding it again.
 */
#include "GuardarCaptura.h"

#include <QApplication>
#include <QWidget>

#include <iostream>

void GuardarCaptura(QWidget& w, const QString& carpeta, const QString& nombre)
{
    w.show();
    QApplication::processEvents();
    const QString ruta = carpeta + "/" + nombre + ".png";
    if (!w.grab().save(ruta))
    {
        std::cerr << "No se pudo guardar " << ruta.toStdString() << std::endl;
    }
    w.hide();
}
