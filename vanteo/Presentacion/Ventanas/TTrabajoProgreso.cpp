#include "Presentacion/Ventanas/TTrabajoProgreso.h"

#include "Comun/TProgreso.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

std::exception_ptr EjecutarConProgreso(QWidget* padre,
                                       const QString& titulo,
                                       const QString& texto,
                                       TProgreso& progreso,
                                       const std::function<void()>& trabajo,
                                       const std::function<void()>& alAvanzar)
{
    std::exception_ptr fallo;
    std::atomic<bool> terminado{false};
    std::thread hilo(
        [&]
        {
            try
            {
                trabajo();
            }
            catch (...)
            {
                fallo = std::current_exception();
            }
            terminado = true;
        });
    QProgressDialog dialogo(texto, "Cancelar", 0, 1000, padre);
    dialogo.setWindowTitle(titulo);
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.setAutoClose(false);
    dialogo.setAutoReset(false);
    dialogo.setMinimumDuration(300);
    QObject::connect(&dialogo, &QProgressDialog::canceled, &dialogo,
                     [&progreso] { progreso.Cancelar(); });
    QEventLoop bucle;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &dialogo,
                     [&]
                     {
                         dialogo.setValue(static_cast<int>(progreso.GetFraccion() * 1000.0));
                         const std::string actual = progreso.GetTexto();
                         if (!actual.empty())
                         {
                             dialogo.setLabelText(QString::fromStdString(actual));
                         }
                         if (alAvanzar)
                         {
                             alAvanzar();
                         }
                         if (terminado)
                         {
                             bucle.quit();
                         }
                     });
    reloj.start(30);
    bucle.exec();
    reloj.stop();
    hilo.join();
    dialogo.close();
    return fallo;
}
