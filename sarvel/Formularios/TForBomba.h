#pragma once

#include "Modelo/TInterlocutor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Bomba": presión y potencia de la bomba actual y de la óptima; pregunta si
// se optimiza ("Sí"/"No") o avisa que el riego funciona por gravedad.
class TForBomba : public QDialog
{
    Q_OBJECT
public:
    explicit TForBomba(QWidget* padre = nullptr);

    // Llena la ventana con las cifras.
    void Cargar(const TFigurasBomba& figuras);

    // Cargar y mostrar modal; true si se eligió "Sí".
    bool Ejecutar(const TFigurasBomba& figuras);

private:
    QLineEdit* presionActual_;
    QLineEdit* potenciaActual_;
    QLineEdit* presionOptima_;
    QLineEdit* potenciaOptima_;
    QLabel* texto_;
    QPushButton* si_;
    QPushButton* no_;
};
