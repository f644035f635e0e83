/*
 * Tool window listing gui's time steps. The list, the spin box and the first and last buttons all
 * lead to Elegir, which keeps the list and spin box in step and makes the step current in gui
 * before calling redibujar.
 */
#include "Presentacion/Ventanas/TForTiempos.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TForTiempos::TForTiempos(TControlGUI& gui_, std::function<void()> redibujar_, QWidget* padre)
    : QWidget(padre, Qt::Tool)
    , gui(gui_)
    , redibujar(std::move(redibujar_))
    , lista(new QListWidget(this))
    , paso(new QSpinBox(this))
{
    setObjectName("Tiempos");
    setWindowTitle("Tiempos");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lista);
    auto* fila = new QHBoxLayout;
    auto* primero = new QPushButton("|<", this);
    auto* ultimo = new QPushButton(">|", this);
    primero->setToolTip("Primera hora");
    ultimo->setToolTip("Última hora");
    fila->addWidget(primero);
    fila->addWidget(paso);
    fila->addWidget(ultimo);
    capa->addLayout(fila);
    resize(160, 320);
    connect(primero, &QPushButton::clicked, this, [this] { Elegir(0); });
    connect(ultimo, &QPushButton::clicked, this, [this] { Elegir(lista->count() - 1); });
    connect(paso, &QSpinBox::valueChanged, this, [this](int p) { Elegir(p); });
    connect(lista, &QListWidget::currentRowChanged, this, [this](int p) { Elegir(p); });
    Refrescar();
}

// refrescando keeps the signals emitted by the refill from reaching Elegir.
void TForTiempos::Refrescar()
{
    refrescando = true;
    lista->clear();
    for (const std::string& h : gui.GetTiempos())
    {
        lista->addItem(QString::fromStdString(h));
    }
    // A stored step beyond the list is clamped: 24 hours and step 30 show step 23. With no hours,
    // the spin box range is 0..0.
    const int actual = std::clamp(gui.GetPasoActual(), 0, std::max(0, lista->count() - 1));
    paso->setRange(0, std::max(0, lista->count() - 1));
    paso->setValue(actual);
    lista->setCurrentRow(actual);
    refrescando = false;
}

void TForTiempos::Elegir(int p)
{
    if (refrescando || p < 0 || p >= lista->count())
    {
        return;
    }
    // Setting one widget from the other emits its signal again. The flag makes that re-entry
    // return at once.
    refrescando = true;
    lista->setCurrentRow(p);
    paso->setValue(p);
    refrescando = false;
    // A failure is reported after the widgets have already moved to p.
    try
    {
        gui.SetPasoActual(p);
        redibujar();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}
