#pragma once

#include "Ventanas/TDialogoRedAbierta.h"

// Programa 14: comprobación de una red abierta con un embalse alimentador.
class TFORProg14CompRedesAbiertas : public TDialogoRedAbierta
{
    Q_OBJECT

public:
    explicit TFORProg14CompRedesAbiertas(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;
};
