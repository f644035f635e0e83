#pragma once

#include <QDialog>
#include <QPointer>

// Advertencia que precede a cada programa de diseño: su "Continuar" la
// cierra y muestra la ventana de diseño que se le dio (no es su dueña).
class TFORDisAdvertencia : public QDialog
{
    Q_OBJECT

public:
    TFORDisAdvertencia(QWidget* ventanaDiseno, QWidget* padre);

    QWidget* VentanaDiseno() const { return ventanaDiseno_; }

private:
    QPointer<QWidget> ventanaDiseno_;
};
