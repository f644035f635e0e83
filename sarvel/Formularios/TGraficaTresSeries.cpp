/*
 * Shows three line series, H, Z and LGH, on one shared pair of value axes, with an optional 3D
 * look made of area-series ribbons behind them. SetPuntos loads all three series, hides the empty
 * ones, rescales both axes and then rebuilds the ribbons, which read the new ranges. The 3D
 * checkbox restyles the plot area and rebuilds the ribbons too. The radio buttons only emit
 * ModoCambiado, leaving the points to whoever calls SetPuntos.
 */
#include "Formularios/TGraficaTresSeries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <limits>

namespace
{
// The series gets the chart as its QObject parent and is added to it; the caller attaches the axes
// later, once they exist.
QLineSeries* Serie(QChart* grafica, const QString& nombre, const QColor& color)
{
    auto* s = new QLineSeries(grafica);
    s->setName(nombre);
    s->setColor(color);
    s->setPointsVisible(true);
    s->setMarkerSize(5);
    grafica->addSeries(s);
    return s;
}
} // namespace

TGraficaTresSeries::TGraficaTresSeries(const QString& titulo, const QString& ejeX, QWidget* padre)
    : QWidget(padre)
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    grafica_ = new QChart;
    grafica_->setTitle(titulo);
    h_ = Serie(grafica_, QStringLiteral("H [m]"), Qt::red);
    z_ = Serie(grafica_, QStringLiteral("Z [m]"), QColor(0, 128, 128));
    lgh_ = Serie(grafica_, QStringLiteral("LGH [m]"), Qt::blue);
    ejeX_ = new QValueAxis(grafica_);
    ejeX_->setTitleText(ejeX);
    ejeX_->setLabelFormat(QStringLiteral("%g"));
    ejeY_ = new QValueAxis(grafica_);
    ejeY_->setTitleText(QStringLiteral("m"));
    grafica_->addAxis(ejeX_, Qt::AlignBottom);
    grafica_->addAxis(ejeY_, Qt::AlignLeft);
    for (QLineSeries* s : {h_, z_, lgh_})
    {
        s->attachAxis(ejeX_);
        s->attachAxis(ejeY_);
    }
    vista_ = new QChartView(grafica_, this);
    vista_->setRenderHint(QPainter::Antialiasing);
    capa->addWidget(vista_, 1);
    auto* fila = new QHBoxLayout;
    presion_ = new QRadioButton(QStringLiteral("Presión"), this);
    presion_->setObjectName(QStringLiteral("Presion"));
    lghZ_ = new QRadioButton(QStringLiteral("LGH y Z"), this);
    lghZ_->setObjectName(QStringLiteral("LGHyZ"));
    presion_->setChecked(true);
    tresD_ = new QCheckBox(QStringLiteral("3D"), this);
    tresD_->setObjectName(QStringLiteral("TresD"));
    fila->addWidget(presion_);
    fila->addWidget(lghZ_);
    fila->addWidget(tresD_);
    fila->addStretch();
    capa->addLayout(fila);
    // The two radio buttons are auto-exclusive siblings, so watching only presion_ emits one
    // ModoCambiado per mode change.
    connect(presion_, &QRadioButton::toggled, this, [this] { emit ModoCambiado(); });
    connect(tresD_, &QCheckBox::toggled, this, &TGraficaTresSeries::Aspecto3D);
}

bool TGraficaTresSeries::Presion() const
{
    return presion_->isChecked();
}

void TGraficaTresSeries::Aspecto3D(bool si)
{
    grafica_->setDropShadowEnabled(si);
    grafica_->setPlotAreaBackgroundVisible(si);
    // Gradient coordinates run 0 to 1 over the plot area, top to bottom, from near white to pale
    // blue.
    QLinearGradient fondo(0, 0, 0, 1);
    fondo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fondo.setColorAt(0, QColor(250, 250, 255));
    fondo.setColorAt(1, QColor(215, 222, 238));
    grafica_->setPlotAreaBackgroundBrush(si ? QBrush(fondo) : QBrush());
    DibujarCintas();
}

