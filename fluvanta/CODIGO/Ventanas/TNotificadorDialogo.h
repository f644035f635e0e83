#pragma once

#include "Ventanas/TNotificador.h"

// Muestra los mensajes en cajas de mensaje modales.
class TNotificadorDialogo : public TNotificador
{
public:
    void Error(const QString& texto) override;
    void Aviso(const QString& texto) override;
    bool Confirmar(const QString& texto) override;
};
