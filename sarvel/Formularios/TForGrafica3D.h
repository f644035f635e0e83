#pragma once

#include "Dibujo/DibujoRiego.h"
#include "Dibujo/Proyeccion.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class Riego;
class TLienzo;
class TNotificador;

// "Grafica 3D de los Submódulos": el múltiple, los laterales, el emisor de
// menor presión y, calculado el proyecto, las líneas piezométricas de un
// submódulo, con la proyección de la ventana principal y giros propios.
class TForGrafica3D : public QDialog
{
    Q_OBJECT
public:
    TForGrafica3D(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    void Submodulo(int paso);

    void Isometrico(int i);

    // "Izquierda" (-1) y "Derecha" (+1): 5° alrededor de Z.
    void Girar(int sentido);

    int SubmoduloActual() const { return submodulo_; }

    TLienzo* Lienzo() const { return lienzo_; }

private:
    void Dibujar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    int submodulo_ = 0;
    Proyeccion::TAngulos angulos_;
    DibujoRiego::TGiros giros_;
    TLienzo* lienzo_;
    QLineEdit* numSubmodulo_;
    QComboBox* vista_;
};
