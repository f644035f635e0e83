/*
 * Runs a job on a worker thread while the UI thread spins a local event loop. A 30 ms timer in
 * that loop drives a modal QProgressDialog. Any exception the job throws is returned rather than
 * raised. While the job runs, a deferred notifier is installed, so messages from either thread are
 * queued and then replayed on the UI thread afterwards. NotificarFallo turns the returned
 * exception into a single notification.
 */
#include "Presentacion/Ventanas/TTrabajoProgreso.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace
{
// Guarda los mensajes que llegan durante la corrida (de su hilo o del de la
// interfaz) y los reenvía al terminar, en el hilo de la interfaz: los diálogos
// nunca se abren desde otro hilo. Un texto repetido se muestra una vez con sus
// repeticiones.
class TNotificadorDiferido : public TNotificador
{
public:
    void Notificar(TTipoMensaje tipo, const std::string& texto) override
    {
        const std::lock_guard<std::mutex> cierre(mutex);
        // The key joins the numeric type and the text with a newline, so the same text under two
        // types stays separate. The value is the message's position, which keeps first-arrival
        // order. For example, one warning sent three times leaves one entry with veces = 3, shown
        // as "text (3 veces)".
        const auto [it, nuevo] = indice.try_emplace(
            std::to_string(static_cast<int>(tipo)) + '\n' + texto, mensajes.size());
        if (nuevo)
        {
            mensajes.push_back({tipo, texto, 1});
        }
        else
        {
            ++mensajes[it->second].veces;
        }
    }

    void Reenviar(TNotificador& destino)
    {
        const std::lock_guard<std::mutex> cierre(mutex);
        for (const Mensaje& m : mensajes)
        {
            destino.Notificar(m.tipo, m.veces == 1
                                          ? m.texto
                                          : m.texto + " (" + std::to_string(m.veces) + " veces)");
        }
        // Both containers are emptied, so a second Reenviar sends nothing.
        mensajes.clear();
        indice.clear();
    }

private:
    struct Mensaje
    {
        TTipoMensaje tipo;
        std::string texto;
        int veces;
    };

    std::mutex mutex;
    std::vector<Mensaje> mensajes;
    std::unordered_map<std::string, std::size_t> indice;
};
} // namespace

std::exception_ptr EjecutarConProgreso(QWidget* padre,
                                       const QString& titulo,
                                       const QString& texto,
                                       TProgreso& progreso,
                                       const std::function<void()>& trabajo,
                                       const std::function<void()>& alAvanzar)
{
    TNotificadorDiferido diferido;
    std::exception_ptr fallo;
    {
        // The inner block destroys the installation, the dialog and the joined thread before the
        // queued messages go to Notificador().
        const TNotificadorTemporal instalado(diferido);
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
                    // The exception is captured instead of leaving the thread, which would call
                    // std::terminate. fallo is read only after join.
                    fallo = std::current_exception();
                }
                // The timer polls this atomic flag. It is set last, after fallo is stored.
                terminado = true;
            });
        // The range 0…1000 gives tenths of a percent. minimumDuration of 300 ms keeps the dialog
        // hidden for short jobs.
        QProgressDialog dialogo(texto, "Cancelar", 0, 1000, padre);
        dialogo.setWindowTitle(titulo);
        dialogo.setWindowModality(Qt::WindowModal);
        // With autoClose and autoReset off, reaching the maximum neither hides nor resets the
        // dialog before the loop quits.
        dialogo.setAutoClose(false);
        dialogo.setAutoReset(false);
        dialogo.setMinimumDuration(300);
        // Cancel only asks the job to stop. The loop keeps running until the job actually returns.
        QObject::connect(&dialogo, &QProgressDialog::canceled, &dialogo,
                         [&progreso] { progreso.Cancelar(); });
        QEventLoop bucle;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, &dialogo,
                         [&]
                         {
                             // A fraction of 0.4567 shows as 456.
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
                             // Quitting is decided on a tick after the display has been updated,
                             // so the loop ends at most about one timer period after the job
                             // finishes.
                             if (terminado)
                             {
                                 bucle.quit();
                             }
                         });
        reloj.start(30);
        bucle.exec();
        reloj.stop();
        // join must come before the block ends, because the thread's lambda refers to locals such
        // as fallo and terminado by reference. By this point terminado is true, so the join
        // returns promptly.
        hilo.join();
        dialogo.close();
    }
    // Runs after the block, so the queued messages appear once the progress dialog is gone.
    diferido.Reenviar(Notificador());
    return fallo;
}

bool NotificarFallo(const std::exception_ptr& fallo,
                    const std::function<std::string(const std::string&)>& completar)
{
    // A null pointer means success, so nothing is shown and false is returned.
    if (!fallo)
    {
        return false;
    }
    try
    {
        std::rethrow_exception(fallo);
    }
    catch (const ECancelado&)
    {
        // A cancellation is reported as information with the standard cancel text, not as an
        // error.
        Notificador().Notificar(TTipoMensaje::Informacion, TProgreso::kMensajeCancelado);
    }
    catch (const std::exception& e)
    {
        const std::string texto = MensajeDe(e);
        Notificador().Notificar(TTipoMensaje::Error, completar ? completar(texto) : texto);
    }
    catch (...)
    {
        // Anything not derived from std::exception gets a fixed error text, and completar is not
        // applied.
        Notificador().Notificar(TTipoMensaje::Error, "Error desconocido");
    }
    return true;
}
