#pragma once

#include <QDialog>

class QLineEdit;
class Riego;
class TGraficaTresSeries;
class TNotificador;

// "Laterales": cabeza, cota y línea piezométrica de los nodos de un lateral.
// Guarda su submódulo y su lateral actuales, que se acotan al proyecto cada
// vez que se muestra.
class TForGraficaLaterales : public QDialog
{
    Q_OBJECT
public:
    TForGraficaLaterales(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    void Submodulo(int paso); // -1 "Anterior", +1 "Siguiente"
    void LateralSiguiente(int paso);

    int SubmoduloActual() const { return submodulo_; }

    int LateralActual() const { return lateral_; }

    TGraficaTresSeries* Grafica() const { return grafica_; }

private:
    void Dibujar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    int submodulo_ = 0;
    int lateral_ = 0;
    TGraficaTresSeries* grafica_;
    QLineEdit* numSubmodulo_;
    QLineEdit* numLateral_;
};
