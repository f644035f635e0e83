#pragma once

#include <QFrame>

class QTimer;

// Franja que recuerda que los números se teclean con el separador decimal de
// la configuración regional. Parpadea: visible tres tics de 500 ms y oculta
// uno, mientras la ventana viva.
class TFrameAdvertenciaConfiguracionRegional : public QFrame
{
    Q_OBJECT

public:
    TFrameAdvertenciaConfiguracionRegional(QChar separador, QWidget* padre);

    // Un tic del temporizador (público para las pruebas).
    void Tic();

    // Si la franja está a la vista en este momento del ciclo.
    bool Encendida() const { return encendida_; }

    static constexpr int INTERVALO = 500; // ms

private:
    QTimer* temporizador_;
    int transcurrido_ = 0; // ms desde la última vez que se ocultó
    bool encendida_ = true;
    QWidget* contenido_;
};
