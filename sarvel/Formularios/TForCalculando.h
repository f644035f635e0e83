#pragma once

#include "Modelo/TInterlocutor.h"

#include <QDialog>
#include <QElapsedTimer>

class QLineEdit;

// "Calculando...": ventana no modal del cálculo de los submódulos. Muestra el
// submódulo y la iteración (repintada a lo sumo cada 100 ms) y atiende
// "Cancelar" con la petición de detener del modelo.
class TForCalculando : public QDialog, public TProgresoRiego
{
    Q_OBJECT
public:
    explicit TForCalculando(QWidget* padre = nullptr);

    // Antes de cada cálculo.
    void Empezar();

    void Avance(int submodulo, int iteracion) override;

    bool Detener() override { return detener_; }

    void PedirDetener() { detener_ = true; }

private:
    QLineEdit* submodulo_;
    QLineEdit* iteracion_;
    QElapsedTimer reloj_;
    bool detener_ = false;
};
