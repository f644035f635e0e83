/*
 * Shows a blinking warning strip naming the decimal separator in use. The constructor builds the
 * label row inside an inner widget and starts a timer that calls Tic every INTERVALO ms. Tic
 * toggles only the inner widget, keeping the strip's fixed size.
 */
#include "Ventanas/TFrameAdvertenciaConfiguracionRegional.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

TFrameAdvertenciaConfiguracionRegional::TFrameAdvertenciaConfiguracionRegional(QChar separador,
                                                                               QWidget* padre)
    : QFrame(padre)
    , temporizador_(new QTimer(this))
{
    setObjectName(QStringLiteral("frameAdvertencia"));
    setFixedSize(570, 40);
    contenido_ = new QWidget(this);
    auto* fila = new QHBoxLayout(contenido_);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("  Advertencia:"), contenido_);
    titulo->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; }"));
    // Any separator other than a comma is described as "el punto".
    const QString nombre =
        separador == QLatin1Char(',') ? QStringLiteral("la coma") : QStringLiteral("el punto");
    auto* texto = new QLabel(
        QStringLiteral("Los datos deben ser introducidos con el mismo separador \n"
                       "decimal especificado en la configuración regional (ahora %1: \"%2\").")
            .arg(nombre, QString(separador)),
        contenido_);
    texto->setObjectName(QStringLiteral("lblSeparador"));
    fila->addWidget(titulo);
    fila->addWidget(texto, 1);
    auto* marco = new QHBoxLayout(this);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(contenido_);
    connect(temporizador_, &QTimer::timeout, this, [this] { Tic(); });
    temporizador_->start(INTERVALO);
}

void TFrameAdvertenciaConfiguracionRegional::Tic()
{
    // Se oculta el contenido y no la franja, para que el resto de la ventana
    // no se mueva al parpadear.
    if (transcurrido_ == 3 * INTERVALO)
    {
        encendida_ = false;
        transcurrido_ = 0;
    }
    else
    {
        encendida_ = true;
        transcurrido_ += INTERVALO;
    }
    contenido_->setVisible(encendida_);
}
