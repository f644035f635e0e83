/*
 * Plots the nodes of one lateral in a TGraficaTresSeries, with one navigation row for the
 * submodule and one for the lateral. Cargar stores the project and clamps both indices; the
 * lateral is clamped against the count of the current submodule. Navigation and the chart's
 * ModoCambiado signal all end in Dibujar, which asks DibujoRiego::PuntosLateral for points using
 * the chart's Presion() setting. Moving to another submodule resets the lateral to the first one.
 */
#include "Formularios/TForGraficaLaterales.h"

#include "Dibujo/DibujoRiego.h"
#include "Formularios/TGraficaTresSeries.h"
#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForGraficaLaterales::TForGraficaLaterales(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Laterales"));
    auto* capa = new QVBoxLayout(this);
    grafica_ = new TGraficaTresSeries(QStringLiteral("Lateral"), QStringLiteral("Nodo"), this);
    capa->addWidget(grafica_, 1);
    // FilaNavegacion builds a label, number field and two buttons in capa and returns the widgets,
    // so they can be wired to the right step handler here.
    const TFilaNavegacion s =
        FilaNavegacion(capa, this, QStringLiteral("SubModulo No "), "NumSubmodulo",
                       "SubmoduloAnterior", "SubmoduloSiguiente");
    const TFilaNavegacion l = FilaNavegacion(capa, this, QStringLiteral("Lateral No "),
                                             "NumLateral", "LateralAnterior", "LateralSiguiente");
    numSubmodulo_ = s.numero;
    numLateral_ = l.numero;
    connect(s.anterior, &QPushButton::clicked, this, [this] { Submodulo(-1); });
    connect(s.siguiente, &QPushButton::clicked, this, [this] { Submodulo(+1); });
    connect(l.anterior, &QPushButton::clicked, this, [this] { LateralSiguiente(-1); });
    connect(l.siguiente, &QPushButton::clicked, this, [this] { LateralSiguiente(+1); });
    // When the chart mode changes, the same lateral is redrawn with the new Presion() value.
    connect(grafica_, &TGraficaTresSeries::ModoCambiado, this, &TForGraficaLaterales::Dibujar);
    resize(640, 480);
}

void TForGraficaLaterales::Cargar(Riego& riego)
{
    riego_ = &riego;
    submodulo_ = DibujoRiego::Acotar(submodulo_, riego.NumSubmodulos());
    // With no submodules, GetSubModulo is not called and the lateral is clamped against a count of
    // 0.
    const int laterales =
        riego.NumSubmodulos() > 0 ? riego.GetSubModulo(submodulo_).NumLaterales() : 0;
    lateral_ = DibujoRiego::Acotar(lateral_, laterales);
    Dibujar();
}

int TForGraficaLaterales::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

void TForGraficaLaterales::Dibujar()
{
    numSubmodulo_->setText(QString::number(submodulo_ + 1));
    numLateral_->setText(QString::number(lateral_ + 1));
    if (!riego_)
        return;
    grafica_->SetPuntos(
        DibujoRiego::PuntosLateral(*riego_, submodulo_, lateral_, grafica_->Presion()));
}

void TForGraficaLaterales::Submodulo(int paso)
{
    if (!riego_)
        return;
    if (!Avanzar(notificador_, submodulo_, paso, riego_->NumSubmodulos(),
                 QStringLiteral("Ya se llegó al primer Submodulo"),
                 QStringLiteral("Ya se llegó al último Submodulo")))
        return;
    // Without this reset the old index could be out of range: lateral 5 is invalid in a submodule
    // that has only 3 laterals.
    lateral_ = 0;
    Dibujar();
}

void TForGraficaLaterales::LateralSiguiente(int paso)
{
    if (!riego_)
        return;
    // Checks the submodule index before GetSubModulo; when it is out of range, Avanzar gets a
    // count of 0.
    const int laterales =
        submodulo_ < riego_->NumSubmodulos() ? riego_->GetSubModulo(submodulo_).NumLaterales() : 0;
    if (!Avanzar(notificador_, lateral_, paso, laterales,
                 QStringLiteral("Ya se llegó al primer lateral"),
                 QStringLiteral("Ya se llegó al último Lateral")))
        return;
    Dibujar();
}