void TGraficaTresSeries::DibujarCintas()
{
    // removeSeries hands ownership back, so each old ribbon is deleted here; its two line series
    // go with it as its children.
    for (QAreaSeries* c : cintas_)
    {
        grafica_->removeSeries(c);
        delete c;
    }
    cintas_.clear();
    if (!tresD_->isChecked())
        return;
    // Profundidad oblicua: hacia arriba y a la derecha, una fracción de los ejes.
    const double dx = 0.03 * (ejeX_->max() - ejeX_->min());
    // Example: an x axis of 0..100 and a y axis of 10..60 give offsets of 3 and 2.
    const double dy = 0.04 * (ejeY_->max() - ejeY_->min());
    for (QLineSeries* s : {lgh_, z_, h_})
    {
        if (!s->isVisible() || s->count() == 0)
            continue;
        auto* cinta = new QAreaSeries;
        auto* frente = new QLineSeries(cinta);
        auto* fondo = new QLineSeries(cinta);
        for (const QPointF& p : s->points())
        {
            frente->append(p);
            fondo->append(p.x() + dx, p.y() + dy);
        }
        cinta->setUpperSeries(frente);
        cinta->setLowerSeries(fondo);
        cinta->setName(s->name());
        QColor relleno = s->color().lighter(160);
        relleno.setAlpha(170);
        cinta->setBrush(relleno);
        cinta->setPen(QPen(s->color().darker(130), 1));
        // Detrás de las líneas: las cintas se agregan y las series se vuelven a poner encima.
        grafica_->addSeries(cinta);
        cinta->attachAxis(ejeX_);
        cinta->attachAxis(ejeY_);
        // Hiding the ribbon's legend marker keeps the legend to the three named lines.
        for (QLegendMarker* m : grafica_->legend()->markers(cinta))
            m->setVisible(false);
        cintas_.push_back(cinta);
    }
    for (QLineSeries* s : {h_, z_, lgh_})
    {
        // Volver a agregar una serie la dibuja encima de las cintas.
        const bool visible = s->isVisible();
        // removeSeries detaches the axes, so they are reattached, and the saved visibility keeps
        // empty series hidden.
        grafica_->removeSeries(s);
        grafica_->addSeries(s);
        s->attachAxis(ejeX_);
        s->attachAxis(ejeY_);
        s->setVisible(visible);
    }
}

void TGraficaTresSeries::SetPuntos(const DibujoRiego::TPuntos& puntos)
{
    double xmin = std::numeric_limits<double>::infinity();
    double xmax = -xmin;
    double ymin = xmin;
    double ymax = -xmin;
    const auto cargar = [&](QLineSeries* s, const std::vector<std::pair<double, double>>& p)
    {
        QList<QPointF> lista;
        lista.reserve(static_cast<qsizetype>(p.size()));
        for (const auto& [x, y] : p)
        {
            lista.append(QPointF(x, y));
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
        s->replace(lista);
        // Una serie sin puntos (H en "LGH y Z", LGH y Z en "Presión") no deja
        // marcas ni su entrada en la leyenda.
        s->setVisible(!lista.isEmpty());
    };
    cargar(h_, puntos.h);
    cargar(z_, puntos.z);
    cargar(lgh_, puntos.lgh);
    // Bounds that are still inverted mean all three series were empty; the axes fall back to 0..1.
    if (xmin > xmax)
    {
        xmin = 0;
        xmax = 1;
        ymin = 0;
        ymax = 1;
    }
    // A single x value such as 5 widens to 5..6.
    if (xmax - xmin < 1e-9)
        xmax = xmin + 1;
    // The margin is at least 0.5 m: y from 100 to 104 gives 0.05 × 4 = 0.2, raised to 0.5, so the
    // axis shows 99.5..104.5.
    const double margen = std::max(0.5, 0.05 * (ymax - ymin));
    // Con "3D" el eje deja sitio a la profundidad de las cintas.
    const double fondoX = tresD_->isChecked() ? 0.04 * (xmax - xmin) : 0.0;
    // Ribbons are offset by 3% of the widened axis, 3% × 1.04 ≈ 3.1% of the data span, which fits
    // inside this 4% extra.
    ejeX_->setRange(xmin, xmax + fondoX);
    ejeY_->setRange(ymin - margen, ymax + margen);
    // This must follow setRange, since DibujarCintas measures its offsets from the axes.
    DibujarCintas();
}
