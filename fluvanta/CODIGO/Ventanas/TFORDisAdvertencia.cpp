#include "Ventanas/TFORDisAdvertencia.h"

#include "Ventanas/TConstantesGui.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFORDisAdvertencia::TFORDisAdvertencia(QWidget* ventanaDiseno, QWidget* padre)
    : QDialog(padre)
    , ventanaDiseno_(ventanaDiseno)
{
    setWindowTitle(QStringLiteral("Advertencia"));
    auto* columna = new QVBoxLayout(this);
    auto* texto = new QPlainTextEdit(this);
    texto->setReadOnly(true);
    QFont letra(QStringLiteral("Arial Narrow"));
    letra.setPixelSize(21);
    letra.setBold(true);
    texto->setFont(letra);
    texto->setStyleSheet(QStringLiteral("QPlainTextEdit { color: blue; background: #c8c8c8; }"));
    texto->setPlainText(QStringLiteral("                    ADVERTENCIA:\n"
                                       "Al utilizar los programas de diseño \n"
                                       "se deberá especificar un grupo de \n"
                                       "diámetros internos reales, según el \n"
                                       "material disponible.\n"
                                       "Tenga en cuenta que al menos el \n"
                                       "diámetro mayor de ese grupo debe \n"
                                       "ser capaz de transportar el caudal \n"
                                       "de diseño."));
    columna->addWidget(texto);
    auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
    continuar->setObjectName(QStringLiteral("btnContinuar"));
    QFont negrita = TConstantesGui::Fuente();
    negrita.setBold(true);
    continuar->setFont(negrita);
    columna->addWidget(continuar);
    connect(continuar, &QPushButton::clicked, this,
            [this]
            {
                close();
                if (ventanaDiseno_)
                {
                    ventanaDiseno_->show();
                }
            });
    setFixedSize(324, 356);
}
