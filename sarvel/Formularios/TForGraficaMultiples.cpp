/*
 * Plots the manifold of one submodule in a TGraficaTresSeries and fills the pressure-regulator
 * fields H and Q from that submodule. Cargar stores the project and clamps the remembered
 * submodule. The Anterior/Siguiente buttons and the chart's ModoCambiado signal all end in
 * Dibujar. Dibujar clears the fields and the plot when there is no valid submodule to show.
 */
#include "Formularios/TForGraficaMultiples.h"

#include "Dibujo/DibujoRiego.h"
#include "Formularios/TGraficaTresSeries.h"
#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/HidraUtils.h"
#include "Modelo/Riego.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForGraficaMultiples::TForGraficaMultiples(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Múltiples"));
    auto* capa = new QVBoxLayout(this);
    grafica_ =
        new TGraficaTresSeries(QStringLiteral("Múltiple"), QStringLiteral("Distancia (m)"), this);
    capa->addWidget(grafica_, 1);
    auto* regulador = new QHBoxLayout;
    regulador->addWidget(new QLabel(QStringLiteral("Regulador de Presión:"), this));
    regulador->addWidget(new QLabel(QStringLiteral("H ="), this));
    // The H and Q fields are written only by Dibujar, from the current submodule.
    h_ = Campo(this, "H", true);
    regulador->addWidget(h_);
    regulador->addWidget(new QLabel(QStringLiteral("m"), this));
    regulador->addWidget(new QLabel(QStringLiteral("Q ="), this));
    q_ = Campo(this, "Q", true);
    regulador->addWidget(q_);
    // Caudal en lts/s, como en los datos del submódulo y en el dibujo.
    regulador->addWidget(new QLabel(QStringLiteral("lts/s"), this));
    capa->addLayout(regulador);
    const TFilaNavegacion s =
        FilaNavegacion(capa, this, QStringLiteral("Submódulo No "), "NumSubmodulo",
                       "SubmoduloAnterior", "SubmoduloSiguiente");
    numSubmodulo_ = s.numero;
    connect(s.anterior, &QPushButton::clicked, this, [this] { Submodulo(-1); });
    connect(s.siguiente, &QPushButton::clicked, this, [this] { Submodulo(+1); });
    connect(grafica_, &TGraficaTresSeries::ModoCambiado, this, &TForGraficaMultiples::Dibujar);
    resize(640, 480);
}

void TForGraficaMultiples::Cargar(Riego& riego)
{
    riego_ = &riego;
    submodulo_ = DibujoRiego::Acotar(submodulo_, riego.NumSubmodulos());
    Dibujar();
}

int TForGraficaMultiples::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

void TForGraficaMultiples::Dibujar()
{
    numSubmodulo_->setText(QString::number(submodulo_ + 1));
    // Covers both a missing project and an index at or past the count, for example a project with
    // zero submodules, where clamping still leaves index 0.
    if (!riego_ || submodulo_ >= riego_->NumSubmodulos())
    {
        h_->clear();
        q_->clear();
        grafica_->SetPuntos({});
        return;
    }
    const SubModulo& s = riego_->GetSubModulo(submodulo_);
    // The head is rounded to 2 decimals before it is formatted.
    h_->setText(Numero(HidraUtils::redondear(2, s.Cabeza())));
    // The flow is multiplied by 1000 and shown with 3 decimals in the system locale. For example,
    // 0.0125 becomes "12.500", or "12,500" with a comma locale.
    q_->setText(QLocale().toString(s.Caudal() * 1000.0, 'f', 3));
    // The curve comes from PuntosMultiple for the same submodule, with the chart's current
    // Presion() setting.
    grafica_->SetPuntos(DibujoRiego::PuntosMultiple(*riego_, submodulo_, grafica_->Presion()));
}

void TForGraficaMultiples::Submodulo(int paso)
{
    if (!riego_)
        return;
    // Dibujar runs only when Avanzar reports that the index moved.
    if (Avanzar(notificador_, submodulo_, paso, riego_->NumSubmodulos(),
                QStringLiteral("Ya se llegó al primer Submodulo"),
                QStringLiteral("Ya se llegó al último Submodulo")))
        Dibujar();
}
