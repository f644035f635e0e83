/*
 * Dialog that collects an ID, a description and a type for a zone group and hands the three texts
 * to TControlGUI::SetDatosZona. CREAR closes the dialog only when Crear returns true. Any
 * std::exception thrown by SetDatosZona is shown as an error, and the fields stay as typed for
 * correction.
 */
#include "Presentacion/Ventanas/TForGrupoZona.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TForGrupoZona::TForGrupoZona(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , id(new QLineEdit(this))
    , descripcion(new QLineEdit(this))
    , tipo(new QComboBox(this))
{
    setObjectName("ForGrupoZona");
    setWindowTitle("GRUPO POR ZONA");
    id->setObjectName("ID");
    descripcion->setObjectName("Descripción");
    tipo->setObjectName("Tipo");
    tipo->addItems({"NODO", "TUBO", "EMBALSE"});
    id->setMinimumWidth(220);
    auto* capa = new QFormLayout(this);
    capa->addRow("ID", id);
    capa->addRow("Descripción", descripcion);
    capa->addRow("Tipo", tipo);
    auto* crear = new QPushButton("CREAR", this);
    crear->setObjectName("CREAR");
    // Default button, so pressing Enter triggers CREAR.
    crear->setDefault(true);
    auto* cancelar = new QPushButton("CANCELAR", this);
    cancelar->setObjectName("CANCELAR");
    auto* fila = new QHBoxLayout;
    fila->addWidget(crear);
    fila->addWidget(cancelar);
    capa->addRow(fila);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(crear, &QPushButton::clicked, this,
            [this]
            {
                if (Crear())
                {
                    accept();
                }
            });
}

bool TForGrupoZona::Crear()
{
    try
    {
        // The ID and description are trimmed, while the type is passed exactly as listed in the
        // combo.
        gui.SetDatosZona({id->text().trimmed().toStdString(),
                          descripcion->text().trimmed().toStdString(),
                          tipo->currentText().toStdString()});
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
