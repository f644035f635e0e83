#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// El marcador que parpadea sobre el elemento resaltado del mapa. Pese a su
// nombre no tiene hilo propio: un QTimer en el hilo de las ventanas comprueba
// el reloj cada 100 ms y muestra u oculta el punto con la regla de
// MarcadorVisible (visible en los segundos enteros múltiplos del periodo),
// llamando a mostrar sólo cuando cambia. Vive como hijo del mapa y se detiene
// cuando el mapa se cierra.
class TMyThread : public QObject
{
public:
    // Milisegundos de un reloj cualquiera (una prueba da el suyo).
    using TReloj = std::function<qint64()>;

    TMyThread(QObject* mapa, std::function<void(bool)> mostrar, int periodo = 2, TReloj reloj = {});

    // Empieza a contar desde ahora y muestra el punto.
    void Iniciar();
    void Detener();

    bool Activo() const { return timer.isActive(); }

    void SetPeriodo(int periodo_) { periodo = periodo_; }

    bool Visible() const { return visible; }

    // Una comprobación del reloj (la hace el temporizador).
    void Comprobar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(bool)> mostrar;
    int periodo;
    TReloj reloj;
    QElapsedTimer transcurrido;
    QTimer timer;
    qint64 inicio = 0;
    bool visible = false;
    bool mostrado = false;
};
