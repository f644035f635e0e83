/*
 * Shows a message box titled Vanteo, parented to `padre`, whose icon depends on the message type.
 */
#include "Presentacion/Ventanas/TNotificadorDialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

void TNotificadorDialogo::Notificar(TTipoMensaje tipo, const std::string& texto)
{
    // Message boxes can only be opened on the GUI thread of an existing application. Any other
    // caller falls back to the console notifier.
    if (QApplication::instance() == nullptr
        || QThread::currentThread() != QApplication::instance()->thread())
    {
        TNotificadorConsola().Notificar(tipo, texto);
        return;
    }
    const QString t = QString::fromStdString(texto);
    switch (tipo)
    {
        case TTipoMensaje::Informacion:
            QMessageBox::information(padre, "Vanteo", t);
            break;
        case TTipoMensaje::Aviso:
            QMessageBox::warning(padre, "Vanteo", t);
            break;
        case TTipoMensaje::Error:
            QMessageBox::critical(padre, "Vanteo", t);
            break;
    }
}
