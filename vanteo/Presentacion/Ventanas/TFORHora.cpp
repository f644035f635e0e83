#include "Presentacion/Ventanas/TFORHora.h"

#include "Comun/TNotificador.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFORHora::TFORHora(const QString& hora, QWidget* padre)
    : QDialog(padre)
    , campo(new QLineEdit(this))
    , listo(new QPushButton("Listo", this))
{
    setWindowTitle("Hora:");
    campo->setInputMask("99:99");
    campo->setText(hora);
    campo->setFixedWidth(campo->fontMetrics().horizontalAdvance("00:00") + 24);
    listo->setDefault(true);
    auto* fila = new QHBoxLayout(this);
    fila->addWidget(campo);
    fila->addWidget(listo);
    connect(listo, &QPushButton::clicked, this, &TFORHora::Listo);
}

std::optional<int> TFORHora::MinutosDelDia(const QString& texto)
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
    if (h.isEmpty() || m.isEmpty() || h.size() > 2 || m.size() > 2)
    {
        return std::nullopt;
    }
    const int horas = h.toInt(&okH);
    const int minutos = m.toInt(&okM);
    if (!okH || !okM || horas < 0 || horas > 23 || minutos < 0 || minutos > 59)
    {
        return std::nullopt;
    }
    return horas * 60 + minutos;
}

QString TFORHora::Texto() const
{
    return campo->text();
}

bool TFORHora::Listo()
{
    if (!MinutosDelDia(Texto()))
    {
        Notificador().Notificar(TTipoMensaje::Error, kMensajeNoValida);
        return false;
    }
    accept();
    return true;
}

QString TFORHora::Pedir(QWidget* campoPulsado, const QString& hora)
{
    TFORHora selector(hora, campoPulsado);
    if (campoPulsado != nullptr)
    {
        selector.move(campoPulsado->mapToGlobal(QPoint(0, campoPulsado->height())));
    }
    selector.exec();
    return selector.Texto();
}
