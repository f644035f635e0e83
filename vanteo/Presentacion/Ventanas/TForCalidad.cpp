/*
 * Edits the water-quality options of the hydraulics object. Three text fields are filled from
 * TEdicionPropiedades, and "Aceptar" hands the three texts back to it for checking and storage.
 * "Restablecer" resets the stored values and reloads the fields. An error while saving is shown
 * and the dialog stays open.
 */
#include "Presentacion/Ventanas/TForCalidad.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/THidraulica.h"
#include "Presentacion/TEdicionPropiedades.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TForCalidad::TForCalidad(THidraulica& hidraulica_, QWidget* padre)
    : QDialog(padre)
    , hidraulica(hidraulica_)
{
    setObjectName("TForCalidad");
    setWindowTitle("Opciones - Calidad del Agua");
    auto* capa = new QFormLayout(this);
    const char* textos[3] = {"Difusividad Molecular (m^2/seg)",
                             "Coeficiente de Reacción de Primer Orden en agua: Kb [1/día]",
                             "Coeficiente de reacción con la pared: Kw [m/día]"};
    for (int i = 0; i < 3; ++i)
    {
        campos[i] = new QLineEdit(this);
        campos[i]->setMinimumWidth(120);
        capa->addRow(textos[i], campos[i]);
    }
    // The box's own accepted and rejected signals are not connected, so only the clicked
    // connections below act. That is what lets a failed Aceptar keep the dialog open, and it means
    // "Restablecer" never closes it.
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    QPushButton* reset = botones->addButton("Restablecer", QDialogButtonBox::ResetRole);
    QPushButton* cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    aceptar->setObjectName("Aceptar");
    reset->setObjectName("Reset");
    capa->addRow(botones);
    connect(aceptar, &QPushButton::clicked, this,
            [this]
            {
                if (Aceptar())
                {
                    accept();
                }
            });
    connect(reset, &QPushButton::clicked, this, &TForCalidad::Reset);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    Refrescar();
}

void TForCalidad::Refrescar()
{
    const TEdicionPropiedades p(hidraulica);
    campos[0]->setText(QString::fromStdString(p.Difusividad()));
    campos[1]->setText(QString::fromStdString(p.Kb()));
    campos[2]->setText(QString::fromStdString(p.Kw()));
}

bool TForCalidad::Aceptar()
{
    try
    {
        // All three texts go in one call; if it throws, the message is shown and returning false
        // keeps the dialog open.
        TEdicionPropiedades(hidraulica)
            .SetCalidad(campos[0]->text().toStdString(), campos[1]->text().toStdString(),
                        campos[2]->text().toStdString());
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}

void TForCalidad::Reset()
{
    hidraulica.ResetCalidad();
    // Refreshing after the reset replaces any text typed into the fields with the restored values.
    Refrescar();
}
