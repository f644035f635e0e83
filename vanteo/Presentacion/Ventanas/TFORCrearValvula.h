#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QListView;
class QRadioButton;

// "Crear Válvula" (o la bomba): en un tubo simple existente (preseleccionado,
// con la lista de sus IDs y el primero elegido) o en un tubo nuevo.
class TFORCrearValvula : public QDialog
{
    Q_OBJECT

public:
    TFORCrearValvula(bool bomba, const std::vector<std::string>& tubos, QWidget* padre = nullptr);

    QRadioButton* OpcionExistente() const { return existente; }

    QRadioButton* OpcionNuevo() const { return nuevo; }

    QListView* Lista() const { return lista; }

    // Tras "Aceptar": el tubo elegido, o nada para un tubo nuevo.
    std::optional<std::string> TuboElegido() const;

private:
    QRadioButton* existente;
    QRadioButton* nuevo;
    QListView* lista;
};
