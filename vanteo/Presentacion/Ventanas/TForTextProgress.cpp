/*
 * Non-modal progress window with three read-only fields. Actualizar writes the scenario and hour
 * fields; nothing shown here writes Iteracion.
 */
#include "Presentacion/Ventanas/TForTextProgress.h"

#include <QFormLayout>
#include <QLineEdit>

TForTextProgress::TForTextProgress(QWidget* padre)
    : QDialog(padre)
    , escenario(new QLineEdit(this))
    , hora(new QLineEdit(this))
    , iteracion(new QLineEdit(this))
{
    setObjectName("ForTextProgress");
    setWindowTitle("Progreso");
    setModal(false);
    auto* capa = new QFormLayout(this);
    for (auto [campo, nombre] : {std::pair{escenario, "Escenario"}, std::pair{hora, "Hora"},
                                 std::pair{iteracion, "Iteracion"}})
    {
        campo->setObjectName(nombre);
        campo->setReadOnly(true);
        campo->setMinimumWidth(260);
        capa->addRow(nombre, campo);
    }
}

// A new non-empty stage replaces the scenario and clears the hour. A text starting with "Hora "
// sets the hour to the rest of the text, so "Hora 01:30" shows "01:30".
void TForTextProgress::Actualizar(const std::string& etapa, const std::string& texto)
{
    static const std::string kHora = "Hora ";
    const QString e = QString::fromStdString(etapa);
    if (!etapa.empty() && escenario->text() != e)
    {
        escenario->setText(e);
        hora->clear();
    }
    if (texto.rfind(kHora, 0) == 0)
    {
        hora->setText(QString::fromStdString(texto.substr(kHora.size())));
    }
}
