/*
 * Dialog that picks elements by a condition on a result variable. The type combo drives the
 * variable list and the variable drives the unit list, both read from the control variable of
 * gui's facade. Aceptar passes the six choices to gui.SeleccionarElementos. The dialog closes only
 * when Aplicar succeeds; otherwise the error is shown and the dialog stays open.
 */
#include "Presentacion/Ventanas/TForSeleccionar.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Comun/TUnidades.h"
#include "Presentacion/TControlGUI.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// The combos get their items before the signals are connected. For that reason the constructor
// disables B itself, since the first comparison is IGUAL, and calls LlenarVariables for the first
// type.
TForSeleccionar::TForSeleccionar(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , tipo(new QComboBox(this))
    , variable(new QComboBox(this))
    , unidad(new QComboBox(this))
    , comparacion(new QComboBox(this))
    , a(new QLineEdit("0", this))
    , b(new QLineEdit("0", this))
{
    setWindowTitle("Seleccionar Elementos");
    auto* capa = new QFormLayout(this);
    tipo->addItems({"NODO", "EMBALSE", "TUBO"});
    comparacion->addItems({"IGUAL", "MAYOR o IGUAL", "MAYOR", "ENTRE"});
    capa->addRow("Tipo", tipo);
    capa->addRow("Variable", variable);
    capa->addRow("Unidad", unidad);
    capa->addRow("Comparación", comparacion);
    capa->addRow("A", a);
    capa->addRow("B", b);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    capa->addRow(botones);
    connect(tipo, &QComboBox::currentTextChanged, this, &TForSeleccionar::LlenarVariables);
    connect(variable, &QComboBox::currentTextChanged, this, &TForSeleccionar::LlenarUnidades);
    connect(comparacion, &QComboBox::currentTextChanged, this,
            [this](const QString& c) { b->setEnabled(c == "ENTRE"); });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                if (Aplicar())
                {
                    accept();
                }
            });
    b->setEnabled(false);
    LlenarVariables();
}

void TForSeleccionar::LlenarVariables()
{
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    const std::string t = tipo->currentText().toStdString();
    // clear() and each addItem fire currentTextChanged on variable, which refills the units
    // several times. The explicit call at the end leaves the units matching the final variable.
    variable->clear();
    const TGenericLista& lista = v.GetVariablesMostrables(t);
    // The lists are 1-based, running from item 1 to Count().
    for (int i = 1; i <= lista.Count(); ++i)
    {
        variable->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    variable->setCurrentText(QString::fromStdString(v.GetVariableActual(t)));
    LlenarUnidades();
}

void TForSeleccionar::LlenarUnidades()
{
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    const std::string t = tipo->currentText().toStdString();
    const std::string var = variable->currentText().toStdString();
    unidad->clear();
    // An empty or unknown variable leaves the unit list empty instead of asking for its units.
    if (var.empty() || !v.ExisteVariable(t, var))
    {
        return;
    }
    const TUnidades& lista = v.GetUnidades(t, var);
    for (int i = 1; i <= lista.Count(); ++i)
    {
        unidad->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    unidad->setCurrentText(QString::fromStdString(v.GetUnidad(t, var)));
}

bool TForSeleccionar::Aplicar()
{
    try
    {
        const double va = LeerNumero(a->text().trimmed().toStdString());
        // With B disabled, both bounds are A: MAYOR with A = 5 sends 5 and 5.
        const double vb = b->isEnabled() ? LeerNumero(b->text().trimmed().toStdString()) : va;
        gui.SeleccionarElementos(
            tipo->currentText().toStdString(), variable->currentText().toStdString(),
            unidad->currentText().toStdString(), comparacion->currentText().toStdString(), va, vb);
        return true;
    }
    catch (const std::exception& e)
    {
        // Any std::exception from reading the numbers or from the selection is reported, and false
        // keeps the dialog open.
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
