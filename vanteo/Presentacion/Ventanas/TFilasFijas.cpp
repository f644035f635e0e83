/*
 * Keeps a table's first rows visible by laying a second view of the same model over the table's
 * cell area. The overlay copies column widths whenever the table's header resizes a section. Each
 * time the cell area is resized, it recomputes its own height and position from the table's row
 * heights.
 */
#include "Presentacion/Ventanas/TFilasFijas.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

TFilasFijas::TFilasFijas(QTableView* tabla_, int filas_)
    : QTableView(tabla_)
    , tabla(tabla_)
    , zona(tabla_->viewport())
    , filas(filas_)
{
    setObjectName("FilasFijas");
    setModel(tabla->model());
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setToolTip(tabla->toolTip());
    verticalHeader()->hide();
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(tabla->verticalHeader()->defaultSectionSize());
    setShowGrid(tabla->showGrid());
    // Las columnas, del ancho de las de la tabla.
    connect(tabla->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int columna, int, int ancho) { setColumnWidth(columna, ancho); });
    // Signal-to-signal connection: a click here is emitted as the table's clicked, with an index
    // of the shared model.
    connect(this, &QTableView::clicked, tabla, &QTableView::clicked);
    zona->installEventFilter(this);
    Ajustar();
}

bool TFilasFijas::eventFilter(QObject* objeto, QEvent* evento)
{
    // Sólo se mira la zona guardada: al destruirse la tabla aún llegan
    // eventos de su zona y la tabla ya no se puede consultar.
    if (evento->type() == QEvent::Resize && objeto == zona)
    {
        Ajustar();
    }
    return QTableView::eventFilter(objeto, evento);
}

void TFilasFijas::Ajustar()
{
    const QAbstractItemModel* m = model();
    int alto = 0;
    // The height is the sum of the first filas rows, capped by the rows present. With filas 2 and
    // rows of 24 pixels it is 48; with an empty model it is 0.
    for (int f = 0; m != nullptr && f < std::min(filas, m->rowCount()); ++f)
    {
        alto += tabla->rowHeight(f);
    }
    for (int c = 0; m != nullptr && c < m->columnCount(); ++c)
    {
        setColumnWidth(c, tabla->columnWidth(c));
    }
    const QRect marco = tabla->viewport()->geometry();
    // Coordinates are the table's, since the overlay is its child, so it lines up with the top of
    // the viewport.
    setGeometry(marco.x(), marco.y(), marco.width(), alto);
    // Raised so it stays above the viewport it overlaps.
    raise();
}
