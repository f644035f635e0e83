#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

// Lista de IDs para una vista (lista o tabla de una columna): se llena de una
// vez y cada texto pasa a QString sólo cuando la vista lo pinta, así cientos
// de miles de IDs se muestran sin crear un widget ni una cadena por fila.
class TModeloIDs : public QAbstractListModel
{
public:
    explicit TModeloIDs(QString encabezado = "ID", QObject* padre = nullptr);

    void SetIDs(std::vector<std::string> ids_);

    const std::vector<std::string>& GetIDs() const { return ids; }

    // ID de la fila (desde 0).
    const std::string& ID(int fila) const { return ids.at(static_cast<std::size_t>(fila)); }

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    QString encabezado;
    std::vector<std::string> ids;
};
