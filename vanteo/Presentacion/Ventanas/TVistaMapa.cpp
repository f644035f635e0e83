/*
 * A map widget that keeps a cached full-size rendering and paints it plus cheap overlays on each
 * paint event. The cache holds the background, backdrop, axes, surface, plan, zone and legends;
 * the overlays are the marker, pipe draft and drag feedback. Repintar invalidates the cache, and
 * paintEvent rebuilds it lazily unless the view is busy or a wheel zoom is pending. For the mouse,
 * the middle button pans by shifting the cached image, and the left button clicks, moves a union
 * or vertex, or draws a zoom rectangle. The wheel scales the old image at once and re-renders
 * after a pause.
 */
#include "Presentacion/Ventanas/TVistaMapa.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Mapa/TPoligono.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/PintorLeyenda.h"
#include "Presentacion/Ventanas/PintorMapa.h"
#include "Presentacion/Ventanas/TContourDrawer.h"
#include "Presentacion/Ventanas/TMyThread.h"
#include "Presentacion/Ventanas/TSurfaceDrawer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr int kArrastreMinimo = 5; // píxeles para que un arrastre no sea un clic
constexpr int kEsperaRueda = 120;  // ms sin rueda antes de rehacer la imagen
constexpr double kRadioMarcador = 5.0;

// Paso "redondo" de las marcas de un eje: 1, 2 o 5 por una potencia de 10.
double PasoMarcas(double rango, int marcas)
{
    // Example: range 730 with 8 marks gives 91.25 and power 10. The candidate steps 10, 20 and 50
    // fall short and 100 fits, so the step is 100.
    const double bruto = rango / std::max(1, marcas);
    // A zero, negative, NaN or infinite step falls back to 1.
    if (!(bruto > 0.0) || !std::isfinite(bruto))
    {
        return 1.0;
    }
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double f : {1.0, 2.0, 5.0, 10.0})
    {
        if (f * potencia >= bruto)
        {
            return f * potencia;
        }
    }
    return 10.0 * potencia;
}

QString Numero(double v)
{
    // Values within 1e-9 of zero print as 0, so accumulated tick sums such as 2.7e-17 do not show
    // as tiny numbers.
    return QString::fromStdString(FormatearNumero(std::fabs(v) < 1e-9 ? 0.0 : v));
}
} // namespace

TVistaMapa::TVistaMapa(TControlGUI& gui_, QWidget* padre)
    : QWidget(padre)
    , gui(gui_)
{
    setObjectName("DrawNet");
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // paintEvent fills the whole rectangle itself, so Qt does not need to clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    // Single-shot and restarted on each wheel notch, so the re-render happens 120 ms after the
    // last notch.
    rehacerTrasRueda.setSingleShot(true);
    rehacerTrasRueda.setInterval(kEsperaRueda);
    connect(&rehacerTrasRueda, &QTimer::timeout, this, &TVistaMapa::Repintar);
    // The blink callback only stores the phase and schedules a paint; the cached image is not
    // rebuilt.
    parpadeo = new TMyThread(this,
                             [this](bool visible)
                             {
                                 marcadorVisible = visible;
                                 update();
                             });
}

void TVistaMapa::Repintar()
{
    // Dropping the pending wheel transform is what lets the next paintEvent render again instead
    // of scaling.
    escalaPendiente.reset();
    imagenValida = false;
    SincronizarMarcador();
    update();
}

void TVistaMapa::SincronizarMarcador()
{
    const TMarcador& m = gui.GetMarcador();
    if (m.activo)
    {
        // The period is passed on every call while the marker is active, not only when blinking
        // starts.
        parpadeo->SetPeriodo(m.periodo);
    }
    if (m.activo && !parpadeo->Activo())
    {
        parpadeo->Iniciar();
    }
    else if (!m.activo && parpadeo->Activo())
    {
        parpadeo->Detener();
        // The marker is hidden at once so that a stopped blinker does not leave it drawn.
        marcadorVisible = false;
    }
}

