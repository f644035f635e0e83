#include "Ventanas/TGraficoMoody.h"

#include "Nucleo/Moody.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>

#include <cmath>
#include <cstdio>

namespace
{
constexpr int CURVAS_DIBUJADAS = 18;
constexpr double F_MINIMO = 0.008;
constexpr double F_MAXIMO = 0.1;
// Separación mínima (en log10 f) entre dos nombres de curva a la derecha.
constexpr double SEPARACION_NOMBRES = 0.022;

// El eje de f es logarítmico con marcas en valores redondos: las curvas se
// dibujan con y = log10 f sobre un eje de categorías con esos valores.
QCategoryAxis* EjeLogaritmico(const QString& titulo)
{
    auto* eje = new QCategoryAxis;
    eje->setTitleText(titulo);
    eje->setRange(std::log10(F_MINIMO), std::log10(F_MAXIMO));
    eje->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return eje;
}

QString Texto(const char* formato, double x)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, formato, x);
    return QString::fromLatin1(texto);
}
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
    auto* ejeY = EjeLogaritmico(QStringLiteral("Factor de Fricción"));
    for (const double f :
         {0.008, 0.009, 0.01, 0.012, 0.015, 0.02, 0.025, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1})
    {
        ejeY->append(Texto("%g", f), std::log10(f));
    }
    // A la derecha, la rugosidad relativa de cada curva a la altura de su final.
    auto* ejeK = EjeLogaritmico(QStringLiteral("Rugosidad relativa ks/D"));
    ejeK->setGridLineVisible(false);
    ejeK->setTruncateLabels(false);
    grafico->addAxis(ejeX, Qt::AlignBottom);
    grafico->addAxis(ejeY, Qt::AlignLeft);
    grafico->addAxis(ejeK, Qt::AlignRight);

    const auto moody = Moody::curvasMoody();
    const auto cantidad = std::min<std::size_t>(CURVAS_DIBUJADAS, moody.curvas.size());
    // Las categorías se agregan de menor a mayor valor (de la curva lisa a la rugosa).
    double ultimoNombre = -HUGE_VAL;
    for (std::size_t k = 0; k < cantidad; ++k)
    {
        const auto& curva = moody.curvas[k];
        if (curva.empty())
        {
            continue;
        }
        const double fin = std::log10(curva.back().f);
        if (fin - ultimoNombre >= SEPARACION_NOMBRES && fin >= std::log10(F_MINIMO))
        {
            ejeK->append(Texto("%.1e", curva.back().rugosidadRelativa), fin);
            ultimoNombre = fin;
        }
    }
    for (std::size_t k = 0; k < cantidad; ++k)
    {
        auto* serie = new QLineSeries;
        for (const auto& p : moody.curvas[k])
        {
            serie->append(p.reynolds, std::log10(p.f));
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
    punto_->append(reynolds, std::log10(factor));
}

QList<QPointF> TGraficoMoody::PuntoMarcado() const
{
    QList<QPointF> puntos;
    for (const QPointF& p : punto_->points())
    {
        puntos.append(QPointF(p.x(), std::pow(10.0, p.y())));
    }
    return puntos;
}

int TGraficoMoody::CantidadCurvas() const
{
    return static_cast<int>(chart()->series().size()) - 1;
}
