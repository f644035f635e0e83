/*
 * Editable table model over a TTablaEdicion, with an extra model row 0 for units. FilaTabla and
 * FilaModelo convert between model rows and table rows. data, flags and setData forward each cell
 * to the table, choosing the unit for row 0 and the element's value otherwise. setData turns table
 * exceptions into the Mensaje signal and emits EdicionesCambiadas when the number of edited rows
 * changes. Sincronizar wraps every removal and insertion in the matching begin/end calls, so views
 * stay aligned with the table.
 */
#include "Presentacion/Ventanas/TModeloTablaRed.h"

#include "Comun/Excepciones.h"
#include "Presentacion/TTablaEdicion.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace
{
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

TModeloTablaRed::TModeloTablaRed(TTablaEdicion& tabla_, QObject* padre)
    : QAbstractTableModel(padre)
    , tabla(tabla_)
{
}

int TModeloTablaRed::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : tabla.CountFilas() + 1;
}

int TModeloTablaRed::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : tabla.CountColumnas();
}

QVariant TModeloTablaRed::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
    {
        return {};
    }
    const int f = indice.row();
    const int c = indice.column();
    switch (rol)
    {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // DisplayRole and EditRole show the text; UserRole returns Valor instead, the role
            // setData accepts only in the PATRON column.
            return f == 0 ? Q(tabla.Unidad(c)) : Q(tabla.Texto(FilaTabla(f), c));
        case Qt::UserRole:
            return f == 0 ? Q(tabla.Unidad(c)) : Q(tabla.Valor(FilaTabla(f), c));
        case Qt::FontRole:
            if (f > 0 && tabla.Editada(FilaTabla(f), c))
            {
                QFont negrita;
                negrita.setBold(true);
                return negrita;
            }
            return {};
        case Qt::BackgroundRole:
            if (f == 0 || c == 0)
            {
                return QBrush(QColor(235, 235, 235));
            }
            return {};
        default:
            return {};
    }
}

QVariant TModeloTablaRed::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole)
    {
        return {};
    }
    if (orientacion == Qt::Horizontal)
    {
        return Q(tabla.Encabezado(seccion));
    }
    // The vertical header leaves the units row blank and numbers data rows from 1, which equals
    // the table row + 1.
    return seccion == 0 ? QString() : QString::number(seccion);
}

Qt::ItemFlags TModeloTablaRed::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
    {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool editable =
        indice.row() == 0 ? tabla.TieneUnidad(indice.column()) : tabla.Editable(indice.column());
    return editable ? f | Qt::ItemIsEditable : f;
}

bool TModeloTablaRed::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!indice.isValid() || (rol != Qt::EditRole && rol != Qt::UserRole))
    {
        return false;
    }
    const int f = indice.row();
    const int c = indice.column();
    const bool patron = tabla.Encabezado(c) == "PATRON";
    // La descripción de un patrón no lo identifica: sólo cuenta su ID.
    if (f > 0 && patron != (rol == Qt::UserRole))
    {
        return false;
    }
    try
    {
        if (f == 0)
        {
            if (rol != Qt::EditRole)
            {
                return false;
            }
            tabla.SetUnidad(c, valor.toString().toStdString());
            // The whole column, data rows included, is repainted after a unit change, since its
            // texts are asked of the table anew.
            emit dataChanged(index(0, c), index(rowCount() - 1, c));
        }
        else
        {
            // Counting before and after makes EdicionesCambiadas fire only when this edit changed
            // how many rows count as edited.
            const int antes = tabla.CountFilasEditadas();
            tabla.Editar(FilaTabla(f), c, valor.toString().toStdString());
            emit dataChanged(index(f, 0), index(f, columnCount() - 1));
            if (antes != tabla.CountFilasEditadas())
            {
                emit EdicionesCambiadas();
            }
        }
        return true;
    }
    catch (const std::exception& e)
    {
        std::string texto = MensajeDe(e);
        if (tabla.GetTipo() == "TANQUE")
        {
            texto = "No se puede editar los tanques\n" + texto;
        }
        else if (tabla.GetTipo() == "VPG")
        {
            texto = "No se pudieron editar las Válvulas de Propósito General\n" + texto;
        }
        emit Mensaje(Q(texto));
        return false;
    }
}

int TModeloTablaRed::Sincronizar(const std::vector<THidraObjeto*>& nuevos)
{
    // Empty rows go first; each removal is announced with its model row (table row + 1).
    for (const int f : tabla.FilasVacias())
    {
        beginRemoveRows({}, FilaModelo(f), FilaModelo(f));
        tabla.QuitarFila(f);
        endRemoveRows();
    }
    int ultima = -1;
    for (THidraObjeto* e : nuevos)
    {
        if (e == nullptr || !tabla.Admite(*e))
        {
            continue;
        }
        bool esta = false;
        // Linear search by pointer identity, so an element already in the table is skipped.
        for (int f = 0; f < tabla.CountFilas() && !esta; ++f)
        {
            esta = tabla.Elemento(f) == e;
        }
        if (esta)
        {
            continue;
        }
        // Rows are appended at the end, so the new table row equals the count before AgregarFila.
        const int f = tabla.CountFilas();
        beginInsertRows({}, FilaModelo(f), FilaModelo(f));
        tabla.AgregarFila(*e);
        endInsertRows();
        ultima = f;
    }
    // Una fila sustituida (tubo hecho válvula) cambia de textos.
    if (rowCount() > 1)
    {
        emit dataChanged(index(1, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit EdicionesCambiadas();
    return ultima;
}

void TModeloTablaRed::Refrescar()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit EdicionesCambiadas();
}
