/*
 * Declares the dialog for checking parallel pipes: a TDialogoTuberias subclass holding the total
 * and arrival head fields, the pipe count, the per-pipe and results tables, and a total-flow
 * field.
 */
#pragma once

#include "Ventanas/TDialogoTuberias.h"

// Programa 11: comprobación de tuberías en paralelo.
class TFORProg11CompParalelo : public TDialogoTuberias
{
    Q_OBJECT

public:
    explicit TFORProg11CompParalelo(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtHTotal_;
    QLineEdit* txtHLlegada_;
    QSpinBox* spnTuberias_;
    TUnidadesTubo unidades_;
    QTableWidget* tblTuberias_;
    QTableWidget* tblResultados_;
    QLineEdit* txtCaudalTotal_;
};
