/*
 * Presentation dialog: a cover with the name and subtitle takes all spare height, and a centered
 * "Continuar" button accepts the dialog, which ends the caller's exec(). The size is fixed.
 */
#include "Ventanas/TFORInicioAdvertencia.h"

#include "Ventanas/TPortada.h"

#include <QPushButton>
#include <QVBoxLayout>

TFORInicioAdvertencia::TFORInicioAdvertencia(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Fluvanta"));
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(new TPortada(QStringLiteral("Fluvanta"),
                                    QStringLiteral("Programas de hidráulica de tuberías a presión"),
                                    this),
                       1);
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
    continuar->setObjectName(QStringLiteral("btnContinuar"));
    connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
    columna->addWidget(continuar, 0, Qt::AlignHCenter);
    setFixedSize(520, 360);
}
