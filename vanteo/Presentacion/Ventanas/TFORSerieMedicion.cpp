/*
 * Builds and runs the dialog that imports calibration measurement series. The chosen type decides
 * which measurable variables fill the second list, and "Abrir..." fills the file path. "CARGAR"
 * checks the description first, then hands path, description, type and variable to the controller.
 * A bad description keeps the dialog open; an import failure is shown and the dialog still closes.
 */
#include "Presentacion/Ventanas/TFORSerieMedicion.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/TReglasCalibra.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFORSerieMedicion::TFORSerieMedicion(TControladora& f, TPreguntas& p, QWidget* padre)
    : QDialog(padre)
    , fachada(f)
    , preguntas(p)
    , descripcion(new QLineEdit(".", this))
    , tipo(new QComboBox(this))
    , variable(new QComboBox(this))
    , archivo(new QLineEdit(this))
{
    setObjectName("FORSerieMedicion");
    setWindowTitle("Cargar Series de Mediciones de Calibración");
    descripcion->setObjectName("Descripción");
    tipo->setObjectName("Tipo");
    tipo->addItems({"NODO", "TUBO", "EMBALSE"});
    variable->setObjectName("Variable");
    archivo->setObjectName("Archivo");
    archivo->setMinimumWidth(320);
    auto* abrir = new QPushButton("Abrir...", this);
    abrir->setObjectName("Abrir...");
    auto* filaArchivo = new QHBoxLayout;
    filaArchivo->addWidget(archivo);
    filaArchivo->addWidget(abrir);
    auto* capa = new QFormLayout(this);
    capa->addRow("Descripción", descripcion);
    capa->addRow("Tipo", tipo);
    capa->addRow("Variable", variable);
    capa->addRow("Archivo", filaArchivo);
    auto* cargar = new QPushButton("CARGAR", this);
    cargar->setObjectName("CARGAR");
    cargar->setDefault(true);
    auto* cancelar = new QPushButton("CANCELAR", this);
    cancelar->setObjectName("CANCELAR");
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(cargar);
    fila->addWidget(cancelar);
    capa->addRow(fila);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(abrir, &QPushButton::clicked, this, &TFORSerieMedicion::Abrir);
    connect(cargar, &QPushButton::clicked, this,
            [this]
            {
                if (Cargar())
                {
                    accept();
                }
            });
    // Changing the type refills the variable list. The call right after fills it for the first
    // type, "NODO", because the items were added before this connection existed.
    connect(tipo, &QComboBox::currentTextChanged, this, [this] { LlenarVariables(); });
    LlenarVariables();
}

void TFORSerieMedicion::LlenarVariables()
{
    variable->clear();
    const TGenericLista& lista =
        fachada.GetControlVariable().GetVariablesMedibles(tipo->currentText().toStdString());
    // The list is walked from 1 to Count, so its positions are 1-based.
    for (int i = 1; i <= lista.Count(); ++i)
    {
        variable->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
}

void TFORSerieMedicion::Abrir()
{
    // When the file chooser returns nothing, the path field keeps its previous text.
    if (const auto nombre = preguntas.ArchivoAbrir("Abrir", "Todos los archivos (*)"))
    {
        archivo->setText(QString::fromStdString(*nombre));
    }
}

bool TFORSerieMedicion::Cargar()
{
    std::string d;
    try
    {
        // TextoLibre throws on an unacceptable description; returning false then keeps the dialog
        // open so the text can be corrected.
        d = TextoLibre(descripcion->text().toStdString(), "Descripción",
                       "TFORSerieMedicion.Cargar");
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    try
    {
        fachada.ImportarSeries(archivo->text().toStdString(), d, tipo->currentText().toStdString(),
                               variable->currentText().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // Reached whether or not the import succeeded, so the caller closes the dialog after any error
    // message has been shown.
    return true;
}
