/*
 * Drives the blinking marker from a QTimer tick. Iniciar records the start time. Comprobar
 * computes visibility from the elapsed time and calls `mostrar` only on the first check or when
 * visibility changes. The event filter stops the timer when the parent receives a close event.
 */
#include "Presentacion/Ventanas/TMyThread.h"

#include "Mapa/Parpadeo.h"

#include <QEvent>

TMyThread::TMyThread(QObject* mapa, std::function<void(bool)> mostrar_, int periodo_, TReloj reloj_)
    : QObject(mapa)
    , mostrar(std::move(mostrar_))
    , periodo(periodo_)
    , reloj(std::move(reloj_))
{
    // Without an injected clock, a QElapsedTimer started here supplies the milliseconds.
    if (!reloj)
    {
        transcurrido.start();
        reloj = [this]
        {
            return transcurrido.elapsed();
        };
    }
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { Comprobar(); });
    if (mapa != nullptr)
    {
        mapa->installEventFilter(this);
    }
}

void TMyThread::Iniciar()
{
    inicio = reloj();
    mostrado = false;
    timer.start();
    Comprobar();
}

void TMyThread::Detener()
{
    timer.stop();
}

void TMyThread::Comprobar()
{
    const bool ahora = MarcadorVisible(reloj() - inicio, periodo);
    if (!mostrado || ahora != visible)
    {
        visible = ahora;
        mostrado = true;
        if (mostrar)
        {
            mostrar(visible);
        }
    }
}

bool TMyThread::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == parent() && evento->type() == QEvent::Close)
    {
        Detener();
    }
    return QObject::eventFilter(objeto, evento);
}
