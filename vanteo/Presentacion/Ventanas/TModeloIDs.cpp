/*
 * Read-only list model over a vector of ID strings. SetIDs swaps the whole vector inside a model
 * reset, and `data` converts a row's string only when the view asks for display or tooltip text.
 */
#include "Presentacion/Ventanas/TModeloIDs.h"

TModeloIDs::TModeloIDs(QString encabezado_, QObject* padre)
    : QAbstractListModel(padre)
    , encabezado(std::move(encabezado_))
{
}

void TModeloIDs::SetIDs(std::vector<std::string> ids_)
{
    beginResetModel();
    ids = std::move(ids_);
    endResetModel();
}

int TModeloIDs::rowCount(const QModelIndex& padre) const
{
    // Flat list: only the invisible root has children.
    return padre.isValid() ? 0 : static_cast<int>(ids.size());
}

QVariant TModeloIDs::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount()
        || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
    {
        return {};
    }
    return QString::fromStdString(ids[static_cast<std::size_t>(indice.row())]);
}

QVariant TModeloIDs::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (rol == Qt::DisplayRole && o == Qt::Horizontal && seccion == 0)
    {
        return encabezado;
    }
    return QAbstractListModel::headerData(seccion, o, rol);
}
