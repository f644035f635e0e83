#pragma once

#include "Ventanas/TDialogoTuberias.h"

// Programa 12: reparto de un caudal total entre tuberías en paralelo y
// presión aguas abajo.
class TFORProg12PotParalelo : public TDialogoTuberias
{
    Q_OBJECT

public:
    explicit TFORProg12PotParalelo(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtHArriba_;
    QLineEdit* txtCaudalTotal_;
    QSpinBox* spnTuberias_;
    TUnidadesTubo unidades_;
    QTableWidget* tblTuberias_;
    QTableWidget* tblResultados_;
    QLineEdit* txtAltura_;
    QLineEdit* txtPresion_;
};
