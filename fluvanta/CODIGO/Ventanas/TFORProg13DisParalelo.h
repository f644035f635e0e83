/*
 * Declares the dialog that designs a new pipe laid parallel to an existing one, built on
 * TDialogoPrograma, with input fields, four result fields and a candidate-diameter page.
 */
#pragma once

#include "Ventanas/TDialogoPrograma.h"

class TPaginaDiametros;

// Programa 13: diseño de una tubería nueva en paralelo con una existente.
class TFORProg13DisParalelo : public TDialogoPrograma
{
    Q_OBJECT

public:
    explicit TFORProg13DisParalelo(TEntorno& entorno, QWidget* padre = nullptr);

    // Returns the diameter page created in the constructor; the dialog keeps no ownership claim
    // beyond the pointer.
    TPaginaDiametros* PaginaDiametros() const { return paginaDiametros_; }

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    QLineEdit* txtHTotal_;
    QLineEdit* txtHLlegada_;
    QLineEdit* txtCaudalDemandado_;
    QLineEdit* txtCaudalActual_;
    QLineEdit* txtLongitudNueva_;
    QLineEdit* txtLongitudExistente_;
    QLineEdit* txtRugosidadNueva_;
    QLineEdit* txtRugosidadExistente_;
    QLineEdit* txtDiametroExistente_;
    QLineEdit* txtCoefNueva_;
    QLineEdit* txtCoefExistente_;
    std::vector<QLineEdit*> resultados_;
    TPaginaDiametros* paginaDiametros_;
};
