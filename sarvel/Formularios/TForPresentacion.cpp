/*
 * Shows the opening window: an image from the Qt resources, a title and a "Continuar" button that
 * accepts the dialog.
 */
#include "Formularios/TForPresentacion.h"

#include "Formularios/UtilFormularios.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForPresentacion::TForPresentacion(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Sarvel 2.01"));
    auto* capa = new QVBoxLayout(this);
    // Runs before the pixmap is loaded from its ":/" resource path.
    UtilFormularios::IniciarImagenes();
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Imagen"));
    imagen->setPixmap(QPixmap(QStringLiteral(":/sarvel/presentacion.png")));
    imagen->setAlignment(Qt::AlignCenter);
    capa->addWidget(imagen);
    auto* titulo =
        new QLabel(QStringLiteral("<h2>SARVEL 2.01</h2><p>Diseño de riego localizado</p>"), this);
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
    capa->addWidget(continuar);
    connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
}
