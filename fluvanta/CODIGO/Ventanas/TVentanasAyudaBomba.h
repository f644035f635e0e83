#pragma once

#include <QDialog>

// Ventana de ayuda "Punto de funcionamiento del sistema" del programa 7.
class TFORAyudaPuntoFuncionamiento : public QDialog
{
    Q_OBJECT

public:
    explicit TFORAyudaPuntoFuncionamiento(QWidget* padre);
};

// Ventana "¿Què es A, B y C?" que explica los coeficientes de la curva.
class TFORCoeficientesBomba : public QDialog
{
    Q_OBJECT

public:
    explicit TFORCoeficientesBomba(QWidget* padre);
};
