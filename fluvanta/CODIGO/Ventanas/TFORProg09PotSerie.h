#pragma once

#include "Ventanas/TDialogoTuberias.h"

// Programa 9: cabeza y potencia de la bomba de un sistema en serie.
class TFORProg09PotSerie : public TDialogoTuberias
{
    Q_OBJECT

public:
    explicit TFORProg09PotSerie(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtEficiencia_;
    QLineEdit* txtHTotal_;
    QSpinBox* spnTuberias_;
    QComboBox* cmbDiametro_;
    QComboBox* cmbLongitud_;
    QComboBox* cmbRugosidad_;
    QComboBox* cmbCaudal_;
    QTableWidget* tblTuberias_;
    QLineEdit* txtCabeza_;
    QLineEdit* txtPotencia_;
};
