/*
 * A dialog that shows the pressure and power of the current and optimal pump, a message, and Sí/No
 * buttons. Ejecutar fills it through Cargar and runs it modally. When the figures say the system
 * works by gravity, both buttons are disabled and Ejecutar returns false whatever the dialog
 * result is.
 */
#include "Formularios/TForBomba.h"

#include "Formularios/UtilFormularios.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForBomba::TForBomba(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Bomba"));
    auto* capa = new QVBoxLayout(this);
    // Builds one group box with two fields and writes the new field pointers back through the
    // reference parameters, so each call fills a pair of members.
    const auto grupo = [&](const QString& titulo, QLineEdit*& presion, QLineEdit*& potencia,
                           const char* n1, const char* n2)
    {
        auto* caja = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(caja);
        presion = Campo(caja, n1, true);
        potencia = Campo(caja, n2, true);
        f->addRow(QStringLiteral("Presión (m.c.a.)"), presion);
        f->addRow(QStringLiteral("Potencia Hidráulica Requerida (kW)"), potencia);
        capa->addWidget(caja);
    };
    grupo(QStringLiteral("Bomba actual"), presionActual_, potenciaActual_, "PresionActual",
          "PotenciaActual");
    grupo(QStringLiteral("Bomba óptima"), presionOptima_, potenciaOptima_, "PresionOptima",
          "PotenciaOptima");
    texto_ = new QLabel(this);
    texto_->setObjectName(QStringLiteral("Texto"));
    capa->addWidget(texto_);
    auto* botones = new QHBoxLayout;
    si_ = new QPushButton(QStringLiteral("Sí"), this);
    si_->setObjectName(QStringLiteral("Si"));
    no_ = new QPushButton(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("No"));
    botones->addWidget(si_);
    botones->addWidget(no_);
    capa->addLayout(botones);
    // Sí accepts and No rejects, and closing the window also counts as a rejection.
    connect(si_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForBomba::Cargar(const TFigurasBomba& f)
{
    presionActual_->setText(Numero(f.presionActual));
    potenciaActual_->setText(Numero(f.potenciaActual));
    presionOptima_->setText(Numero(f.presionOptima));
    potenciaOptima_->setText(Numero(f.potenciaOptima));
    texto_->setText(Q(f.texto));
    // In the gravity case the message is shown but there is nothing to choose.
    si_->setEnabled(!f.porGravedad);
    no_->setEnabled(!f.porGravedad);
}

bool TForBomba::Ejecutar(const TFigurasBomba& figuras)
{
    Cargar(figuras);
    // porGravedad is checked again so that even an accepted dialog cannot report Sí in the gravity
    // case.
    return exec() == QDialog::Accepted && !figuras.porGravedad;
}
