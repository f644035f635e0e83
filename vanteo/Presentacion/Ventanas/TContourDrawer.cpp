/*
 * Draws contour lines on a QPainter. Dibujar maps each curve's points through the map
 * transformation into view pixels and strokes them in the curve's colour. When labels are
 * requested, Ubicar finds the arc-length midpoint of each pixel polyline and the direction there.
 * Dibujar keeps a list of occupied squares and skips any label that would overlap one. The painter
 * state is saved and restored around the whole drawing.
 */
#include "Presentacion/Ventanas/TContourDrawer.h"

#include "Mapa/TCurvasNivel.h"
#include "Mapa/TTransformacion.h"
#include "Presentacion/Ventanas/ColorQt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace
{
// Un rótulo cabe a lo largo de la curva: su centro a mitad del recorrido en
// píxeles, girado con la dirección del tramo (siempre legible de izquierda a
// derecha).
struct TRotulo
{
    QPointF centro;
    double angulo = 0.0; // grados
};

// Returns false when the polyline is shorter than three label lengths, which includes lines with
// fewer than two points. Example: a 120 px line with a 30 px label passes (120 ≥ 90), and the
// centre is placed 60 px along the line.
bool Ubicar(const QPolygonF& linea, double largoTexto, TRotulo& r)
{
    double largo = 0.0;
    for (int k = 1; k < linea.size(); ++k)
    {
        largo += std::hypot(linea[k].x() - linea[k - 1].x(), linea[k].y() - linea[k - 1].y());
    }
    if (largo < 3.0 * largoTexto)
    {
        return false;
    }
    double resto = largo / 2.0;
    for (int k = 1; k < linea.size(); ++k)
    {
        const QPointF d = linea[k] - linea[k - 1];
        const double tramo = std::hypot(d.x(), d.y());
        // This picks the segment that contains the remaining distance to the midpoint; zero-length
        // segments are never chosen, so the division below never divides by zero.
        if (tramo >= resto && tramo > 0.0)
        {
            r.centro = linea[k - 1] + d * (resto / tramo);
            r.angulo = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
            // The angle is folded into −90..90 so the text is never upside down: a segment at 135°
            // gives −45°.
            if (r.angulo > 90.0)
            {
                r.angulo -= 180.0;
            }
            else if (r.angulo < -90.0)
            {
                r.angulo += 180.0;
            }
            return true;
        }
        resto -= tramo;
    }
    return false;
}
} // namespace

void TContourDrawer::Dibujar(QPainter& pintor,
                             const std::vector<TCurvaNivel>& curvas,
                             const TTransformacion& t,
                             bool rotulos)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    // lineas is filled in the same order as curvas, so the label pass can index both with the same
    // k.
    std::vector<QPolygonF> lineas;
    lineas.reserve(curvas.size());
    for (const TCurvaNivel& c : curvas)
    {
        QPolygonF linea;
        linea.reserve(static_cast<qsizetype>(c.puntos.size()));
        for (const TPuntoCurva& p : c.puntos)
        {
            const TPuntoVista v = t.AVista(p.x, p.y);
            linea.append(QPointF(v.x, v.y));
        }
        pintor.setPen(QPen(ColorAQColor(c.color), 1.5));
        pintor.drawPolyline(linea);
        lineas.push_back(std::move(linea));
    }
    if (rotulos)
    {
        QFont fuente = pintor.font();
        fuente.setPointSizeF(7.5);
        pintor.setFont(fuente);
        const QFontMetricsF medida(fuente);
        std::vector<QRectF> puestos;
        for (std::size_t k = 0; k < curvas.size(); ++k)
        {
            const QString texto = QString::fromStdString(curvas[k].etiqueta);
            // The text box is padded by 2 px on each side horizontally and 1 px vertically.
            const QRectF caja = medida.boundingRect(texto).adjusted(-2, -1, 2, 1);
            TRotulo r;
            if (!Ubicar(lineas[k], caja.width(), r))
            {
                continue;
            }
            // La caja girada cabe en un cuadrado del lado de su diagonal.
            const double lado = std::hypot(caja.width(), caja.height());
            // Example: a 40×10 box has a diagonal of about 41.2 px, so a 41.2 px square around the
            // centre covers the box at any rotation.
            const QRectF ocupa(r.centro.x() - lado / 2, r.centro.y() - lado / 2, lado, lado);
            bool libre = true;
            for (const QRectF& otro : puestos)
            {
                // Labels placed first win, so curves earlier in the vector take priority when two
                // labels would collide.
                libre = libre && !otro.intersects(ocupa);
            }
            if (!libre)
            {
                continue;
            }
            puestos.push_back(ocupa);
            pintor.save();
            pintor.translate(r.centro);
            pintor.rotate(r.angulo);
            const QRectF centrada(-caja.width() / 2, -caja.height() / 2, caja.width(),
                                  caja.height());
            pintor.setPen(Qt::NoPen);
            // The white background behind the text is partly transparent (alpha 200), so the curve
            // beneath it is dimmed rather than hidden.
            pintor.setBrush(QColor(255, 255, 255, 200));
            pintor.drawRoundedRect(centrada, 2, 2);
            // The text is a darker shade of the curve's own colour, so the label stays readable on
            // the white box.
            pintor.setPen(ColorAQColor(curvas[k].color).darker(160));
            pintor.drawText(centrada, Qt::AlignCenter, texto);
            pintor.restore();
        }
    }
    pintor.restore();
}
