#pragma once

#include "Presentacion/TEdicionGrupos.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class TControlGUI;
class TModeloIDs;

// "NUEVO GRUPO BASE": un grupo por condición sobre una variable
// ("OPERACION") o de los elementos elegidos uno a uno ("DETERMINADA").
class TForNuevoGrupo : public QDialog
{
    Q_OBJECT

public:
    explicit TForNuevoGrupo(TControlGUI& gui, QWidget* padre = nullptr);

    QLineEdit* ID() const { return id; }

    QComboBox* Clasificacion() const { return clasificacion; }

    QComboBox* Tipo() const { return tipo; }

    QComboBox* Variable() const { return variable; }

    QComboBox* Operador() const { return operador; }

    QLineEdit* A() const { return a; }

    QLineEdit* B() const { return b; }

    QListView* Disponibles() const { return vistaDisponibles; }

    QListView* Elegidos() const { return vistaElegidos; }

    const TListasEleccion& Listas() const { return listas; }

    // Los botones de "DETERMINADA": todos, los marcados, de vuelta.
    void ElegirTodos();
    void ElegirMarcados();
    void DevolverMarcados();

    // "CREAR": devuelve si se creó el grupo (la ventana sigue abierta).
    bool Crear();

    const QString& GetDescripcion() const { return descripcion; }

private:
    void CambiarTipo();
    void CambiarVariable();
    void CambiarOperador();
    void MostrarListas();
    // Ejecuta f y muestra su error; devuelve si acabó bien.
    bool Intentar(const std::function<void()>& f);

    TControlGUI& gui;
    TEdicionGrupos edicion;
    TListasEleccion listas;
    QLineEdit* id;
    QComboBox* clasificacion;
    QComboBox* tipo;
    QStackedWidget* paginas;
    QComboBox* variable;
    QComboBox* operador;
    QLabel* unidad;
    QLineEdit* a;
    QLineEdit* b;
    QLabel* etiquetaA;
    QLabel* etiquetaB;
    TModeloIDs* modeloDisponibles;
    TModeloIDs* modeloElegidos;
    QListView* vistaDisponibles;
    QListView* vistaElegidos;
    QLabel* etiquetaDescripcion;
    QString descripcion;
};
