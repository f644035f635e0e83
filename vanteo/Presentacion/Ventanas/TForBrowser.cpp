/*
 * Implements the finder dialog on top of TBuscador. The type combo asks the finder for a new list,
 * a proxy filters that list by case-insensitive substring, and a click passes the finder the row
 * in its unfiltered list. Marker shape, colours and gradient are forwarded as soon as they change,
 * and "Aceptar" passes the time text. Hiding the dialog closes the finder and calls the redraw
 * callback. Any finder call that throws is reported, and the dialog stays usable.
 */
#include "Presentacion/Ventanas/TForBrowser.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TModeloIDs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace
{
QIcon Muestra(TColor color)
{
    // A 16 by 16 swatch filled with the colour and outlined in black, used as the combo item's
    // icon.
    QPixmap p(16, 16);
    p.fill(ColorAQColor(color));
    QPainter pintor(&p);
    pintor.setPen(Qt::black);
    pintor.drawRect(0, 0, 15, 15);
    return QIcon(p);
}

void LlenarColores(QComboBox* c)
{
    for (const auto& [nombre, color] : TBuscador::GetColores())
    {
        // The colour is stored as the item's data, so the handlers read it back with
        // value<TColor>() instead of looking it up by name.
        c->addItem(Muestra(color), QString::fromStdString(nombre), QVariant::fromValue(color));
    }
}
} // namespace