void TVistaMapa::SetEjesVisibles(bool visibles)
{
    ejesVisibles = visibles;
    Repintar();
}

void TVistaMapa::SetFondo(const QPixmap& fondo_)
{
    fondo = fondo_;
    Repintar();
}

void TVistaMapa::SetOcupado(bool ocupado_)
{
    ocupado = ocupado_;
    // While busy, paints show the stale image; leaving the busy state forces a fresh render.
    if (!ocupado)
    {
        Repintar();
    }
}

QImage TVistaMapa::Imagen()
{
    // Renders on demand even while busy, for callers that need the image outside a paint.
    if (!imagenValida || imagen.size() != size())
    {
        Renderizar();
    }
    return imagen;
}

void TVistaMapa::Renderizar()
{
    escalaPendiente.reset();
    // expandedTo(1, 1) keeps the image non-null even when the widget has zero size.
    imagen = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(ColorAQColor(gui.GetAjustes().colorFondo));
    QPainter p(&imagen);
    gui.GetEjes(); // toma el tamaño actual
    if (!fondo.isNull())
    {
        const TExtension a = gui.GetEjes().GetAreaDibujo();
        p.drawPixmap(QRectF(a.xMin, a.yMin, a.Ancho(), a.Alto()), fondo, fondo.rect());
    }
    if (ejesVisibles)
    {
        PintarEjes(p);
    }
    // The surface and its contours are drawn under the plan, zone and legends.
    if (const auto& superficie = gui.GetSuperficie())
    {
        const TTransformacion t = gui.GetTransformacion();
        TSurfaceDrawer::Dibujar(p, *superficie, t);
        TContourDrawer::Dibujar(p, superficie->GetCurvas(), t);
    }
    // Failures while drawing the plan, zone or legends become red text on the image. The image is
    // still marked valid, so later paints do not retry until Repintar.
    try
    {
        PintarPlan(p, gui.Plan());
        PintarZona(p);
        // Con ejes, dentro del área de dibujo: así no tapa sus rótulos.
        QRect esquina = rect();
        if (ejesVisibles)
        {
            const TExtension a = gui.GetEjes().GetAreaDibujo();
            esquina = QRectF(a.xMin, a.yMin, a.Ancho(), a.Alto()).toAlignedRect() & rect();
        }
        PintarLeyendasEnEsquina(p, gui.Leyendas(), esquina);
    }
    catch (const std::exception& e)
    {
        p.setPen(Qt::red);
        p.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(std::string("No se pudo dibujar la red\n") + e.what()));
    }
    imagenValida = true;
}

