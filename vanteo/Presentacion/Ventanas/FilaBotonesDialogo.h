#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <functional>

// Fila de botones de los diálogos de grupos y acciones: "Modificar" (sólo si
// se da `modificar`), el botón de confirmar del diálogo y "Cancelar", que lo
// rechaza. Cada botón se llama como su texto (las pruebas lo buscan así).
inline QHBoxLayout*
FilaBotonesDialogo(QDialog& dialogo, QPushButton* confirmar, const std::function<void()>& modificar)
{
    confirmar->setObjectName(confirmar->text());
    auto* cancelar = new QPushButton("Cancelar", &dialogo);
    cancelar->setObjectName("Cancelar");
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    if (modificar)
    {
        auto* boton = new QPushButton("Modificar", &dialogo);
        boton->setObjectName("Modificar");
        fila->addWidget(boton);
        QObject::connect(boton, &QPushButton::clicked, &dialogo, modificar);
    }
    fila->addWidget(confirmar);
    fila->addWidget(cancelar);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    return fila;
}
