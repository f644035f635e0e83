#pragma once

#include <QDialog>

class QLineEdit;
class Riego;
class TGraficaTresSeries;
class TNotificador;

// "Múltiples": el origen de un submódulo y la entrada de cada lateral a su
// distancia del origen. El submódulo actual se acota al proyecto al mostrarse.
class TForGraficaMultiples : public QDialog
{
    Q_OBJECT
public:
    TForGraficaMultiples(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    void Submodulo(int paso);

    int SubmoduloActual() const { return submodulo_; }

    TGraficaTresSeries* Grafica() const { return grafica_; }

private:
    void Dibujar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    int submodulo_ = 0;
    TGraficaTresSeries* grafica_;
    QLineEdit* numSubmodulo_;
    QLineEdit* h_;
    QLineEdit* q_;
};
