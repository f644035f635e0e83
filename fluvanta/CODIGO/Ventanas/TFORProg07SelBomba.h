#pragma once

#include "Ventanas/TDialogoPrograma.h"

// Programa 7: punto de funcionamiento de una bomba en una tubería.
class TFORProg07SelBomba : public TDialogoPrograma
{
    Q_OBJECT

public:
    TFORProg07SelBomba(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    void AbrirAyuda();
    void AbrirCoeficientes();

    QLineEdit *txtH1_, *txtZ1_, *txtH2_, *txtZ2_;
    QLineEdit* txtDiametro_;
    QLineEdit* txtRugosidad_;
    QLineEdit* txtLongitud_;
    QLineEdit* txtCoefMenores_;
    QLineEdit *txtA_, *txtB_, *txtC_;
    std::vector<QLineEdit*> resultados_; // caudal, velocidad, altura, hf, hm
};
