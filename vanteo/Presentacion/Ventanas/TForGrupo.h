#pragma once

#include "Presentacion/TEdicionGrupos.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TControlGUI;
class TModeloIDs;

// "GRUPOS": la lista de grupos con la descripción y los miembros del elegido,
// grupos nuevos (base o por unión, intersección y diferencia de dos), bajas y
// las operaciones sobre una variable de todos los miembros, con "Deshacer".
class TForGrupo : public QDialog
{
    Q_OBJECT

public:
    explicit TForGrupo(TControlGUI& gui, QWidget* padre = nullptr);

    QListWidget* Grupos() const { return grupos; }

    QLabel* Descripcion() const { return descripcion; }

    QTableView* Elementos() const { return elementos; }

    const TModeloIDs& ModeloElementos() const { return *modeloElementos; }

    QComboBox* Grupo1() const { return grupo1; }

    QComboBox* Grupo2() const { return grupo2; }

    QLineEdit* Valor() const { return valor; }

    QComboBox* Variable() const { return variable; }

    QPushButton* Boton(const QString& nombre) const;

    // Vuelve a llenar todas las listas de grupos (elige el grupo dado, o el primero).
    void Refrescar(const QString& elegir = {});

private:
    void MostrarGrupo();
    void Borrar();
    void NuevoBase();
    void NuevoPorOperacion(const std::string& operacion);
    void Aplicar(const std::string& operacion);
    void Deshacer();
    bool Intentar(const std::function<void()>& f);
    std::string GrupoActual() const;

    TControlGUI& gui;
    TEdicionGrupos edicion;
    QListWidget* grupos;
    QLabel* descripcion;
    TModeloIDs* modeloElementos;
    QTableView* elementos;
    QComboBox* grupo1;
    QComboBox* grupo2;
    QLineEdit* valor;
    QComboBox* variable;
};