void TVistaMapa::PintarEjes(QPainter& p)
{
    const TEjesMapa& ejes = gui.GetEjes();
    const TExtension a = ejes.GetAreaDibujo();
    const TExtension r = ejes.GetRango();
    const TTransformacion t = ejes.GetTransformacion();
    p.save();
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(QRectF(a.xMin, a.yMin, a.Ancho(), a.Alto()));
    QFont fuente = p.font();
    fuente.setPointSize(7);
    p.setFont(fuente);
    const double px = PasoMarcas(r.Ancho(), 8);
    // Ticks start at the first multiple of the step at or above xMin. For example, xMin 1234 with
    // step 100 starts at 1300.
    for (double x = std::ceil(r.xMin / px) * px; x <= r.xMax; x += px)
    {
        const double v = t.VistaX(x);
        p.drawLine(QPointF(v, a.yMax), QPointF(v, a.yMax + 4));
        p.drawText(QRectF(v - 40, a.yMax + 4, 80, 12), Qt::AlignHCenter | Qt::AlignTop, Numero(x));
    }
    const double py = PasoMarcas(r.Alto(), 6);
    // Los rótulos que no caben a la izquierda del eje van dentro, junto a él,
    // antes que cortados.
    const QFontMetrics m(fuente);
    double ancho = 0.0;
    // A first pass measures the widest label so that all labels are placed the same way.
    for (double y = std::ceil(r.yMin / py) * py; y <= r.yMax; y += py)
    {
        ancho = std::max(ancho, double(m.horizontalAdvance(Numero(y))));
    }
    // The left margin must hold the 4 px tick plus a small gap beside the label.
    const bool caben = ancho <= a.xMin - 6;
    for (double y = std::ceil(r.yMin / py) * py; y <= r.yMax; y += py)
    {
        const double v = t.VistaY(y);
        p.drawLine(QPointF(a.xMin - 4, v), QPointF(a.xMin, v));
        if (caben)
        {
            p.drawText(QRectF(0, v - 6, a.xMin - 5, 12), Qt::AlignRight | Qt::AlignVCenter,
                       Numero(y));
        }
        else
        {
            p.drawText(QRectF(a.xMin + 3, v - 6, ancho + 2, 12), Qt::AlignLeft | Qt::AlignVCenter,
                       Numero(y));
        }
    }
    p.drawText(QRectF(a.xMin, a.yMax + 15, a.Ancho(), 14), Qt::AlignHCenter | Qt::AlignTop,
               "Coord-X");
    p.restore();
}

void TVistaMapa::PintarZona(QPainter& p)
{
    const auto& poligono = gui.GetPoligonoCerrado();
    if (!poligono)
    {
        return;
    }
    const TTransformacion t = gui.GetTransformacion();
    QPolygonF contorno;
    for (const TVerticeVO& v : poligono->GetVertices())
    {
        const TPuntoVista q = t.AVista(v.GetX(), v.GetY());
        contorno << QPointF(q.x, q.y);
    }
    p.save();
    p.setPen(QPen(QColor(128, 0, 128), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(contorno);
    p.restore();
}

void TVistaMapa::PintarMarcador(QPainter& p)
{
    const TMarcador& m = gui.GetMarcador();
    // Draws only while the marker is enabled and in the visible phase of its blink.
    if (!m.activo || !marcadorVisible)
    {
        return;
    }
    const TPuntoVista q = gui.GetTransformacion().AVista(m.x, m.y);
    const QPointF c(q.x, q.y);
    QRadialGradient degradado(c, kRadioMarcador);
    degradado.setColorAt(0.0, ColorAQColor(m.centro));
    degradado.setColorAt(0.5, ColorAQColor(m.exterior));
    // The gradient runs from the centre colour to the exterior colour and back again, which draws
    // a ring.
    degradado.setColorAt(1.0, ColorAQColor(m.centro));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorAQColor(m.centro), 1));
    if (m.gradiente)
    {
        p.setBrush(degradado);
    }
    else
    {
        p.setBrush(ColorAQColor(m.centro));
    }
    const double r = kRadioMarcador;
    switch (m.forma)
    {
        case TMarcador::Rectangulo:
            p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
            break;
        case TMarcador::Triangulo:
            p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y() + r),
                                     QPointF(c.x() - r, c.y() + r)}));
            break;
        case TMarcador::Estrella:
        {
            QPolygonF estrella;
            for (int i = 0; i < 10; ++i)
            {
                // Ten points alternate between radius 5 and 2 (r/2.5), starting straight up at
                // −90° and stepping 36°, which makes a five-pointed star.
                const double radio = i % 2 == 0 ? r : r / 2.5;
                const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                estrella << QPointF(c.x() + radio * std::cos(angulo),
                                    c.y() + radio * std::sin(angulo));
            }
            p.drawPolygon(estrella);
            break;
        }
        default:
            p.drawEllipse(c, r, r);
    }
    p.restore();
}

