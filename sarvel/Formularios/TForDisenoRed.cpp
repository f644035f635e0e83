#include "Formularios/TForDisenoRed.h"

#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForDisenoRed::TForDisenoRed(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Diseño de la Red de Tuberías (Tubos primarios y secundarios)."));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(
        QStringLiteral("* Se conoce la cabeza de presión disponible en la estación."), this));
    auto* dibujo = new QLabel(this);
    dibujo->setPixmap(QPixmap(QStringLiteral(":/sarvel/red.png")));
    capa->addWidget(dibujo);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Hbomba ="), this));
    hbomba_ = Campo(this, "Hbomba");
    hbomba_->setText(QStringLiteral("40"));
    fila->addWidget(hbomba_);
    fila->addWidget(new QLabel(QStringLiteral("m"), this));
    capa->addLayout(fila);
    auto* disenar = new QPushButton(QStringLiteral("Diseñar"), this);
    disenar->setObjectName(QStringLiteral("Disenar"));
    capa->addWidget(disenar);
    connect(disenar, &QPushButton::clicked, this, [this] { Disenar(); });
}

void TForDisenoRed::Cargar(Riego& riego)
{
    riego_ = &riego;
}

int TForDisenoRed::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

bool TForDisenoRed::Disenar()
{
    if (!riego_)
        return false;
    return Intentar(notificador_, "Error:   \n",
                    [&]
                    {
                        const std::string mensaje = riego_->DisenarRed(Real(hbomba_));
                        notificador_.Mensaje(Q(mensaje));
                        accept();
                    });
}
