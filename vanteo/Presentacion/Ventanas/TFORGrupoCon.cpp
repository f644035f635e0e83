/*
 * Dialogs to create or edit a condition group of the calibration scenario: element type,
 * calibratable variable, operator and up to two values. The base constructor builds the form for
 * both modes. Its editar flag picks the button text, shows the read-only description and wires the
 * edit subclass's Modificar. The type combo drives the variable list and the operator drives how
 * many value fields are visible. The confirm button calls the virtual Confirmar and closes the
 * dialog only when it returns true.
 */
#include "Presentacion/Ventanas/TFORGrupoCon.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Presentacion/TReglasCalibra.h"
#include "Presentacion/Ventanas/FilaBotonesDialogo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Refills the combo with signals blocked, so clearing and adding items emit no currentTextChanged
// while the list is half built.
void Llenar(QComboBox& combo, const std::vector<std::string>& textos)
{
    const QSignalBlocker bloqueo(combo);
    combo.clear();
    for (const std::string& t : textos)
    {
        combo.addItem(QString::fromStdString(t));
    }
}
} // namespace

TFORNuevoGrupoCon::TFORNuevoGrupoCon(ICalibra& c, QWidget* padre)
    : TFORNuevoGrupoCon(c, false, padre)
{
}

TFORNuevoGrupoCon::TFORNuevoGrupoCon(ICalibra& c, bool editar, QWidget* padre)
    : QDialog(padre)
    , calibra(c)
    , escenario(c.GetEscenarioActual())
    , tipo(new QComboBox(this))
    , id(new QLineEdit(this))
    , descripcion(new QLineEdit(this))
    , variable(new QComboBox(this))
    , operador(new QComboBox(this))
    , etiqueta1(new QLabel("Valor 1", this))
    , etiqueta2(new QLabel("Valor 2", this))
    , valor1(new QLineEdit(this))
    , valor2(new QLineEdit(this))
    , confirmar(new QPushButton(editar ? "Guardar" : "Crear", this))
{
    setObjectName(editar ? "ForEditarGrupoCon" : "FORNuevoGrupoCon");
    setWindowTitle(editar ? "Editar Grupo Condición" : "Nuevo Grupo Condición");
    tipo->setObjectName("Tipo de Elementos");
    tipo->addItems({"NODO", "TUBO", "EMBALSE"});
    id->setObjectName("ID");
    id->setMinimumWidth(220);
    descripcion->setObjectName("Descripción");
    descripcion->setReadOnly(true);
    descripcion->setMinimumWidth(320);
    variable->setObjectName("Variable");
    operador->setObjectName("Operador");
    valor1->setObjectName("Valor 1");
    valor2->setObjectName("Valor 2");
    Llenar(*operador, calibra.GetOperadoresCondicion());
    auto* capa = new QFormLayout(this);
    capa->addRow("Tipo de Elementos", tipo);
    capa->addRow("ID", id);
    if (editar)
    {
        capa->addRow("Descripción", descripcion);
    }
    else
    {
        descripcion->hide();
    }
    capa->addRow("Variable", variable);
    capa->addRow("Operador", operador);
    capa->addRow(etiqueta1, valor1);
    capa->addRow(etiqueta2, valor2);
    auto* fila = FilaBotonesDialogo(
        *this, confirmar,
        editar
            ? std::function<void()>([this] { static_cast<TForEditarGrupoCon*>(this)->Modificar(); })
            : std::function<void()>());
    capa->addRow(fila);
    // Confirmar is virtual, so in the edit dialog this click runs the subclass's version.
    connect(confirmar, &QPushButton::clicked, this,
            [this]
            {
                if (Confirmar())
                {
                    accept();
                }
            });
    connect(tipo, &QComboBox::currentTextChanged, this, [this] { LlenarVariables(); });
    connect(operador, &QComboBox::currentTextChanged, this, [this] { MostrarValores(); });
    // The connections above only react to later changes, so both methods run once here: this fills
    // the variables for the first type and sets the value fields for the first operator.
    LlenarVariables();
    MostrarValores();
    if (!editar)
    {
        // Only a new group gets a proposed id; the edit subclass writes the existing one.
        id->setText(QString::fromStdString(calibra.GetIdNuevoGrupoCondicion(escenario)));
    }
}

