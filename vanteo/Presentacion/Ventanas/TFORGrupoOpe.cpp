/*
 * Dialogs to create or edit an operation group, which combines two groups of one element type
 * through an operation offered by the calibration service. Both group combos list the ids of the
 * chosen type's groups in the scenario read at construction, and they are refilled whenever the
 * type changes, in both modes. The edit subclass loads the stored group, disables the widgets
 * until Modificar and saves through ModificarGrupoOperacion. Confirm shows any failure and closes
 * the dialog either way.
 */
#include "Presentacion/Ventanas/TFORGrupoOpe.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Presentacion/Ventanas/FilaBotonesDialogo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFORNuevoGrupoOpe::TFORNuevoGrupoOpe(ICalibra& c, QWidget* padre)
    : TFORNuevoGrupoOpe(c, false, padre)
{
}

TFORNuevoGrupoOpe::TFORNuevoGrupoOpe(ICalibra& c, bool editar, QWidget* padre)
    : QDialog(padre)
    , calibra(c)
    , escenario(c.GetEscenarioActual())
    , tipo(new QComboBox(this))
    , id(new QLineEdit(this))
    , descripcion(new QLineEdit(this))
    , operacion(new QComboBox(this))
    , grupo1(new QComboBox(this))
    , grupo2(new QComboBox(this))
    , confirmar(new QPushButton(editar ? "Guardar" : "ACEPTAR", this))
{
    setObjectName(editar ? "FOREditarGrupoOpe" : "FORNuevoGrupoOpe");
    setWindowTitle(editar ? "Editar Grupo Operación" : "Nuevo Grupo Operación");
    tipo->setObjectName("Tipo de Elementos");
    tipo->addItems({"NODO", "TUBO", "EMBALSE"});
    id->setObjectName("ID");
    id->setMinimumWidth(220);
    descripcion->setObjectName("Descripción");
    descripcion->setReadOnly(true);
    descripcion->setMinimumWidth(320);
    operacion->setObjectName("Operación");
    // The operation list is filled once, because it does not depend on the element type.
    for (const std::string& o : calibra.GetOperacionesConjunto())
    {
        operacion->addItem(QString::fromStdString(o));
    }
    grupo1->setObjectName("Grupo 1");
    grupo2->setObjectName("Grupo 2");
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
    capa->addRow("Operación", operacion);
    capa->addRow("Grupo 1", grupo1);
    capa->addRow("Grupo 2", grupo2);
    auto* fila = FilaBotonesDialogo(
        *this, confirmar,
        editar
            ? std::function<void()>([this] { static_cast<TFOREditarGrupoOpe*>(this)->Modificar(); })
            : std::function<void()>());
    capa->addRow(fila);
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    // Connected in both modes, so the edit constructor's setCurrentText on tipo also refills the
    // group combos.
    connect(tipo, &QComboBox::currentTextChanged, this, [this] { LlenarGrupos(); });
    LlenarGrupos();
    if (!editar)
    {
        id->setText(QString::fromStdString(calibra.GetIdNuevoGrupoOperacion(escenario)));
    }
}

void TFORNuevoGrupoOpe::LlenarGrupos()
{
    // Both combos are cleared first, so a type with no groups, or a failed lookup, leaves them
    // empty rather than showing another type's groups.
    for (QComboBox* combo : {grupo1, grupo2})
    {
        combo->clear();
    }
    try
    {
        // Both combos get the same ids, in the order returned.
        for (TGrupoCal* g : calibra.GetGruposPorTipo(escenario, tipo->currentText().toStdString()))
        {
            grupo1->addItem(QString::fromStdString(g->GetID()));
            grupo2->addItem(QString::fromStdString(g->GetID()));
        }
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TFORNuevoGrupoOpe::Confirmar()
{
    try
    {
        calibra.AddGrupoOperacion(
            escenario, id->text().trimmed().toStdString(), grupo1->currentText().toStdString(),
            grupo2->currentText().toStdString(), operacion->currentText().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // Closes even when the add failed; the error was already shown.
    accept();
}

TFOREditarGrupoOpe::TFOREditarGrupoOpe(ICalibra& c, const std::string& grupo, QWidget* padre)
    : TFORNuevoGrupoOpe(c, true, padre)
{
    id->setText(QString::fromStdString(grupo));
    id->setReadOnly(true);
    try
    {
        const TDatosOperacion d = calibra.GetGrupoOperacion(escenario, grupo);
        // tipo is set first so its signal refills grupo1 and grupo2 before the stored groups are
        // selected in them.
        tipo->setCurrentText(QString::fromStdString(d.tipo));
        operacion->setCurrentText(QString::fromStdString(d.operacion));
        grupo1->setCurrentText(QString::fromStdString(d.grupo1));
        grupo2->setCurrentText(QString::fromStdString(d.grupo2));
        descripcion->setText(QString::fromStdString(d.descripcion));
        descripcion->setCursorPosition(0);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // The id is read-only and everything else stays disabled until Modificar.
    for (QWidget* w :
         std::initializer_list<QWidget*>{tipo, descripcion, operacion, grupo1, grupo2, confirmar})
    {
        w->setEnabled(false);
    }
}

void TFOREditarGrupoOpe::Modificar()
{
    // tipo stays disabled, so the groups offered remain those of the stored type.
    for (QWidget* w : std::initializer_list<QWidget*>{operacion, grupo1, grupo2, confirmar})
    {
        w->setEnabled(true);
    }
}

void TFOREditarGrupoOpe::Confirmar()
{
    try
    {
        // Sends the read-only id as is, plus the current groups and operation. A failure is shown
        // and the dialog closes anyway.
        calibra.ModificarGrupoOperacion(
            escenario, id->text().toStdString(), grupo1->currentText().toStdString(),
            grupo2->currentText().toStdString(), operacion->currentText().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    accept();
}
