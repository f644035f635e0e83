/*
 * A read-only dialog lists each material's ID and roughness. Llenar lets the facade write the rows
 * through a TGridMatrix adapter over the table, then makes every cell enabled and selectable but
 * not editable. The table is filled at construction and again on each show, so it reflects the
 * current data. A failure is reported, and the table keeps whatever the adapter wrote.
 */
#include "Presentacion/Ventanas/TFORMateriales.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TGridMatrix.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
constexpr int kAnchoColumna = 150;
}

TFORMateriales::TFORMateriales(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , rejilla(new QTableWidget(0, 2, this))
{
    setWindowTitle("MATERIALES");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    rejilla->setHorizontalHeaderLabels({"ID", "Rugosidad (mm)"});
    rejilla->verticalHeader()->setVisible(false);
    rejilla->horizontalHeader()->setDefaultSectionSize(kAnchoColumna);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    capa->addWidget(rejilla);
    // The width is two columns, plus both frame sides, plus the vertical scrollbar. For example, a
    // 1-pixel frame and a 17-pixel scrollbar give 2*150 + 2 + 17 = 319, so the columns fit with
    // horizontal scrolling off.
    const int ancho = 2 * kAnchoColumna + rejilla->frameWidth() * 2
                      + rejilla->verticalScrollBar()->sizeHint().width();
    setMinimumWidth(ancho);
    resize(ancho, 420);
    Llenar();
}

void TFORMateriales::Llenar()
{
    try
    {
        TGridMatrix matriz(*rejilla, 0);
        gui.GetFachada().GetMatrizMateriales(matriz);
        // Only the two columns shown are visited.
        for (int f = 0; f < rejilla->rowCount(); ++f)
        {
            for (int c = 0; c < 2; ++c)
            {
                // Cells the adapter left without an item are skipped.
                if (QTableWidgetItem* i = rejilla->item(f, c))
                {
                    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
            }
        }
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TFORMateriales::showEvent(QShowEvent* evento)
{
    // The table is refilled before the base show handling, so it is current when first painted.
    // The first show fills it a second time after the constructor.
    Llenar();
    QDialog::showEvent(evento);
}
