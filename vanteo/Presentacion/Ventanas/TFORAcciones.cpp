/*
 * Dialog that creates a calibration action in the current scenario, or, through TForEditarAccion,
 * shows and changes an existing one. The base constructor builds the form, fills operators and the
 * scenario's groups, and ties the group combo to ElegirGrupo so "Variable" always lists what the
 * chosen group's type allows. The confirm button calls the virtual Confirmar, so the same wiring
 * runs the create path or the edit path. The dialog closes only when Confirmar returns true, which
 * happens whenever the value parses.
 */
#include "Presentacion/Ventanas/TFORAcciones.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Presentacion/TReglasCalibra.h"
#include "Presentacion/Ventanas/FilaBotonesDialogo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFORAcciones::TFORAcciones(ICalibra& c, const TControlVariable& v, QWidget* padre)
    : TFORAcciones(c, v, false, padre)
{
}

// The editar flag picks the title, the button text and the "Modificar" callback. The callback's
// cast assumes the object is a TForEditarAccion, which is the caller that passes true.
TFORAcciones::TFORAcciones(ICalibra& c, const TControlVariable& v, bool editar, QWidget* padre)
    : QDialog(padre)
    , calibra(c)
    , variables(v)
    , escenario(c.GetEscenarioActual())
    , id(new QLineEdit(this))
    , grupo(new QComboBox(this))
    , descripcionGrupo(new QLabel(this))
    , variable(new QComboBox(this))
    , operador(new QComboBox(this))
    , valor(new QLineEdit(this))
    , confirmar(new QPushButton(editar ? "Guardar" : "Crear", this))
{
    setObjectName(editar ? "ForEditarAccion" : "FORAcciones");
    setWindowTitle(editar ? "Editar Acción" : "Crear Nueva Acción");
    id->setObjectName("ID");
    id->setReadOnly(true);
    id->setMinimumWidth(220);
    grupo->setObjectName("Grupo");
    descripcionGrupo->setObjectName("DescripcionGrupo");
    descripcionGrupo->setWordWrap(true);
    variable->setObjectName("Variable");
    operador->setObjectName("Operador");
    valor->setObjectName("Valor");
    for (const std::string& o : calibra.GetOperadoresAccion())
    {
        operador->addItem(QString::fromStdString(o));
    }
    // If groups cannot be read, the error is shown and the dialog still opens with an empty group
    // list.
    try
    {
        for (TGrupoCal* g : calibra.GetGrupos(escenario))
        {
            grupo->addItem(QString::fromStdString(g->GetID()));
        }
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }

    auto* caja = new QGroupBox("Grupo ", this);
    auto* capaCaja = new QVBoxLayout(caja);
    capaCaja->addWidget(grupo);
    capaCaja->addWidget(descripcionGrupo);
    auto* capa = new QFormLayout(this);
    capa->addRow("ID", id);
    capa->addRow(caja);
    capa->addRow("Variable", variable);
    capa->addRow("Operador", operador);
    capa->addRow("Valor", valor);
    auto* fila = FilaBotonesDialogo(
        *this, confirmar,
        editar
            ? std::function<void()>([this] { static_cast<TForEditarAccion*>(this)->Modificar(); })
            : std::function<void()>());
    capa->addRow(fila);
    connect(confirmar, &QPushButton::clicked, this,
            [this]
            {
                // The lambda runs only after construction is complete, so the virtual call reaches
                // TForEditarAccion::Confirmar in edit mode.
                if (Confirmar())
                {
                    accept();
                }
            });
    connect(grupo, &QComboBox::currentTextChanged, this, [this] { ElegirGrupo(); });
    // The signal fires only on later changes, so the group selected by the first addItem is
    // handled here explicitly.
    ElegirGrupo();
    // In edit mode the ID is filled by the derived constructor instead.
    if (!editar)
    {
        id->setText(QString::fromStdString(calibra.GetIdNuevaAccion(escenario)));
    }
}

// Re-reads the scenario's groups and returns the type of the one named in the combo, or an empty
// string if none matches. Exceptions are not caught here and reach Confirmar's handler.
std::string TFORAcciones::TipoGrupo() const
{
    const std::string g = grupo->currentText().toStdString();
    for (TGrupoCal* gc : calibra.GetGrupos(escenario))
    {
        if (gc->GetID() == g)
        {
            return gc->GetTipo();
        }
    }
    return {};
}

void TFORAcciones::ElegirGrupo()
{
    // Blocks the combo's signals while it is cleared and refilled.
    const QSignalBlocker bloqueo(variable);
    variable->clear();
    descripcionGrupo->clear();
    const std::string g = grupo->currentText().toStdString();
    // With no group selected, the variable list and description stay empty.
    if (g.empty())
    {
        return;
    }
    try
    {
        for (TGrupoCal* gc : calibra.GetGrupos(escenario))
        {
            if (gc->GetID() == g)
            {
                descripcionGrupo->setText(QString::fromStdString(gc->GetDescripcion()));
                for (const std::string& v : calibra.GetVariablesCalibrables(gc->GetTipo()))
                {
                    variable->addItem(QString::fromStdString(v));
                }
            }
        }
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

// A value that does not parse is reported and returns false, so the dialog stays open. A failure
// in conversion or AddAccion is reported but still returns true, and the dialog closes without the
// action.
bool TFORAcciones::Confirmar()
{
    double v = 0;
    try
    {
        v = LeerNumero(valor->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    try
    {
        const std::string op = operador->currentText().toStdString();
        const std::string var = variable->currentText().toStdString();
        // Converts the typed value to internal units using the group's type, variable and
        // operator.
        const double interno = ValorAccionInterno(variables, TipoGrupo(), var, op, v);
        calibra.AddAccion(escenario, grupo->currentText().toStdString(), var, op, interno);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    return true;
}

TForEditarAccion::TForEditarAccion(ICalibra& c,
                                   const TControlVariable& v,
                                   const std::string& accion,
                                   QWidget* padre)
    : TFORAcciones(c, v, true, padre)
{
    id->setText(QString::fromStdString(accion));
    try
    {
        const TAccion& a = calibra.GetAccion(escenario, accion);
        grupo->setCurrentText(QString::fromStdString(a.GetGrupo()));
        ElegirGrupo();
        variable->setCurrentText(QString::fromStdString(a.GetVariable()));
        operador->setCurrentText(QString::fromStdString(a.GetOperador()));
        // The stored value is shown as it is kept, in internal units.
        valor->setText(QString::fromStdString(FormatearNumero(a.GetValor())));
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // Every editable control and the confirm button stay disabled until Modificar re-enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{grupo, variable, operador, valor, confirmar})
    {
        w->setEnabled(false);
    }
}

void TForEditarAccion::Modificar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{grupo, variable, operador, valor, confirmar})
    {
        w->setEnabled(true);
    }
}

// Unlike the base Confirmar, the value goes to ModificarAccion without unit conversion. The return
// rules are the same.
bool TForEditarAccion::Confirmar()
{
    double v = 0;
    try
    {
        v = LeerNumero(valor->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    try
    {
        calibra.ModificarAccion(
            escenario, id->text().toStdString(), grupo->currentText().toStdString(),
            variable->currentText().toStdString(), operador->currentText().toStdString(), v);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    return true;
}
