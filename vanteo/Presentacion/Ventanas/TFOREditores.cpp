/*
 * Defines the property windows for each element type on top of TFORPropiedades and registers one
 * window factory per type code. The node, reservoir and tank windows add buttons whose actions on
 * Datos() run through Orden. The pump window adds a chart of its flow-and-head curve, with a label
 * that replaces it when points are missing. The chart is redrawn when a row named H or Q plus one
 * character changes. RegistrarVentanasPropiedades maps each type code to a factory that opens its
 * window modally.
 */
#include "Presentacion/Ventanas/TFOREditores.h"

#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

TFOReditarNodo::TFOReditarNodo(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "NODO", id, padre)
{
    connect(AgregarBoton("Trazar"), &QPushButton::clicked, this,
            [this] { Orden([this] { Datos().Trazar(); }); });
    connect(AgregarBoton("%Procedencia"), &QPushButton::clicked, this,
            [this] { Orden([this] { Datos().Procedencia(); }); });
    // The route text is shown as an information message through the current notifier.
    connect(
        AgregarBoton("Ruta"), &QPushButton::clicked, this,
        [this]
        { Orden([this] { Notificador().Notificar(TTipoMensaje::Informacion, Datos().Ruta()); }); });
    connect(AgregarBoton("Trazar Inverso"), &QPushButton::clicked, this,
            [this] { Orden([this] { Datos().BackTrace(); }); });
    resize(460, height());
}

TFOReditarEmbalse::TFOReditarEmbalse(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "EMBALSE", id, padre)
{
    connect(AgregarBoton("Trazar"), &QPushButton::clicked, this,
            [this] { Orden([this] { Datos().Trazar(); }); });
}

TFOReditarTanque::TFOReditarTanque(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "TANQUE", id, padre)
{
    connect(AgregarBoton("Trazar"), &QPushButton::clicked, this,
            [this] { Orden([this] { Datos().Trazar(); }); });
}

TFOReditarTubo::TFOReditarTubo(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "TUBO", id, padre)
{
}

TFOREditarBomba::TFOREditarBomba(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "BOMBA", id, padre)
    , grafica(new QChart)
    , vista(new QChartView(grafica, this))
    , faltan(new QLabel("Faltan puntos", this))
{
    grafica->legend()->hide();
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumHeight(220);
    faltan->setAlignment(Qt::AlignCenter);
    // The chart goes at position 1 and the label at position 2 of the base layout, with the chart
    // taking the stretch. DibujarCurva shows only one of the two at a time.
    capa->insertWidget(1, vista, 1);
    capa->insertWidget(2, faltan);
    resize(420, height() + 240);
    DibujarCurva();
}

void TFOREditarBomba::ValorCambiado(int fila)
{
    const std::string& nombre = Datos().Filas()[static_cast<std::size_t>(fila)].nombre;
    // Only two-character names starting with H or Q, such as "H1" or "Q3", trigger a redraw. Other
    // rows leave the chart unchanged.
    if (nombre.size() == 2 && (nombre[0] == 'H' || nombre[0] == 'Q'))
    {
        DibujarCurva();
    }
}

