/*
 * Edits the pipes of the main network of a Riego in a modal dialog. Cargar stores the model
 * pointer, and Refrescar rebuilds the pipe list and both endpoint lists from it, clearing every
 * field; Ejecutar does the same and then runs the dialog. Picking a pipe fills the fields, and
 * picking an endpoint entry writes its position. Agregar, Eliminar and Aceptar send the fields to
 * the model through Intentar and refresh only when it succeeds. Cargar must come before Refrescar,
 * which reads riego_ without a check.
 */
#include "Formularios/TForTuberias.h"

#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace UtilFormularios;

TForTuberias::TForTuberias(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Tuberías"));
    auto* capa = new QVBoxLayout(this);
    total_ = Total(capa, this, QStringLiteral("Número total de Tubos:"));
    lista_ = Lista(this, QStringLiteral("< Tubos >"));
    capa->addWidget(lista_);
    auto* fe = new QFormLayout;
    numero_ = Campo(this, "Numero", true);
    fe->addRow(QStringLiteral("Tubo No"), numero_);
    // Builds one endpoint row: a numeric field beside a combo of nodes and submodules, both stored
    // into the member pointers through the reference parameters.
    const auto extremo = [&](const QString& texto, QLineEdit*& campo, QComboBox*& lista,
                             const char* nombre, const char* nombreLista)
    {
        auto* fila = new QHBoxLayout;
        campo = Campo(this, nombre, true);
        lista = new QComboBox(this);
        lista->setObjectName(QString::fromLatin1(nombreLista));
        fila->addWidget(campo);
        fila->addWidget(lista);
        fe->addRow(texto, fila);
    };
    extremo(QStringLiteral("Nodo Id 1:"), desde_, listaDesde_, "Desde", "ListaDesde");
    extremo(QStringLiteral("Nodo Id 2:"), hasta_, listaHasta_, "Hasta", "ListaHasta");
    capa->addLayout(fe);
    auto* datos = new QGroupBox(QStringLiteral("Datos de la tubería"), this);
    auto* fd = new QFormLayout(datos);
    diametro_ = Campo(datos, "Diametro");
    rugosidad_ = Campo(datos, "Rugosidad");
    km_ = Campo(datos, "Km");
    caudal_ = Campo(datos, "Caudal", true);
    fd->addRow(QStringLiteral("Diámetro (pulg)"), diametro_);
    fd->addRow(QStringLiteral("Rugosidad (mm)"), rugosidad_);
    fd->addRow(QStringLiteral("Coef Km"), km_);
    fd->addRow(QStringLiteral("Caudal (litros/s)"), caudal_);
    capa->addWidget(datos);
    BotonesEdicion(
        capa, this, QStringLiteral("Agregar Tubo"), QStringLiteral("Eliminar Tubo"),
        [this] { Agregar(); }, [this] { Eliminar(); }, [this] { Aceptar(); });
    // activated fires only when the user chooses, so the setCurrentIndex calls in Refrescar do not
    // trigger Elegir or ElegirExtremo.
    connect(lista_, &QComboBox::activated, this, &TForTuberias::Elegir);
    connect(listaDesde_, &QComboBox::activated, this, [this](int i) { ElegirExtremo(1, i); });
    connect(listaHasta_, &QComboBox::activated, this, [this](int i) { ElegirExtremo(2, i); });
}

void TForTuberias::Cargar(Riego& riego)
{
    riego_ = &riego;
    Refrescar();
}

int TForTuberias::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

void TForTuberias::Refrescar()
{
    const Tred& red = riego_->Red();
    lista_->clear();
    for (int i = 1; i <= red.NumTubos(); ++i)
        lista_->addItem(QStringLiteral("Tubo  ") + QString::number(i));
    // No pipe is selected after a refresh, so Aceptar returns false until the user picks one.
    lista_->setCurrentIndex(-1);
    total_->setText(QString::number(red.NumTubos()));
    // La primera lista nombra los nodos por su identificador, la segunda por
    // su posición; las dos siguen con los submódulos.
    listaDesde_->clear();
    listaHasta_->clear();
    for (int p = 1; p <= red.NumNodos(); ++p)
    {
        listaDesde_->addItem(QStringLiteral("Nodo  ") + QString::number(red.GetNodo(p).id));
        listaHasta_->addItem(QStringLiteral("Nodo  ") + QString::number(p));
    }
    for (int k = 1; k <= riego_->NumSubmodulos(); ++k)
    {
        listaDesde_->addItem(QStringLiteral("Submódulo ") + QString::number(k));
        listaHasta_->addItem(QStringLiteral("Submódulo ") + QString::number(k));
    }
    listaDesde_->setCurrentIndex(-1);
    listaHasta_->setCurrentIndex(-1);
    for (QLineEdit* c : {numero_, desde_, hasta_, diametro_, rugosidad_, km_, caudal_})
        c->clear();
}

void TForTuberias::ElegirExtremo(int extremo, int i)
{
    // Entry i maps to position i + 1: with 3 nodes and 2 submodules, index 3 is "Submódulo 1" and
    // writes 4.
    if (!riego_ || i < 0 || i >= riego_->NumPosiciones())
        return;
    (extremo == 1 ? desde_ : hasta_)->setText(QString::number(i + 1));
}

void TForTuberias::Elegir(int i)
{
    if (!riego_ || i < 0 || i >= riego_->Red().NumTubos())
        return;
    // Also selects the entry in the combo, so a direct call keeps the list and the fields in step.
    lista_->setCurrentIndex(i);
    const Ttubo& t = riego_->Red().GetTubo(i);
    numero_->setText(QString::number(i + 1));
    desde_->setText(QString::number(t.desde));
    hasta_->setText(QString::number(t.hasta));
    diametro_->setText(Numero(t.diametro));
    rugosidad_->setText(Numero(t.rugosidad));
    km_->setText(Numero(t.km));
    // Flow is shown only after design, scaled by 1000 for the litres per second label, so 0.0025
    // shows as 2.5.
    if (riego_->Disenado())
        caudal_->setText(Numero(t.caudal * 1000.0));
    else
        caudal_->clear();
}

bool TForTuberias::Agregar()
{
    if (!riego_)
        return false;
    // On failure Refrescar is skipped, so the typed values stay for correction. The model receives
    // desde, hasta, km, rugosidad and diametro in that order, not the form order.
    if (!Intentar(notificador_, "Error :   \n",
                  [&]
                  {
                      riego_->AddTuboRed(Entero(desde_), Entero(hasta_), Real(km_),
                                         Real(rugosidad_), Real(diametro_));
                  }))
        return false;
    Refrescar();
    return true;
}

bool TForTuberias::Eliminar()
{
    if (!riego_)
        return false;
    // Las dos negativas son avisos, no errores.
    if (!Intentar(notificador_, "Error :   \n", [&] { riego_->DelTuboRed(lista_->currentIndex()); },
                  {"Seleccione un Tubo para eliminar!", "No hay Tubos para eliminar!"}))
        return false;
    // Refreshing clears the selection, so a second delete needs a new choice.
    Refrescar();
    return true;
}

bool TForTuberias::Aceptar()
{
    // An index of -1, the state after any refresh, means nothing is picked and returns false
    // without touching the model.
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    if (!Intentar(notificador_, "Error :   \n",
                  [&]
                  {
                      riego_->SetTuboRed(i, Entero(desde_), Entero(hasta_), Real(km_),
                                         Real(rugosidad_), Real(diametro_));
                  }))
        return false;
    Refrescar();
    return true;
}
