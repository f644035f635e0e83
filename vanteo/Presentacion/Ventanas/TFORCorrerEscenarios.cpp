/*
 * Lists every calibration scenario from the controller and runs the calibration with three times
 * that can only be set through a time picker. The time fields are read-only; the dialog's own
 * event filter turns a mouse press on one of them into ElegirHora. The picker opens through the
 * injected abridor when one is set, or through exec() otherwise. Correr shows the progress window,
 * runs the calibration through EjecutarConProgreso while refreshing that window, then hides it,
 * reports any failure and reloads the list. The button accepts the dialog whatever the outcome.
 */
#include "Presentacion/Ventanas/TFORCorrerEscenarios.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/ICalibra.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TForTextProgress.h"
#include "Presentacion/Ventanas/TTrabajoProgreso.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

TFORCorrerEscenarios::TFORCorrerEscenarios(TControladora& f, TForTextProgress& a, QWidget* padre)
    : QDialog(padre)
    , fachada(f)
    , avance(a)
    , escenarios(new QListWidget(this))
    , inicio(new QLineEdit("00:00", this))
    , duracion(new QLineEdit("23:55", this))
    , delta(new QLineEdit("00:05", this))
{
    setObjectName("FORCorrerEscenarios");
    setWindowTitle("Correr Escenarios de Calibración");
    escenarios->setObjectName("CheckListBoxEscenarios");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel("SELECCIONE LOS ESCENARIOS QUE DESEE CORRER", this));
    capa->addWidget(escenarios);
    auto* horas = new QFormLayout;
    // Each field gets its label as object name and row caption. Installing the filter on each
    // field is what makes a press on a read-only field open the picker.
    for (auto [campo, nombre] : {std::pair{inicio, "Hora Inicial"}, std::pair{duracion, "Duración"},
                                 std::pair{delta, "Delta"}})
    {
        campo->setObjectName(nombre);
        campo->setReadOnly(true);
        campo->setMaximumWidth(80);
        campo->installEventFilter(this);
        horas->addRow(nombre, campo);
    }
    capa->addLayout(horas);
    auto* correr = new QPushButton("CORRER ESCENARIOS", this);
    correr->setObjectName("CORRER ESCENARIOS");
    capa->addWidget(correr);
    connect(correr, &QPushButton::clicked, this,
            [this]
            {
                Correr();
                accept();
            });
    LlenarEscenarios();
    resize(360, 360);
}

void TFORCorrerEscenarios::LlenarEscenarios()
{
    // Clearing first lets the list be rebuilt after a run without duplicating entries.
    escenarios->clear();
    for (const TEscenario* e : fachada.GetCalibra().GetEscenarios())
    {
        auto* item = new QListWidgetItem(QString::fromStdString(e->GetNombre()), escenarios);
        // The item gets only ItemIsEnabled, without ItemIsUserCheckable, so the user cannot remove
        // the check mark set next.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
}

bool TFORCorrerEscenarios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
    {
        for (QLineEdit* campo : {inicio, duracion, delta})
        {
            if (objeto == campo)
            {
                ElegirHora(*campo);
                // Returning true consumes the press, so the field itself never receives it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFORCorrerEscenarios::SetAbridor(std::function<int(QDialog&)> a)
{
    abridor = std::move(a);
}

void TFORCorrerEscenarios::ElegirHora(QLineEdit& campo)
{
    TFORHora selector(campo.text(), this);
    // The picker's position is the dialog's position plus the field's offset inside the dialog
    // plus 12 px right and 40 px down. For example, a dialog at (100, 100) with the field at (20,
    // 60) puts the picker at (132, 200).
    selector.move(pos() + campo.mapTo(this, QPoint(0, 0)) + QPoint(12, 40));
    const int r = abridor ? abridor(selector) : selector.exec();
    // Only an accepted picker changes the text; a rejected one keeps the previous time.
    if (r == QDialog::Accepted)
    {
        campo.setText(selector.Texto());
    }
}

bool TFORCorrerEscenarios::Correr()
{
    // The times are copied to strings before the run, because the worker lambda captures them by
    // reference and reads them during the run.
    const std::string i = inicio->text().toStdString();
    const std::string d = duracion->text().toStdString();
    const std::string p = delta->text().toStdString();
    avance.show();
    TProgreso progreso;
    // Lo que la corrida avisa desde su hilo se muestra al terminar.
    const std::exception_ptr fallo = EjecutarConProgreso(
        this, "Correr Escenarios de Calibración", "Corriendo los escenarios...", progreso,
        [&] { fachada.CorrerCalibracion(i, d, p, &progreso); },
        [&] { avance.Actualizar(progreso.GetEtapa(), progreso.GetTexto()); });
    // One last refresh after the run, so the window shows the final stage and text before it is
    // hidden.
    avance.Actualizar(progreso.GetEtapa(), progreso.GetTexto());
    // La corrida terminó: su ventana de avance no queda abierta.
    avance.hide();
    NotificarFallo(fallo);
    // The scenarios are reloaded, also after a failure, so the list matches the calibration as it
    // stands after the run.
    LlenarEscenarios();
    return !fallo;
}
