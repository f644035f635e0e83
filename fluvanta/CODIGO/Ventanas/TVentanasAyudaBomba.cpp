/*
 * Builds two fixed-size help dialogs for the pump program. Each is a vertical column with a
 * TCurvasBomba graph on top, explanatory text below it and a single closing button. Both set
 * WA_DeleteOnClose, so Qt deletes each dialog once it closes, and its pointer must not be used
 * afterwards.
 */
#include "Ventanas/TVentanasAyudaBomba.h"

#include "Ventanas/TCurvasBomba.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFORAyudaPuntoFuncionamiento::TFORAyudaPuntoFuncionamiento(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Punto de funcionamiento del sistema"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* columna = new QVBoxLayout(this);
    // Stretch factor 1 gives the graph all the spare height; the text and the button keep their
    // natural size.
    columna->addWidget(new TCurvasBomba(false, this), 1);
    auto* texto = new QTextEdit(this);
    texto->setReadOnly(true);
    // Disabled as well as read-only, so the help text takes neither focus nor selection.
    texto->setEnabled(false);
    texto->setPlainText(QStringLiteral(
        "Éste programa calcula el punto de operación de una bomba para un\n"
        " sistema determinado.    Para ejecutarlo necesitará de las características \n"
        "del sistema (cotas, propiedades del fluído y de la tubería) y de la bomba \n"
        "(curva caracteristica), las cuales se solicitan en los cuadros de texto.\n"
        "\n"
        "Las curvas muestran para cada caudal, la cabeza de energía a la cual \n"
        "funciona la bomba o el sistema.    El punto en que se encuentran las dos \n"
        "curvas muestra el caudal y la cabeza de energía de funcionamiento del \n"
        "sistema con la bomba a la cual corresponde la curva graficada."));
    columna->addWidget(texto);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
    columna->addWidget(cerrar);
    setFixedSize(476, 569);
}

TFORCoeficientesBomba::TFORCoeficientesBomba(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("¿Què es A, B y C?"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(new TCurvasBomba(true, this), 1);
    auto* explicacion = new QLabel(QStringLiteral("H = A·Q² + B·Q + C"), this);
    explicacion->setAlignment(Qt::AlignCenter);
    columna->addWidget(explicacion);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    // accept() ends the dialog with the Accepted result.
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    columna->addWidget(aceptar);
    setFixedSize(212, 284);
}
