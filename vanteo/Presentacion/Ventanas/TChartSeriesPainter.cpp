/*
 * Draws line series on a borrowed QChart. PintarSerie builds the measured series from text rows,
 * and AddCurva builds a named computed curve. Both go through NuevaSerie and Agregar and then
 * AjustarEjes, which refits one shared pair of value axes to every point in the chart. Limpiar
 * removes all series and axes, so the next AjustarEjes creates a fresh pair.
 */
#include "Presentacion/Ventanas/TChartSeriesPainter.h"

#include "Comun/NumeroTexto.h"
#include "Logica/TControlRed.h"
#include "Presentacion/TReglasCalibra.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <cmath>
#include <limits>

TChartSeriesPainter::TChartSeriesPainter(QChart& g)
    : grafico(g)
{
}

void TChartSeriesPainter::Limpiar()
{
    // Series are removed first, so none is still attached to an axis when the loop below deletes
    // it.
    grafico.removeAllSeries();
    for (QAbstractAxis* eje : grafico.axes())
    {
        grafico.removeAxis(eje);
        delete eje; // el gráfico deja de poseerlo al quitarlo
    }
}

QLineSeries* TChartSeriesPainter::NuevaSerie()
{
    return new QLineSeries;
}

void TChartSeriesPainter::Agregar(QLineSeries* serie)
{
    // El color lo pone el tema al agregarla; después sólo cambia el ancho.
    grafico.addSeries(serie);
    QPen lapiz = serie->pen();
    lapiz.setWidth(2);
    serie->setPen(lapiz);
}

void TChartSeriesPainter::PintarSerie(const TFilasSerie& filas)
{
    QLineSeries* serie = NuevaSerie();
    serie->setName("Medición");
    QList<QPointF> puntos;
    puntos.reserve(static_cast<qsizetype>(filas.size()));
    // Rows whose value does not parse or is NaN/infinite are dropped, so the series can have fewer
    // points than rows. With no valid rows an empty series is still added.
    for (const auto& [hora, valor] : filas)
    {
        const auto y = IntentarLeerNumero(valor);
        if (y && std::isfinite(*y))
        {
            puntos.append(QPointF(HorasDeTexto(hora), *y));
        }
    }
    serie->replace(puntos);
    Agregar(serie);
    // The measured series has no entry in the legend; only the named curves from AddCurva are
    // listed.
    for (QLegendMarker* m : grafico.legend()->markers(serie))
    {
        m->setVisible(false);
    }
    AjustarEjes();
}

QLineSeries* TChartSeriesPainter::AddCurva(const std::string& titulo,
                                           const std::vector<TPuntoSerie>& puntos)
{
    QLineSeries* serie = NuevaSerie();
    serie->setName(QString::fromStdString(titulo));
    QList<QPointF> lista;
    lista.reserve(static_cast<qsizetype>(puntos.size()));
    for (const TPuntoSerie& p : puntos)
    {
        // Non-finite points are skipped so they cannot poison the min/max that AjustarEjes
        // computes.
        if (std::isfinite(p.horas) && std::isfinite(p.valor))
        {
            lista.append(QPointF(p.horas, p.valor));
        }
    }
    serie->replace(lista);
    Agregar(serie);
    AjustarEjes();
    return serie;
}

void TChartSeriesPainter::AjustarEjes()
{
    // Minimums start at the largest double and maximums at the lowest, so the first point sets
    // both.
    double x0 = std::numeric_limits<double>::max();
    double x1 = std::numeric_limits<double>::lowest();
    double y0 = x0;
    double y1 = x1;
    const auto series = grafico.series();
    for (QAbstractSeries* s : series)
    {
        // The static_cast relies on every series in the chart being a QLineSeries, which holds for
        // every series this class adds.
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
        {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    // x0 > x1 only when no series has any point; the axes then show a default range of 0–24 by
    // 0–1.
    if (x0 > x1)
    {
        x0 = 0;
        x1 = 24;
        y0 = 0;
        y1 = 1;
    }
    // Flat data is widened by one unit each way: if every y is 5, the range becomes 4..6.
    if (y1 - y0 < 1e-9)
    {
        y0 -= 1;
        y1 += 1;
    }
    auto ejes = grafico.axes();
    QValueAxis* ejeX = nullptr;
    QValueAxis* ejeY = nullptr;
    // The existing axes are reused only when there are exactly two, one horizontal and one
    // vertical; otherwise a new pair is added.
    if (ejes.size() == 2)
    {
        ejeX = static_cast<QValueAxis*>(grafico.axes(Qt::Horizontal).value(0));
        ejeY = static_cast<QValueAxis*>(grafico.axes(Qt::Vertical).value(0));
    }
    if (ejeX == nullptr || ejeY == nullptr)
    {
        ejeX = new QValueAxis;
        ejeX->setTitleText("Hora");
        ejeY = new QValueAxis;
        grafico.addAxis(ejeX, Qt::AlignBottom);
        grafico.addAxis(ejeY, Qt::AlignLeft);
    }
    // A single x value would give a zero-width range, so at least 1e-6 is kept.
    ejeX->setRange(x0, std::max(x1, x0 + 1e-6));
    // 5% headroom on y: data from 10 to 30 gives 9..31 before applyNiceNumbers rounds it.
    const double margen = (y1 - y0) * 0.05;
    ejeY->setRange(y0 - margen, y1 + margen);
    ejeY->applyNiceNumbers();
    for (QAbstractSeries* s : series)
    {
        // Only new series, which still have no axes, get attached; earlier series keep their
        // attachment.
        if (s->attachedAxes().isEmpty())
        {
            s->attachAxis(ejeX);
            s->attachAxis(ejeY);
        }
    }
}
