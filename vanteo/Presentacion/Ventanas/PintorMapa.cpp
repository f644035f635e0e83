/*
 * Paints a prepared TPlanDibujo in fixed layers, so later layers cover earlier ones: coloured line
 * batches, filled triangle arrows, points by shape, symbols, and then text labels on white.
 * Coordinates are used exactly as given in the plan. PintarBorrador adds the plan's draft lines in
 * red as a separate call. Both functions save and restore the painter state.
 */
#include "Presentacion/Ventanas/PintorMapa.h"

#include "Presentacion/Ventanas/ColorQt.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QVector>

#include <cmath>

namespace
{
QVector<QLineF> Lineas(const std::vector<TPlanDibujo::TTrazo>& trazos)
{
    // Collecting a batch into one QVector allows a single drawLines call per colour and width
    // instead of one call per segment.
    QVector<QLineF> r;
    r.reserve(static_cast<qsizetype>(trazos.size()));
    for (const auto& t : trazos)
    {
        r.append(QLineF(t.x1, t.y1, t.x2, t.y2));
    }
    return r;
}

void Simbolo(QPainter& p, const TPlanDibujo::TSimbolo& s, double tamano)
{
    const QPointF c(s.x, s.y);
    if (s.bomba)
    {
        // A symbol marked bomba is a rectangle 2·tamano wide and tamano tall with a circle of
        // radius tamano over it; for example, tamano 6 gives a 12×6 rectangle under a circle 12
        // pixels across.
        p.drawRect(QRectF(c.x() - tamano, c.y() - tamano / 2.0, 2.0 * tamano, tamano));
        p.drawEllipse(c, tamano, tamano);
        return;
    }
    // Dos triángulos que se tocan en el punto: uno hacia cada lado.
    const QPointF izquierda[3] = {c, QPointF(c.x() - tamano, c.y() - tamano),
                                  QPointF(c.x() - tamano, c.y() + tamano)};
    const QPointF derecha[3] = {c, QPointF(c.x() + tamano, c.y() - tamano),
                                QPointF(c.x() + tamano, c.y() + tamano)};
    p.drawPolygon(izquierda, 3);
    p.drawPolygon(derecha, 3);
}
} // namespace

void PintarPlan(QPainter& p, const TPlanDibujo& plan)
{
    p.save();
    // Antialiasing is turned on only below 20000 elements, trading edge smoothness for speed on
    // large plans.
    p.setRenderHint(QPainter::Antialiasing, plan.elementos < 20000);
    for (const auto& lote : plan.lineas)
    {
        p.setPen(QPen(ColorAQColor(lote.color), lote.grosor));
        p.drawLines(Lineas(lote.trazos));
    }
    for (const auto& lote : plan.flechas)
    {
        const QColor c = ColorAQColor(lote.color);
        p.setPen(QPen(c, 1));
        p.setBrush(c);
        // The vertices are a flat list with six numbers per triangle; the condition i + 5 < size
        // skips a trailing incomplete group.
        for (std::size_t i = 0; i + 5 < lote.vertices.size(); i += 6)
        {
            const QPointF t[3] = {{lote.vertices[i], lote.vertices[i + 1]},
                                  {lote.vertices[i + 2], lote.vertices[i + 3]},
                                  {lote.vertices[i + 4], lote.vertices[i + 5]}};
            p.drawPolygon(t, 3);
        }
    }
    const double radio = plan.tamanoNodo / 2.0;
    for (const auto& lote : plan.puntos)
    {
        const QColor c = ColorAQColor(lote.color);
        // The stamp path is used only for circles with more than 400 coordinates, that is, more
        // than 200 points; other batches are drawn shape by shape.
        if (lote.forma == TPlanDibujo::TForma::Circulo && lote.xy.size() > 400)
        {
            // Muchos nudos: un sello del círculo pintado una vez y copiado en cada punto.
            const int lado = plan.tamanoNodo + 2;
            QImage sello(lado, lado, QImage::Format_ARGB32_Premultiplied);
            sello.fill(Qt::transparent);
            {
                QPainter ps(&sello);
                ps.setRenderHint(QPainter::Antialiasing);
                ps.setPen(QPen(c, 1));
                ps.setBrush(c);
                ps.drawEllipse(QPointF(lado / 2.0, lado / 2.0), radio, radio);
            }
            const double medio = lado / 2.0;
            for (std::size_t i = 0; i + 1 < lote.xy.size(); i += 2)
            {
                // Rounding the corner to whole pixels copies the stamp without resampling; for
                // example, point (12.3, 7.8) with medio 5 is drawn at (7, 3).
                p.drawImage(
                    QPointF(std::round(lote.xy[i] - medio), std::round(lote.xy[i + 1] - medio)),
                    sello);
            }
            continue;
        }
        p.setPen(QPen(c, 1));
        p.setBrush(c);
        // The coordinates come in x, y pairs; an odd trailing value is ignored.
        for (std::size_t i = 0; i + 1 < lote.xy.size(); i += 2)
        {
            const QPointF centro(lote.xy[i], lote.xy[i + 1]);
            switch (lote.forma)
            {
                case TPlanDibujo::TForma::Circulo:
                    p.drawEllipse(centro, radio, radio);
                    break;
                case TPlanDibujo::TForma::Rectangulo:
                    // Rectangles (10×5) and rhombi (8 wide, 6 tall) have fixed pixel sizes and do
                    // not follow tamanoNodo.
                    p.drawRect(QRectF(centro.x() - 5.0, centro.y() - 2.5, 10.0, 5.0));
                    break;
                case TPlanDibujo::TForma::Rombo:
                {
                    const QPointF r[4] = {{centro.x(), centro.y() - 3.0},
                                          {centro.x() + 4.0, centro.y()},
                                          {centro.x(), centro.y() + 3.0},
                                          {centro.x() - 4.0, centro.y()}};
                    p.drawPolygon(r, 4);
                    break;
                }
            }
        }
    }
    // Every symbol shares a black 1-pixel outline and a white fill.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    for (const auto& s : plan.simbolos)
    {
        Simbolo(p, s, plan.tamanoSimbolo);
    }
    if (!plan.rotulos.empty())
    {
        QFont fuente = p.font();
        fuente.setPointSize(7);
        p.setFont(fuente);
        const QFontMetrics medidas(fuente);
        for (const auto& r : plan.rotulos)
        {
            const QString texto = QString::fromStdString(r.texto);
            if (texto.isEmpty())
            {
                // An empty label is skipped, so it leaves no white patch.
                continue;
            }
            QRectF caja = medidas.boundingRect(texto);
            caja.adjust(-1, 0, 1, 0);
            // The box is widened by 1 pixel on each side and centred one text height above the
            // point, so the label sits over its element rather than on it.
            caja.moveCenter(QPointF(r.x, r.y - caja.height()));
            // The white background keeps the text readable over lines and points.
            p.fillRect(caja, Qt::white);
            p.setPen(Qt::black);
            p.drawText(caja, Qt::AlignCenter, texto);
        }
    }
    p.restore();
}

void PintarBorrador(QPainter& p, const TPlanDibujo& plan)
{
    if (plan.borrador.empty())
    {
        // Returning early skips the save and restore when there is no draft to draw.
        return;
    }
    p.save();
    p.setPen(QPen(Qt::red, 1));
    p.drawLines(Lineas(plan.borrador));
    p.restore();
}