void TVistaMapa::paintEvent(QPaintEvent*)
{
    const bool escalando = !escalaPendiente.isIdentity();
    // No render while busy or while a wheel zoom is pending; the stale image is used instead.
    if ((!imagenValida || imagen.size() != size()) && !ocupado && !escalando)
    {
        Renderizar();
    }
    QPainter p(this);
    p.fillRect(rect(), ColorAQColor(gui.GetAjustes().colorFondo));
    if (escalando)
    {
        // La imagen de antes de la rueda, escalada, hasta que se rehaga.
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // escalaPendiente holds every wheel step since the last render, mapping the old image's
        // pixels to their new places.
        p.setTransform(escalaPendiente);
        p.drawImage(QPoint(0, 0), imagen);
        p.restore();
        return;
    }
    // During a middle-button pan the cached image is only shifted; nothing is re-rendered until
    // release.
    p.drawImage(desplazando ? desplazamiento : QPoint(0, 0), imagen);
    if (ocupado)
    {
        // While busy, the overlays are skipped because they rely on state that may be changing.
        return;
    }
    PintarMarcador(p);
    // Borrador del tubo en curso y la línea hasta el puntero.
    const std::vector<TPuntoVista> puntos = gui.GetPuntosBorrador();
    if (!puntos.empty())
    {
        p.setPen(QPen(Qt::red, 1));
        for (std::size_t i = 1; i < puntos.size(); ++i)
        {
            p.drawLine(QPointF(puntos[i - 1].x, puntos[i - 1].y),
                       QPointF(puntos[i].x, puntos[i].y));
        }
        // The last segment follows the pointer.
        p.drawLine(QPointF(puntos.back().x, puntos.back().y), QPointF(puntero));
    }
    if (moviendo)
    {
        // La unión o el vértice arrastrados, donde quedarán al soltarlos.
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.drawLine(inicioArrastre, puntero);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        // The ring is 3 px larger than the node size.
        const int r = gui.GetAjustes().tamanoNodo + 3;
        p.drawEllipse(puntero, r, r);
    }
    if (arrastrando)
    {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(inicioArrastre, puntero).normalized());
    }
}

void TVistaMapa::resizeEvent(QResizeEvent*)
{
    Repintar();
}

void TVistaMapa::mousePressEvent(QMouseEvent* e)
{
    puntero = e->position().toPoint();
    if (e->button() == Qt::MiddleButton)
    {
        desplazando = true;
        inicioArrastre = puntero;
        desplazamiento = QPoint();
        return;
    }
    if (e->button() == Qt::LeftButton)
    {
        pulsado = true;
        arrastrando = false;
        moviendo = false;
        inicioArrastre = puntero;
        unionArrastrada.clear();
        verticeArrastrado.clear();
        // The permiteMover callback decides whether presses may pick an element. A union under the
        // pointer takes precedence over a vertex.
        if (permiteMover && permiteMover())
        {
            const TPuntoVista p{double(puntero.x()), double(puntero.y())};
            unionArrastrada = gui.UnionEn(p);
            if (unionArrastrada.empty())
            {
                verticeArrastrado = gui.VerticeEn(p);
            }
        }
    }
}

void TVistaMapa::mouseMoveEvent(QMouseEvent* e)
{
    puntero = e->position().toPoint();
    emit Movido(puntero);
    if (desplazando)
    {
        desplazamiento = puntero - inicioArrastre;
        update();
        return;
    }
    // Moves shorter than 5 px (Manhattan distance) keep the release a click.
    const bool lejos = (puntero - inicioArrastre).manhattanLength() >= kArrastreMinimo;
    const bool hayPunto = !unionArrastrada.empty() || !verticeArrastrado.empty();
    // A press on a union or vertex can become a move but never a zoom rectangle. A zoom rectangle
    // needs permiteZoom to allow it.
    if (pulsado && hayPunto && lejos)
    {
        moviendo = true;
    }
    else if (pulsado && !hayPunto && permiteZoom && permiteZoom() && lejos)
    {
        arrastrando = true;
    }
    // Repaints only when an overlay depends on the pointer.
    if (arrastrando || moviendo || gui.Dibujando())
    {
        update();
    }
}

