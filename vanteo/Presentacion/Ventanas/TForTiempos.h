#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QSpinBox;
class TControlGUI;

// Ventana no modal "Tiempos": las horas del último período extendido (sólo
// "00:00" tras un cálculo permanente), en el paso actual; primero, último y
// paso a paso. Cada cambio hace actual ese paso y redibuja el mapa. Se
// refresca tras cada cálculo, "Nuevo" y apertura.
class TForTiempos : public QWidget
{
    Q_OBJECT

public:
    TForTiempos(TControlGUI& gui, std::function<void()> redibujar, QWidget* padre = nullptr);

    void Refrescar();

    QListWidget* GetLista() const { return lista; }

private:
    void Elegir(int paso);

    TControlGUI& gui;
    std::function<void()> redibujar;
    QListWidget* lista;
    QSpinBox* paso;
    bool refrescando = false;
};
