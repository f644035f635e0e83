/*
 * Renders a surface as a view-sized premultiplied ARGB image. A 1025-entry colour table is built
 * once from the settings, and the grid's world rectangle is mapped to view pixels and clipped.
 * Each pixel centre inside it is mapped back to the world, interpolated, turned into a fraction
 * and looked up in the table. Dibujar sizes the image to the painter's device and draws it at the
 * origin.
 */
#include "Presentacion/Ventanas/TSurfaceDrawer.h"

#include "Mapa/TSuperficie.h"
#include "Mapa/TTransformacion.h"
#include "Presentacion/Ventanas/ColorQt.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Colores del degradado en 1025 fracciones (0, 1/1024, …, 1): el extremo y la
// mitad caen exactos.
constexpr int kPasos = 1024;

// Entries are premultiplied to match Format_ARGB32_Premultiplied, because they are written
// straight into scanlines with no conversion.
std::array<QRgb, kPasos + 1> Tabla(const TAjustesSuperficie& a)
{
    std::array<QRgb, kPasos + 1> r{};
    const int alfa = a.Opacidad();
    for (int k = 0; k <= kPasos; ++k)
    {
        QColor c = ColorAQColor(a.Color(static_cast<double>(k) / kPasos));
        c.setAlpha(alfa);
        r[static_cast<std::size_t>(k)] = qPremultiply(c.rgba());
    }
    return r;
}
} // namespace

QImage TSurfaceDrawer::Imagen(const TSuperficie& superficie, const TTransformacion& t, QSize vista)
{
    QImage imagen(vista, QImage::Format_ARGB32_Premultiplied);
    // A transparent fill leaves the map visible wherever the surface has no value.
    imagen.fill(Qt::transparent);
    // An empty view has no pixels, and a transform that cannot be inverted cannot map pixels back
    // to the world, so the fully transparent image is returned.
    if (vista.isEmpty() || !t.EsInvertible())
    {
        return imagen;
    }
    const TRejillaSuperficie& rejilla = superficie.GetRejilla();
    const TExtension& r = rejilla.GetRectangulo();
    const auto tabla = Tabla(superficie.GetAjustes());
    // Sólo los píxeles de la vista que caen en el rectángulo de la rejilla.
    const TPuntoVista a = t.AVista(r.xMin, r.yMin);
    const TPuntoVista b = t.AVista(r.xMax, r.yMax);
    // Recortados en reales antes de pasar a entero: con mucho zoom los bordes
    // quedan a miles de millones de píxeles.
    const auto borde = [](double v, int limite)
    {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limite)));
    };
    // Floor and ceil widen the range to whole pixels so that partly covered edge pixels are
    // included. Min and max accept the corners in either order, for example when the view's y axis
    // runs opposite to the world's.
    const int x0 = borde(std::floor(std::min(a.x, b.x)), vista.width());
    const int x1 = borde(std::ceil(std::max(a.x, b.x)), vista.width());
    const int y0 = borde(std::floor(std::min(a.y, b.y)), vista.height());
    const int y1 = borde(std::ceil(std::max(a.y, b.y)), vista.height());
    for (int py = y0; py < y1; ++py)
    {
        auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(py));
        // The pixel centre (+0.5) is sampled, and the world y is computed once per row.
        const double y = t.MundoY(py + 0.5);
        for (int px = x0; px < x1; ++px)
        {
            const double z = rejilla.Interpolar(t.MundoX(px + 0.5), y);
            // A NaN from interpolation leaves the pixel transparent.
            if (std::isnan(z))
            {
                continue;
            }
            // Values outside the minimum–maximum range are clamped to the end colours. With f =
            // 0.5, lround(512.0) picks entry 512, the exact middle colour.
            const double f = std::clamp(rejilla.Fraccion(z), 0.0, 1.0);
            fila[px] = tabla[static_cast<std::size_t>(std::lround(f * kPasos))];
        }
    }
    return imagen;
}

void TSurfaceDrawer::Dibujar(QPainter& pintor,
                             const TSuperficie& superficie,
                             const TTransformacion& t)
{
    const QPaintDevice* d = pintor.device();
    if (d == nullptr)
    {
        return;
    }
    pintor.drawImage(0, 0, Imagen(superficie, t, QSize(d->width(), d->height())));
}
