#pragma once

#include "Comun/TNotificador.h"

class QWidget;

// Muestra los mensajes de las operaciones en un diálogo modal sobre la ventana
// dada. Un mensaje que llega desde otro hilo no abre diálogos: va a la salida
// de errores.
class TNotificadorDialogo : public TNotificador
{
public:
    explicit TNotificadorDialogo(QWidget* padre_ = nullptr)
        : padre(padre_)
    {
    }

    void Notificar(TTipoMensaje tipo, const std::string& texto) override;

private:
    QWidget* padre;
};
