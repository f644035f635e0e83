/*
 * Paints a TListaDibujo of segments, symbols and labels through a TTransformacion t_ that maps
 * world coordinates to pixels. Pintar does the drawing for any painter and transform, so
 * paintEvent and other devices share it. Wheel, drag and double-click change t_ and repaint.
 * Encajar rebuilds t_ from the drawing's extent and the widget size, and since resizeEvent calls
 * it, resizing drops any zoom or pan.
 */
#include "Formularios/TLienzo.h"

#include "base/TextoNumerico.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <vector>

namespace
{
// Chooses a pen per line style; several styles share a thin blue pen, and the black fallback
// covers any value not in the switch.
QPen Pluma(TEstiloLinea estilo)
{
    switch (estilo)
    {
        case TEstiloLinea::Tubo:
            return QPen(Qt::blue, 2);
        case TEstiloLinea::Piezometrica:
            return QPen(Qt::red, 1);
        case TEstiloLinea::VerticalPunteada:
            return QPen(Qt::red, 1, Qt::DotLine);
        case TEstiloLinea::Multiple:
            return QPen(Qt::red, 2);
        case TEstiloLinea::MultipleH:
        case TEstiloLinea::LateralH:
        case TEstiloLinea::VerticalAzul:
            return QPen(Qt::blue, 1);
        case TEstiloLinea::Lateral:
            return QPen(QColor(0, 150, 0), 1);
    }
    return QPen(Qt::black, 1);
}

// Sets the drawing order of the batches: later styles paint over earlier ones, and a segment whose
// style is missing here is not drawn.
constexpr std::array ESTILOS{TEstiloLinea::Tubo,         TEstiloLinea::Lateral,
                             TEstiloLinea::Multiple,     TEstiloLinea::LateralH,
                             TEstiloLinea::MultipleH,    TEstiloLinea::VerticalAzul,
                             TEstiloLinea::Piezometrica, TEstiloLinea::VerticalPunteada};

// Draws a marker centred on pixel c. Estacion and Entrada look alike, and Oculto draws nothing
// although its label is still painted.
void Simbolo(QPainter& p, TSimbolo s, QPointF c)
{
    switch (s)
    {
        case TSimbolo::Estacion:
        case TSimbolo::Entrada:
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::red);
            p.drawEllipse(c, 6, 6);
            break;
        case TSimbolo::NodoRed:
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::yellow);
            p.drawEllipse(c, 4, 4);
            break;
        case TSimbolo::Submodulo:
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::blue);
            p.drawRect(QRectF(c.x() - 5, c.y() - 2.5, 10, 5));
            break;
        case TSimbolo::PuntoRojo:
            p.setPen(QPen(Qt::red, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 2, 2);
            break;
        case TSimbolo::EmisorCritico:
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(255, 140, 0));
            p.drawEllipse(c, 5, 5);
            break;
        case TSimbolo::Oculto:
            break;
    }
}
} // namespace

TLienzo::TLienzo(QWidget* padre)
    : QWidget(padre)
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setMouseTracking(false);
}

void TLienzo::SetLista(TListaDibujo lista, bool encajar)
{
    lista_ = std::move(lista);
    if (encajar)
        Encajar();
    update();
}

void TLienzo::Encajar()
{
    t_ = TTransformacion(lista_.Extension(), width(), height(), 30);
    update();
}

void TLienzo::SetEjes(bool visibles)
{
    ejes_ = visibles;
    update();
}

