#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class TControlGUI;

// "Controles y Reglas": los controles simples y las reglas de la red como texto
// de intercambio ([CONTROLS], [RULES]). "Aplicar" comprueba el texto entero:
// con errores, la lista de abajo da uno por línea ("Línea n: causa"), un clic
// en uno lleva el cursor a su línea y la red no cambia; sin errores, el texto
// pasa a la red. "Deshacer cambios" vuelve al texto de la red.
class TForControles : public QDialog
{
    Q_OBJECT

public:
    explicit TForControles(TControlGUI& gui, QWidget* padre = nullptr);

    QPlainTextEdit* GetTexto() const { return texto; }

    QListWidget* GetErrores() const { return errores; }

    QLabel* GetEstado() const { return estado; }

    // Lo que hace "Aplicar"; devuelve si el texto pasó a la red.
    bool Aplicar();
    // Vuelve a mostrar los controles y reglas de la red.
    void Recargar();

private:
    void IrALinea(int linea);

    TControlGUI& gui;
    QPlainTextEdit* texto;
    QListWidget* errores;
    QLabel* estado;
};
