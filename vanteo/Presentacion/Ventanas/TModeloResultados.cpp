/*
 * Two-column table model that reads every cell text from a TTablaResultados held by reference,
 * with two header rows before the data rows. It keeps no copy, so Refrescar must be called after
 * the table changes.
 */
#include "Presentacion/Ventanas/TModeloResultados.h"

#include "Presentacion/TTablaResultados.h"

#include <QBrush>
#include <QFont>

TModeloResultados::TModeloResultados(const TTablaResultados& tabla_, QObject* padre)
    : QAbstractTableModel(padre)
    , tabla(tabla_)
{
}

int TModeloResultados::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : tabla.Filas() + 2;
}

int TModeloResultados::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2;
}

QVariant TModeloResultados::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
    {
        return {};
    }
    const int fila = indice.row();
    if (rol == Qt::DisplayRole)
    {
        // Model row and column go to Celda unchanged, so the table answers rows 0 and 1 as well.
        return QString::fromStdString(tabla.Celda(fila, indice.column()));
    }
    if (rol == Qt::FontRole && fila < 2)
    {
        QFont f;
        // Row 0 is bold and row 1 gets a plain font.
        f.setBold(fila == 0);
        return f;
    }
    if (rol == Qt::BackgroundRole && (fila < 2 || indice.column() == 0))
    {
        return QBrush(QColor(236, 233, 216));
    }
    if (rol == Qt::TextAlignmentRole && indice.column() == 1 && fila >= 2)
    {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

void TModeloResultados::Refrescar()
{
    beginResetModel();
    endResetModel();
}
