#pragma once

#include <QDialog>

class QLineEdit;
class Riego;
class TNotificador;

// "Diseño de la Red de Tuberías (Tubos primarios y secundarios).": la cabeza
// de la bomba y "Diseñar".
class TForDisenoRed : public QDialog
{
    Q_OBJECT
public:
    TForDisenoRed(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    // "Diseñar": muestra el mensaje del diseño y cierra; false si falla.
    bool Disenar();

private:
    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLineEdit* hbomba_;
};
