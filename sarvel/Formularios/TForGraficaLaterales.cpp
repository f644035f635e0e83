#include "Formularios/TForGraficaLaterales.h"

#include "Dibujo/DibujoRiego.h"
#include "Formularios/TGraficaTresSeries.h"
#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QHBoxLayout>
#include <QLabel>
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
    const auto navegacion = [&](const QString& texto, QLineEdit*& campo, const char* nombre,
                                const char* anterior, const char* siguiente)
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(texto, this));
        campo = Campo(this, nombre, true);
        campo->setMaximumWidth(60);
        fila->addWidget(campo);
        auto* a = new QPushButton(QStringLiteral("Anterior"), this);
        a->setObjectName(QString::fromLatin1(anterior));
        auto* s = new QPushButton(QStringLiteral("Siguiente"), this);
        s->setObjectName(QString::fromLatin1(siguiente));
        fila->addWidget(a);
        fila->addWidget(s);
        fila->addStretch();
        capa->addLayout(fila);
        return std::pair{a, s};
    };
    const auto [sa, ss] = navegacion(QStringLiteral("SubModulo No "), numSubmodulo_, "NumSubmodulo",
                                     "SubmoduloAnterior", "SubmoduloSiguiente");
    const auto [la, ls] = navegacion(QStringLiteral("Lateral No "), numLateral_, "NumLateral",
                                     "LateralAnterior", "LateralSiguiente");
    connect(sa, &QPushButton::clicked, this, [this] { Submodulo(-1); });
    connect(ss, &QPushButton::clicked, this, [this] { Submodulo(+1); });
    connect(la, &QPushButton::clicked, this, [this] { LateralSiguiente(-1); });
    connect(ls, &QPushButton::clicked, this, [this] { LateralSiguiente(+1); });
    connect(grafica_, &TGraficaTresSeries::ModoCambiado, this, &TForGraficaLaterales::Dibujar);
    resize(640, 480);
}

void TForGraficaLaterales::Cargar(Riego& riego)
{
    riego_ = &riego;
    submodulo_ = DibujoRiego::Acotar(submodulo_, riego.NumSubmodulos());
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
    const int nuevo = submodulo_ + paso;
    if (nuevo < 0)
    {
        notificador_.Mensaje(QStringLiteral("Ya se llegó al primer Submodulo"));
        return;
    }
    if (nuevo >= riego_->NumSubmodulos())
    {
        notificador_.Mensaje(QStringLiteral("Ya se llegó al último Submodulo"));
        return;
    }
    submodulo_ = nuevo;
    lateral_ = 0;
    Dibujar();
}

void TForGraficaLaterales::LateralSiguiente(int paso)
{
    if (!riego_)
        return;
    const int laterales =
        submodulo_ < riego_->NumSubmodulos() ? riego_->GetSubModulo(submodulo_).NumLaterales() : 0;
    const int nuevo = lateral_ + paso;
    if (nuevo < 0)
    {
        notificador_.Mensaje(QStringLiteral("Ya se llegó al primer lateral"));
        return;
    }
    if (nuevo >= laterales)
    {
        notificador_.Mensaje(QStringLiteral("Ya se llegó al último Lateral"));
        return;
    }
    lateral_ = nuevo;
    Dibujar();
}
