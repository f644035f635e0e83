#pragma once

#include "Comun/CanalesColor.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QPushButton;
class TPreguntas;

// "Color": ventana sin borde ni título sobre una celda de la rejilla de
// tramos. Una muestra del color de la celda (que abre el diálogo de colores),
// la lista de los colores básicos y dos botones, confirmar y cancelar.
class TFORColor : public QDialog
{
    Q_OBJECT

public:
    TFORColor(TColor inicial, TPreguntas& preguntas, QWidget* padre = nullptr);

    QComboBox* Basicos() const { return basicos; }

    QPushButton* Muestra() const { return muestra; }

    // Lo elegido: el color y su nombre (vacío si vino del diálogo); nada si no
    // se eligió.
    const std::optional<TColor>& GetColor() const { return color; }

    const std::string& GetNombre() const { return nombre; }

    // La muestra: el diálogo de colores.
    void ElegirOtro();

private:
    void Pintar(TColor c);

    TPreguntas& preguntas;
    QPushButton* muestra;
    QComboBox* basicos;
    std::optional<TColor> color;
    std::string nombre;
    TColor actual;
};
