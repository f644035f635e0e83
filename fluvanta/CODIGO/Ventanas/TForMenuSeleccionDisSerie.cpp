/*
 * Shows a small fixed-size menu with two buttons that open either the series-pipe design window or
 * the single-to-two-pipe replacement window. Each opener creates and shows the window and returns
 * it, so the button handlers and direct callers behave the same.
 */
#include "Ventanas/TForMenuSeleccionDisSerie.h"

#include "Ventanas/TFORProg10Dis2Serie.h"
#include "Ventanas/TFORProg10DisSerie.h"

#include <QPushButton>
#include <QVBoxLayout>

TForMenuSeleccionDisSerie::TForMenuSeleccionDisSerie(TEntorno& entorno, QWidget* padre)
    : QDialog(padre)
    , entorno_(entorno)
{
    setWindowTitle(QStringLiteral("Selección de diseño"));
    auto* columna = new QVBoxLayout(this);
    auto* serie = new QPushButton(QStringLiteral("Diseño de tuberías en serie"), this);
    serie->setObjectName(QStringLiteral("btnDisenoSerie"));
    auto* dos =
        new QPushButton(QStringLiteral("Cambio de una tubería simple por dos en serie"), this);
    dos->setObjectName(QStringLiteral("btnDosDiametros"));
    for (auto* boton : {serie, dos})
    {
        // Each button gets a 40-pixel minimum height before being stacked in the column.
        boton->setMinimumHeight(40);
        columna->addWidget(boton);
    }
    connect(serie, &QPushButton::clicked, this, [this] { AbrirDisenoSerie(); });
    connect(dos, &QPushButton::clicked, this, [this] { AbrirDosDiametros(); });
    // The size is fixed at the layout's preferred size, widened to at least 360 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

QWidget* TForMenuSeleccionDisSerie::AbrirDisenoSerie()
{
    // The new window is parented to this menu's parent when there is one, otherwise to the menu
    // itself, so it always has a Qt owner.
    QWidget* dueno = parentWidget() ? parentWidget() : this;
    auto* ventana = new TFORProg10DisSerie(entorno_, dueno);
    ventana->show();
    return ventana;
}

QWidget* TForMenuSeleccionDisSerie::AbrirDosDiametros()
{
    QWidget* dueno = parentWidget() ? parentWidget() : this;
    auto* ventana = new TFORProg10Dis2Serie(entorno_, dueno);
    ventana->show();
    return ventana;
}
