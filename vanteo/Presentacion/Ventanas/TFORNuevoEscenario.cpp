/*
 * Dialog that takes a name and a description for a new scenario and passes them to the ICalibra it
 * was given. The constructor lays out the three fields and wires the buttons: Cancelar rejects at
 * once, while Aceptar closes the dialog only when Aceptar() reports success.
 */
#include "Presentacion/Ventanas/TFORNuevoEscenario.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Presentacion/TReglasCalibra.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFORNuevoEscenario::TFORNuevoEscenario(ICalibra& c, QWidget* padre)
    : QDialog(padre)
    , calibra(c)
    , id(new QLineEdit(this))
    , nombre(new QLineEdit(this))
    , descripcion(new QLineEdit(this))
{
    setObjectName("FORNuevoEscenario");
    setWindowTitle("Nuevo escenario");
    id->setObjectName("ID");
    id->setReadOnly(true);
    // The ID shown is the scenario count, read once at construction. It is not refreshed if
    // scenarios are added while the dialog is open.
    id->setText(QString::number(calibra.GetNumEscenarios()));
    nombre->setObjectName("Nombre");
    descripcion->setObjectName("Descripción");
    descripcion->setMinimumWidth(300);
    auto* capa = new QFormLayout(this);
    capa->addRow("ID", id);
    capa->addRow("Nombre", nombre);
    capa->addRow("Descripción", descripcion);
    auto* aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("Aceptar");
    aceptar->setDefault(true);
    auto* cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("Cancelar");
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    capa->addRow(fila);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this,
            [this]
            {
                if (Aceptar())
                {
                    accept();
                }
            });
}

bool TFORNuevoEscenario::Aceptar()
{
    // Both texts go through TextoLibre before NuevoEscenario is called, so a failure on either one
    // creates no scenario. Any std::exception from these steps is reported through the notifier
    // and gives false, which keeps the dialog open for another try.
    try
    {
        const std::string etiqueta = "TFORNuevoEscenario.Aceptar";
        const std::string n = TextoLibre(nombre->text().toStdString(), "Nombre", etiqueta);
        const std::string d =
            TextoLibre(descripcion->text().toStdString(), "Descripción", etiqueta);
        calibra.NuevoEscenario(n, d);
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
