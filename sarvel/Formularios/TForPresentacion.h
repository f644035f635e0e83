#pragma once

#include <QDialog>

// Ventana de presentación ("Sarvel 2.01"): una imagen y "Continuar".
class TForPresentacion : public QDialog
{
    Q_OBJECT
public:
    explicit TForPresentacion(QWidget* padre = nullptr);
};
