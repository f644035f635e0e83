#pragma once

#include "Ventanas/TDialogoPrograma.h"

class QTabWidget;
class TGraficoMoody;

// Programa 6: calibración de una tubería simple (su rugosidad absoluta a
// partir de un caudal medido), con el diagrama de Moody en otra página.
class TFORProg06CalibSimples : public TDialogoPrograma
{
    Q_OBJECT

public:
    TFORProg06CalibSimples(TEntorno& entorno, QWidget* padre = nullptr);

    TGraficoMoody* Grafico() const { return grafico_; }

    QTabWidget* Paginas() const { return paginas_; }

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtCaudal_;
    QLineEdit* txtDiametro_;
    QLineEdit* txtLongitud_;
    QLineEdit* txtHtotal_;
    QLineEdit* txtCoefMenores_;
    QLineEdit* txtResultado_;
    QLabel* lblKsD_;
    QLabel* lblMarcador_;
    QTabWidget* paginas_;
    TGraficoMoody* grafico_;
};