void TVistaMapa::mouseReleaseEvent(QMouseEvent* e)
{
    puntero = e->position().toPoint();
    if (e->button() == Qt::MiddleButton && desplazando)
    {
        desplazando = false;
        const QPoint d = puntero - inicioArrastre;
        // A pan of zero length leaves the axes alone but still repaints to drop the offset.
        if (!d.isNull())
        {
            gui.GetEjes().Desplazar(d.x(), d.y(), gui.GetMantenerProporcion());
            emit VistaCambiada();
        }
        Repintar();
        return;
    }
    if (e->button() != Qt::LeftButton || !pulsado)
    {
        return;
    }
    pulsado = false;
    if (moviendo)
    {
        moviendo = false;
        // The ids are taken into locals and cleared before gui is called, so the drag state is
        // reset even if the move throws; clear() is still needed after the move.
        const std::string unionID = std::move(unionArrastrada);
        const std::string verticeID = std::move(verticeArrastrado);
        unionArrastrada.clear();
        verticeArrastrado.clear();
        const TPuntoVista p{double(puntero.x()), double(puntero.y())};
        try
        {
            if (!unionID.empty())
            {
                gui.MoverUnion(unionID, p);
            }
            else
            {
                gui.MoverVertice(verticeID, p);
            }
        }
        catch (const std::exception& ex)
        {
            Notificador().Notificar(TTipoMensaje::Error, MensajeDe(ex));
        }
        emit PuntoMovido();
        Repintar();
        return;
    }
    // A press that ended without moving drops any element it had picked.
    unionArrastrada.clear();
    verticeArrastrado.clear();
    if (arrastrando)
    {
        arrastrando = false;
        const QRect r = QRect(inicioArrastre, puntero).normalized();
        // Arrastrar hacia arriba y a la izquierda vuelve a los ejes automáticos.
        if (puntero.x() < inicioArrastre.x() && puntero.y() < inicioArrastre.y())
        {
            gui.AjustarEjes();
        }
        else
        {
            // The rectangle is passed in view pixels as left, right, top, bottom.
            gui.GetEjes().Acercar(
                {double(r.left()), double(r.right()), double(r.top()), double(r.bottom())},
                gui.GetMantenerProporcion());
        }
        emit VistaCambiada();
        Repintar();
        return;
    }
    // A release with no drag is a click, reported at the press position rather than the release
    // position.
    emit Clic(inicioArrastre);
}

void TVistaMapa::wheelEvent(QWheelEvent* e)
{
    // One notch is 120 units. A notch up gives a factor of 1.25 and a notch down gives 0.8. A half
    // notch of 60 units gives 1.25^0.5, about 1.118.
    const double pasos = e->angleDelta().y() / 120.0;
    if (pasos == 0.0)
    {
        return;
    }
    const QPointF p = e->position();
    const double factor = std::pow(1.25, pasos);
    gui.GetEjes().Escalar({p.x(), p.y()}, factor, gui.GetMantenerProporcion());
    emit VistaCambiada();
    // Enseguida la imagen guardada escalada alrededor del puntero; la imagen
    // nueva se hace cuando la rueda se detiene.
    if (imagenValida && !ocupado)
    {
        // Translate the pointer to the origin, scale, then translate back: the old image is scaled
        // about the pointer. Each notch is combined with the steps before it.
        escalaPendiente *= QTransform::fromTranslate(-p.x(), -p.y())
                           * QTransform::fromScale(factor, factor)
                           * QTransform::fromTranslate(p.x(), p.y());
        // paintEvent will not render while escalaPendiente is not the identity. The timer's
        // Repintar clears it and triggers the real render.
        imagenValida = false;
        update();
        rehacerTrasRueda.start();
        return;
    }
    // Without a valid image to scale, or while busy, Repintar handles the redraw directly.
    Repintar();
}
