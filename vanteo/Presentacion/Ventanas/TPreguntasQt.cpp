/*
 * Answers the commands' questions with modal Qt dialogs parented to the stored widget and turns
 * each outcome into a plain value. The file pickers, the option chooser, the mark-text box and the
 * colour picker report a dismissed dialog as an empty optional. Confirmar turns every answer
 * except Yes into false. SiNoCancelar keeps Cancel apart from No by returning an empty optional.
 * Text crosses between std::string and QString at each call.
 */
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TForElegir.h"
#include "Presentacion/Ventanas/TForMarca.h"

#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>

std::optional<std::string> TPreguntasQt::ArchivoAbrir(const std::string& titulo,
                                                      const std::string& filtro)
{
    const QString r = QFileDialog::getOpenFileName(padre, QString::fromStdString(titulo), {},
                                                   QString::fromStdString(filtro));
    // Qt returns an empty string when the user cancels the file dialog, and that becomes nullopt.
    return r.isEmpty() ? std::nullopt : std::optional<std::string>(r.toStdString());
}

std::optional<std::string> TPreguntasQt::ArchivoGuardar(const std::string& titulo,
                                                        const std::string& filtro)
{
    const QString r = QFileDialog::getSaveFileName(padre, QString::fromStdString(titulo), {},
                                                   QString::fromStdString(filtro));
    // Cancelling the save dialog works the same way, so no file is chosen and nothing is created
    // here.
    return r.isEmpty() ? std::nullopt : std::optional<std::string>(r.toStdString());
}

std::optional<int> TPreguntasQt::Elegir(const std::string& titulo,
                                        const std::vector<std::string>& opciones)
{
    TForElegir d(QString::fromStdString(titulo), opciones, padre);
    // Any result other than Accepted, such as Cancel or closing the dialog, counts as no choice.
    if (d.exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return d.GetEleccion();
}

std::optional<std::string> TPreguntasQt::Texto(const std::string& titulo,
                                               const std::string& inicial)
{
    TForMarca d(QString::fromStdString(titulo), QString::fromStdString(inicial), padre);
    // The dialog's top-left corner is placed at the pointer's position on the screen, before it
    // opens.
    d.move(QCursor::pos());
    if (d.exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return d.GetTexto().toStdString();
}

bool TPreguntasQt::Confirmar(const std::string& titulo, const std::string& pregunta)
{
    // With the default buttons this is Yes or No, and closing the box gives false.
    return QMessageBox::question(padre, QString::fromStdString(titulo),
                                 QString::fromStdString(pregunta))
           == QMessageBox::Yes;
}

std::optional<bool> TPreguntasQt::SiNoCancelar(const std::string& titulo,
                                               const std::string& pregunta)
{
    const auto r = QMessageBox::question(
        padre, QString::fromStdString(titulo), QString::fromStdString(pregunta),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Cancel or Escape means no answer. After that only Yes gives true, so No gives false.
    if (r == QMessageBox::Cancel || r == QMessageBox::Escape)
    {
        return std::nullopt;
    }
    return r == QMessageBox::Yes;
}

std::optional<TColor> TPreguntasQt::Color(const std::string& titulo, TColor inicial)
{
    const QColor c =
        QColorDialog::getColor(ColorAQColor(inicial), padre, QString::fromStdString(titulo));
    // QColorDialog::getColor returns an invalid colour when cancelled, and that is reported as no
    // colour.
    if (!c.isValid())
    {
        return std::nullopt;
    }
    return QColorAColor(c);
}
