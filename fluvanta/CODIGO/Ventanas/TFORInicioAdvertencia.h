#pragma once

#include <QDialog>

// Ventana de presentación que se muestra, modal, antes de la de inicio.
class TFORInicioAdvertencia : public QDialog
{
    Q_OBJECT

public:
    explicit TFORInicioAdvertencia(QWidget* padre = nullptr);
};
