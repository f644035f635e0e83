#pragma once

#include <QAbstractTableModel>

#include <vector>

class THidraObjeto;
class TTablaEdicion;

// Modelo de una pestaña de "Editar Red" sobre su TTablaEdicion: fila 0 las
// unidades, luego un elemento por fila; los encabezados son los de la tabla.
// No guarda textos: cada celda se pide a la tabla al pintarla. Las celdas
// editadas salen en negrita.
class TModeloTablaRed : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TModeloTablaRed(TTablaEdicion& tabla, QObject* padre = nullptr);

    TTablaEdicion& GetTabla() const { return tabla; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Fila 0: el nombre de la unidad elegida. Datos: el texto (Qt::EditRole) o,
    // en "PATRON", el ID del patrón (Qt::UserRole).
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;

    // Fila del modelo de la fila de la tabla y al revés.
    static int FilaModelo(int filaTabla) { return filaTabla + 1; }

    static int FilaTabla(int filaModelo) { return filaModelo - 1; }

    // Tras una alta o baja: quita las filas vacías y añade al final los
    // elementos nuevos que la tabla admite y no tiene. Devuelve la fila de la
    // tabla del último añadido, o -1.
    int Sincronizar(const std::vector<THidraObjeto*>& nuevos);

    // Vuelve a pintar todo (tras grabar).
    void Refrescar();

signals:
    // Un fallo al editar, con su texto para el usuario.
    void Mensaje(const QString& texto);
    // Cambió el número de filas editadas.
    void EdicionesCambiadas();

private:
    TTablaEdicion& tabla;
};
