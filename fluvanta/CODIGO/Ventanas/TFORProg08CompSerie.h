#pragma once

#include "Ventanas/TDialogoTuberias.h"

// Programa 8: comprobación de tuberías en serie (caudal de cada tubería).
class TFORProg08CompSerie : public TDialogoTuberias
{
    Q_OBJECT

public:
    explicit TFORProg08CompSerie(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    // Rehace la rejilla con la cantidad de tuberías; la última no tiene
    // caudal lateral.
    void RehacerTabla();

    QLineEdit* txtHTotal_;
    QLineEdit* txtHLlegada_;
    QSpinBox* spnTuberias_;
    TUnidadesTubo unidades_;
    QComboBox* cmbCaudal_;
    QTableWidget* tblTuberias_;
    QTableWidget* tblResultados_;
};
