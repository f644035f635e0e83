#include "Presentacion/Ventanas/TForEPS.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"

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
    setObjectName("TForEPS");
    setWindowTitle("Simulación de Periodo Extendido");
    auto* capa = new QFormLayout(this);
    capa->addRow("Hora de inicio", inicio);
    capa->addRow("Duración", duracion);
    capa->addRow("Intervalo", intervalo);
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

bool TForEPS::Calcular()
{
    try
    {
        fachada.SetInicio(inicio->text().trimmed().toStdString());
        fachada.SetDuracion(duracion->text().trimmed().toStdString());
        fachada.SetDelta(intervalo->text().trimmed().toStdString());
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
