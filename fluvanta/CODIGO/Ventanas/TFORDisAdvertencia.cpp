/*
 * Builds the warning shown before a design program: a wrapped, styled label reminding the user to
 * specify real internal diameters, and a bold "Continuar" button. The design window it is given
 * stays hidden until that button is pressed. The button then closes the warning and shows that
 * window, if it still exists.
 */
#include "Ventanas/TFORDisAdvertencia.h"

#include "Ventanas/TConstantesGui.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFORDisAdvertencia::TFORDisAdvertencia(QWidget* ventanaDiseno, QWidget* padre)
    : QDialog(padre)
    , ventanaDiseno_(ventanaDiseno)
{
    setWindowTitle(QStringLiteral("Advertencia"));
    auto* columna = new QVBoxLayout(this);
    // Etiqueta con ajuste por palabras: el título centrado no se parte.
    auto* texto = new QLabel(this);
    texto->setObjectName(QStringLiteral("lblAdvertencia"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setMargin(8);
    QFont letra(QStringLiteral("Arial Narrow"));
    letra.setPixelSize(16);
    letra.setBold(true);
    texto->setFont(letra);
    texto->setStyleSheet(QStringLiteral("QLabel { color: blue; background: #c8c8c8; }"));
    texto->setText(QStringLiteral(
        "<p align=\"center\">ADVERTENCIA:</p>"
        "<p>Al utilizar los programas de diseño se deberá especificar un grupo de diámetros "
        "internos reales, según el material disponible.</p>"
        "<p>Tenga en cuenta que al menos el diámetro mayor de ese grupo debe ser capaz de "
        "transportar el caudal de diseño.</p>"));
    columna->addWidget(texto, 1);
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
    continuar->setObjectName(QStringLiteral("btnContinuar"));
    QFont negrita = TConstantesGui::Fuente();
    negrita.setBold(true);
    continuar->setFont(negrita);
    columna->addWidget(continuar);
    // ventanaDiseno_ is a QPointer, so if the design window has been deleted meanwhile the test
    // fails and only the warning closes.
    connect(continuar, &QPushButton::clicked, this,
            [this]
            {
                close();
                if (ventanaDiseno_)
                {
                    ventanaDiseno_->show();
                }
            });
    // The size is fixed, so these dimensions alone decide where the label's text wraps.
    setFixedSize(324, 356);
}
