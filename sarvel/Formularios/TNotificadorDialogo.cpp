/*
 * Implements the notifier with Qt dialogs. Message boxes use padre_ as parent or, when it is null,
 * the active window, while the file dialogs pass padre_ as it is.
 */
#include "Formularios/TNotificadorDialogo.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace
{
const QString TITULO = QStringLiteral("Sarvel");
}

void TNotificadorDialogo::Mensaje(const QString& texto)
{
    QMessageBox::information(padre_ ? padre_ : QApplication::activeWindow(), TITULO, texto);
}

void TNotificadorDialogo::Error(const QString& texto)
{
    QMessageBox::critical(padre_ ? padre_ : QApplication::activeWindow(), TITULO, texto);
}

// The box has custom Spanish buttons; any outcome other than Sí or No, including closing with
// Escape, returns Cancelar.
TNotificador::TRespuesta TNotificadorDialogo::Pregunta(const QString& texto)
{
    QMessageBox caja(QMessageBox::Question, TITULO, texto, QMessageBox::NoButton,
                     padre_ ? padre_ : QApplication::activeWindow());
    QAbstractButton* si = caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QAbstractButton* no = caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caja.exec();
    if (caja.clickedButton() == si)
        return TRespuesta::Si;
    if (caja.clickedButton() == no)
        return TRespuesta::No;
    return TRespuesta::Cancelar;
}

QString TNotificadorDialogo::RutaAbrir(const QString& filtro, const QString& carpeta)
{
    // An empty string comes back when the user cancels, matching the TNotificador contract.
    return QFileDialog::getOpenFileName(padre_, QStringLiteral("Abrir"), carpeta, filtro);
}

QString TNotificadorDialogo::RutaGuardar(const QString& filtro, const QString& carpeta)
{
    return QFileDialog::getSaveFileName(padre_, QStringLiteral("Guardar como..."), carpeta, filtro);
}
