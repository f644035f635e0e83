/*
 * Declares program 1's dialog. It overrides Calcular and CargarEjemplo from TDialogoPrograma and
 * keeps pointers to its six input fields and five result fields.
 */
#pragma once

#include "Ventanas/TDialogoPrograma.h"

// Programa 1: comprobación de una tubería simple (su caudal).
class TFORProg01CompSimples : public TDialogoPrograma
{
    Q_OBJECT

public:
    TFORProg01CompSimples(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtDiametro_;
    QLineEdit* txtRugosidad_;
    QLineEdit* txtLongitud_;
    QLineEdit* txtCoefMenores_;
    QLineEdit* txtHTotal_;
    QLineEdit* txtHLlegada_;
    QLineEdit* txtCaudal_;
    QLineEdit* txtVelocidad_;
    QLineEdit* txtReynolds_;
    QLineEdit* txtPerdidasFriccion_;
    QLineEdit* txtPerdidasMenores_;
};
