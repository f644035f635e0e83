#pragma once

#include <QAbstractTableModel>

class TTablaResultados;

// Modelo de dos columnas sobre la tabla de resultados: fila 0 los títulos,
// fila 1 la unidad, luego los datos; cada texto se pide a la tabla al pintarse.
class TModeloResultados : public QAbstractTableModel
{
public:
    explicit TModeloResultados(const TTablaResultados& tabla, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

    // La tabla cambió entera (se volvió a leer u ordenar).
    void Refrescar();

private:
    const TTablaResultados& tabla;
};
