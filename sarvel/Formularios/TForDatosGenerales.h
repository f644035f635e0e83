#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class Riego;
class TNotificador;

// "Datos Generales del RLAF": emisores, temperatura y uniformidad del riego.
class TForDatosGenerales : public QDialog
{
    Q_OBJECT
public:
    TForDatosGenerales(TNotificador& notificador, QWidget* padre = nullptr);

    // Muestra los datos del proyecto.
    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    // "Aceptar": false si un campo no se lee o el modelo rechaza los datos.
    bool Aceptar();

private:
    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLineEdit* qm_;
    QLineEdit* hm_;
    QLineEdit* x_;
    QLineEdit* temperatura_;
    QLineEdit* cu_;
    QLineEdit* cv_;
    QLineEdit* ne_;
    QLabel* emisor_; // k, x, qmin y hmin en uso

    void MostrarEmisor();
};
