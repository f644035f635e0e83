#pragma once

#include "Ventanas/TDialogoRedAbierta.h"

// Programa 15: diseño de una red abierta con un embalse alimentador.
class TFORProg15DisRedesAbiertas : public TDialogoRedAbierta
{
    Q_OBJECT

public:
    explicit TFORProg15DisRedesAbiertas(TEntorno& entorno, QWidget* padre = nullptr);

protected:
    void Calcular() override;
    void CargarEjemplo() override;
};