void TFOREditarBomba::DibujarCurva()
{
    TomarCeldas();
    grafica->removeAllSeries();
    // removeAllSeries deletes the old series, but removeAxis only returns the axis to the caller.
    // Each axis is therefore deleted here so axes do not pile up on every redraw.
    for (QAbstractAxis* eje : grafica->axes())
    {
        grafica->removeAxis(eje);
        delete eje;
    }
    const TCurvaBombaGrafica c = Datos().CurvaBomba();
    faltan->setVisible(c.faltanPuntos);
    vista->setVisible(!c.faltanPuntos);
    // When points are missing, only the label is shown and nothing is plotted.
    if (c.faltanPuntos)
    {
        return;
    }
    auto* puntos = new QScatterSeries;
    puntos->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    puntos->setMarkerSize(5);
    puntos->setColor(Qt::blue);
    double hMin = c.puntos.front().y;
    double hMax = hMin;
    for (const TPuntoGrafica& p : c.puntos)
    {
        puntos->append(p.x, p.y);
        hMin = std::min(hMin, p.y);
        hMax = std::max(hMax, p.y);
    }
    // La curva que usa el cálculo, bajo los puntos dados.
    auto* curva = new QLineSeries;
    curva->setName("Curva del cálculo");
    curva->setPen(QPen(QColor(0, 110, 0), 2));
    // The flow range starts at the curve data's qMin and qMax and widens to cover every calculated
    // point. The head range covers both the given points and the calculated curve.
    double qMin = c.qMin;
    double qMax = c.qMax;
    for (const TPuntoGrafica& p : c.curva)
    {
        curva->append(p.x, p.y);
        hMin = std::min(hMin, p.y);
        hMax = std::max(hMax, p.y);
        qMin = std::min(qMin, p.x);
        qMax = std::max(qMax, p.x);
    }
    auto* caudal = new QValueAxis;
    auto* cabeza = new QValueAxis;
    caudal->setTitleText("Caudal");
    cabeza->setTitleText("Cabeza");
    caudal->setRange(qMin, qMax);
    // Without a calculated curve, ticks start at qMin and step by paso. With a curve,
    // applyNiceNumbers rounds the range.
    if (c.curva.empty())
    {
        caudal->setTickType(QValueAxis::TicksDynamic);
        caudal->setTickAnchor(c.qMin);
        caudal->setTickInterval(c.paso);
    }
    else
    {
        caudal->applyNiceNumbers();
    }
    caudal->setLabelFormat("%.2f");
    // With heads 20..60 the margin is 4, so the axis runs from 0 (min(0, 16)) to 64. Equal heads
    // get a margin of 1, and the lower end is never above 0.
    const double margen = hMax > hMin ? (hMax - hMin) * 0.1 : 1.0;
    cabeza->setRange(std::min(0.0, hMin - margen), hMax + margen);
    // The line is added before the scatter series, so the given points are drawn on top of it.
    grafica->addSeries(curva);
    grafica->addSeries(puntos);
    grafica->addAxis(caudal, Qt::AlignBottom);
    grafica->addAxis(cabeza, Qt::AlignLeft);
    for (QXYSeries* s : {static_cast<QXYSeries*>(curva), static_cast<QXYSeries*>(puntos)})
    {
        s->attachAxis(caudal);
        s->attachAxis(cabeza);
    }
}

TFOREditarVRP::TFOREditarVRP(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VRP", id, padre)
{
}

TFOREditarVCC::TFOREditarVCC(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VCC", id, padre)
{
}

TFOREditarVPG::TFOREditarVPG(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VPG", id, padre)
{
}

TFOREditarVRC::TFOREditarVRC(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VRC", id, padre)
{
}

TFOREditarVBP::TFOREditarVBP(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VBP", id, padre)
{
}

TFOREditarVSP::TFOREditarVSP(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "VSP", id, padre)
{
}

TFOReditarValvula::TFOReditarValvula(TControlGUI& gui_, const std::string& id, QWidget* padre)
    : TFORPropiedades(gui_, "CHEQUE", id, padre)
{
}

namespace
{
template <class Ventana> TRegistroEditores::TEditor Editor(TControlGUI& gui, QWidget* padre)
{
    // gui is captured by reference, so the factory relies on gui outliving it. Each call builds a
    // new modal window on the stack and returns true whatever the user did.
    return [&gui, padre](const std::string& id)
    {
        Ventana v(gui, id, padre);
        v.exec();
        return true;
    };
}
} // namespace

void RegistrarVentanasPropiedades(TControlGUI& gui, QWidget* padre)
{
    TRegistroEditores& r = gui.GetEditores();
    r.Registrar("NODO", Editor<TFOReditarNodo>(gui, padre));
    r.Registrar("EMBALSE", Editor<TFOReditarEmbalse>(gui, padre));
    r.Registrar("TANQUE", Editor<TFOReditarTanque>(gui, padre));
    r.Registrar("TUBO", Editor<TFOReditarTubo>(gui, padre));
    r.Registrar("BOMBA", Editor<TFOREditarBomba>(gui, padre));
    r.Registrar("VRP", Editor<TFOREditarVRP>(gui, padre));
    r.Registrar("VCC", Editor<TFOREditarVCC>(gui, padre));
    r.Registrar("VPG", Editor<TFOREditarVPG>(gui, padre));
    r.Registrar("VRC", Editor<TFOREditarVRC>(gui, padre));
    r.Registrar("VBP", Editor<TFOREditarVBP>(gui, padre));
    r.Registrar("VSP", Editor<TFOREditarVSP>(gui, padre));
    // The check valve code "CHEQUE" is the one type here that maps to TFOReditarValvula.
    r.Registrar("CHEQUE", Editor<TFOReditarValvula>(gui, padre));
}
