#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TControlGUI;

// "Opciones de Visualización": por tipo (nudos, embalses, tubos) la variable
// mostrada y su unidad, colorear y rotular; los rótulos con el "ID" o el
// "Valor". Al aceptar se aplica todo y se quita el resalte de la selección.
class TForVisualizar : public QDialog
{
    Q_OBJECT

public:
    explicit TForVisualizar(TControlGUI& gui, QWidget* padre = nullptr);

    // Lo que hace "Aceptar"; un fallo: "[TFORMenu.Visualizar]" y la causa.
    void Aplicar();

    QComboBox* Variable(int tipo) const { return variables[tipo]; }

    QComboBox* Unidad(int tipo) const { return unidades[tipo]; }

private:
    void LlenarUnidades(int tipo);

    TControlGUI& gui;
    QComboBox* variables[3];
    QComboBox* unidades[3];
    QCheckBox* colorear[3];
    QCheckBox* rotular[3];
    QRadioButton* porID;
    QRadioButton* porValor;
};