TForBrowser::TForBrowser(TControlGUI& gui_, std::function<void()> redibujar_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , redibujar(std::move(redibujar_))
    , buscador(gui_)
    , modelo(new TModeloIDs("ID", this))
    , filtrado(new QSortFilterProxyModel(this))
    , cmbElementos(new QComboBox(this))
    , filtro(new QLineEdit(this))
    , lstIDs(new QListView(this))
    , cmbForma(new QComboBox(this))
    , cmbCentral(new QComboBox(this))
    , cmbAlrededor(new QComboBox(this))
    , ckGradiente(new QCheckBox("Gradiente", this))
    , editTiempo(new QLineEdit(this))
{
    setWindowTitle("Buscador");
    // Modeless, so the other windows keep receiving input while the marker is shown.
    setModal(false);
    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    cmbElementos->setObjectName("CmbBoxElementos");
    for (const std::string& t : TBuscador::GetTipos())
    {
        cmbElementos->addItem(QString::fromStdString(t));
    }
    izquierda->addWidget(cmbElementos);
    filtro->setObjectName("Filtro");
    filtro->setPlaceholderText("Filtrar identificadores");
    filtro->setClearButtonEnabled(true);
    izquierda->addWidget(filtro);
    filtrado->setSourceModel(modelo);
    filtrado->setFilterCaseSensitivity(Qt::CaseInsensitive);
    lstIDs->setObjectName("LstBoxIDs");
    lstIDs->setModel(filtrado);
    lstIDs->setUniformItemSizes(true);
    lstIDs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izquierda->addWidget(lstIDs, 1);
    capa->addLayout(izquierda, 1);

    auto* derecha = new QVBoxLayout;
    auto* marcador = new QGroupBox("Marcador", this);
    auto* forma = new QFormLayout(marcador);
    cmbForma->setObjectName("CmbBoxForma");
    for (const std::string& f : TBuscador::GetFormas())
    {
        cmbForma->addItem(QString::fromStdString(f));
    }
    cmbCentral->setObjectName("CmbClCentral");
    cmbAlrededor->setObjectName("CmbBoxClAlrededor");
    LlenarColores(cmbCentral);
    LlenarColores(cmbAlrededor);
    ckGradiente->setObjectName("CkBoxGradiente");
    forma->addRow("Forma:", cmbForma);
    forma->addRow("Color:", cmbCentral);
    forma->addRow("Gradiente:", cmbAlrededor);
    forma->addRow(ckGradiente);
    derecha->addWidget(marcador);
    auto* filaTiempo = new QHBoxLayout;
    editTiempo->setObjectName("EditTiempo");
    editTiempo->setMaximumWidth(60);
    auto* aceptar = new QPushButton("Aceptar", this);
    aceptar->setObjectName("Aceptar");
    aceptar->setAutoDefault(false);
    filaTiempo->addWidget(new QLabel("Tiempo (s):"));
    filaTiempo->addWidget(editTiempo);
    filaTiempo->addWidget(aceptar);
    derecha->addLayout(filaTiempo);
    derecha->addStretch();
    auto* salir = new QPushButton("Salir", this);
    salir->setObjectName("Salir");
    salir->setAutoDefault(false);
    derecha->addWidget(salir);
    capa->addLayout(derecha);

    connect(cmbElementos, &QComboBox::currentTextChanged, this, &TForBrowser::ElegirTipo);
    connect(lstIDs, &QListView::clicked, this, &TForBrowser::ElegirFila);
    connect(filtro, &QLineEdit::textChanged, filtrado,
            &QSortFilterProxyModel::setFilterFixedString);
    // The index is passed as is, so the shape numbering follows the order of TBuscador::GetFormas.
    connect(cmbForma, &QComboBox::currentIndexChanged, this,
            [this](int i) { buscador.SetForma(i); });
    connect(cmbCentral, &QComboBox::currentIndexChanged, this,
            [this] { buscador.SetCentro(cmbCentral->currentData().value<TColor>()); });
    connect(cmbAlrededor, &QComboBox::currentIndexChanged, this,
            [this] { buscador.SetExterior(cmbAlrededor->currentData().value<TColor>()); });
    connect(ckGradiente, &QCheckBox::toggled, this, [this](bool g) { buscador.SetGradiente(g); });
    connect(aceptar, &QPushButton::clicked, this, &TForBrowser::Aceptar);
    connect(salir, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 360);
}

void TForBrowser::Abrir()
{
    // While this is set, hideEvent neither closes the finder nor redraws.
    abriendo = true;
    {
        // Blocking the combos and the check box keeps the default values from firing their
        // handlers one by one. The filter is not blocked, so clearing it also empties the proxy's
        // filter through its connection.
        const QSignalBlocker b1(cmbElementos);
        const QSignalBlocker b2(cmbForma);
        const QSignalBlocker b3(cmbCentral);
        const QSignalBlocker b4(cmbAlrededor);
        const QSignalBlocker b5(ckGradiente);
        cmbElementos->setCurrentText("TUBO");
        cmbForma->setCurrentIndex(0);
        cmbCentral->setCurrentText("Azul");
        cmbAlrededor->setCurrentText("Amarillo");
        ckGradiente->setChecked(true);
        filtro->clear();
        editTiempo->clear();
    }
    try
    {
        buscador.Abrir();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // The list is shown even when the finder's Abrir failed, with whatever list it then holds.
    MostrarLista();
    abriendo = false;
    show();
    raise();
}

void TForBrowser::MostrarLista()
{
    modelo->SetIDs(buscador.GetLista());
    // Row 0 of the filtered view; with an empty list this index is invalid and no row becomes
    // current. Setting the current index does not emit clicked, so the finder is not told about
    // this row.
    const QModelIndex primero = filtrado->index(0, 0);
    lstIDs->setCurrentIndex(primero);
}

void TForBrowser::ElegirTipo()
{
    // Otro tipo, otra lista: el filtro vuelve a estar vacío.
    {
        // The filter is blocked so clearing it does not go through the textChanged connection. The
        // proxy filter is cleared directly instead, before the new list arrives.
        const QSignalBlocker b(filtro);
        filtro->clear();
        filtrado->setFilterFixedString(QString());
    }
    try
    {
        buscador.ElegirTipo(cmbElementos->currentText().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    MostrarLista();
}

void TForBrowser::ElegirFila(const QModelIndex& indice)
{
    // Translates from the filtered view to the model row. With "T1", "T2", "T3" filtered by "3",
    // clicked row 0 becomes row 2, its position in the list taken from the finder.
    const QModelIndex fuente = filtrado->mapToSource(indice);
    if (!fuente.isValid())
    {
        return;
    }
    try
    {
        buscador.Elegir(fuente.row());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TForBrowser::Aceptar()
{
    try
    {
        buscador.Aceptar(editTiempo->text().toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TForBrowser::hideEvent(QHideEvent* evento)
{
    QDialog::hideEvent(evento);
    // Hides that happen while Abrir runs are ignored. Otherwise the finder is closed and the map
    // redrawn, if a callback was given.
    if (!abriendo)
    {
        buscador.Cerrar();
        if (redibujar)
        {
            redibujar();
        }
    }
}
