/*
 * Declares program 3's dialog. It overrides Calcular and CargarEjemplo of TDialogoPrograma and
 * holds pointers to its ten input fields (four energy values, the efficiency and five pipe values)
 * and its five result fields.
 */
#pragma once

#include "Ventanas/TDialogoPrograma.h"

// Programa 3: cabeza y potencia que necesita una bomba en una tubería simple.
class TFORProg03PotSimples : public TDialogoPrograma
{
    Q_OBJECT

public:
    TFORProg03PotSimples(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit *txtH1_, *txtZ1_, *txtH2_, *txtZ2_;
    QLineEdit* txtEficiencia_;
    QLineEdit* txtDiametro_;
    QLineEdit* txtRugosidad_;
    QLineEdit* txtLongitud_;
    QLineEdit* txtCoefMenores_;
    QLineEdit* txtCaudal_;
    QLineEdit* txtCabeza_;
    QLineEdit* txtPotencia_;
    QLineEdit* txtReynolds_;
    QLineEdit* txtPerdidasFriccion_;
    QLineEdit* txtPerdidasMenores_;
};
