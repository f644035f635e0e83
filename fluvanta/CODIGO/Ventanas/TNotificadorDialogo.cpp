/*
 * Shows each notification as a modal message box titled Fluvanta, parented to the active window so
 * it opens over whichever form raised it.
 */
#include "Ventanas/TNotificadorDialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void TNotificadorDialogo::Error(const QString& texto)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Fluvanta"), texto);
}

bool TNotificadorDialogo::Confirmar(const QString& texto)
{
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Fluvanta"), texto,
                     QMessageBox::NoButton, QApplication::activeWindow());
    QAbstractButton* si = caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    // No is the default button, so Enter answers No; closing the box any way other than clicking
    // Sí also returns false, since clickedButton is then not si.
    caja.setDefaultButton(
        qobject_cast<QPushButton*>(caja.addButton(QStringLiteral("No"), QMessageBox::NoRole)));
    caja.exec();
    return caja.clickedButton() == si;
}

void TNotificadorDialogo::Aviso(const QString& texto)
{
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Fluvanta"), texto);
}
