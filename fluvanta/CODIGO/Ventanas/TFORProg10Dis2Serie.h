#pragma once

#include "Ventanas/TDialogoPrograma.h"

class TPaginaDiametros;

// Programa 10 con dos diámetros: cambio de una tubería simple por dos
// tramos en serie de diámetros consecutivos de la lista.
class TFORProg10Dis2Serie : public TDialogoPrograma
{
    Q_OBJECT

public:
    explicit TFORProg10Dis2Serie(TEntorno& entorno, QWidget* padre = nullptr);

    TPaginaDiametros* PaginaDiametros() const { return paginaDiametros_; }

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    TCamposDiseno campos_{};
    std::vector<QLineEdit*> resultados_;
    TPaginaDiametros* paginaDiametros_;
};
