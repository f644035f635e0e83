#pragma once

#include "Nucleo/TRedAbierta.h"

// Programa 14: cabezas de los nodos y caudales de una red abierta con sus
// diámetros dados.
class TCompRedesAbiertas
{
public:
    explicit TCompRedesAbiertas(TDatosRedAbierta datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    // Un fallo deja en error "Error al resolver la red " + su texto.
    TResultadoRedAbierta Calcular() const;

private:
    TDatosRedAbierta datos_;
};
