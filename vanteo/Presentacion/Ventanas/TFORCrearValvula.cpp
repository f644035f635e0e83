/*
 * Asks whether a valve, or a pump when bomba is true, goes into one of the listed pipes or into a
 * new pipe. The pipe IDs feed a QStringListModel behind a QListView. The list is enabled only
 * while the existing-pipe option is checked, through its toggled connection. With no pipes, the
 * existing option is unchecked and disabled, leaving only the new-pipe option. TuboElegido reads
 * the choice after the dialog closes.
 */
#include "Presentacion/Ventanas/TFORCrearValvula.h"

#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

TFORCrearValvula::TFORCrearValvula(bool bomba,
                                   const std::vector<std::string>& tubos,
                                   QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(bomba ? "Crear Bomba" : "Crear Válvula");
    auto* capa = new QVBoxLayout(this);
    existente = new QRadioButton(bomba ? "Crear la bomba en un tubo existente"
                                       : "Crear la válvula en un tubo existente",
                                 this);
    nuevo = new QRadioButton(
        bomba ? "Crear un tubo con una bomba" : "Crear un tubo con una válvula", this);
    QStringList ids;
    // Reserving avoids repeated growth while copying a long list of IDs.
    ids.reserve(static_cast<qsizetype>(tubos.size()));
    for (const std::string& t : tubos)
    {
        ids.push_back(QString::fromStdString(t));
    }
    // Una vista sobre un modelo: cientos de miles de tubos no crean un widget cada uno.
    lista = new QListView(this);
    lista->setObjectName("Tubos");
    lista->setModel(new QStringListModel(ids, lista));
    lista->setUniformItemSizes(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first pipe becomes current, so Accept without a click already names a pipe. For {"T1",
    // "T2"}, TuboElegido yields "T1".
    if (!ids.isEmpty())
    {
        lista->setCurrentIndex(lista->model()->index(0, 0));
    }
    existente->setChecked(!ids.isEmpty());
    existente->setEnabled(!ids.isEmpty());
    nuevo->setChecked(ids.isEmpty());
    connect(existente, &QRadioButton::toggled, lista, &QWidget::setEnabled);
    // The toggled signal only covers later changes, so the initial enabled state of the list is
    // set here.
    lista->setEnabled(existente->isChecked());
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(existente);
    capa->addWidget(lista);
    capa->addWidget(nuevo);
    capa->addWidget(botones);
    resize(320, 360);
}

std::optional<std::string> TFORCrearValvula::TuboElegido() const
{
    // Returns no pipe when the new-pipe option is chosen or no row is current. Otherwise the
    // current row's text is the pipe ID.
    if (!existente->isChecked() || !lista->currentIndex().isValid())
    {
        return std::nullopt;
    }
    return lista->currentIndex().data().toString().toStdString();
}
