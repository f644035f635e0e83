#pragma once

#include <QDialog>

class QTableWidget;
class TControlGUI;

// "MATERIALES": la rugosidad de cada material predefinido, de sólo lectura,
// leída cada vez que se muestra la ventana.
class TFORMateriales : public QDialog
{
    Q_OBJECT

public:
    explicit TFORMateriales(TControlGUI& gui, QWidget* padre = nullptr);

    QTableWidget* Rejilla() const { return rejilla; }

    // Vuelve a leer los materiales.
    void Llenar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    TControlGUI& gui;
    QTableWidget* rejilla;
};
