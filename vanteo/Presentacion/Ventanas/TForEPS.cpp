/*
 * Asks for the start time, duration and time step of an extended-period simulation. The fields are
 * read-only; clicking one opens TFORHora::Pedir through this dialog's event filter. The defaults
 * 00:00, 12:00 and 00:30 are replaced by the simulation's own texts when its duration and step are
 * both positive. CALCULAR checks all three values, rejects a zero step, writes them to the facade
 * and closes the dialog only on success.
 */
#include "Presentacion/Ventanas/TForEPS.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Comun/TNotificador.h"
#include "Logica/TSimulacion.h"
#include "Presentacion/Ventanas/TFORHora.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TForEPS::TForEPS(TControladora& fachada_, QWidget* padre)
    : QDialog(padre)
    , fachada(fachada_)
    , inicio(new QLineEdit("00:00", this))
    , duracion(new QLineEdit("12:00", this))
    , intervalo(new QLineEdit("00:30", this))
{
    // Lo que la red trae (la tabla [TIMES] de un archivo importado, o la
    // última corrida); sin duración, lo de siempre.
    const TSimulacion& s = fachada.GetSimulacion();
    if (s.GetDuracion() > 0.0 && s.GetDelta() > 0.0)
    {
        inicio->setText(QString::fromStdString(s.GetTextoInicio()));
        duracion->setText(QString::fromStdString(s.GetTextoDuracion()));
        intervalo->setText(QString::fromStdString(s.GetTextoDelta()));
    }
    setObjectName("TForEPS");
    setWindowTitle("Simulación de Periodo Extendido");
    auto* capa = new QFormLayout(this);
    // Each tuple holds the field, its object name and its row label.
    for (auto [campo, nombre, texto] :
         {std::tuple{inicio, "Inicio", "Hora Inicial"},
          std::tuple{duracion, "Duracion", "Duración"}, std::tuple{intervalo, "Delta", "Delta"}})
    {
        campo->setObjectName(nombre);
        campo->setReadOnly(true);
        campo->setToolTip("Pulse para elegir la hora");
        // Because the field is read-only, the filter is what turns a mouse release into opening
        // the time picker.
        campo->installEventFilter(this);
        capa->addRow(texto, campo);
    }
    auto* calcular = new QPushButton("CALCULAR", this);
    calcular->setObjectName("CALCULAR");
    calcular->setDefault(true);
    capa->addRow(calcular);
    connect(calcular, &QPushButton::clicked, this,
            [this]
            {
                if (Calcular())
                {
                    accept();
                }
            });
}

bool TForEPS::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (campo != nullptr && evento->type() == QEvent::MouseButtonRelease)
    {
        // The third argument is true only for the duration field. Returning true consumes the
        // release so the field handles it no further.
        campo->setText(TFORHora::Pedir(campo, campo->text(), campo == duracion));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TForEPS::Calcular()
{
    try
    {
        // Las tres horas se leen antes de cambiar los ajustes; un intervalo
        // nulo daría infinitos pasos.
        const std::string textos[3] = {inicio->text().trimmed().toStdString(),
                                       duracion->text().trimmed().toStdString(),
                                       intervalo->text().trimmed().toStdString()};
        for (const std::string& t : textos)
        {
            // Each text is parsed only to check it. A malformed one throws here, before any
            // setting is written.
            GetTimeStringAsInteger(t);
        }
        // For example, "00:00" gives 0 and is rejected with the message below.
        if (GetTimeStringAsInteger(textos[2]) <= 0)
        {
            throw TExcepcion("[TForEPS.Calcular]\nEl intervalo de tiempo debe ser mayor que 00:00");
        }
        // The values are written only after all checks pass, in the order start, duration, step.
        fachada.SetInicio(textos[0]);
        fachada.SetDuracion(textos[1]);
        fachada.SetDelta(textos[2]);
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
