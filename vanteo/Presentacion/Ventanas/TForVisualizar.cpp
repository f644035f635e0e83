/*
 * Builds a dialog with one group per element kind (nodes, reservoirs and tanks, pipes). Each group
 * holds a variable combo, a unit combo, and colour and label checkboxes, and a shared radio pair
 * chooses ID or value labels. The constructor fills every widget from the variable control and the
 * map settings reached through TControlGUI, and changing a variable refills that group's units
 * through LlenarUnidades. On OK, Aplicar writes every choice back, and the dialog closes only if
 * that did not throw; otherwise the error is notified and the dialog stays open.
 */
#include "Presentacion/Ventanas/TForVisualizar.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Comun/TUnidades.h"
#include "Presentacion/TControlGUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Index t from 0 to 2 means the same kind in both arrays and in every widget array: kTipos gives
// the key passed to the variable control, and kTitulos gives the group title.
const char* const kTipos[3] = {"NODO", "EMBALSE", "TUBO"};
const char* const kTitulos[3] = {"Nodos", "Embalses y Tanques", "Tubos"};
} // namespace

TForVisualizar::TForVisualizar(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
{
    setWindowTitle("Opciones de Visualización");
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    const TAjustesMapa& a = gui.GetAjustes();
    // Captured in the same t order as kTipos so the loop can index them directly.
    const bool colores[3] = {a.colorearNodos, a.colorearFuentes, a.colorearTubos};
    const bool rotulos[3] = {a.rotulosNodos, a.rotulosFuentes, a.rotulosTubos};
    auto* capa = new QVBoxLayout(this);
    for (int t = 0; t < 3; ++t)
    {
        auto* caja = new QGroupBox(kTitulos[t], this);
        auto* g = new QGridLayout(caja);
        variables[t] = new QComboBox(caja);
        unidades[t] = new QComboBox(caja);
        colorear[t] = new QCheckBox("Colorear según la variable", caja);
        rotular[t] = new QCheckBox("Mostrar rótulos", caja);
        variables[t]->setObjectName(QString("Variable") + kTipos[t]);
        unidades[t]->setObjectName(QString("Unidad") + kTipos[t]);
        const TGenericLista& lista = v.GetVariablesMostrables(kTipos[t]);
        // The list is read from index 1 up to Count inclusive.
        for (int i = 1; i <= lista.Count(); ++i)
        {
            variables[t]->addItem(QString::fromStdString(lista.En(i)->GetID()));
        }
        // The selection is set before the currentTextChanged connection below exists, so it
        // triggers no refill; LlenarUnidades is called explicitly instead.
        variables[t]->setCurrentText(QString::fromStdString(v.GetVariableActual(kTipos[t])));
        LlenarUnidades(t);
        colorear[t]->setChecked(colores[t]);
        rotular[t]->setChecked(rotulos[t]);
        g->addWidget(new QLabel("Variable", caja), 0, 0);
        g->addWidget(variables[t], 0, 1);
        g->addWidget(new QLabel("Unidad", caja), 0, 2);
        g->addWidget(unidades[t], 0, 3);
        g->addWidget(colorear[t], 1, 0, 1, 2);
        g->addWidget(rotular[t], 1, 2, 1, 2);
        capa->addWidget(caja);
        // t is captured by value so each group refills only its own unit combo.
        connect(variables[t], &QComboBox::currentTextChanged, this,
                [this, t] { LlenarUnidades(t); });
    }
    auto* etiquetas = new QGroupBox("Rótulos", this);
    auto* fila = new QHBoxLayout(etiquetas);
    porID = new QRadioButton("ID", etiquetas);
    porValor = new QRadioButton("Valor", etiquetas);
    (a.rotuloID ? porID : porValor)->setChecked(true);
    fila->addWidget(porID);
    fila->addWidget(porValor);
    capa->addWidget(etiquetas);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    capa->addWidget(botones);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                // Aplicar rethrows with its label; catching here keeps the dialog open so the
                // choice can be corrected.
                try
                {
                    Aplicar();
                    accept();
                }
                catch (const std::exception& e)
                {
                    Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
                }
            });
}

void TForVisualizar::LlenarUnidades(int t)
{
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    const std::string variable = variables[t]->currentText().toStdString();
    // Cleared first, so an empty or unknown variable leaves the unit combo empty.
    unidades[t]->clear();
    if (variable.empty() || !v.ExisteVariable(kTipos[t], variable))
    {
        return;
    }
    const TUnidades& lista = v.GetUnidades(kTipos[t], variable);
    for (int i = 1; i <= lista.Count(); ++i)
    {
        unidades[t]->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    // Preselects the unit currently stored for this kind and variable.
    unidades[t]->setCurrentText(QString::fromStdString(v.GetUnidad(kTipos[t], variable)));
}

void TForVisualizar::Aplicar()
{
    try
    {
        // Each kind's variable is set before its unit, so SetUnidad receives the variable just
        // applied; for example, t = 1 sets the reservoir property, then the unit for "EMBALSE".
        for (int t = 0; t < 3; ++t)
        {
            const std::string variable = variables[t]->currentText().toStdString();
            if (t == 0)
            {
                gui.SetNodoProp(variable);
            }
            else if (t == 1)
            {
                gui.SetEmbalseProp(variable);
            }
            else
            {
                gui.SetTuboProp(variable);
            }
            const std::string unidad = unidades[t]->currentText().toStdString();
            // An empty text means LlenarUnidades found no units, so no unit is written for that
            // kind.
            if (!unidad.empty())
            {
                gui.GetFachada().SetUnidad(kTipos[t], variable, unidad);
            }
        }
        // Settings are written only after all three kinds succeed; if a kind throws, the kinds
        // before it stay applied and none of these flags change.
        TAjustesMapa& a = gui.GetAjustes();
        a.colorearNodos = colorear[0]->isChecked();
        a.colorearFuentes = colorear[1]->isChecked();
        a.colorearTubos = colorear[2]->isChecked();
        a.rotulosNodos = rotular[0]->isChecked();
        a.rotulosFuentes = rotular[1]->isChecked();
        a.rotulosTubos = rotular[2]->isChecked();
        a.rotuloID = porID->isChecked();
        // Accepting always clears the special highlight.
        a.resaltarEspecial = false;
    }
    catch (...)
    {
        // Catches every exception type, including those not derived from std::exception.
        RelanzarConEtiqueta("[TFORMenu.Visualizar]");
    }
}
