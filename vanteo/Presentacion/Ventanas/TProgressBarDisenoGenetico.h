#pragma once

#include "Comun/TProgreso.h"

class QProgressBar;

// El avance del diseño genético en la barra de su diálogo (de 0 a 100). La
// corrida informa la fracción desde su hilo; la ventana la pasa a la barra
// con Actualizar, siempre desde el hilo de la interfaz.
class TProgressBarDisenoGenetico : public TProgreso
{
public:
    // La barra queda con el intervalo 0 … 100.
    void SetControl(QProgressBar* barra);
    // Posición 0.
    void Reset();
    // x en [0, 1] (fuera de él, o no finito, es un contrato roto); la
    // posición es ⌊100·x⌋.
    void SetProgreso(double x);

    // La fracción que informó la corrida.
    void Actualizar() { SetProgreso(GetFraccion()); }

private:
    QProgressBar* barra = nullptr;
};
