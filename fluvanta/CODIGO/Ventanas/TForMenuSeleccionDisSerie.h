#pragma once

#include "Ventanas/TEntorno.h"

#include <QDialog>

// Ventana "Selección de diseño" del programa 10: abre el diseño de tuberías
// en serie o el cambio de una tubería simple por dos en serie. Las ventanas
// que abre son hijas de la dueña de esta, como las demás de los programas.
class TForMenuSeleccionDisSerie : public QDialog
{
    Q_OBJECT

public:
    TForMenuSeleccionDisSerie(TEntorno& entorno, QWidget* padre);

    // Lo que hacen los dos botones; devuelven la ventana abierta.
    QWidget* AbrirDisenoSerie();
    QWidget* AbrirDosDiametros();

private:
    TEntorno& entorno_;
};
