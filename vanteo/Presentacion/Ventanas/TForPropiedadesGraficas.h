#pragma once

#include <QDialog>

class QSpinBox;
class TControlGUI;

// "Configuración de Propiedades Gráficas": tamaño de los nudos, alto y ancho de
// las flechas, grosor de los tubos, texto de los ejes y los ajustes de curvas
// y superficie. Un valor no válido se muestra y no cambia nada.
class TForPropiedadesGraficas : public QDialog
{
    Q_OBJECT

public:
    explicit TForPropiedadesGraficas(TControlGUI& gui, QWidget* padre = nullptr);

    QSpinBox* Campo(const QString& nombre) const;
    // Lo que hace "Aceptar"; devuelve si se aceptó.
    bool Aplicar();

private:
    TControlGUI& gui;
};