void TFORNuevoGrupoCon::LlenarVariables()
{
    try
    {
        Llenar(*variable, calibra.GetVariablesCalibrables(tipo->currentText().toStdString()));
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TFORNuevoGrupoCon::MostrarValores()
{
    int campos = 0;
    try
    {
        // CamposCondicion gives how many values the operator uses: 1 shows only "Valor 1", 2 shows
        // both, and 0 or an unknown operator hides both.
        campos = CamposCondicion(operador->currentText().toStdString());
    }
    catch (const std::exception&)
    {
        campos = 0; // sin operador elegido no hay valores
    }
    etiqueta1->setVisible(campos >= 1);
    valor1->setVisible(campos >= 1);
    etiqueta2->setVisible(campos >= 2);
    valor2->setVisible(campos >= 2);
}

bool TFORNuevoGrupoCon::Confirmar()
{
    TValoresCondicion v;
    try
    {
        // Converts the texts according to the operator. A conversion failure returns false, which
        // keeps the dialog open.
        v = ValoresCondicion(operador->currentText().toStdString(), valor1->text().toStdString(),
                             valor2->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    try
    {
        // The id is trimmed. A failure here is only shown and the method still returns true, so
        // the dialog closes.
        calibra.AddGrupoCondicion(escenario, id->text().trimmed().toStdString(),
                                  tipo->currentText().toStdString(),
                                  variable->currentText().toStdString(),
                                  operador->currentText().toStdString(), v.valor1, v.valor2);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    return true;
}

TForEditarGrupoCon::TForEditarGrupoCon(ICalibra& c, const std::string& grupo, QWidget* padre)
    : TFORNuevoGrupoCon(c, true, padre)
{
    id->setText(QString::fromStdString(grupo));
    id->setReadOnly(true);
    try
    {
        const TDatosCondicion d = calibra.GetGrupoCondicion(escenario, grupo);
        // Setting tipo first emits currentTextChanged, which refills the variable list so the
        // stored variable can be selected next. Setting operador likewise updates the visible
        // value fields.
        tipo->setCurrentText(QString::fromStdString(d.tipo));
        variable->setCurrentText(QString::fromStdString(d.variable));
        operador->setCurrentText(QString::fromStdString(d.operador));
        valor1->setText(QString::fromStdString(FormatearNumero(d.valor1)));
        // Both values are written even when the operator uses fewer; a hidden field simply keeps
        // its text.
        valor2->setText(QString::fromStdString(FormatearNumero(d.valor2)));
        descripcion->setText(QString::fromStdString(d.descripcion));
        descripcion->setCursorPosition(0);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // Everything starts disabled until Modificar; the id is also read-only.
    for (QWidget* w : std::initializer_list<QWidget*>{tipo, descripcion, variable, operador, valor1,
                                                      valor2, confirmar})
    {
        w->setEnabled(false);
    }
}

void TForEditarGrupoCon::Modificar()
{
    // tipo and descripcion are not re-enabled, so the group's element type cannot change here.
    for (QWidget* w :
         std::initializer_list<QWidget*>{variable, operador, valor1, valor2, confirmar})
    {
        w->setEnabled(true);
    }
}

bool TForEditarGrupoCon::Confirmar()
{
    TValoresCondicion v;
    try
    {
        v = ValoresCondicion(operador->currentText().toStdString(), valor1->text().toStdString(),
                             valor2->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
    try
    {
        // No type is sent. As in the base class, a failure is shown and true is still returned, so
        // the dialog closes.
        calibra.ModificarGrupoCondicion(escenario, id->text().toStdString(),
                                        variable->currentText().toStdString(),
                                        operador->currentText().toStdString(), v.valor1, v.valor2);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    return true;
}
