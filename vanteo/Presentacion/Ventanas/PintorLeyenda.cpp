/*
 * Measures and paints colour legends with one shared 11-pixel font, so the box size from
 * TamanoLeyendas matches what PintarLeyendas draws. The other functions place that box in a corner
 * of an area, stamp it onto an image, save images as PNG, or show it in a TPanelLeyenda widget.
 * Each legend takes a title line, a 2-pixel gap, a row of 14-pixel colour samples with their
 * values, and a 4-pixel gap.
 */
#include "Presentacion/Ventanas/PintorLeyenda.h"

#include "Presentacion/Ventanas/ColorQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace
{
constexpr int kMargen = 6;
constexpr int kMuestra = 14;
constexpr int kEsquina = 8;

QFont Letra()
{
    QFont letra;
    letra.setPixelSize(11);
    return letra;
}

int AltoFila(const QFontMetrics& m)
{
    // The row is as tall as the taller of the text and the sample, so the 14-pixel square never
    // overflows a row of small text.
    return std::max(m.height(), kMuestra);
}
} // namespace

QSize TamanoLeyendas(const std::vector<TLeyendaMapa>& leyendas)
{
    if (leyendas.empty())
    {
        return {0, 0};
    }
    const QFontMetrics m(Letra());
    int ancho = 0;
    for (const TLeyendaMapa& l : leyendas)
    {
        ancho = std::max(ancho, m.horizontalAdvance(QString::fromStdString(l.titulo)));
        int fila = 0;
        for (const TLeyendaMapa::TClase& c : l.clases)
        {
            // Each class adds its sample, a 4-pixel gap, its text width and 8 pixels. This must
            // match the x advance in PintarLeyendas so that the row fits inside the box.
            fila += kMuestra + 4 + m.horizontalAdvance(QString::fromStdString(c.valor)) + 8;
        }
        ancho = std::max(ancho, fila);
    }
    // The height is one top margin plus, per legend, the title height + 2 and the row height + 4;
    // the trailing 4 pixels of the last legend serve as the bottom margin.
    const int alto =
        kMargen + static_cast<int>(leyendas.size()) * (m.height() + 2 + AltoFila(m) + 4);
    return {ancho + 2 * kMargen, alto};
}

void PintarLeyendas(QPainter& p, const std::vector<TLeyendaMapa>& leyendas, QPoint esquina)
{
    if (leyendas.empty())
    {
        return;
    }
    p.save();
    const QFont letra = Letra();
    p.setFont(letra);
    const QFontMetrics m(letra);
    const int alto = m.height();
    // The box is sized by TamanoLeyendas, so the painting matches the size the panel and the
    // corner placement assume.
    const QRect caja(esquina, TamanoLeyendas(leyendas));
    const int ancho = caja.width() - 2 * kMargen;
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // The fill has an alpha of 225, so the map beneath shows faintly through the box.
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(caja);
    int y = caja.top() + kMargen;
    for (const TLeyendaMapa& l : leyendas)
    {
        p.setPen(Qt::black);
        p.drawText(QRect(caja.left() + kMargen, y, ancho, alto), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(l.titulo));
        y += alto + 2;
        int x = caja.left() + kMargen;
        for (const TLeyendaMapa::TClase& c : l.clases)
        {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(ColorAQColor(c.color));
            p.drawRect(QRect(x, y, kMuestra, kMuestra));
            x += kMuestra + 4;
            const QString valor = QString::fromStdString(c.valor);
            p.drawText(QRect(x, y, m.horizontalAdvance(valor) + 2, AltoFila(m)),
                       Qt::AlignLeft | Qt::AlignVCenter, valor);
            x += m.horizontalAdvance(valor) + 8;
        }
        y += AltoFila(m) + 4;
    }
    // Restoring undoes the font, pen and brush changes for the caller.
    p.restore();
}

void PintarLeyendasEnEsquina(QPainter& p,
                             const std::vector<TLeyendaMapa>& leyendas,
                             const QRect& area)
{
    const QSize t = TamanoLeyendas(leyendas);
    PintarLeyendas(
        p, leyendas,
        QPoint(area.right() + 1 - t.width() - kEsquina, area.bottom() + 1 - t.height() - kEsquina));
}

QImage ConLeyendas(QImage imagen, const std::vector<TLeyendaMapa>& leyendas)
{
    if (imagen.isNull() || leyendas.empty())
    {
        return imagen;
    }
    QPainter p(&imagen);
    PintarLeyendasEnEsquina(p, leyendas, imagen.rect());
    return imagen;
}

void GuardarPNG(const QImage& imagen, const std::string& archivo)
{
    const std::string mensaje = "No se pudo guardar la imagen " + archivo;
    const std::string temporal = archivo + ".tmp";
    std::error_code ec;
    // The image is written to "<archivo>.tmp" first, so an existing file is replaced only after a
    // complete write. A null image or a failed save removes the temporary and throws.
    if (imagen.isNull() || !imagen.save(QString::fromStdString(temporal), "PNG"))
    {
        std::filesystem::remove(temporal, ec);
        throw std::runtime_error(mensaje);
    }
    // The error_code overload does not throw filesystem_error, so a failed rename is reported with
    // the same message after the temporary is removed.
    std::filesystem::rename(temporal, archivo, ec);
    if (ec)
    {
        std::filesystem::remove(temporal, ec);
        throw std::runtime_error(mensaje);
    }
}

TPanelLeyenda::TPanelLeyenda(QWidget* padre)
    : QWidget(padre)
{
    setObjectName("PanelLeyenda");
}

void TPanelLeyenda::SetLeyendas(std::vector<TLeyendaMapa> l)
{
    leyendas = std::move(l);
    // updateGeometry makes layouts ask again for sizeHint, because the legend size changes with
    // its content.
    updateGeometry();
    update();
}

QSize TPanelLeyenda::sizeHint() const
{
    const QSize t = TamanoLeyendas(leyendas);
    // The extra 2 pixels leave room for the right and bottom edges of the box outline. An empty
    // legend list gives a zero size, so the panel takes no space.
    return t.isEmpty() ? QSize(0, 0) : t + QSize(2, 2);
}

void TPanelLeyenda::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PintarLeyendas(p, leyendas, QPoint(0, 0));
}
