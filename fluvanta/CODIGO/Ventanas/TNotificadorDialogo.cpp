#include "Ventanas/TNotificadorDialogo.h"

#include <QApplication>
#include <QMessageBox>

void TNotificadorDialogo::Error(const QString& texto)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Fluvanta"), texto);
}

void TNotificadorDialogo::Aviso(const QString& texto)
{
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Fluvanta"), texto);
}
