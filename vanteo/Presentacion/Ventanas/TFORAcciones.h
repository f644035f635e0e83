#pragma once

#include <QDialog>

#include <string>

class ICalibra;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TControlVariable;

// "Crear Nueva Acción": "ID", el grupo (los del escenario actual) con su
// descripción, "Variable" (las calibrables del tipo del grupo), "Operador" y
// "Valor". "Crear" lleva el valor de la unidad mostrada a la interna cuando la
// operación suma, resta o sustituye (un factor no tiene unidades) y añade la
// acción. Un valor que no es número se avisa y la ventana sigue abierta.
class TFORAcciones : public QDialog
{
    Q_OBJECT

public:
    TFORAcciones(ICalibra& calibra, const TControlVariable& variables, QWidget* padre = nullptr);

    QLineEdit* GetID() const { return id; }

    QComboBox* GetGrupo() const { return grupo; }

    QLabel* GetDescripcionGrupo() const { return descripcionGrupo; }

    QComboBox* GetVariable() const { return variable; }

    QComboBox* GetOperador() const { return operador; }

    QLineEdit* GetValor() const { return valor; }

    // Lo que hace el botón que confirma; devuelve si el valor era un número
    // (un fallo del escenario se muestra y la ventana cierra igual).
    virtual bool Confirmar();

protected:
    TFORAcciones(ICalibra& calibra, const TControlVariable& variables, bool editar, QWidget* padre);
    void ElegirGrupo();
    std::string TipoGrupo() const;

    ICalibra& calibra;
    const TControlVariable& variables;
    std::string escenario;
    QLineEdit* id;
    QComboBox* grupo;
    QLabel* descripcionGrupo;
    QComboBox* variable;
    QComboBox* operador;
    QLineEdit* valor;
    QPushButton* confirmar;
};

// "Editar Acción": la acción con su valor guardado (unidades internas), todo
// deshabilitado hasta "Modificar"; "Guardar" la cambia con el valor tal como
// se escribió, en esas mismas unidades.
class TForEditarAccion : public TFORAcciones
{
    Q_OBJECT

public:
    TForEditarAccion(ICalibra& calibra,
                     const TControlVariable& variables,
                     const std::string& accion,
                     QWidget* padre = nullptr);

    void Modificar();
    bool Confirmar() override;
};
