#pragma once

#include "Ventanas/TEntorno.h"

#include <QDialog>

class QPushButton;

// Ventana "Programas 1 - 15": un botón por programa, agrupados por tema. Cada
// clic crea una ventana nueva del programa, hija de esta; cerrarla la oculta
// y se libera con esta ventana. Los programas de diseño se abren tras la
// advertencia de diseño.
class TFORInicioProgramitas : public QDialog
{
    Q_OBJECT

public:
    TFORInicioProgramitas(TEntorno& entorno, QWidget* padre);

    // Botón del programa ("1", "2a", ..., "15").
    QPushButton* Boton(const QString& numero) const;

    // Lo que hace el botón: crea la ventana del programa y la muestra (o
    // muestra la advertencia que la precede). Devuelve la ventana creada, o
    // nullptr para un número que no es de ningún programa.
    QWidget* Abrir(const QString& numero);

private:
    QWidget* CrearPrograma(const QString& numero);

    TEntorno& entorno_;
};
