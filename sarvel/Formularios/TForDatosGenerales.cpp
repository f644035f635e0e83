/*
 * A dialog that edits the emitter, temperature and uniformity data of a Riego project. Ejecutar
 * calls Cargar, which stores the project pointer and fills the fields, and then runs the dialog
 * modally. Aceptar reads every field, hands them to the model in a single call and refreshes the
 * line showing k, x, qmin and hmin. Cerrar closes with Accepted but writes nothing, so only
 * Aceptar changes the model.
 */
#include "Formularios/TForDatosGenerales.h"

#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForDatosGenerales::TForDatosGenerales(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Datos Generales del RLAF"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Ecuación de cada emisor:"), this));
    auto* ecuacion = new QLabel(QStringLiteral("<p style='font-size:16pt'><i>q</i> = <i>k</i> · "
                                               "<i>h</i><sup><i>x</i></sup></p>"),
                                this);
    ecuacion->setAlignment(Qt::AlignCenter);
    capa->addWidget(ecuacion);
    auto* f = new QFormLayout;
    qm_ = Campo(this, "Qm");
    hm_ = Campo(this, "Hm");
    x_ = Campo(this, "Exponente");
    temperatura_ = Campo(this, "Temperatura");
    f->addRow(QStringLiteral("Caudal Promedio por cada emisor: (litros/hora)"), qm_);
    f->addRow(QStringLiteral("Cabeza media de operación: (m)"), hm_);
    f->addRow(QStringLiteral("Exponente del emisor"), x_);
    f->addRow(QStringLiteral("Temperatura: (ºC)"), temperatura_);
    capa->addLayout(f);
    auto* uniformidad = new QGroupBox(QStringLiteral("UNIFORMIDAD DEL RIEGO"), this);
    auto* fu = new QFormLayout(uniformidad);
    cu_ = Campo(uniformidad, "CU");
    cv_ = Campo(uniformidad, "CV");
    ne_ = Campo(uniformidad, "Ne");
    fu->addRow(QStringLiteral("CU Total"), cu_);
    fu->addRow(QStringLiteral("CV Fabricación"), cv_);
    fu->addRow(QStringLiteral("Número de emisores por árbol:"), ne_);
    capa->addWidget(uniformidad);
    emisor_ = new QLabel(this);
    emisor_->setObjectName(QStringLiteral("Emisor"));
    capa->addWidget(emisor_);
    auto* botones = new QHBoxLayout;
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    botones->addWidget(aceptar);
    botones->addWidget(cerrar);
    capa->addLayout(botones);
    // Aceptar keeps the dialog open so the user can see the recomputed emitter values.
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void TForDatosGenerales::Cargar(Riego& riego)
{
    // The pointer is needed by Aceptar and MostrarEmisor. Before the first Cargar, Aceptar returns
    // false without touching anything.
    riego_ = &riego;
    qm_->setText(Numero(riego.Qm()));
    hm_->setText(Numero(riego.Hm()));
    x_->setText(Numero(riego.Exponente()));
    temperatura_->setText(Numero(riego.Temperatura()));
    cu_->setText(Numero(riego.CU()));
    cv_->setText(Numero(riego.CV()));
    // Ne is an integer, so it is shown with QString::number instead of Numero.
    ne_->setText(QString::number(riego.Ne()));
    MostrarEmisor();
}

void TForDatosGenerales::MostrarEmisor()
{
    // MostrarEmisor dereferences riego_ without a check. It is only called from Cargar and from
    // Aceptar after its null test. The values use the default locale with 4 decimals for k, 3 for
    // x and 2 for qmin and hmin.
    const QLocale l;
    emisor_->setText(
        QStringLiteral("En uso: k = %1, x = %2; caudal mínimo qmin = %3 L/h con "
                       "hmin = %4 m")
            .arg(l.toString(riego_->K(), 'f', 4), l.toString(riego_->Exponente(), 'f', 3),
                 l.toString(riego_->Qmin(), 'f', 2), l.toString(riego_->Hmin(), 'f', 2)));
}

int TForDatosGenerales::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

bool TForDatosGenerales::Aceptar()
{
    if (!riego_)
        return false;
    // By the declared contract the result is false when a field cannot be read or the model
    // rejects the values, and the error goes through the notifier with this prefix.
    return Intentar(notificador_, "Error 1:   \n",
                    [&]
                    {
                        // The argument order is temperature, Hm, exponent, Ne, CU, CV, Qm, which
                        // is not the on-screen order. Swapping two of them would pass one quantity
                        // as another.
                        riego_->SetDatosGenerales(Real(temperatura_), Real(hm_), Real(x_),
                                                  Entero(ne_), Real(cu_), Real(cv_), Real(qm_));
                        // The refresh runs only after SetDatosGenerales returns, so the line shows
                        // the values the model derived from the new data.
                        MostrarEmisor();
                    });
}
