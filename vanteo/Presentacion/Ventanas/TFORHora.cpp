/*
 * A small modal dialog edits either a time of day or a duration as "h:mm" text. The constructor
 * sets an input mask for a time of day, or a regular-expression validator for a duration. "Listo"
 * closes the dialog only when the static parser for that mode accepts the text; otherwise it posts
 * an error and the dialog stays open. Pedir runs the dialog below the clicked widget and returns
 * whatever the field holds, so callers must still parse the result with MinutosDelDia or
 * MinutosDuracion.
 */
#include "Presentacion/Ventanas/TFORHora.h"

#include "Comun/TNotificador.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

TFORHora::TFORHora(const QString& hora, QWidget* padre, bool duracion_)
    : QDialog(padre)
    , campo(new QLineEdit(this))
    , listo(new QPushButton("Listo", this))
    , duracion(duracion_)
{
    setWindowTitle(duracion ? "Duración:" : "Hora:");
    if (duracion)
    {
        // The pattern also accepts partial text such as "12" or ":5" while typing. Whether the
        // text is complete is checked only in Listo.
        campo->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,3}:?\\d{0,2}")), campo));
    }
    else
    {
        campo->setInputMask("99:99");
    }
    campo->setText(hora);
    // The field is sized for the widest text a duration can take, "000:00", plus a margin.
    campo->setFixedWidth(campo->fontMetrics().horizontalAdvance("000:00") + 24);
    listo->setDefault(true);
    auto* fila = new QHBoxLayout(this);
    fila->addWidget(campo);
    fila->addWidget(listo);
    connect(listo, &QPushButton::clicked, this, &TFORHora::Listo);
}

namespace
{
// The trimmed text must split into exactly two parts. Hours take 1 to digitosHora digits and must
// fall in 0..horaMaxima; minutes take 1 or 2 digits and must fall in 0..59. Example: "7:5" gives
// 7*60+5 = 425. "24:00" with horaMaxima 23 gives nullopt, and so does "1:2:3", which has three
// parts.
std::optional<int> Minutos(const QString& texto, int digitosHora, int horaMaxima)
{
    const QStringList partes = texto.trimmed().split(':');
    if (partes.size() != 2)
    {
        return std::nullopt;
    }
    bool okH = false;
    bool okM = false;
    const QString h = partes[0].trimmed();
    const QString m = partes[1].trimmed();
    if (h.isEmpty() || m.isEmpty() || h.size() > digitosHora || m.size() > 2)
    {
        return std::nullopt;
    }
    const int horas = h.toInt(&okH);
    const int minutos = m.toInt(&okM);
    if (!okH || !okM || horas < 0 || horas > horaMaxima || minutos < 0 || minutos > 59)
    {
        return std::nullopt;
    }
    return horas * 60 + minutos;
}
} // namespace

std::optional<int> TFORHora::MinutosDelDia(const QString& texto)
{
    return Minutos(texto, 2, 23);
}

std::optional<int> TFORHora::MinutosDuracion(const QString& texto)
{
    return Minutos(texto, 3, 999);
}

QString TFORHora::Texto() const
{
    return campo->text();
}

bool TFORHora::Listo()
{
    // The check follows the mode chosen at construction, so a duration of "120:00" passes while
    // the same text as a time of day fails.
    if (!(duracion ? MinutosDuracion(Texto()) : MinutosDelDia(Texto())))
    {
        Notificador().Notificar(TTipoMensaje::Error, kMensajeNoValida);
        return false;
    }
    accept();
    return true;
}

QString TFORHora::Pedir(QWidget* campoPulsado, const QString& hora, bool duracion)
{
    TFORHora selector(hora, campoPulsado, duracion);
    // With no clicked widget, the dialog keeps Qt's default placement.
    if (campoPulsado != nullptr)
    {
        // The dialog is placed just below the widget's bottom-left corner, in screen coordinates.
        selector.move(campoPulsado->mapToGlobal(QPoint(0, campoPulsado->height())));
    }
    selector.exec();
    // The text is returned even when the window was closed without "Listo", so it can be unchanged
    // or invalid.
    return selector.Texto();
}
