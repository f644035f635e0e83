/*
 * Paints a schematic pump curve and system curve on a white background with H and Q axes. Both
 * curves are computed in a normalized 0..1 square and mapped onto the widget's inner rectangle.
 * When soloBomba_ is set, only the pump curve and a "C" label are drawn.
 */
#include "Ventanas/TCurvasBomba.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

TCurvasBomba::TCurvasBomba(bool soloBomba, QWidget* padre)
    : QWidget(padre)
    , soloBomba_(soloBomba)
{
    setMinimumSize(180, 150);
}

void TCurvasBomba::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.fillRect(rect(), Qt::white);
    // The margins leave room at the left for the H label and at the bottom for the Q label.
    const QRectF area = QRectF(rect()).adjusted(30, 15, -15, -25);
    pintor.setPen(QPen(Qt::black, 1.5));
    pintor.drawLine(area.bottomLeft(), area.topLeft());
    pintor.drawLine(area.bottomLeft(), area.bottomRight());
    pintor.drawText(QRectF(area.left() - 28, area.top() - 14, 28, 14), Qt::AlignCenter,
                    QStringLiteral("H"));
    pintor.drawText(QRectF(area.right() - 14, area.bottom() + 4, 14, 16), Qt::AlignCenter,
                    QStringLiteral("Q"));
    // Curvas en coordenadas normalizadas 0..1: bomba H = 0.9 - 0.7 q², sistema H = 0.3 + 0.6 q².
    const auto punto = [&](double q, double h)
    {
        // h is subtracted from the bottom because widget y grows downward.
        return QPointF(area.left() + q * area.width(), area.bottom() - h * area.height());
    };
    QPainterPath bomba;
    QPainterPath sistema;
    // 40 segments give 41 points per curve, from q = 0 to q = 1.
    constexpr int PASOS = 40;
    for (int i = 0; i <= PASOS; ++i)
    {
        const double q = static_cast<double>(i) / PASOS;
        const QPointF pb = punto(q, 0.9 - 0.7 * q * q);
        const QPointF ps = punto(q, 0.3 + 0.6 * q * q);
        i == 0 ? bomba.moveTo(pb) : bomba.lineTo(pb);
        i == 0 ? sistema.moveTo(ps) : sistema.lineTo(ps);
    }
    pintor.setPen(QPen(QColor(200, 30, 30), 2));
    pintor.drawPath(bomba);
    if (soloBomba_)
    {
        pintor.drawText(punto(0.05, 0.95), QStringLiteral("C"));
        // Returning here skips the system curve, the crossing point and both curve names.
        return;
    }
    pintor.setPen(QPen(QColor(30, 60, 200), 2));
    pintor.drawPath(sistema);
    // Setting 0.9 - 0.7q² equal to 0.3 + 0.6q² gives q² = 0.6/1.3, so q ≈ 0.679 and H ≈ 0.577.
    const double qCruce = std::sqrt(0.6 / 1.3);
    // The brush is set only after both paths are drawn, because drawPath fills with the current
    // brush and would otherwise fill the curves.
    pintor.setBrush(Qt::black);
    pintor.drawEllipse(punto(qCruce, 0.3 + 0.6 * qCruce * qCruce), 4, 4);
    // Cada nombre junto al comienzo de su curva y de su color: "Bomba" sobre la
    // que baja desde 0.9, "Sistema" bajo la que sube desde 0.3.
    pintor.setPen(QColor(200, 30, 30));
    pintor.drawText(punto(0.04, 0.93), QStringLiteral("Bomba"));
    pintor.setPen(QColor(30, 60, 200));
    pintor.drawText(punto(0.04, 0.12), QStringLiteral("Sistema"));
}
