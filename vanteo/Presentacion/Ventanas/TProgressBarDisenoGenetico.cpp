/*
 * Shows a progress fraction on a Qt progress bar as a whole percentage. Until SetControl supplies
 * a bar, every method leaves it alone, and SetControl fixes the 0…100 range that SetProgreso
 * assumes.
 */
#include "Presentacion/Ventanas/TProgressBarDisenoGenetico.h"

#include "Comun/Excepciones.h"

#include <QProgressBar>

#include <cmath>

void TProgressBarDisenoGenetico::SetControl(QProgressBar* barra_)
{
    barra = barra_;
    if (barra != nullptr)
    {
        barra->setRange(0, 100);
    }
}

void TProgressBarDisenoGenetico::Reset()
{
    if (barra != nullptr)
    {
        barra->setValue(0);
    }
}

void TProgressBarDisenoGenetico::SetProgreso(double x)
{
    Asegurar(std::isfinite(x) && x >= 0.0 && x <= 1.0,
             "[TProgressBarDisenoGenetico.SetProgreso] x = " + std::to_string(x),
             "Presentacion/Ventanas");
    if (barra != nullptr)
    {
        // Floor rather than rounding: 0.999 shows 99, so 100 appears only when x is exactly 1.
        barra->setValue(static_cast<int>(std::floor(100.0 * x)));
    }
}
