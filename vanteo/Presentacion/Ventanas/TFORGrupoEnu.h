#pragma once

#include "Presentacion/TReglasCalibra.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <string>
#include <vector>

class ICalibra;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTableView;
class QListView;
class TControladora;

// Rejilla "Sel" / "ID" de un grupo enumerado: un modelo sobre las marcas, sin
// un objeto por fila.
class TModeloMarcas : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TModeloMarcas(QObject* padre = nullptr);

    TMarcasElementos& GetMarcas() { return marcas; }

    void Cargar(std::vector<std::string> ids, const std::vector<std::string>& miembros = {});
    // Tras cambiar varias marcas a la vez.
    void Refrescar();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    TMarcasElementos marcas;
};

// "Nuevo Grupo Enumerado": tipo ("NODO", "TUBO", "EMBALSE"), ID propuesto,
// "Descripción", la rejilla con una fila por elemento del tipo (un clic cambia
// su marca; "Todos", "Ninguno", "Invertir") y la lista "Seleccion" de los
// marcados. "Crear" añade el grupo al escenario actual y cierra.
class TFORNuevoGrupoEnu : public QDialog
{
    Q_OBJECT

public:
    TFORNuevoGrupoEnu(TControladora& fachada, QWidget* padre = nullptr);

    QComboBox* GetTipo() const { return tipo; }

    QLineEdit* GetID() const { return id; }

    QLineEdit* GetDescripcion() const { return descripcion; }

    QTableView* GetRejilla() const { return rejilla; }

    TModeloMarcas& GetModelo() const { return *modelo; }

    QStringList GetSeleccion() const;

    QPushButton* GetBoton(const QString& nombre) const;

    // Un clic en una fila de la rejilla.
    void CambiarFila(int fila);

    // Lo que hace el botón que confirma (el fallo se muestra; la ventana cierra igual).
    virtual void Confirmar();

protected:
    TFORNuevoGrupoEnu(TControladora& fachada, bool editar, QWidget* padre);
    void Listar(const std::vector<std::string>& miembros);
    void RefrescarSeleccion();

    TControladora& fachada;
    ICalibra& calibra;
    std::string escenario;
    QComboBox* tipo;
    QLineEdit* id;
    QLineEdit* descripcion;
    QTableView* rejilla;
    TModeloMarcas* modelo;
    QListView* vistaSeleccion;
    QStringListModel* seleccion;
    QWidget* botonesMarcas;
    QPushButton* confirmar;
};

// "Editar Grupo Enumerado": el grupo del escenario actual con sus miembros
// marcados; todo deshabilitado hasta "Modificar" (el tipo queda fijo);
// "Guardar" cambia sus miembros y su descripción.
class TFOREditarGrupoEnu : public TFORNuevoGrupoEnu
{
    Q_OBJECT

public:
    TFOREditarGrupoEnu(TControladora& fachada, const std::string& grupo, QWidget* padre = nullptr);

    void Modificar();
    void Confirmar() override;
};