void TLienzo::Pintar(QPainter& p, int ancho, int alto, const TTransformacion& t) const
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto punto = [&t](double x, double y)
    {
        return QPointF(t.Px(x), t.Py(y));
    };
    if (ejes_)
    {
        // Marco con las coordenadas del mundo en sus bordes.
        const QChar decimal = QLocale().decimalPoint().at(0);
        const char d = decimal.toLatin1() ? decimal.toLatin1() : '.';
        p.setPen(QPen(Qt::gray, 1));
        p.setBrush(Qt::NoBrush);
        // The frame spans x 25..ancho-5 and y 5..alto-20; with ancho 430, the six ticks fall at x
        // 25, 105, ..., 425.
        p.drawRect(QRectF(25, 5, ancho - 30, alto - 25));
        constexpr int MARCAS = 5;
        for (int i = 0; i <= MARCAS; ++i)
        {
            const double px = 25 + (ancho - 30) * i / double(MARCAS);
            const double py = 5 + (alto - 25) * i / double(MARCAS);
            // Tick labels show the world coordinate under each tick, rounded to one decimal; y
            // labels are drawn rotated at x 12.
            const auto x = QString::fromStdString(
                TextoNumerico::RealATexto(std::round(t.MundoX(px) * 10.0) / 10.0, d));
            const auto y = QString::fromStdString(
                TextoNumerico::RealATexto(std::round(t.MundoY(py) * 10.0) / 10.0, d));
            p.drawText(QPointF(px - 10, alto - 5), x);
            p.save();
            p.translate(12, py + 10);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), y);
            p.restore();
        }
    }
    // Líneas: un trazo por estilo.
    for (const TEstiloLinea estilo : ESTILOS)
    {
        // Each segment is its own moveTo/lineTo pair, so consecutive segments are never joined
        // into one polyline.
        QPainterPath camino;
        for (const TSegmento& s : lista_.Segmentos())
        {
            if (s.estilo != estilo)
                continue;
            camino.moveTo(punto(s.x1, s.y1));
            camino.lineTo(punto(s.x2, s.y2));
        }
        if (camino.isEmpty())
            continue;
        p.setPen(Pluma(estilo));
        p.setBrush(Qt::NoBrush);
        p.drawPath(camino);
    }
    // Symbols come after every line so they sit on top, and labels get their own later pass so no
    // symbol covers a label.
    for (const TMarca& m : lista_.Marcas())
        Simbolo(p, m.simbolo, punto(m.x, m.y));
    // Etiquetas con fondo blanco.
    const QFontMetrics fm(p.font());
    for (const TMarca& m : lista_.Marcas())
    {
        if (m.etiqueta.empty())
            continue;
        const QString texto = QString::fromStdString(m.etiqueta);
        QRectF caja = fm.boundingRect(texto);
        caja.moveCenter(punto(m.x, m.y) + QPointF(0, m.simbolo == TSimbolo::Oculto ? 0 : -12));
        caja.adjust(-2, 0, 2, 0);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(caja);
        p.drawText(caja, Qt::AlignCenter, texto);
    }
}

void TLienzo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Pintar(p, width(), height(), t_);
}

void TLienzo::resizeEvent(QResizeEvent*)
{
    Encajar();
}

void TLienzo::wheelEvent(QWheelEvent* e)
{
    // Zoom in and zoom out are reciprocal (1.25 × 0.8 = 1) and centre on the cursor; a zero
    // vertical delta, as from horizontal scrolling, zooms out.
    const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    t_.Zoom(factor, e->position().x(), e->position().y());
    update();
}

void TLienzo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    arrastrando_ = true;
    movido_ = false;
    ultimo_ = e->position();
}

void TLienzo::mouseMoveEvent(QMouseEvent* e)
{
    if (!arrastrando_)
        return;
    const QPointF d = e->position() - ultimo_;
    // A drag starts after 3 px of Manhattan distance from the press point, because ultimo_ stays
    // put until then. From a press at (0,0), positions (1,1) then (2,1) start it at the second,
    // with a sum of 3.
    if (!movido_ && std::abs(d.x()) + std::abs(d.y()) < 3)
        return;
    movido_ = true;
    t_.Mover(d.x(), d.y());
    ultimo_ = e->position();
    update();
}

void TLienzo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !arrastrando_)
        return;
    arrastrando_ = false;
    // Only a press and release without dragging counts as a click, emitted in widget pixels.
    if (!movido_)
        emit Clic(e->position().x(), e->position().y());
}

// In a double click, the first release has already emitted Clic; this ends any drag and restores
// the fitted view.
void TLienzo::mouseDoubleClickEvent(QMouseEvent*)
{
    arrastrando_ = false;
    Encajar();
}
