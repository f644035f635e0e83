#pragma once

#include <QDialog>

class QLineEdit;
class TControlGUI;

// "Definir Coordenadas Máximas y Mínimas": "X mínima", "X máxima", "Y  mínima" e
// "Y máxima", llenos con la extensión de la vista; "Automático" los llena con
// la de la red. Aceptar rechaza un mínimo que no sea menor que su máximo.
class TForMaxMin : public QDialog
{
    Q_OBJECT

public:
    explicit TForMaxMin(TControlGUI& gui, QWidget* padre = nullptr);

    QLineEdit* Campo(int i) const { return campos[i]; }

    void Automatico();
    // Lo que hace "Aceptar"; devuelve si la extensión se aceptó.
    bool Aplicar();

private:
    TControlGUI& gui;
    QLineEdit* campos[4];
};
