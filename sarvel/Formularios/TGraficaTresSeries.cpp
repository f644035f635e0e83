#include "Formularios/TGraficaTresSeries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <limits>

namespace
{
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
    connect(presion_, &QRadioButton::toggled, this, [this] { emit ModoCambiado(); });
    connect(tresD_, &QCheckBox::toggled, this, &TGraficaTresSeries::Aspecto3D);
}

bool TGraficaTresSeries::Presion() const
{
    return presion_->isChecked();
}

void TGraficaTresSeries::Aspecto3D(bool si)
{
    // Qt Charts no tiene gráficas de líneas en perspectiva: la casilla sólo
    // cambia el aspecto (sombra del marco y fondo del área).
    grafica_->setDropShadowEnabled(si);
    grafica_->setPlotAreaBackgroundVisible(si);
    grafica_->setPlotAreaBackgroundBrush(si ? QBrush(QColor(235, 240, 250)) : QBrush());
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
    };
    cargar(h_, puntos.h);
    cargar(z_, puntos.z);
    cargar(lgh_, puntos.lgh);
    if (xmin > xmax)
    {
        xmin = 0;
        xmax = 1;
        ymin = 0;
        ymax = 1;
    }
    if (xmax - xmin < 1e-9)
        xmax = xmin + 1;
    const double margen = std::max(0.5, 0.05 * (ymax - ymin));
    ejeX_->setRange(xmin, xmax);
    ejeY_->setRange(ymin - margen, ymax + margen);
}
