#pragma once

#include "Ventanas/TDialogoTuberias.h"

class TPaginaDiametros;

// Programa 10: diseño de tuberías en serie con la lista de diámetros.
class TFORProg10DisSerie : public TDialogoTuberias
{
    Q_OBJECT

public:
    explicit TFORProg10DisSerie(TEntorno& entorno, QWidget* padre = nullptr);

    TPaginaDiametros* PaginaDiametros() const { return paginaDiametros_; }

    // Botón de ayuda del ejemplo 5.3: visible tras cargarlo, muestra una vez
    // la ventana "Cálculo cabeza. Ejemplo 5.3".
    QPushButton* BotonAyuda() const { return btnAyuda_; }

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    void MostrarAyuda();

    QLineEdit* txtHTotal_;
    QLineEdit* txtHLlegada_;
    QSpinBox* spnTuberias_;
    QComboBox* cmbLongitud_;
    QComboBox* cmbRugosidad_;
    QComboBox* cmbCaudal_;
    QTableWidget* tblTuberias_;
    QTableWidget* tblResultados_;
    TPaginaDiametros* paginaDiametros_;
    QPushButton* btnAyuda_;
};
