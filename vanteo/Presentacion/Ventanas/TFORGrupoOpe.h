#pragma once

#include <QDialog>

#include <string>

class ICalibra;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Nuevo Grupo Operación": tipo, "Operación" ("UNION", "INTERSECCION",
// "DIFERENCIA") y "Grupo 1", "Grupo 2" (los grupos del escenario actual del
// tipo elegido). "ACEPTAR" añade el grupo y cierra.
class TFORNuevoGrupoOpe : public QDialog
{
    Q_OBJECT

public:
    explicit TFORNuevoGrupoOpe(ICalibra& calibra, QWidget* padre = nullptr);

    QComboBox* GetTipo() const { return tipo; }

    QLineEdit* GetID() const { return id; }

    QComboBox* GetOperacion() const { return operacion; }

    QComboBox* GetGrupo1() const { return grupo1; }

    QComboBox* GetGrupo2() const { return grupo2; }

    // Lo que hace el botón que confirma (el fallo se muestra; la ventana cierra igual).
    virtual void Confirmar();

protected:
    TFORNuevoGrupoOpe(ICalibra& calibra, bool editar, QWidget* padre);
    void LlenarGrupos();

    ICalibra& calibra;
    std::string escenario;
    QComboBox* tipo;
    QLineEdit* id;
    QLineEdit* descripcion;
    QComboBox* operacion;
    QComboBox* grupo1;
    QComboBox* grupo2;
    QPushButton* confirmar;
};

// "Editar Grupo Operación": el grupo del escenario actual, todo deshabilitado;
// "Modificar" habilita la operación y los dos grupos; "Guardar" lo cambia.
class TFOREditarGrupoOpe : public TFORNuevoGrupoOpe
{
    Q_OBJECT

public:
    TFOREditarGrupoOpe(ICalibra& calibra, const std::string& grupo, QWidget* padre = nullptr);

    void Modificar();
    void Confirmar() override;
};
