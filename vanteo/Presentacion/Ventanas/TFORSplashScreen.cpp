#include "Presentacion/Ventanas/TFORSplashScreen.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

TFORSplashScreen::TFORSplashScreen(QWidget* padre, int duracionMs)
    : QDialog(padre, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("FORSplashScreen");
    setModal(true);
    setStyleSheet("QDialog { background: white; border: 2px solid #1f4e8c; }");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(40, 30, 40, 30);
    auto* titulo = new QLabel("Vanteo 2007", this);
    QFont grande = titulo->font();
    grande.setPointSize(26);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setStyleSheet("color: #1f4e8c;");
    titulo->setAlignment(Qt::AlignCenter);
    auto* lema = new QLabel("Análisis hidráulico de redes de tuberías a presión", this);
    lema->setAlignment(Qt::AlignCenter);
    auto* detalle =
        new QLabel("Estado estable, período extendido, calidad del agua y diseño", this);
    detalle->setAlignment(Qt::AlignCenter);
    detalle->setStyleSheet("color: #555555;");
    capa->addWidget(titulo);
    capa->addSpacing(8);
    capa->addWidget(lema);
    capa->addWidget(detalle);
    cierre.setSingleShot(true);
    cierre.setInterval(duracionMs);
    connect(&cierre, &QTimer::timeout, this, &QDialog::accept);
}

int TFORSplashScreen::exec()
{
    cierre.start();
    return QDialog::exec();
}

void TFORSplashScreen::mousePressEvent(QMouseEvent*)
{
    accept();
}

void TFORSplashScreen::keyPressEvent(QKeyEvent*)
{
    accept();
}
