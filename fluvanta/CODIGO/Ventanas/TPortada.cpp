/*
 * Paints a title card entirely in paintEvent: a vertical gradient background, a pipe drawn as two
 * horizontal lines with a sine wave between them, and the title and subtitle centred above it.
 * Every coordinate and font size is a fraction of the widget's height or width, so the picture
 * scales with the widget.
 */
#include "Ventanas/TPortada.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TPortada::TPortada(const QString& titulo, const QString& subtitulo, QWidget* padre)
    : QWidget(padre)
    , titulo_(titulo)
    , subtitulo_(subtitulo)
{
}

void TPortada::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0.0, QColor(12, 52, 110));
    fondo.setColorAt(1.0, QColor(90, 170, 220));
    pintor.fillRect(rect(), fondo);

    // Tubería: dos líneas paralelas con una onda de agua dentro.
    const double y = height() * 0.78;
    // The pipe walls sit at 78% of the height, 6% of the height above and below that line.
    const double grosor = height() * 0.06;
    pintor.setPen(QPen(QColor(230, 230, 235), 4));
    pintor.drawLine(QPointF(0, y - grosor), QPointF(width(), y - grosor));
    pintor.drawLine(QPointF(0, y + grosor), QPointF(width(), y + grosor));
    QPainterPath onda;
    constexpr int PASOS = 120;
    // Draws 121 points across the full width; the wave's amplitude is 0.4 of the half-gap, so it
    // always stays between the walls.
    for (int i = 0; i <= PASOS; ++i)
    {
        const double x = width() * i / static_cast<double>(PASOS);
        const double yy = y + grosor * 0.4 * std::sin(i * 0.35);
        i == 0 ? onda.moveTo(x, yy) : onda.lineTo(x, yy);
    }
    pintor.setPen(QPen(QColor(150, 220, 255), 3));
    pintor.drawPath(onda);

    QFont letra = font();
    // Title is 13% of the height, at least 16 px: a widget 300 px tall gives 39 px, one 100 px
    // tall gives 16.
    letra.setPixelSize(std::max(16, static_cast<int>(height() * 0.13)));
    letra.setBold(true);
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(0, height() * 0.05, width(), height() * 0.4), Qt::AlignCenter, titulo_);
    letra.setPixelSize(std::max(11, static_cast<int>(height() * 0.05)));
    letra.setBold(false);
    pintor.setFont(letra);
    pintor.drawText(QRectF(0, height() * 0.45, width(), height() * 0.2), Qt::AlignCenter,
                    subtitulo_);
}
