#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TControlGUI;

// "GRUPO POR ZONA": "ID", "Descripción" y el "Tipo" ("NODO", "TUBO",
// "EMBALSE") del grupo que se hará al cerrar el polígono de la zona. "CREAR"
// deja los textos en el controlador y cierra; un texto que falta o un ID que
// ya existe se avisa y la ventana sigue abierta.
class TForGrupoZona : public QDialog
{
    Q_OBJECT

public:
    explicit TForGrupoZona(TControlGUI& gui, QWidget* padre = nullptr);

    QLineEdit* GetID() const { return id; }

    QLineEdit* GetDescripcion() const { return descripcion; }

    QComboBox* GetTipo() const { return tipo; }

    // Lo que hace "CREAR"; devuelve si los datos se aceptaron.
    bool Crear();

private:
    TControlGUI& gui;
    QLineEdit* id;
    QLineEdit* descripcion;
    QComboBox* tipo;
};
