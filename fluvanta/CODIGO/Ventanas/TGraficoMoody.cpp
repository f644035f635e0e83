#include "Ventanas/TGraficoMoody.h"

#include "Nucleo/Moody.h"

#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>

namespace
{
constexpr int CURVAS_DIBUJADAS = 18;
} // namespace

TGraficoMoody::TGraficoMoody(QWidget* padre)
    : QChartView(new QChart, padre) // la vista es dueña del gráfico
{
    setObjectName(QStringLiteral("graficoMoody"));
    setRenderHint(QPainter::Antialiasing);
    auto* grafico = chart();
    grafico->setTitle(QStringLiteral("Diagrama de Moody"));
    grafico->legend()->hide();
    auto* ejeX = new QLogValueAxis;
    ejeX->setTitleText(QStringLiteral("Número de Reynolds"));
    ejeX->setRange(100, 1e8);
    ejeX->setBase(10);
    ejeX->setLabelFormat(QStringLiteral("%.0e"));
    ejeX->setMinorTickCount(8);
    auto* ejeY = new QLogValueAxis;
    ejeY->setTitleText(QStringLiteral("Factor de Fricción"));
    ejeY->setRange(0.008, 0.1);
    ejeY->setBase(10);
    ejeY->setLabelFormat(QStringLiteral("%.3f"));
    ejeY->setMinorTickCount(8);
    grafico->addAxis(ejeX, Qt::AlignBottom);
    grafico->addAxis(ejeY, Qt::AlignLeft);

    const auto moody = Moody::curvasMoody();
    const auto cantidad = std::min<std::size_t>(CURVAS_DIBUJADAS, moody.curvas.size());
    for (std::size_t k = 0; k < cantidad; ++k)
    {
        auto* serie = new QLineSeries;
        for (const auto& p : moody.curvas[k])
        {
            serie->append(p.reynolds, p.f);
        }
        QPen pluma(QColor::fromRgb(Moody::BgrARgb(moody.colores[k])));
        pluma.setWidth(2);
        serie->setPen(pluma);
        grafico->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    }
    punto_ = new QScatterSeries;
    punto_->setColor(Qt::blue);
    punto_->setMarkerSize(10);
    grafico->addSeries(punto_);
    punto_->attachAxis(ejeX);
    punto_->attachAxis(ejeY);
}

void TGraficoMoody::Dibujar()
{
    punto_->clear(); // las curvas no cambian entre cálculos
}

void TGraficoMoody::MarcarPunto(double reynolds, double factor)
{
    Dibujar();
    punto_->append(reynolds, factor);
}

QList<QPointF> TGraficoMoody::PuntoMarcado() const
{
    return punto_->points();
}

int TGraficoMoody::CantidadCurvas() const
{
    return static_cast<int>(chart()->series().size()) - 1;
}
