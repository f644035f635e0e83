/*
 * Draws and runs the startup splash: a fixed 520 by 320 frameless modal dialog with the title, two
 * descriptive lines and "Continuar" over a painted background of sky, ground and a small pipe
 * network. A single-shot timer, any click or any key accepts it. The timer only starts in exec, so
 * a splash shown any other way does not close by itself.
 */
#include "Presentacion/Ventanas/TFORSplashScreen.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

TFORSplashScreen::TFORSplashScreen(QWidget* padre, int duracionMs)
    : QDialog(padre, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("FORSplashScreen");
    setWindowTitle("Vanteo 2007");
    setModal(true);
    setFixedSize(520, 320);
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
    capa->addStretch();
    auto* continuar = new QPushButton("Continuar", this);
    continuar->setObjectName("Continuar");
    continuar->setDefault(true);
    capa->addWidget(continuar, 0, Qt::AlignRight);
    connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
    // Single-shot, so the timeout accepts only once; with the default duration the dialog closes
    // after 2000 ms.
    cierre.setSingleShot(true);
    cierre.setInterval(duracionMs);
    connect(&cierre, &QTimer::timeout, this, &QDialog::accept);
}

int TFORSplashScreen::exec()
{
    // Started here rather than in the constructor, so the countdown covers only the time the
    // dialog is actually shown.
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

void TFORSplashScreen::paintEvent(QPaintEvent*)
{
    // Cielo, terreno y una red pequeña que baja de un embalse en lo alto.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient cielo(r.topLeft(), r.bottomLeft());
    cielo.setColorAt(0.0, QColor(235, 244, 252));
    cielo.setColorAt(1.0, QColor(198, 222, 243));
    p.fillRect(r, cielo);
    const double w = r.width();
    const double h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 232, 208));
    // The ground's upper edge is given as fractions of the size. At 520 by 320 it runs through
    // heights 198.4, 176, 211.2 and 185.6, then closes along the bottom.
    p.drawPolygon(
        QPolygonF({QPointF(0, h * 0.62), QPointF(w * 0.3, h * 0.55), QPointF(w * 0.65, h * 0.66),
                   QPointF(w, h * 0.58), QPointF(w, h), QPointF(0, h)}));
    // Node positions are fractions of the size too; at 520 by 320 the first one lands at (41.6,
    // 224).
    const std::array<QPointF, 7> nudos = {QPointF(w * 0.08, h * 0.70), QPointF(w * 0.28, h * 0.78),
                                          QPointF(w * 0.48, h * 0.72), QPointF(w * 0.68, h * 0.82),
                                          QPointF(w * 0.88, h * 0.74), QPointF(w * 0.38, h * 0.92),
                                          QPointF(w * 0.62, h * 0.95)};
    // Each pair indexes into nudos, all within 0 to 6. Pipes are drawn before the nodes so the
    // circles cover the line ends.
    const std::array<std::pair<int, int>, 9> tubos = {
        {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 5}, {5, 6}, {6, 3}, {2, 5}, {2, 6}}};
    p.setPen(QPen(QColor(31, 78, 140), 3, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [a, b] : tubos)
    {
        p.drawLine(nudos[std::size_t(a)], nudos[std::size_t(b)]);
    }
    p.setBrush(QColor(58, 134, 201));
    p.setPen(QPen(Qt::white, 1.5));
    for (const QPointF& n : nudos)
    {
        p.drawEllipse(n, 6, 6);
    }
    // Embalse.
    p.setPen(QPen(QColor(31, 78, 140), 2));
    p.setBrush(QColor(120, 180, 230));
    // A fixed 34 by 22 box at (15.6, 185.6) for the default size, sitting on the ground edge near
    // the first node.
    p.drawRect(QRectF(w * 0.03, h * 0.58, 34, 22));
    p.setPen(QPen(QColor(31, 78, 140), 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the one-pixel border falls inside the widget instead of being half
    // clipped.
    p.drawRect(r.adjusted(0.5, 0.5, -1.5, -1.5));
}
