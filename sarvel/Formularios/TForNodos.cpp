/*
 * Edits the nodes of the main network. Refrescar lists every node of Riego::Red() by its ID and
 * clears the coordinate fields. Picking an entry fills the ID and X/Y/Z fields. Agregar, Eliminar
 * and Aceptar each run one Riego call inside Intentar and rebuild the list on success. The network
 * numbers its nodes from 1, so combo entry i is node i + 1.
 */
#include "Formularios/TForNodos.h"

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

TForNodos::TForNodos(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Nodos"));
    auto* capa = new QVBoxLayout(this);
    // Total adds the total-count row to the layout and returns its field, which Refrescar updates.
    total_ = Total(capa, this, QStringLiteral("Número total de nodos:"));
    lista_ = Lista(this, QStringLiteral("<Nodos>"));
    capa->addWidget(lista_);
    auto* coordenadas = new QGroupBox(QStringLiteral("Coordenadas "), this);
    auto* fc = new QFormLayout(coordenadas);
    id_ = Campo(coordenadas, "ID");
    x_ = Campo(coordenadas, "X");
    y_ = Campo(coordenadas, "Y");
    z_ = Campo(coordenadas, "Z");
    fc->addRow(QStringLiteral("ID"), id_);
    fc->addRow(QStringLiteral("X"), x_);
    fc->addRow(QStringLiteral("Y"), y_);
    fc->addRow(QStringLiteral("Z"), z_);
    capa->addWidget(coordenadas);
    auto* presion = new QHBoxLayout;
    presion->addWidget(new QLabel(QStringLiteral("Presión:"), this));
    presion->addWidget(Campo(this, "Presion", true));
    presion->addWidget(new QLabel(QStringLiteral("metros"), this));
    capa->addLayout(presion);
    // Wires the add, delete and accept buttons to the three handlers.
    BotonesEdicion(
        capa, this, QStringLiteral("Agregar Nodo"), QStringLiteral("Eliminar Nodo"),
        [this] { Agregar(); }, [this] { Eliminar(); }, [this] { Aceptar(); });
    connect(lista_, &QComboBox::activated, this, &TForNodos::Elegir);
}

void TForNodos::Cargar(Riego& riego)
{
    riego_ = &riego;
    Refrescar();
}

int TForNodos::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

void TForNodos::Refrescar()
{
    lista_->clear();
    const Tred& red = riego_->Red();
    // Entries show each node's ID, not its position, so two nodes with the same ID would look
    // alike in the list.
    for (int p = 1; p <= red.NumNodos(); ++p)
        lista_->addItem(QStringLiteral("Nodo  ") + QString::number(red.GetNodo(p).id));
    lista_->setCurrentIndex(-1);
    total_->setText(QString::number(red.NumNodos()));
    // Clears the fields after every rebuild, so no old node's values remain while nothing is
    // selected.
    for (QLineEdit* c : {id_, x_, y_, z_})
        c->clear();
}

void TForNodos::Elegir(int i)
{
    if (!riego_ || i < 0 || i >= riego_->Red().NumNodos())
        return;
    lista_->setCurrentIndex(i);
    // Combo index 0 is node position 1.
    const Tnodo& n = riego_->Red().GetNodo(i + 1);
    id_->setText(QString::number(n.id));
    x_->setText(Numero(n.x));
    y_->setText(Numero(n.y));
    z_->setText(Numero(n.z));
}

bool TForNodos::Agregar()
{
    if (!riego_)
        return false;
    if (!Intentar(notificador_, "Error :   \n",
                  [&] { riego_->AddNodoRed(Entero(id_), 0, Real(z_), Real(y_), Real(x_)); }))
        return false;
    Refrescar();
    return true;
}

bool TForNodos::Eliminar()
{
    if (!riego_)
        return false;
    // Las dos negativas son avisos, no errores.
    if (!Intentar(notificador_, "Error :   \n",
                  [&] { riego_->DelNodoRed(lista_->currentIndex() + 1); },
                  {"No hay Nodos para eliminar!", "Primero debe eliminar los tubos conectados!"}))
        return false;
    Refrescar();
    return true;
}

bool TForNodos::Aceptar()
{
    const int i = lista_->currentIndex();
    if (!riego_ || i < 0)
        return false;
    if (!Intentar(notificador_, "Error :   \n",
                  [&] { riego_->SetNodoRed(i + 1, Entero(id_), Real(z_), Real(y_), Real(x_)); }))
        return false;
    Refrescar();
    return true;
}
