#pragma once

#include <QDialog>

#include <string>

class ICalibra;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Nuevo Grupo Condición": tipo, "Variable" (las calibrables del tipo),
// "Operador" y los campos de valor que el operador usa ("Valor 1", "Valor 2").
// Los valores se toman como se escriben, en unidades internas. "Crear" añade
// el grupo al escenario actual y cierra.
class TFORNuevoGrupoCon : public QDialog
{
    Q_OBJECT

public:
    explicit TFORNuevoGrupoCon(ICalibra& calibra, QWidget* padre = nullptr);

    QComboBox* GetTipo() const { return tipo; }

    QLineEdit* GetID() const { return id; }

    QComboBox* GetVariable() const { return variable; }

    QComboBox* GetOperador() const { return operador; }

    QLineEdit* GetValor1() const { return valor1; }

    QLineEdit* GetValor2() const { return valor2; }

    // Lo que hace el botón que confirma; devuelve si se aceptaron los valores
    // (un fallo del escenario se muestra y la ventana cierra igual).
    virtual bool Confirmar();

protected:
    TFORNuevoGrupoCon(ICalibra& calibra, bool editar, QWidget* padre);
    void LlenarVariables();
    void MostrarValores();

    ICalibra& calibra;
    std::string escenario;
    QComboBox* tipo;
    QLineEdit* id;
    QLineEdit* descripcion;
    QComboBox* variable;
    QComboBox* operador;
    QLabel* etiqueta1;
    QLabel* etiqueta2;
    QLineEdit* valor1;
    QLineEdit* valor2;
    QPushButton* confirmar;
};

// "Editar Grupo Condición": el grupo del escenario actual, todo deshabilitado;
// "Modificar" habilita variable, operador y valores; "Guardar" lo cambia.
class TForEditarGrupoCon : public TFORNuevoGrupoCon
{
    Q_OBJECT

public:
    TForEditarGrupoCon(ICalibra& calibra, const std::string& grupo, QWidget* padre = nullptr);

    void Modificar();
    bool Confirmar() override;
};
