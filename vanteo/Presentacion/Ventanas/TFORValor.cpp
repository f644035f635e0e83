/*
 * Implements the small numeric entry dialog. Aceptar parses the text, applies the optional rule,
 * and only then stores the number and closes. Pedir is the one-call form that places the dialog
 * over a cell and returns the accepted text.
 */
#include "Presentacion/Ventanas/TFORValor.h"

#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TFORValor::TFORValor(const QString& texto, QWidget* padre)
    : QDialog(padre)
    , campo(new QLineEdit(this))
    , botonAceptar(new QPushButton("Aceptar", this))
{
    setWindowTitle("Valor");
    campo->setText(texto);
    campo->selectAll();
    botonAceptar->setDefault(true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addWidget(campo, 1);
    fila->addWidget(botonAceptar);
    connect(botonAceptar, &QPushButton::clicked, this, &TFORValor::Aceptar);
}

QString TFORValor::Texto() const
{
    return campo->text();
}

bool TFORValor::Aceptar()
{
    const std::optional<double> leido = IntentarLeerNumero(Texto().toStdString());
    if (!leido)
    {
        // On a parse failure the dialog stays open with the typed text, and valor keeps its
        // earlier state.
        Notificador().Notificar(TTipoMensaje::Error, kMensajeNoValido);
        return false;
    }
    if (regla)
    {
        if (const std::optional<std::string> rechazo = regla(*leido))
        {
            Notificador().Notificar(TTipoMensaje::Error, *rechazo);
            return false;
        }
    }
    valor = leido;
    accept();
    return true;
}

std::optional<QString>
TFORValor::Pedir(QWidget* padre, const QRect& celda, const QString& texto, TRegla regla)
{
    TFORValor ventana(texto, padre);
    ventana.SetRegla(std::move(regla));
    if (celda.isValid())
    {
        ventana.move(celda.topLeft());
        // The width is the larger of the cell width and the dialog's preferred width: a 60-pixel
        // cell with a 180-pixel hint gives 180.
        ventana.resize(std::max(celda.width(), ventana.sizeHint().width()),
                       ventana.sizeHint().height());
    }
    if (ventana.exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    // Returns the text as typed, not the parsed number.
    return ventana.Texto();
}
