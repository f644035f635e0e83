#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class Riego;
class TNotificador;

// "Diseño de la Red de Tuberías (Tubos primarios y secundarios).": la cabeza
// de la bomba, la velocidad máxima y "Diseñar"; el resultado queda en la
// tabla de tubos (diámetro, caudal, velocidad y pérdida de cada uno).
class TForDisenoRed : public QDialog
{
    Q_OBJECT
public:
    TForDisenoRed(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    // "Diseñar": muestra el mensaje del diseño y llena la tabla de tubos;
    // false si falla.
    bool Disenar();

    // Llena la tabla con los tubos de la red del proyecto.
    void MostrarTubos();

private:
    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLineEdit* hbomba_;
    QLineEdit* velocidad_;
    QTableWidget* tabla_;
    QLabel* resumen_;
};
