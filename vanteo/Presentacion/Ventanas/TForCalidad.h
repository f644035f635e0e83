#pragma once

#include <QDialog>

class QLineEdit;
class THidraulica;

// "Opciones - Calidad del Agua": difusividad molecular, kb y kw, leídos de los
// ajustes de calidad. "Aceptar" los comprueba y los pone; "Reset" vuelve a los
// valores por omisión y los muestra.
class TForCalidad : public QDialog
{
    Q_OBJECT

public:
    explicit TForCalidad(THidraulica& hidraulica, QWidget* padre = nullptr);

    QLineEdit* Campo(int i) const { return campos[i]; }

    // Lo que hacen "Aceptar" y "Reset".
    bool Aceptar();
    void Reset();

private:
    void Refrescar();

    THidraulica& hidraulica;
    QLineEdit* campos[3];
};
