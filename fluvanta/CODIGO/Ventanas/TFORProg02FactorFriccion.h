#pragma once

#include "Nucleo/TFactorFriccion.h"
#include "Ventanas/TDialogoPrograma.h"

// Programas 2a (Newton) y 2b (Newton-Raphson): factor de fricción de una
// tubería con la precisión pedida. Los dos formularios son iguales salvo el
// título y el método.
class TFORProg02FactorFriccion : public TDialogoPrograma
{
    Q_OBJECT

public:
    TFORProg02FactorFriccion(TMetodoFactor metodo, TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    // Correcciones al salir de un campo con un número fuera de rango.
    void CorregirRugosidad();
    void CorregirSemilla();
    void CorregirDecimales();

    TMetodoFactor metodo_;
    QLineEdit* txtDiametro_;
    QLineEdit* txtRugosidad_;
    QLineEdit* txtCaudal_;
    QLineEdit* txtSemilla_;
    QLineEdit* txtDecimales_;
    QLineEdit* txtRugosidadRelativa_;
    QLineEdit* txtFactor_;
    QLineEdit* txtIteraciones_;
};
