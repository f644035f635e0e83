#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TControlGUI;

// "Seleccionar Elementos": tipo, variable, unidad, comparación y uno o dos
// valores; "Aceptar" rehace el grupo "GRUPO_ESPECIAL" con los elementos que la
// cumplen y los resalta en el mapa.
class TForSeleccionar : public QDialog
{
    Q_OBJECT

public:
    explicit TForSeleccionar(TControlGUI& gui, QWidget* padre = nullptr);

    QComboBox* Tipo() const { return tipo; }

    QComboBox* Variable() const { return variable; }

    QComboBox* Comparacion() const { return comparacion; }

    QLineEdit* ValorA() const { return a; }

    QLineEdit* ValorB() const { return b; }

    bool Aplicar();

private:
    void LlenarVariables();
    void LlenarUnidades();

    TControlGUI& gui;
    QComboBox* tipo;
    QComboBox* variable;
    QComboBox* unidad;
    QComboBox* comparacion;
    QLineEdit* a;
    QLineEdit* b;
};
