/*
 * Single-line text dialog. Aceptar or Enter in the field accepts, and GetTexto returns the field's
 * current text however the dialog was closed.
 */
#include "Presentacion/Ventanas/TForMarca.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TForMarca::TForMarca(const QString& titulo, const QString& texto, QWidget* padre)
    : QDialog(padre)
    , campo(new QLineEdit(texto, this))
{
    setWindowTitle(titulo);
    auto* capa = new QHBoxLayout(this);
    campo->setMinimumWidth(200);
    capa->addWidget(campo);
    auto* ok = new QPushButton("Aceptar", this);
    ok->setDefault(true);
    capa->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(campo, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString TForMarca::GetTexto() const
{
    return campo->text();
}
