#include "Presentacion/Ventanas/TForElegir.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForElegir::TForElegir(const QString& titulo,
                       const std::vector<std::string>& opciones,
                       QWidget* padre)
    : QDialog(padre)
    , grupo(new QButtonGroup(this))
{
    setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(this);
    for (std::size_t i = 0; i < opciones.size(); ++i)
    {
        auto* b = new QRadioButton(QString::fromStdString(opciones[i]), this);
        b->setChecked(i == 0);
        grupo->addButton(b, static_cast<int>(i));
        capa->addWidget(b);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones);
}

int TForElegir::GetEleccion() const
{
    return std::max(0, grupo->checkedId());
}
