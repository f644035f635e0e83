/*
 * Separate window for the physical properties of a THidraulica. Values are read and written only
 * through a TEdicionPropiedades built on demand around that same THidraulica, both in Refrescar
 * and in Aceptar. Aceptar closes the window only when SetFisicas does not throw, and an error
 * leaves the window open with the typed values.
 */
#include "Presentacion/Ventanas/TForHidraulica.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TEdicionPropiedades.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// Qt::Window makes this plain QWidget a window of its own, so it is dismissed with close rather
// than accepted like a dialog.
TForHidraulica::TForHidraulica(THidraulica& hidraulica_, QWidget* padre)
    : QWidget(padre, Qt::Window)
    , hidraulica(hidraulica_)
    , gravedad(new QLineEdit(this))
    , temperatura(new QLineEdit(this))
    , viscosidad(new QLineEdit(this))
{
    setObjectName("TForHidraulica");
    setWindowTitle("Propiedades Físicas");
    gravedad->setObjectName("Gravedad");
    temperatura->setObjectName("Temperatura");
    viscosidad->setObjectName("Viscosidad");
    viscosidad->setReadOnly(true);
    auto* capa = new QFormLayout(this);
    capa->addRow("Gravedad (m/s^2)", gravedad);
    capa->addRow("Temperatura (°C)", temperatura);
    capa->addRow("Viscosidad Cinemática (m^2/s)", viscosidad);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    aceptar->setObjectName("Aceptar");
    cancelar->setObjectName("Cancelar");
    capa->addRow(botones);
    connect(aceptar, &QPushButton::clicked, this,
            [this]
            {
                if (Aceptar())
                {
                    close();
                }
            });
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    Refrescar();
}

void TForHidraulica::showEvent(QShowEvent* evento)
{
    // Reloading on every show discards any edits left over from an earlier Cancelar.
    Refrescar();
    QWidget::showEvent(evento);
}

void TForHidraulica::Refrescar()
{
    const TEdicionPropiedades p(hidraulica);
    gravedad->setText(QString::fromStdString(p.Gravedad()));
    temperatura->setText(QString::fromStdString(p.Temperatura()));
    viscosidad->setText(QString::fromStdString(p.Viscosidad()));
}

bool TForHidraulica::Aceptar()
{
    try
    {
        // The texts are passed untrimmed. The viscosity field is read-only and is not passed.
        TEdicionPropiedades(hidraulica)
            .SetFisicas(gravedad->text().toStdString(), temperatura->text().toStdString());
        // Rereads all three fields so they show the values now held, viscosity included.
        Refrescar();
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
